/*
 * Turns the top-level save record into JSON and back, passing list entries to Information and
 * plain fields to savejson. Reading fills a default record, and every problem lands in the
 * caller's one list.
 */
#include "progression/SaveObject.h"

#include "engine/platform/Json.h"

using engine::Json;

Json SaveObject::ToJson() const {
  Json j = Json::object();
  Json a = Json::array();
  for (auto& i : infos) a.push_back(i.ToJson());
  j["infos"] = std::move(a);
  j["mainHonorPoints"] = mainHonorPoints;
  j["language"] = language;
  j["tutorial"] = tutorial;
  j["cameraSen"] = engine::FloatJson(cameraSen);
  j["achievements"] = achievements.ToJson();
  return j;
}

std::string SaveObject::ToText() const { return engine::DumpCompact(ToJson()); }

SaveObject SaveObject::FromJson(const Json& j, savejson::Problems& wrong) {
  SaveObject s;
  // The index goes into the path, so a bad third entry is reported under "infos[2]".
  if (const Json* a = savejson::Array(j, "infos", "", wrong))
    for (size_t i = 0; i < a->size(); ++i)
      s.infos.push_back(Information::FromJson((*a)[i], "infos[" + std::to_string(i) + "]", wrong));
  savejson::Read(j, "mainHonorPoints", s.mainHonorPoints, "", wrong);
  savejson::Read(j, "language", s.language, "", wrong);
  savejson::Read(j, "tutorial", s.tutorial, "", wrong);
  savejson::Read(j, "cameraSen", s.cameraSen, "", wrong);
  return s;
}
