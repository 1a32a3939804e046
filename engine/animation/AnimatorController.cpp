/*
 * Loads animator controllers from JSON, checks them and turns the names in them into indices. Load
 * keeps one result per path and has Parse make it: Parse fills the registered fields, then Resolve
 * checks parameters, clips and layers, in that order because layers refer to the other two.
 * FieldScope objects around the checks tell an error where it occurred. The animator's stepping
 * code relies on what is settled here, such as valid indices, clip lengths above 0 and at least
 * one state per layer.
 */
#include "engine/animation/AnimatorController.h"

#include <set>

#include "engine/platform/Files.h"
#include "engine/platform/Json.h"
#include "engine/platform/LoadError.h"

namespace engine {

const EnumTable& EnumNames(AnimatorController::ParameterType) {
  static const EnumTable t{{"bool", 0}, {"float", 1}, {"int", 2}, {"trigger", 3}};
  return t;
}

const EnumTable& EnumNames(AnimatorController::ConditionMode) {
  static const EnumTable t{{"true", 0}, {"false", 1}, {"greater", 2}, {"less", 3}, {"equals", 4}, {"notEqual", 5}};
  return t;
}

void AnimatorController::Parameter::Reflect(TypeBuilder<Parameter>& t) {
  t.field("name", &Parameter::name);
  t.field("type", &Parameter::type);
  t.field("default", &Parameter::defaultValue);
}

void AnimatorController::Condition::Reflect(TypeBuilder<Condition>& t) {
  t.field("parameter", &Condition::parameter);
  t.field("mode", &Condition::mode);
  t.field("value", &Condition::value);
}

// hasExitTime is not registered, since it depends on whether the key is present; Resolve sets it
// from the JSON.
void AnimatorController::Transition::Reflect(TypeBuilder<Transition>& t) {
  t.field("from", &Transition::from);
  t.field("to", &Transition::to);
  t.field("conditions", &Transition::conditions);
  t.field("exitTime", &Transition::exitTime);
  t.field("duration", &Transition::duration);
}

// clipIndex, speedParameterIndex and the list of outgoing transitions are not read from the file
// either; Resolve works them out.
void AnimatorController::State::Reflect(TypeBuilder<State>& t) {
  t.field("name", &State::name);
  t.field("clip", &State::clip);
  t.field("speed", &State::speed);
  t.field("speedParameter", &State::speedParameter);
  t.field("loop", &State::loop);
}

void AnimatorController::Layer::Reflect(TypeBuilder<Layer>& t) {
  t.field("name", &Layer::name);
  t.field("defaultState", &Layer::defaultState);
  t.field("states", &Layer::states);
  t.field("transitions", &Layer::transitions);
}

void AnimatorController::Reflect(TypeBuilder<AnimatorController>& t) {
  t.field("parameters", &AnimatorController::parameters_);
  t.field("clips", &AnimatorController::clips_);
  t.field("layers", &AnimatorController::layers_);
}

namespace {

// Pushes "name[i]" for the duration of a scope, so errors say where they are.
class FieldScope {
 public:
  FieldScope(LoadContext& ctx, std::string name) : ctx_(ctx) { ctx_.PushField(std::move(name)); }
  // Pushes two parts, such as "states" and "[2]", so extra_ makes the destructor pop two. Scopes
  // nest, and popping too few would put wrong places in later errors.
  FieldScope(LoadContext& ctx, const std::string& name, size_t index) : ctx_(ctx), extra_(true) {
    ctx_.PushField(name);
    ctx_.PushField("[" + std::to_string(index) + "]");
  }
  ~FieldScope() {
    ctx_.PopField();
    if (extra_) ctx_.PopField();
  }

