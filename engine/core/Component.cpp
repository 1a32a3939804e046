#include "engine/core/Component.h"

#include "engine/core/World.h"
#include "engine/platform/Log.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const { return owner_->transform(); }

void Component::setEnabled(bool e) { World::instance().SetEnabled(this, e); }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

RoutineHandle Component::StartRoutine(Routine r, std::string_view name) {
  return World::instance().StartRoutine(this, std::move(r), name);
}
void Component::StopRoutine(RoutineHandle h) { World::instance().StopRoutine(h); }
void Component::StopAllRoutines() { World::instance().StopRoutinesOf(this); }

bool Component::Invoke(std::string_view name, const Value& arg) {
  const MethodInfo* m = type_ ? type_->method(name) : nullptr;
  if (!m) return false;
  m->invoke(*this, arg);
  return true;
}

}  // namespace engine
