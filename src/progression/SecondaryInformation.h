#pragma once
// The saved form of one meta upgrade (SecondaryItem without its button).
#include <string>
#include <vector>

#include "engine/platform/JsonFwd.h"
#include "progression/SaveJson.h"

struct SecondaryInformation {
  std::string name;
  std::string description;
  bool status = false;
  bool available = false;
  int honorPoints = 0;
  std::vector<int> tooAdd;

  engine::Json ToJson() const;
  static SecondaryInformation FromJson(const engine::Json& j, const std::string& where, savejson::Problems& wrong);
};
