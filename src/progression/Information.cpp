/*
 * Converts one catalogue entry and its nested secondary entries to a JSON object and back, using
 * the same keys in both directions. Reading does not stop at a bad value: its path goes into the
 * caller's problem list.
 */
#include "progression/Information.h"

#include "engine/platform/Json.h"

using engine::Json;

Json Information::ToJson() const {
  Json j = Json::object();
  j["name"] = name;
  j["description"] = description;
  j["status"] = status;
  j["available"] = available;
  j["honorPoints"] = honorPoints;
  j["allKills"] = allKills;
  Json s = Json::array();
  for (auto& e : secondaryInformation) s.push_back(e.ToJson());
  j["secondaryInformation"] = std::move(s);
  return j;
}

Information Information::FromJson(const Json& j, const std::string& where, savejson::Problems& wrong) {
  Information info;
  if (!j.is_object()) {
    wrong.push_back(where);
    return info;
  }
  savejson::Read(j, "name", info.name, where, wrong);
  savejson::Read(j, "description", info.description, where, wrong);
  savejson::Read(j, "status", info.status, where, wrong);
  savejson::Read(j, "available", info.available, where, wrong);
  savejson::Read(j, "honorPoints", info.honorPoints, where, wrong);
  savejson::Read(j, "allKills", info.allKills, where, wrong);
  // Without a usable array the list stays empty. The path grows with the nesting: a `where` of
  // "x[2]" gives "x[2].secondaryInformation[0]" for the first element.
  if (const Json* a = savejson::Array(j, "secondaryInformation", where, wrong))
    for (size_t i = 0; i < a->size(); ++i)
      info.secondaryInformation.push_back(SecondaryInformation::FromJson(
          (*a)[i], where + ".secondaryInformation[" + std::to_string(i) + "]", wrong));
  return info;
}
