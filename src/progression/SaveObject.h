#pragma once
// The top-level record of both save files. Written compact, keys in field
// order, the float in its shortest form; read key by key (SaveJson.h).
#include <string>
#include <vector>

#include "engine/platform/JsonFwd.h"
#include "progression/Achievement.h"
#include "progression/Information.h"
#include "progression/SaveJson.h"

struct SaveObject {
  std::vector<Information> infos;
  int mainHonorPoints = 0;
  int language = 0;  // a LocalisationSystem::Language as its integer
  bool tutorial = false;
  float cameraSen = 0;
  Achievement achievements;

  engine::Json ToJson() const;
  std::string ToText() const;
  // "achievements" is not read back.
  static SaveObject FromJson(const engine::Json& j, savejson::Problems& wrong);
};
