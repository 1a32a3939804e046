#pragma once
// An animator controller: parameters, layers of states joined by
// transitions, and the clips the states play. Loaded once per process from
// content/animations/NAME.json and shared by every animator that uses it.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace engine {

class AnimatorController {
 public:
  enum class ParameterType { Bool, Float, Int, Trigger };
  // True/False test bools and triggers ("True" on a trigger: it is set);
  // the others compare a float or int parameter with `value`.
  enum class ConditionMode { True, False, Greater, Less, Equals, NotEqual };

  struct Parameter {
    std::string name;
    ParameterType type = ParameterType::Bool;
    AnimationValue defaultValue;
    static void Reflect(TypeBuilder<Parameter>& t);
  };

  struct Condition {
    std::string parameter;
    ConditionMode mode = ConditionMode::True;
    float value = 0;
    int parameterIndex = -1;  // resolved at load
    static void Reflect(TypeBuilder<Condition>& t);
  };

  // From a state (or "Any State") to another, when every condition holds and,
  // with an exit time, once the state's normalised time has reached it.
  // Transitions are instant; `duration` is read and ignored.
  struct Transition {
    std::string from;
    std::string to;
    std::vector<Condition> conditions;
    float exitTime = 0;
    float duration = 0;
    bool hasExitTime = false;  // resolved at load: "exitTime" was given
    int fromIndex = -1;        // -1: Any State
    int toIndex = -1;
    static void Reflect(TypeBuilder<Transition>& t);
  };

  // Plays `clip` (none: an empty state lasting 1 s) at `speed`, times the
  // float parameter `speedParameter` when one is named. `loop` defaults to
  // the clip's own flag.
  struct State {
    std::string name;
    std::string clip;
    float speed = 1;
    std::string speedParameter;
    bool loop = false;
    int clipIndex = -1;            // resolved at load
    int speedParameterIndex = -1;  // resolved at load
    std::vector<int> transitions;  // resolved at load: the layer's transitions from here, in file order
    static void Reflect(TypeBuilder<State>& t);
  };

  struct Layer {
    std::string name;
    std::string defaultState;  // "" = the first state
    std::vector<State> states;
    std::vector<Transition> transitions;
    int defaultIndex = 0;             // resolved at load
    std::vector<int> anyTransitions;  // resolved at load: those from Any State, in file order
    static void Reflect(TypeBuilder<Layer>& t);
  };

  static constexpr const char* kAnyState = "Any State";

  // The shared controller named `name`; throws LoadError naming the file and
  // the field when the file is missing or wrong. A controller that failed
  // once is not read again; one that loaded lives until the process ends
  // (animators rely on it while an event swaps their controller).
  static std::shared_ptr<const AnimatorController> Load(const std::string& name);
  // Reads a controller from JSON; `file` names it in errors.
  static std::shared_ptr<AnimatorController> Parse(const Json& j, const std::string& file);

  const std::string& name() const { return name_; }
  const std::vector<Parameter>& parameters() const { return parameters_; }
  const std::vector<Layer>& layers() const { return layers_; }
  const std::vector<AnimationClip>& clips() const { return clips_; }
  // -1 when absent. A scan: controllers have a handful of parameters, and
  // animators look them up by the thousand a frame.
  int parameterIndex(std::string_view name) const;
  int clipIndex(const std::string& name) const;
  int stateIndex(int layer, const std::string& name) const;

  static void Reflect(TypeBuilder<AnimatorController>& t);

 private:
  void Resolve(const Json& j, LoadContext& ctx);

  std::string name_;
  std::vector<Parameter> parameters_;
  std::vector<Layer> layers_;
  std::vector<AnimationClip> clips_;
  std::unordered_map<std::string, int> clipByName_;
};

const EnumTable& EnumNames(AnimatorController::ParameterType);
const EnumTable& EnumNames(AnimatorController::ConditionMode);

}  // namespace engine
