/*
 * Keeps the module factories sorted by order as they are added.
 */
#include "engine/core/Module.h"

#include <algorithm>

namespace engine {

std::vector<ModuleFactory>& ModuleRegistry::factories() {
  // Built on first use, so static initialisers can register safely.
  static std::vector<ModuleFactory> list;
  return list;
}

bool ModuleRegistry::Add(ModuleFactory f) {
  auto& l = factories();
  l.push_back(std::move(f));
  std::stable_sort(l.begin(), l.end(), [](const ModuleFactory& a, const ModuleFactory& b) { return a.order < b.order; });
  return true;
}

}  // namespace engine
