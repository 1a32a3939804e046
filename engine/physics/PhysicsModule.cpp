/*
 * Takes already active colliders and bodies into a new physics world, then hands it each fixed
 * step and scene unload; a file-wide pointer leads to the module made last.
 */
#include "engine/physics/PhysicsModule.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

ENGINE_REGISTER_MODULE(PhysicsModule, 20, [](const RuntimeOptions& o) { return std::make_unique<PhysicsModule>(o); });

namespace {
PhysicsModule* currentModule = nullptr;
}

PhysicsModule::PhysicsModule(const RuntimeOptions&) : world_(std::make_unique<PhysicsWorld>()) {
  currentModule = this;
  Layers::LoadContent();
  // Objects made before the module existed join now.
  for (GameObject* go : World::instance().AllObjects())
    for (auto& c : go->components()) {
      if (!c->isActiveAndEnabled()) continue;
      // Bodies and colliders may join in either order: AddBody marks registered colliders below it
      // for a new owner search.
      if (auto* rb = dynamic_cast<Rigidbody*>(c.get())) world_->AddBody(rb);
      if (auto* col = dynamic_cast<Collider*>(c.get())) world_->AddCollider(col);
    }
}

PhysicsModule::~PhysicsModule() {
  // A module made later keeps its place; world_ is destroyed after this, when current() no longer
  // returns this module.
  if (currentModule == this) currentModule = nullptr;
}

PhysicsModule* PhysicsModule::current() { return currentModule; }

void PhysicsModule::PhysicsStep(float dt) { world_->Step(dt); }

void PhysicsModule::SceneUnloaded() { world_->SceneUnloaded(); }

}  // namespace engine
