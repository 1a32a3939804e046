#pragma once
// A player's files for the level-up battles: the progress file owns the
// rifleman's first two meta upgrades and has the bazooka unlocked (its
// template is not built yet, so the tests give it a stand-in), in English.
#include <string>

#include "progression/ProgressFile.h"
#include "support/TempFolder.h"

inline const char* const kCatalogueNames[19] = {
    "M1",  "Bazooka", "Sniper",       "MG",     "Bicycle",      "Medic",   "Armored", "M2 Mortar", "Plane01", "Charging",
    "Bofors40mm", "M3 HalfTrack", "SMG", "Canon", "Flamethrower", "Shotgun", "Tank", "M7", "Shield"};

inline void WriteLevelUpProgress(const TempFolder& data) {
  SaveObject save;
  save.language = 1;  // English
  save.cameraSen = 1;
  for (int i = 0; i < 19; ++i) {
    Information info;
    info.name = kCatalogueNames[i];
    info.status = i == 0 || i == 1 || i == 10;
    std::string stem;
    for (const char* c = kCatalogueNames[i]; *c; ++c)
      if (*c != ' ') stem += *c;
    for (int k = 0; k < 5; ++k) {
      SecondaryInformation s;
      s.name = stem + "I" + std::to_string(k);
      s.status = i == 0 && k < 2;
      info.secondaryInformation.push_back(s);
    }
    save.infos.push_back(info);
  }
  ProgressFile::Write(data / "DefaultSave.txt", save, false);
  ProgressFile::Write(data / "save.txt", save, true);
}
