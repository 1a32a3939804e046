/*
 * Plays a controller's states on a game object. Advance takes the layers in turn through
 * StepLayer, which moves the layer's time, sends the events it passed, takes at most one
 * transition and then writes the curves of the state it ends in. Enter is the one way into a
 * state: it points the layer at the state and its clip, and Bind looks up what the curves drive.
 * Events and enable callbacks can call back into the animator, so serial_ goes up at each state
 * entry or controller swap, and running loops compare it to know when to stop.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationModule.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Animator);

namespace {

using PType = AnimatorController::ParameterType;

// The first three kinds are gathered in a pending vector by ApplyCurves; the others are written as
// soon as they are sampled.
enum CurveKind { kPosition, kEuler, kScale, kActive, kEnabled, kField };

// An event found in the window of one step, at its time in the state.
struct DueEvent {
  // Seconds since the state was entered, counted over all passes, so events from different passes
  // sort correctly.
  double at;
  std::string method;
  Value arg;
  std::string clip;
};

// Passes of a looping clip that one step may cover; more would only mean a
// bad speed value, and would stall the frame.
constexpr double kMaxPassesPerStep = 10000;

}  // namespace

void Animator::Reflect(TypeBuilder<Animator>& t) {
  t.field("controller", &Animator::controller);
  t.field("speed", &Animator::speed);
}

// Loading here already puts the layers in their default states before the first step.
void Animator::Awake() {
  if (auto* m = World::instance().module<AnimationModule>()) m->Add(this);
  EnsureController();
}

void Animator::OnDestroy() {
  if (auto* m = World::instance().module<AnimationModule>()) m->Remove(this);
}

std::string Animator::Describe() const {
  return "Animator on '" + (gameObject() ? gameObject()->name : std::string("?")) + "'";
}

// The insert succeeds only the first time a key is seen. Keys are never removed, so a message
// stays silent after a controller swap too.
void Animator::WarnOnce(const std::string& key, const std::string& message) {
  if (warned_.insert(key).second) Log::Warning(Describe() + ": " + message);
}

// Lets a name assigned straight to the controller field take effect at the next call. False means
// that there is no controller to work with, either because the name is empty or because loading
// failed.
bool Animator::EnsureController() {
  if (controller != loadedName_) SetController(controller);
  return controller_ != nullptr;
}

void Animator::SetController(const std::string& name) {
  controller = name;
  // Recorded before the load is tried, so a name that fails is reported once and not loaded again
  // by each later EnsureController call.
  loadedName_ = name;
  std::shared_ptr<const AnimatorController> next;
  if (!name.empty()) {
    try {
      next = AnimatorController::Load(name);
    } catch (const LoadError& e) {
      Log::Error(Describe() + ": " + e.what());
    }
  }
  // Built while controller_ and values_ still hold the old pair, because the values to keep are
  // looked up there by name.
  std::vector<ParameterValue> values;
  if (next) {
    for (auto& p : next->parameters()) {
      ParameterValue v;
      const Value& d = p.defaultValue.value;
      // All three forms are filled from the default; the parameter's type decides which one is
      // read later.
      v.b = detail::ToBool(d);
      v.f = detail::ToFloat(d);
      v.i = detail::ToInt(d);
      int old = controller_ ? controller_->parameterIndex(p.name) : -1;
      // The whole value is carried over, so a trigger that is still set stays set under the new
      // controller.
      if (old >= 0 && controller_->parameters()[old].type == p.type) v = values_[old];
      values.push_back(v);
    }
  }
  controller_ = std::move(next);
  values_ = std::move(values);
  // The layers point into the old controller, so they must go with it. If nothing was loaded, the
  // layer count stays 0 and the other calls find no layer to use.
  layers_.clear();
  // Needed besides the bump in Enter, because without a new controller no state is entered and
  // running loops must still notice the swap.
  ++serial_;
  if (!controller_) return;
  layers_.resize(controller_->layers().size());
  for (size_t l = 0; l < layers_.size(); ++l)
    Enter(static_cast<int>(l), controller_->layers()[l].defaultIndex, 0);
}

// Turns a name into an index into values_, or -1 with a warning. The index holds only until the
// controller changes, as values_ runs parallel to that controller's parameters.
int Animator::Parameter(std::string_view name, PType type, bool readOnly) {
  EnsureController();
  int i = controller_ ? controller_->parameterIndex(name) : -1;
  if (i < 0) {
    const std::string n(name);
    WarnOnce("parameter:" + n, "unknown parameter \"" + n + "\" (controller \"" + controller + "\")");
    return -1;
  }
  PType actual = controller_->parameters()[i].type;
  // Bool and trigger parameters both live in `b`, so the calls for one work on the other. Float
  // and int do not mix: SetFloat on an int parameter is ignored, and GetFloat on it gives 0.
  bool boolish = (type == PType::Bool || type == PType::Trigger) && (actual == PType::Bool || actual == PType::Trigger);
  if (actual != type && !boolish) {
    const std::string n(name);
    WarnOnce("parameter:" + n, "parameter \"" + n + "\" is a " + EnumToString(actual) + ", not a " +
                                   EnumToString(type) + (readOnly ? "; read as 0" : "; ignored"));
    return -1;
  }
  return i;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (int i = Parameter(name, PType::Bool, false); i >= 0) values_[i].b = value;
}
void Animator::SetFloat(std::string_view name, float value) {
  if (int i = Parameter(name, PType::Float, false); i >= 0) values_[i].f = value;
}
void Animator::SetInteger(std::string_view name, int value) {
  if (int i = Parameter(name, PType::Int, false); i >= 0) values_[i].i = value;
}
void Animator::SetTrigger(std::string_view name) {
  if (int i = Parameter(name, PType::Trigger, false); i >= 0) values_[i].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
  if (int i = Parameter(name, PType::Trigger, false); i >= 0) values_[i].b = false;
}
bool Animator::GetBool(std::string_view name) {
  int i = Parameter(name, PType::Bool, true);
  return i >= 0 && values_[i].b;
}
float Animator::GetFloat(std::string_view name) {
  int i = Parameter(name, PType::Float, true);
  return i >= 0 ? values_[i].f : 0.f;
}
int Animator::GetInteger(std::string_view name) {
  int i = Parameter(name, PType::Int, true);
  return i >= 0 ? values_[i].i : 0;
}

// Entering is unconditional, so playing the current state starts it again. An unknown state or a
// layer out of range only warns and leaves the animator as it was.
void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
  if (!EnsureController()) {
    WarnOnce("play:" + stateName, "cannot play \"" + stateName + "\": no controller");
    return;
  }
  int state = -1;
  if (layer < 0) {
    // The search ends at the first layer that has the state. If none has it, `layer` stays
    // negative and the warning leaves the layer out.
    for (int l = 0; l < layerCount() && state < 0; ++l)
      if ((state = controller_->stateIndex(l, stateName)) >= 0) layer = l;
  } else {
    state = controller_->stateIndex(layer, stateName);
  }
  if (state < 0) {
    WarnOnce("play:" + stateName, "no state \"" + stateName + "\"" +
                                      (layer >= 0 ? " in layer " + std::to_string(layer) : std::string()) +
                                      " (controller \"" + controller + "\")");
    return;
  }
  // The comparison is false for negative numbers and for NaN, so both start the state at 0.
  Enter(layer, state, normalizedTime > 0 ? normalizedTime : 0);
}

// The event is stored by clip name, even when the present controller has no such clip, so it
// outlasts controller swaps and fires in whichever state plays that clip. Adding the same event
// twice makes it fire twice.
void Animator::AddEvent(const std::string& clipName, float time, const std::string& method, const Value& arg) {
  if (EnsureController() && controller_->clipIndex(clipName) < 0)
    WarnOnce("clip:" + clipName, "AddEvent: no clip \"" + clipName + "\" (controller \"" + controller + "\")");
  RuntimeEvent e;
  e.clip = clipName;
  e.event.time = time;
  e.event.method = method;
  e.event.arg.value = arg;
  runtimeEvents_.push_back(std::move(e));
}

std::string Animator::currentStateName(int layer) {
  if (!EnsureController() || layer < 0 || layer >= layerCount()) return "";
  return controller_->layers()[layer].states[layers_[layer].state].name;
}

bool Animator::IsInState(const std::string& name, int layer) {
  if (!EnsureController()) return false;
  for (int l = 0; l < layerCount(); ++l)
    if ((layer < 0 || layer == l) && currentStateName(l) == name) return true;
  return false;
}

float Animator::normalizedTime(int layer) {
  if (!EnsureController() || layer < 0 || layer >= layerCount()) return 0;
  // 5 seconds into a 2 second clip gives 2.5. The time of a state that does not loop keeps growing
  // past its end as well, so values above 1 are normal there.
  return static_cast<float>(layers_[layer].time / StateLength(layer));
}

int Animator::layerCount() {
  EnsureController();
  return static_cast<int>(layers_.size());
}

const AnimatorController* Animator::runtimeController() {
  EnsureController();
  return controller_.get();
}

// ---- stepping ----------------------------------------------------------------

float Animator::StateLength(int layer) const {
  // A state without a clip counts as one second long, so exit times still work for it. Loading
  // refuses clips whose length is not above 0, so callers may divide by the result.
  const LayerState& ls = layers_[layer];
  return ls.clip ? ls.clip->length : 1.f;
}

bool Animator::StateLoops(int layer) const { return layers_[layer].def->loop; }

float Animator::StateSpeed(int layer) const {
  const auto& s = *layers_[layer].def;
  // A state speed of 2 with a parameter at 0.5 plays at 1. Resolve accepts only float parameters
  // here, which is why `f` can be read without a type test.
  return s.speedParameterIndex >= 0 ? s.speed * values_[s.speedParameterIndex].f : s.speed;
}

void Animator::Enter(int layer, int state, float normalizedTime) {
  LayerState& ls = layers_[layer];
  ls.state = state;
  // Points into the controller, which is const once loaded; a swap clears the layers that hold
  // such pointers.
  ls.def = &controller_->layers()[layer].states[state];
  ls.clip = ls.def->clipIndex >= 0 ? &controller_->clips()[ls.def->clipIndex] : nullptr;
  // The clip must be set first, since StateLength reads it: 0.5 into a 4 second clip starts at 2
  // seconds.
  ls.time = static_cast<double>(normalizedTime) * StateLength(layer);
  ls.fresh = true;
  ++serial_;
  Bind(layer);
}

// Targets are looked up once, at state entry. An object or component that appears later is not
// driven until the state is entered again. A curve without a target is warned about and left out,
// while the rest still play.
void Animator::Bind(int layer) {
  LayerState& ls = layers_[layer];
  ls.curves.clear();
  ls.pending.clear();
  if (!ls.clip) return;
  const AnimationClip& clip = *ls.clip;
  for (size_t k = 0; k < clip.curves.size(); ++k) {
    const AnimationClip::Curve& c = clip.curves[k];
    const std::string key = "curve:" + clip.name + ":" + std::to_string(k);
    const std::string what = "curve " + std::to_string(k) + " of clip \"" + clip.name + "\"";
    Transform* target = c.path.empty() ? transform() : transform()->Find(c.path);
    if (!target) {
      WarnOnce(key, what + ": no object at \"" + c.path + "\"");
      continue;
    }
    BoundCurve b;
    b.curve = &c;
    b.object = target->gameObject();
    if (c.component == "Transform") {
      b.kind = c.field == "localPosition" ? kPosition : c.field == "localEulerAngles" ? kEuler : kScale;
      // Channels of one transform vector are written together, once a step.
      for (auto& other : ls.curves)
        if (other.slot >= 0 && other.object.raw() == b.object.raw() && other.kind == b.kind) b.slot = other.slot;
      // Curves for localPosition x and y of one object share slot 0; a localScale curve on it then
      // opens slot 1.
      if (b.slot < 0) {
        b.slot = static_cast<int>(ls.pending.size());
        ls.pending.push_back({b.kind});
      }
    } else if (c.component == "GameObject") {
      b.kind = kActive;
    } else {
      Component* comp = target->gameObject()->GetComponent(c.component);
      if (!comp) {
        WarnOnce(key, what + ": no " + c.component + " on '" + target->gameObject()->name + "'");
        continue;
      }
      b.component = comp;
      // An unknown field also gives null and is marked kEnabled for the moment, so the name test
      // below must reject it before the curve is stored.
      b.field = c.field == "enabled" ? nullptr : comp->type().field(c.field);
      b.kind = b.field ? kField : kEnabled;
      if (b.kind == kField && !b.field->hasChannels()) {
        WarnOnce(key, what + ": field \"" + c.field + "\" is not animatable");
        continue;
      }
      if (c.field != "enabled" && !b.field) {
        WarnOnce(key, what + ": " + c.component + " has no field \"" + c.field + "\"");
        continue;
      }
    }
    ls.curves.push_back(std::move(b));
  }
}

void Animator::Advance(float dt) {
  if (!EnsureController()) return;
  // Events may swap the controller: the rest of the step is then dropped.
  // The old one stays alive meanwhile, as Load keeps every controller it
  // made for the whole run.
  const AnimatorController* const current = controller_.get();
  for (size_t l = 0; l < layers_.size(); ++l) {
    // Tested again before each layer, since the events or curves of an earlier one may have
    // swapped the controller or disabled this component.
    if (controller_.get() != current || !isActiveAndEnabled()) return;
    StepLayer(static_cast<int>(l), dt);
  }
}

// With dt 0.02, animator speed 2 and state speed 0.5, the layer moves on by 0.02 seconds.
void Animator::StepLayer(int layer, float dt) {
  LayerState& ls = layers_[layer];
  double d = static_cast<double>(dt) * speed * StateSpeed(layer);
  // Written as a negated test so that NaN becomes 0 as well.
  if (!(d > 0)) d = 0;  // time only goes forward
  const double from = ls.time;
  const double to = from + d;
  const bool fresh = ls.fresh;
  // Time and freshness are stored before any event is sent. A handler then reads the new time, and
  // a state it enters with Play is not overwritten afterwards.
  ls.time = to;
  ls.fresh = false;
  if (!FireEvents(layer, from, to, fresh)) return;
  // When a transition is taken, the curves applied next are those of the new state at time 0. Its
  // events wait for the following step, which still finds it fresh.
  TakeTransition(layer, from, to, fresh);
  ApplyCurves(layer);
}

// Collects the due events first and sends them afterwards, because a handler may add events or
// change the layers being read. Returns false when the rest of the layer's step must be dropped.
bool Animator::FireEvents(int layer, double from, double to, bool fresh) {
  const LayerState& ls = layers_[layer];
  if (!ls.clip) return true;
  const AnimationClip& clip = *ls.clip;
  if (clip.events.empty() && runtimeEvents_.empty()) return true;
  const double len = clip.length;
  const bool loop = ls.def->loop;

  std::vector<DueEvent> due;
  auto consider = [&](const AnimationClip::Event& e) {
    // Leaving out `from` gives an event on the border of two steps to the earlier one only. A
    // fresh state includes it, so an event at time 0 fires after entry.
    auto inWindow = [&](double at) { return (at > from || (fresh && at >= from)) && at <= to; };
    if (!loop) {
      if (inWindow(e.time)) due.push_back({e.time, e.method, e.arg.value, clip.name});
      return;
    }
    // With length 2 and a step from 3.5 to 4.5, passes 0 to 2 are tried, and an event at 0.25
    // fires only at 4.25. Starting one pass early matters for an event at the clip's end: entered
    // at 4, its time 2 in pass 1 also falls at 4.
    double first = std::max(0.0, std::floor(from / len) - 1);
    double last = std::floor(to / len);
    // Keeps the latest passes and drops the earlier ones.
    if (last - first > kMaxPassesPerStep) first = last - kMaxPassesPerStep;
    for (double k = first; k <= last; ++k)
      if (double at = k * len + e.time; inWindow(at)) due.push_back({at, e.method, e.arg.value, clip.name});
  };
  for (auto& e : clip.events) consider(e);
  for (auto& r : runtimeEvents_)
    if (r.clip == clip.name) consider(r.event);
  if (due.empty()) return true;
  // Being stable, the sort leaves events of equal time in listed order, the clip's own before
  // those from AddEvent.
  std::stable_sort(due.begin(), due.end(), [](const DueEvent& a, const DueEvent& b) { return a.at < b.at; });

  // The counter belongs to the whole animator, so a handler that changes the state of another
  // layer ends this layer's step too.
  const uint64_t serial = serial_;
  GameObject* go = gameObject();
  for (auto& e : due) {
    if (!go->SendMessage(e.method, e.arg))
      WarnOnce("event:" + e.method, "event \"" + e.method + "\" of clip \"" + e.clip + "\" has no receiver");
    // A handler may have switched state or swapped the controller: the rest
    // belongs to what was left. One that disabled us freezes us at this event.
    if (serial_ != serial) return false;
    if (!isActiveAndEnabled()) {
      // Takes back the part of the step after this event, so later events still fire once enabled
      // again. Others at exactly this time do not, as the next window leaves out its start.
      layers_[layer].time = e.at;
      return false;
    }
  }
  return true;
}

bool Animator::ConditionHolds(const AnimatorController::Condition& c) const {
  using Mode = AnimatorController::ConditionMode;
  const ParameterValue& v = values_[c.parameterIndex];
  switch (controller_->parameters()[c.parameterIndex].type) {
    case PType::Bool:
    case PType::Trigger: return c.mode == Mode::False ? !v.b : v.b;
    case PType::Float:
    case PType::Int: {
      // Ints are compared as floats, so one threshold field serves both types.
      float x = controller_->parameters()[c.parameterIndex].type == PType::Float ? v.f : static_cast<float>(v.i);
      switch (c.mode) {
        case Mode::Greater: return x > c.value;
        case Mode::Less: return x < c.value;
        case Mode::Equals: return x == c.value;
        case Mode::NotEqual: return x != c.value;
        default: return false;
      }
    }
  }
  return false;
}

// Takes the first transition whose exit time and conditions are met, and no more than one per
// step.
bool Animator::TakeTransition(int layer, double from, double to, bool fresh) {
  const auto& def = controller_->layers()[layer];
  const int current = layers_[layer].state;
  const double len = StateLength(layer);
  // Exit times count in passes: going from 1.5 to 2.5 seconds in a 2 second clip is 0.75 to 1.25.
  const double n0 = from / len, n1 = to / len;
  const bool loop = StateLoops(layer);
  // Any State transitions first, then the current state's, each in file order.
  for (int pass = 0; pass < 2; ++pass) {
    for (int index : pass == 0 ? def.anyTransitions : layers_[layer].def->transitions) {
      const auto& t = def.transitions[index];
      // Otherwise a condition that stays true would restart the state on each step.
      if (pass == 0 && t.toIndex == current) continue;
      if (t.hasExitTime) {
        const double e = t.exitTime;
        bool reached;
        if (loop && e < 1) {
          // Once per pass: the step must cross e, 1 + e, 2 + e, ...
          double k = std::max(0.0, std::ceil(n0 - e));
          // With e = 0.75, a step from 0.5 to 1 is reached at k = 0. A step that starts at 0.75
          // moves on to k = 1 and waits for 1.75, because the step before it already ended on e.
          if (!fresh && e + k <= n0) k += 1;
          reached = e + k <= n1;
        } else {
          // Stays true once passed, so a condition that turns true later still counts. In the
          // looping case above, the conditions must hold in the very step that crosses the exit
          // time.
          reached = n1 >= e;
        }
        if (!reached) continue;
      }
      bool holds = true;
      // An empty list holds, so an exit time alone is enough to leave the state.
      for (auto& c : t.conditions) holds = holds && ConditionHolds(c);
      if (!holds) continue;
      // Only the triggers of the transition being taken are used up. Layers share the values, so
      // one stepped later in this frame no longer sees them set.
      for (auto& c : t.conditions)
        if (controller_->parameters()[c.parameterIndex].type == PType::Trigger) values_[c.parameterIndex].b = false;
      Enter(layer, t.toIndex, 0);
      return true;
    }
  }
  return false;
}

void Animator::ApplyCurves(int layer) {
  LayerState& ls = layers_[layer];
  if (ls.curves.empty()) return;
  const double len = StateLength(layer);
  // At 5 seconds a looping 2 second clip is sampled at 1, and one that does not loop at 2, its
  // end.
  const float t = static_cast<float>(StateLoops(layer) ? std::fmod(ls.time, len) : std::min(ls.time, len));

  // A transform vector starts from the transform's value when its first
  // channel comes, and is written once after the last curve. Slots are
  // numbered in the order of first use, so they are written in that order.
  const uint64_t serial = serial_;
  // The new number marks the vectors started in this call, so old ones need no clearing. A vector
  // whose object is gone keeps an older number and is not written.
  const uint64_t pass = ++applyPass_;
  // SetActive and setEnabled may run code that enters a state, which clears the list this loop
  // walks, or swaps the controller, which clears layers_. The serial check at the bottom must
  // therefore come before `ls` or `b` is used again.
  for (auto& b : ls.curves) {
    GameObject* go = b.object.get();
    if (!go) continue;
    const float v = b.curve->Evaluate(t);
    switch (b.kind) {
      case kPosition:
      case kEuler:
      case kScale: {
        PendingVector& p = ls.pending[b.slot];
        // Starting from the present value keeps the channels that have no curve: with only an x
        // curve at 5, (1, 2, 3) becomes (5, 2, 3).
        if (p.pass != pass) {
          Transform* tr = go->transform();
          p.pass = pass;
          p.transform = tr;
          p.value = b.kind == kPosition ? tr->localPosition() : b.kind == kEuler ? tr->localEulerAngles() : tr->localScale();
        }
        p.value[b.curve->channel] = v;
        break;
      }
      case kActive:
        // Exactly 0.5 counts as off. The comparison avoids a call when nothing changes.
        if (go->activeSelf() != (v > 0.5f)) go->SetActive(v > 0.5f);
        break;
      case kEnabled:
        if (Component* c = b.component.get(); c && c->enabled() != (v > 0.5f)) c->setEnabled(v > 0.5f);
        break;
      case kField:
        if (Component* c = b.component.get()) b.field->setChannel(c, b.curve->channel, v);
        break;
    }
    // An OnEnable or OnDisable woken above may have switched state or
    // swapped the controller: these curves are no longer ours to apply.
    if (serial_ != serial) return;
  }
  for (auto& p : ls.pending) {
    if (p.pass != pass) continue;
    Transform* tr = p.transform;
    if (p.kind == kPosition) {
      if (tr->localPosition() != p.value) tr->setLocalPosition(p.value);
    } else if (p.kind == kScale) {
      if (tr->localScale() != p.value) tr->setLocalScale(p.value);
    } else {
      tr->setLocalEulerAngles(p.value);
    }
  }
}

}  // namespace engine
