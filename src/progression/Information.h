#pragma once
// The saved form of one catalogue entry (MainItem without its editor-only
// text, button and card).
#include <string>
#include <vector>

#include "engine/platform/JsonFwd.h"
#include "progression/SaveJson.h"
#include "progression/SecondaryInformation.h"

struct Information {
  std::string name;
  std::string description;
  bool status = false;
  bool available = false;
  int honorPoints = 0;
  int allKills = 0;
  std::vector<SecondaryInformation> secondaryInformation;

  engine::Json ToJson() const;
  static Information FromJson(const engine::Json& j, const std::string& where, savejson::Problems& wrong);
};
