/*
 * Keeps a process-wide list of live lights, from which main() picks the enabled, non-template one
 * with the lowest sequence number.
 */
#include "engine/render/Light.h"

#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
std::vector<Light*>& registry() {
  static std::vector<Light*> r;
  return r;
}
}  // namespace

Light::Light() {
  registryIndex_ = registry().size();
  registry().push_back(this);
}

Light::~Light() {
  auto& r = registry();
  // The last light fills the freed slot and learns its new index, so list order carries no
  // meaning.
  r[registryIndex_] = r.back();
  r[registryIndex_]->registryIndex_ = registryIndex_;
  r.pop_back();
}

Vec3 Light::direction() const { return transform()->forward(); }

Light* Light::main() {
  Light* best = nullptr;
  for (Light* l : registry())
    if (l->isActiveAndEnabled() && !l->gameObject()->isTemplate() &&
        (!best || l->gameObject()->sequence() < best->gameObject()->sequence()))
      best = l;
  return best;
}

ENGINE_REGISTER_COMPONENT(Light);

}  // namespace engine
