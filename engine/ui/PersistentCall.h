#pragma once
// A method call stored in data for a widget event: a component of an object
// of the same file, a method it registered by name, and a constant argument,
// or (with "dynamic") the event's own value:
//   {"target": "#Canvas/Menu", "component": "MainMenu", "method": "Open", "argument": 2}
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

struct PersistentCall {
  Ref<GameObject> target;
  std::string component;  // the component's type name
  std::string method;
  Value argument;         // none, bool, int, float or string
  bool dynamic = false;   // pass the event's value instead of `argument`

  // Errors (a missing target or component) are logged naming the widget's
  // object and the event; exceptions in the method are caught and logged.
  void Invoke(const Value& eventValue, const Component* owner, const char* event) const;
};

template <>
struct FieldCodec<PersistentCall> {
  static std::string TypeName() { return "call"; }
  static void Load(PersistentCall& v, const Json& j, LoadContext& ctx);
  static void Copy(const PersistentCall& s, PersistentCall& d, CloneContext& ctx);
  static void Save(const PersistentCall& v, Json& out);
};

}  // namespace engine
