#pragma once
// An engine service that joins the frame loop at fixed points (input,
// widgets, physics, animation, audio, rendering). Modules register a factory
// once; every Runtime makes one of each, in order.
#include <functional>
#include <memory>
#include <string>

namespace engine {

struct RuntimeOptions;

class Module {
 public:
  virtual ~Module() = default;
  virtual const char* name() const = 0;
  virtual void BeginFrame() {}             // 1: sample input
  virtual void DispatchPointer() {}        // 2: widget pointer events
  virtual void PhysicsStep(float dt) {}    // 3: after FixedUpdate and WaitFixed routines
  virtual void Animate(float dt) {}        // 6: animators advance and fire events
  virtual void Render() {}                 // 8
  virtual void EndFrame() {}               // 9: after deferred destroys
  virtual void SceneUnloaded() {}          // after a scene's objects are destroyed
  virtual bool OpensWindow() const { return false; }
};

struct ModuleFactory {
  std::string name;
  int order = 0;  // lower runs first in every phase
  std::function<std::unique_ptr<Module>(const RuntimeOptions&)> make;
};

class ModuleRegistry {
 public:
  static std::vector<ModuleFactory>& factories();
  static bool Add(ModuleFactory f);
};

// In a module's .cpp:  ENGINE_REGISTER_MODULE(PhysicsModule, 20, [](const RuntimeOptions& o) {...});
#define ENGINE_REGISTER_MODULE(NAME, ORDER, MAKE) \
  static const bool engine_module_##NAME = ::engine::ModuleRegistry::Add({#NAME, ORDER, MAKE})

}  // namespace engine