 private:
  LoadContext& ctx_;
  bool extra_ = false;
};

bool IsNumeric(AnimatorController::ParameterType t) {
  return t == AnimatorController::ParameterType::Float || t == AnimatorController::ParameterType::Int;
}

// Checks what can be known without a scene; whether the target object exists is found out by
// Animator::Bind. The code after a failed check counts on Fail not returning: `type` is used below
// without a second test.
void CheckCurve(const AnimationClip::Curve& c, LoadContext& ctx) {
  if (c.keys.empty()) {
    FieldScope f(ctx, "keys");
    ctx.Fail("a curve needs at least one key");
  }
  // Evaluate searches by time and needs this order. Equal times are allowed and make a jump: with
  // keys (0, 0), (1, 0), (1, 5) and (2, 5), time 1 gives 5.
  for (size_t k = 1; k < c.keys.size(); ++k)
    if (c.keys[k].x < c.keys[k - 1].x) {
      FieldScope f(ctx, "keys", k);
      ctx.Fail("key times must not go down");
    }
  if (c.channel < 0 || c.channel > 3) {
    FieldScope f(ctx, "channel");
    ctx.Fail("channel must be 0 to 3");
  }
  if (c.component.empty()) {
    FieldScope f(ctx, "component");
    ctx.Fail("a curve needs a component (\"Transform\", \"GameObject\" or a component type)");
  }
  // This name and "GameObject" return before the registry lookup, because Bind handles them
  // without a reflected field.
  if (c.component == "Transform") {
    if (c.field != "localPosition" && c.field != "localEulerAngles" && c.field != "localScale") {
      FieldScope f(ctx, "field");
      ctx.Fail("a Transform curve drives localPosition, localEulerAngles or localScale, not \"" + c.field + "\"");
    }
    // ApplyCurves uses the channel as an index into a vector of three, so the general limit of 3
    // is too wide here.
    if (c.channel > 2) {
      FieldScope f(ctx, "channel");
      ctx.Fail("a Transform channel is 0 (x), 1 (y) or 2 (z)");
    }
    return;
  }
  if (c.component == "GameObject") {
    if (c.field != "active") {
      FieldScope f(ctx, "field");
      ctx.Fail("a GameObject curve drives \"active\", not \"" + c.field + "\"");
    }
    return;
  }
  const TypeInfo* type = Registry::instance().Find(c.component);
  if (!type || !type->isComponent) {
    FieldScope f(ctx, "component");
    ctx.Fail("unknown component type \"" + c.component + "\"");
  }
  // Accepted before the field lookup, just as Bind treats the name, so the component type need not
  // register such a field.
  if (c.field == "enabled") return;
  const FieldInfo* field = type->field(c.field);
  if (!field || !field->hasChannels()) {
    FieldScope f(ctx, "field");
    ctx.Fail(field ? "field \"" + c.field + "\" of " + c.component + " is not a number, vector, colour or bool"
                   : c.component + " has no field \"" + c.field + "\"");
  }
}

}  // namespace

// Returns the first match, which Resolve uses to find duplicates.
int AnimatorController::parameterIndex(std::string_view n) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == n) return static_cast<int>(i);
  return -1;
}

// Reads the map that Resolve fills, so it finds nothing until the clips have been gone through.
int AnimatorController::clipIndex(const std::string& n) const {
  auto it = clipByName_.find(n);
  return it == clipByName_.end() ? -1 : it->second;
}

// Names are unique only within a layer, so the same name can give different indices in two layers.
int AnimatorController::stateIndex(int layer, const std::string& n) const {
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return -1;
  auto& states = layers_[layer].states;
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == n) return static_cast<int>(i);
  return -1;
}

