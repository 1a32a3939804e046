#pragma once
// Joins the physics world to the frame loop: one world step per fixed step,
// after FixedUpdate and the routines waiting for it, then the contacts.
#include <memory>

#include "engine/core/Module.h"

namespace engine {

class PhysicsWorld;

class PhysicsModule : public Module {
 public:
  explicit PhysicsModule(const RuntimeOptions& options);
  ~PhysicsModule() override;

  const char* name() const override { return "physics"; }
  void PhysicsStep(float dt) override;
  void SceneUnloaded() override;

  // The module of the running Runtime, or nullptr.
  static PhysicsModule* current();
  PhysicsWorld& world() { return *world_; }

 private:
  std::unique_ptr<PhysicsWorld> world_;
};

}  // namespace engine
