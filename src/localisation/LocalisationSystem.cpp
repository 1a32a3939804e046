#include "localisation/LocalisationSystem.h"

std::string LocalisationSystem::GetLocalisedValue(const std::string& key) {
  if (language == Language::None) return key;
  return key;
}