// Must run once per controller: it adds to the clip map and the transition lists, and a second run
// would report the first clip as listed twice. The JSON is needed besides the loaded fields to see
// which keys were given.
void AnimatorController::Resolve(const Json& j, LoadContext& ctx) {
  for (size_t i = 0; i < parameters_.size(); ++i) {
    FieldScope at(ctx, "parameters", i);
    Parameter& p = parameters_[i];
    if (p.name.empty()) {
      FieldScope f(ctx, "name");
      ctx.Fail("a parameter needs a name");
    }
    // For a name used at 1 and again at 3, the lookup at 3 returns 1, and the difference shows the
    // duplicate.
    if (parameterIndex(p.name) != static_cast<int>(i)) {
      FieldScope f(ctx, "name");
      ctx.Fail("parameter \"" + p.name + "\" is listed twice");
    }
    const Value& v = p.defaultValue.value;
    // A missing default suits any type.
    bool ok = std::holds_alternative<std::monostate>(v);
    switch (p.type) {
      case ParameterType::Bool:
      case ParameterType::Trigger: ok = ok || std::holds_alternative<bool>(v); break;
      // A float parameter takes an int as well, since a default written as 1 is read as an int.
      // The reverse is refused: 1.5 does not fit an int parameter.
      case ParameterType::Float: ok = ok || std::holds_alternative<float>(v) || std::holds_alternative<int>(v); break;
      case ParameterType::Int: ok = ok || std::holds_alternative<int>(v); break;
    }
    if (!ok) {
      FieldScope f(ctx, "default");
      ctx.Fail("default does not fit a " + EnumToString(p.type) + " parameter");
    }
  }

  for (size_t i = 0; i < clips_.size(); ++i) {
    FieldScope at(ctx, "clips", i);
    AnimationClip& c = clips_[i];
    if (c.name.empty()) {
      FieldScope f(ctx, "name");
      ctx.Fail("a clip needs a name");
    }
    // One call both records the index for clipIndex and finds duplicates, as emplace does not
    // replace an existing entry.
    if (!clipByName_.emplace(c.name, static_cast<int>(i)).second) {
      FieldScope f(ctx, "name");
      ctx.Fail("clip \"" + c.name + "\" is listed twice");
    }
    // The animator divides by this length when it counts passes and normalized time.
    if (!(c.length > 0)) {
      FieldScope f(ctx, "length");
      ctx.Fail("length must be more than 0 seconds");
    }
    for (size_t e = 0; e < c.events.size(); ++e) {
      FieldScope ev(ctx, "events", e);
      if (c.events[e].method.empty()) {
        FieldScope f(ctx, "method");
        ctx.Fail("an event needs a method name");
      }
      // The length itself is allowed; in a looping clip that moment is also the start of the next
      // pass.
      if (!(c.events[e].time >= 0 && c.events[e].time <= c.length)) {
        FieldScope f(ctx, "time");
        ctx.Fail("time must lie within the clip (0 to its length)");
      }
    }
    for (size_t k = 0; k < c.curves.size(); ++k) {
      FieldScope cv(ctx, "curves", k);
      CheckCurve(c.curves[k], ctx);
    }
  }

  if (layers_.empty()) {
    FieldScope f(ctx, "layers");
    ctx.Fail("a controller needs at least one layer");
  }
  // Only the JSON can tell an absent "loop" or "exitTime" from one given with its default value.
  const Json* jsonLayers = j.contains("layers") ? &j["layers"] : nullptr;
  for (size_t l = 0; l < layers_.size(); ++l) {
    FieldScope at(ctx, "layers", l);
    Layer& layer = layers_[l];
    if (layer.states.empty()) {
      FieldScope f(ctx, "states");
      ctx.Fail("a layer needs at least one state");
    }
    // The loaded layers, states and transitions have the same positions as their JSON entries, so
    // the same indices serve both.
    const Json& jl = (*jsonLayers)[l];
    std::set<std::string> names;
    for (size_t s = 0; s < layer.states.size(); ++s) {
      FieldScope st(ctx, "states", s);
      State& state = layer.states[s];
      // The reserved name marks transitions that may start anywhere, so a state called that could
      // not be told apart as a source.
      if (state.name.empty() || state.name == kAnyState) {
        FieldScope f(ctx, "name");
        ctx.Fail(state.name.empty() ? "a state needs a name" : "\"Any State\" is not a state name");
      }
      if (!names.insert(state.name).second) {
        FieldScope f(ctx, "name");
        ctx.Fail("state \"" + state.name + "\" is listed twice in this layer");
      }
      if (!state.clip.empty()) {
        state.clipIndex = clipIndex(state.clip);
        if (state.clipIndex < 0) {
          FieldScope f(ctx, "clip");
          ctx.Fail("no clip named \"" + state.clip + "\"");
        }
      }
      bool loopGiven = jl.contains("states") && jl["states"][s].contains("loop");
      // A state's own value wins, even false over a looping clip. Without one the clip decides,
      // and a state with no clip does not loop.
      if (!loopGiven) state.loop = state.clipIndex >= 0 && clips_[state.clipIndex].loop;
      if (!state.speedParameter.empty()) {
        state.speedParameterIndex = parameterIndex(state.speedParameter);
        // StateSpeed reads the float member directly, so another type must not get through.
        if (state.speedParameterIndex < 0 || parameters_[state.speedParameterIndex].type != ParameterType::Float) {
          FieldScope f(ctx, "speedParameter");
          ctx.Fail("no float parameter named \"" + state.speedParameter + "\"");
        }
      }
    }
    // Without a name the layer starts in its first state, which exists because empty layers were
    // refused above.
    if (layer.defaultState.empty()) {
      layer.defaultIndex = 0;
    } else {
      layer.defaultIndex = stateIndex(static_cast<int>(l), layer.defaultState);
      if (layer.defaultIndex < 0) {
        FieldScope f(ctx, "defaultState");
        ctx.Fail("no state named \"" + layer.defaultState + "\" in this layer");
      }
    }
    for (size_t t = 0; t < layer.transitions.size(); ++t) {
      FieldScope tr(ctx, "transitions", t);
      Transition& x = layer.transitions[t];
      if (x.from != kAnyState) {
        x.fromIndex = stateIndex(static_cast<int>(l), x.from);
        if (x.fromIndex < 0) {
          FieldScope f(ctx, "from");
          ctx.Fail("no state named \"" + x.from + "\" in this layer (or \"Any State\")");
        }
      }
      x.toIndex = stateIndex(static_cast<int>(l), x.to);
      if (x.toIndex < 0) {
        FieldScope f(ctx, "to");
        ctx.Fail("no state named \"" + x.to + "\" in this layer");
      }
      // Indices are added in file order, which is the order TakeTransition tries them in. A
      // negative source can only mean Any State here, as an unknown name has already failed.
      if (x.fromIndex < 0) layer.anyTransitions.push_back(static_cast<int>(t));
      else layer.states[x.fromIndex].transitions.push_back(static_cast<int>(t));
      // An exit time of 0 is not the same as none: with it, a looping state can leave only in a
      // step that reaches the start of a pass, while without it the conditions are tested on each
      // step.
      x.hasExitTime = jl["transitions"][t].contains("exitTime");
      if (x.hasExitTime && !(x.exitTime >= 0)) {
        FieldScope f(ctx, "exitTime");
        ctx.Fail("exitTime is a normalised time, 0 or more");
      }
      for (size_t c = 0; c < x.conditions.size(); ++c) {
        FieldScope cd(ctx, "conditions", c);
        Condition& cond = x.conditions[c];
        // Stored so that ConditionHolds can index values_ directly, without a name lookup or a
        // range test.
        cond.parameterIndex = parameterIndex(cond.parameter);
        if (cond.parameterIndex < 0) {
          FieldScope f(ctx, "parameter");
          ctx.Fail("no parameter named \"" + cond.parameter + "\"");
        }
        ParameterType type = parameters_[cond.parameterIndex].type;
        bool boolMode = cond.mode == ConditionMode::True || cond.mode == ConditionMode::False;
        // Numeric parameters take the comparing modes, a bool takes true or false, and a trigger
        // only true. So "greater" on a bool fails, and so does "false" on a trigger.
        bool fits = IsNumeric(type) ? !boolMode
                                    : (type == ParameterType::Bool ? boolMode : cond.mode == ConditionMode::True);
        if (!fits) {
          FieldScope f(ctx, "mode");
          ctx.Fail("mode \"" + EnumToString(cond.mode) + "\" does not fit the " + EnumToString(type) +
                   " parameter \"" + cond.parameter + "\"");
        }
      }
    }
  }
}

