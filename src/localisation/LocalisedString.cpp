/*
 * Looks the key up afresh on each call, so nothing is cached.
 */
#include "localisation/LocalisedString.h"

#include "localisation/LocalisationSystem.h"

std::string LocalisedString::value() const { return LocalisationSystem::GetLocalisedValue(key); }
