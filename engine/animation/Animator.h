#pragma once
// Plays an animator controller on its object: keeps the parameter values and
// the current state of each layer, and is advanced by the AnimationModule
// once per frame, after the routines. While the component is disabled or its
// object inactive it is frozen: no time passes, no event fires, and the
// parameters keep their values.
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Component.h"

namespace engine {

class Animator : public Component {
 public:
  // Name of content/animations/NAME.json. Setting it from code takes effect
  // at the next call or frame, as SetController does.
  std::string controller;
  float speed = 1;

  void SetBool(std::string_view name, bool value);
  void SetFloat(std::string_view name, float value);
  void SetInteger(std::string_view name, int value);
  // Stays set until a transition that tests it is taken, or ResetTrigger.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetBool(std::string_view name);
  float GetFloat(std::string_view name);
  int GetInteger(std::string_view name);

  // Starts `stateName` at `normalizedTime`; layer -1: the first layer that
  // has a state of that name.
  void Play(const std::string& stateName, int layer = -1, float normalizedTime = 0);
  // Swaps the controller; parameters whose name and type exist in the new one
  // keep their values, every layer starts in its default state.
  void SetController(const std::string& name);
  // Adds an event to this animator's copy of clip `clipName` only.
  void AddEvent(const std::string& clipName, float time, const std::string& method, const Value& arg = {});

  // "" when the layer or the controller is missing.
  std::string currentStateName(int layer = 0);
  // In layer `layer`, or in any layer with -1.
  bool IsInState(const std::string& name, int layer = -1);
  // Time in the current state over its length: 0 at entry, 1 after one pass,
  // 2.5 in the middle of the third pass of a looping state.
  float normalizedTime(int layer = 0);
  int layerCount();
  // The loaded controller, or nullptr.
  const AnimatorController* runtimeController();

  // One step of `dt` seconds of scaled frame time (the module calls it).
  void Advance(float dt);

  void Awake() override;
  void OnDestroy() override;

  static void Reflect(TypeBuilder<Animator>& t);

 private:
  struct ParameterValue {
    float f = 0;
    int i = 0;
    bool b = false;
  };
  struct BoundCurve {
    const AnimationClip::Curve* curve = nullptr;
    Ref<GameObject> object;
    Ref<Component> component;  // none for Transform and GameObject curves
    const FieldInfo* field = nullptr;
    int kind = 0;   // see Animator.cpp
    int slot = -1;  // transform curves: the vector they write, shared by the channels of one
  };
  // A transform vector being put together by one step's curves.
  struct PendingVector {
    int kind = 0;
    uint64_t pass = 0;  // the ApplyCurves pass that last started it
    Transform* transform = nullptr;
    Vec3 value{0};
  };
  struct LayerState {
    int state = -1;
    double time = 0;     // seconds since the state began, over every pass
    bool fresh = true;   // no step yet since entry: events at the entry time still fire
    const AnimatorController::State* def = nullptr;  // the state's entry in the controller
    const AnimationClip* clip = nullptr;             // the clip it plays, or none
    std::vector<BoundCurve> curves;
    std::vector<PendingVector> pending;  // one per slot, kept between steps
  };
  struct RuntimeEvent {
    std::string clip;
    AnimationClip::Event event;
  };

  bool EnsureController();
  int Parameter(std::string_view name, AnimatorController::ParameterType type, bool readOnly);
  void Enter(int layer, int state, float normalizedTime);
  void Bind(int layer);
  void StepLayer(int layer, float dt);
  bool FireEvents(int layer, double from, double to, bool fresh);
  bool TakeTransition(int layer, double from, double to, bool fresh);
  bool ConditionHolds(const AnimatorController::Condition& c) const;
  void ApplyCurves(int layer);
  float StateLength(int layer) const;
  bool StateLoops(int layer) const;
  float StateSpeed(int layer) const;
  void WarnOnce(const std::string& key, const std::string& message);
  std::string Describe() const;

  std::shared_ptr<const AnimatorController> controller_;
  std::string loadedName_;
  std::vector<ParameterValue> values_;
  std::vector<LayerState> layers_;
  std::vector<RuntimeEvent> runtimeEvents_;
  std::set<std::string> warned_;
  uint64_t serial_ = 0;  // bumped whenever a state is entered or the controller changes
  uint64_t applyPass_ = 0;  // counts ApplyCurves calls
};

}  // namespace engine
