/*
 * Stores a method call by name, checks it on load and carries it out when a widget event fires.
 * Load verifies the component type, method and argument kind against the registry, but whether the
 * target really has that component is found out only in Invoke. Invoke looks up the object,
 * component and method each time, so it copes with a target that has gone. Save writes the form
 * that Load reads.
 */
#include "engine/ui/PersistentCall.h"

#include "engine/core/World.h"
#include "engine/platform/Json.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

// Builds the prefix of the log messages, such as "Button on 'Play', onClick"; without an owner or
// its object it starts with "widget".
std::string Where(const Component* owner, const char* event) {
  std::string on = owner && owner->gameObject() ? owner->typeName() + " on '" + owner->gameObject()->name + "'" : "widget";
  return on + ", " + event;
}

// Converts by the kind the method declares, not by what the JSON looks like: 2 is accepted for a
// float parameter, but 2.5 is refused for an int. The reads after each check rely on ctx.Fail not
// returning.
Value ArgumentFromJson(const Json& j, ArgKind wanted, LoadContext& ctx) {
  switch (wanted) {
    case ArgKind::None:
      if (!j.is_null()) ctx.Fail("the method takes no argument");
      return {};
    case ArgKind::Bool:
      if (!j.is_boolean()) ctx.Fail("expected true or false");
      return j.get<bool>();
    case ArgKind::Int:
      if (!j.is_number_integer()) ctx.Fail("expected a whole number");
      return j.get<int>();
    case ArgKind::Float:
      if (!j.is_number()) ctx.Fail("expected a number");
      return j.get<float>();
    case ArgKind::String:
      if (!j.is_string()) ctx.Fail("expected a string");
      return j.get<std::string>();
    default: ctx.Fail(std::string("methods taking ") + ArgKindName(wanted) + " cannot be called from data");
  }
}

}  // namespace

void PersistentCall::Invoke(const Value& eventValue, const Component* owner, const char* event) const {
  GameObject* go = target.get();
  if (!go) {
    Log::Error(Where(owner, event) + ": the target of " + component + "." + method + " is missing");
    return;
  }
  Component* c = go->GetComponent(component);
  if (!c) {
    Log::Error(Where(owner, event) + ": '" + go->name + "' has no " + component + " for " + method);
    return;
  }
  // The method runs inside SafeCall, which is given the component and method name. A false result
  // from Invoke means the name was not found on the component.
  World::instance().SafeCall(c, method.c_str(), [&] {
    if (!c->Invoke(method, dynamic ? eventValue : argument))
      Log::Error(Where(owner, event) + ": " + component + " has no method " + method);
  });
}

void FieldCodec<PersistentCall>::Load(PersistentCall& v, const Json& j, LoadContext& ctx) {
  if (!j.is_object()) ctx.Fail("expected a call {\"target\", \"component\", \"method\", \"argument\"}");
  // Unknown keys are refused before anything is read, so a misspelt optional key such as "dynamic"
  // is reported rather than ignored.
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& k = it.key();
    if (k != "target" && k != "component" && k != "method" && k != "argument" && k != "dynamic") {
      ctx.PushField(k);
      ctx.Fail("unknown field (expected target, component, method, argument or dynamic)");
    }
  }
  // Reads a required, non-empty name, with the key pushed so that an error points at it. The final
  // read is valid only because Fail does not return when the key is absent.
  auto text = [&](const char* key) {
    ctx.PushField(key);
    auto f = j.find(key);
    if (f == j.end() || !f->is_string() || f->get<std::string>().empty()) ctx.Fail("expected a name");
    ctx.PopField();
    return f->get<std::string>();
  };
  if (!j.contains("target")) ctx.Fail("a call needs a target");
  ctx.PushField("target");
  FieldCodec<Ref<GameObject>>::Load(v.target, j["target"], ctx);
  ctx.PopField();
  v.component = text("component");
  v.method = text("method");

  // The type must be found first, since its method table supplies m, and m->arg then decides which
  // of dynamic and argument are allowed.
  const TypeInfo* type = Registry::instance().Find(v.component);
  if (!type || !type->isComponent) {
    ctx.PushField("component");
    ctx.Fail("no component type named \"" + v.component + "\"");
  }
  const MethodInfo* m = type->method(v.method);
  if (!m) {
    ctx.PushField("method");
    ctx.Fail(v.component + " has no method \"" + v.method + "\" callable by name");
  }
  // Reset first, so a call without the key uses its constant argument.
  v.dynamic = false;
  if (auto d = j.find("dynamic"); d != j.end()) {
    ctx.PushField("dynamic");
    if (!d->is_boolean()) ctx.Fail("expected true or false");
    v.dynamic = d->get<bool>();
    if (v.dynamic && m->arg == ArgKind::None) ctx.Fail(v.method + " takes no argument to pass the value to");
    ctx.PopField();
  }
  ctx.PushField("argument");
  auto a = j.find("argument");
  // A call has one source for its value. Dynamic forbids an argument, while a constant call to a
  // method with a parameter requires one.
  if (v.dynamic && a != j.end()) ctx.Fail("a dynamic call takes the event's value, not an argument");
  if (!v.dynamic && m->arg != ArgKind::None && a == j.end())
    ctx.Fail(v.method + " needs a " + ArgKindName(m->arg) + " argument");
  // A method without a parameter may omit the argument or give null; both leave an empty Value.
  v.argument = v.dynamic || a == j.end() ? Value{} : ArgumentFromJson(*a, m->arg, ctx);
  ctx.PopField();
}

void FieldCodec<PersistentCall>::Copy(const PersistentCall& s, PersistentCall& d, CloneContext& ctx) {
  // The reference is copied by its own codec with the clone context; the other fields are plain
  // values.
  FieldCodec<Ref<GameObject>>::Copy(s.target, d.target, ctx);
  d.component = s.component;
  d.method = s.method;
  d.argument = s.argument;
  d.dynamic = s.dynamic;
}

void FieldCodec<PersistentCall>::Save(const PersistentCall& v, Json& out) {
  Json j = Json::object();
  FieldCodec<Ref<GameObject>>::Save(v.target, j["target"]);
  j["component"] = v.component;
  j["method"] = v.method;
  // Written only when true, matching the default in Load.
  if (v.dynamic) j["dynamic"] = true;
  // One overload for each kind a Value can hold. References become null because Load cannot read
  // them as arguments.
  struct V {
    Json operator()(std::monostate) const { return nullptr; }
    Json operator()(bool b) const { return b; }
    Json operator()(int i) const { return i; }
    Json operator()(float f) const { return FloatJson(f); }
    Json operator()(const std::string& s) const { return s; }
    Json operator()(const Ref<GameObject>&) const { return nullptr; }
    Json operator()(const Ref<Component>&) const { return nullptr; }
  };
  Json arg = std::visit(V{}, v.argument);
  // Null is left out, which matters for dynamic calls: their argument is empty after loading, and
  // Load refuses a dynamic call that has the key.
  if (!arg.is_null()) j["argument"] = arg;
  out = std::move(j);
}

}  // namespace engine
