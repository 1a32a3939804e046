/*
 * Turns each entry of a JSON list into a pool, in file order, with its prefab looked up through
 * Templates.
 */
#include "support/PoolList.h"

#include <fstream>

#include "engine/core/Templates.h"
#include "engine/platform/Json.h"

std::vector<ObjectPooler::Pool> ReadPoolList(const std::string& path) {
  std::ifstream f(path);
  engine::Json list = engine::Json::parse(f);
  std::vector<ObjectPooler::Pool> pools;
  for (auto& e : list) {
    ObjectPooler::Pool entry;
    entry.tag = e["tag"].get<std::string>();
    // The first character is a prefix, not part of the template name; substr throws on an empty
    // string.
    entry.prefab = engine::Templates::Get(e["prefab"].get<std::string>().substr(1));
    engine::EnumFromString(e["type"].get<std::string>(), entry.type);
    entry.size = e["size"].get<int>();
    pools.push_back(entry);
  }
  return pools;
}