// Makes a new controller on each call, without the cache and without setting its name; Load adds
// both. Resolve must come after LoadFields, as it works on the loaded fields.
std::shared_ptr<AnimatorController> AnimatorController::Parse(const Json& j, const std::string& file) {
  LoadContext ctx(file);
  if (!j.is_object()) ctx.Fail("expected an object with parameters, clips and layers");
  auto c = std::make_shared<AnimatorController>();
  RecordType<AnimatorController>().LoadFields(c.get(), j, ctx);
  c->Resolve(j, ctx);
  return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& name) {
  // Holds either a controller or the text of the error that prevented one.
  struct Entry {
    std::shared_ptr<const AnimatorController> controller;
    std::string error;
  };
  // Entries are never removed, which Animator::Advance counts on when an event swaps the
  // controller during a step. Animators that use the same name share one controller.
  static std::unordered_map<std::string, Entry> cache;

  const std::string path = Files::contentPath() + "/animations/" + name + ".json";
  // The name becomes part of a file path, so ".." and a leading slash are refused, while
  // "enemies/slime" may name a subfolder. The empty test must stay first, ahead of name[0].
  if (name.empty() || name.find("..") != std::string::npos || name[0] == '/')
    throw LoadError(path + ": bad controller name \"" + name + "\"");
  auto it = cache.find(path);
  if (it == cache.end()) {
    Entry e;
    try {
      auto c = Parse(ReadJsonFile(path), path);
      c->name_ = name;
      e.controller = std::move(c);
    } catch (const LoadError& err) {
      // Failures are kept as well: later calls throw the same text without reading the file again,
      // so a corrected file is not picked up during this run.
      e.error = err.what();
    }
    it = cache.emplace(path, std::move(e)).first;
  }
  if (!it->second.controller) throw LoadError(it->second.error);
  return it->second.controller;
}

}  // namespace engine
