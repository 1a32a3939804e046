/*
 * Converts one meta upgrade to a JSON object and back, with the same six keys in both directions.
 */
#include "progression/SecondaryInformation.h"

#include "engine/platform/Json.h"

using engine::Json;

Json SecondaryInformation::ToJson() const {
  Json j = Json::object();
  j["name"] = name;
  j["description"] = description;
  j["status"] = status;
  j["available"] = available;
  j["honorPoints"] = honorPoints;
  j["tooAdd"] = tooAdd;
  return j;
}

SecondaryInformation SecondaryInformation::FromJson(const Json& j, const std::string& where,
                                                    savejson::Problems& wrong) {
  SecondaryInformation s;
  // An entry that is no object is noted by its own path, and a default record still comes back, so
  // a caller appending each result keeps later entries at their positions.
  if (!j.is_object()) {
    wrong.push_back(where);
    return s;
  }
  savejson::Read(j, "name", s.name, where, wrong);
  savejson::Read(j, "description", s.description, where, wrong);
  savejson::Read(j, "status", s.status, where, wrong);
  savejson::Read(j, "available", s.available, where, wrong);
  savejson::Read(j, "honorPoints", s.honorPoints, where, wrong);
  savejson::Read(j, "tooAdd", s.tooAdd, where, wrong);
  return s;
}
