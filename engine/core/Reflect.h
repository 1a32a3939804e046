#pragma once
// Reflection: each component type (and each plain record used in its fields)
// lists its fields and its methods callable by name once, in a static
// `Reflect(TypeBuilder<T>&)`. Data loading, Instantiate, animation events,
// button bindings and messages from outside all go through this one registry.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/FieldCodec.h"

namespace engine {

class Component;

// An argument of a method called by name.
using Value = std::variant<std::monostate, bool, int, float, std::string, Ref<GameObject>, Ref<Component>>;
std::string DescribeValue(const Value& v);

enum class ArgKind { None, Bool, Int, Float, String, Object, Component };
const char* ArgKindName(ArgKind k);

struct FieldInfo {
  std::string name;
  std::string typeName;
  std::function<void(void* owner, const Json&, LoadContext&)> load;
  std::function<void(const void* src, void* dst, CloneContext&)> copy;
  std::function<void(const void* owner, Json& out)> save;
  // Sets one numeric channel (x/y/z/w, r/g/b/a; 0 for scalars) of a number,
  // vector, colour or bool field; set for those types only. Animation curves use it.
  std::function<bool(void* owner, int channel, float value)> setChannel;
  std::function<float(const void* owner, int channel)> getChannel;
  HeldJson defaultValue;
};

struct MethodInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  bool external = false;  // may be called by messages from outside the game
  std::function<void(Component&, const Value&)> invoke;
};

struct TypeInfo {
  std::string name;
  std::type_index cppType = typeid(void);
  int executionOrder = 0;
  bool isComponent = false;
  bool hasUpdate = false, hasFixedUpdate = false, hasLateUpdate = false;
  // Which widget pointer calls the type overrides: a pointer event goes to the
  // first object up from the widget hit that has a component handling it.
  bool hasPointerEnter = false, hasPointerExit = false, hasPointerDown = false, hasPointerUp = false,
       hasPointerClick = false;
  // Whether the type handles trigger messages (enter or exit).
  bool hasTriggerCalls = false;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  std::function<std::unique_ptr<Component>()> create;  // components only
  // Does the C++ object at `p` (a Component*) have this type or derive from it?
  std::function<bool(const Component*)> isInstance;
  // Whether this type converts to the class of each cast slot (see
  // GameObject::As): -1 not asked yet, 0 no, 1 yes.
  mutable std::vector<int8_t> castCache;

  const FieldInfo* field(std::string_view n) const;
  const MethodInfo* method(std::string_view n) const;
  // Loads every field present in `j` (an object); unknown keys are errors
  // unless listed in `ignore`.
  void LoadFields(void* owner, const Json& j, LoadContext& ctx,
                  std::initializer_list<std::string_view> ignore = {}) const;
  void CopyFields(const void* src, void* dst, CloneContext& ctx) const;
  Json SaveFields(const void* owner) const;
  void SaveFields(const void* owner, Json& out) const;
};

namespace detail {
// A small number for each class that components are looked up by.
int NextCastSlot();
template <class T>
int CastSlot() {
  static const int slot = NextCastSlot();
  return slot;
}
}  // namespace detail

// The process-wide list of reflected types.
class Registry {
 public:
  static Registry& instance();
  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(std::type_index t) const;
  template <class T>
  const TypeInfo& Of() const {
    const TypeInfo* t = Find(std::type_index(typeid(T)));
    if (!t) throw std::logic_error(std::string("type not registered: ") + typeid(T).name());
    return *t;
  }
  TypeInfo& Add(TypeInfo info);
  std::vector<const TypeInfo*> components() const;

 private:
  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::unordered_map<std::string, TypeInfo*> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
};

namespace detail {
// Numeric channels of animatable field types.
template <class M>
struct HasChannels : std::false_type {};
template <>
struct HasChannels<float> : std::true_type {
  static bool Set(float& m, int ch, float v) { return ch == 0 ? (m = v, true) : false; }
  static float Get(const float& m, int) { return m; }
};
template <>
struct HasChannels<int> : std::true_type {
  static bool Set(int& m, int ch, float v) { return ch == 0 ? (m = static_cast<int>(v), true) : false; }
  static float Get(const int& m, int) { return static_cast<float>(m); }
};
template <>
struct HasChannels<bool> : std::true_type {
  static bool Set(bool& m, int ch, float v) { return ch == 0 ? (m = v > 0.5f, true) : false; }
  static float Get(const bool& m, int) { return m ? 1.f : 0.f; }
};
template <int N, class V>
struct VecChannels : std::true_type {
  static bool Set(V& m, int ch, float v) { return ch >= 0 && ch < N ? (m[ch] = v, true) : false; }
  static float Get(const V& m, int ch) { return ch >= 0 && ch < N ? m[ch] : 0.f; }
};
template <>
struct HasChannels<Vec2> : VecChannels<2, Vec2> {};
template <>
struct HasChannels<Vec3> : VecChannels<3, Vec3> {};
template <>
struct HasChannels<Vec4> : VecChannels<4, Vec4> {};
template <>
struct HasChannels<Color> : std::true_type {
  static bool Set(Color& m, int ch, float v) { return ch >= 0 && ch < 4 ? ((&m.r)[ch] = v, true) : false; }
  static float Get(const Color& m, int ch) { return ch >= 0 && ch < 4 ? (&m.r)[ch] : 0.f; }
};

template <class A>
struct ArgOf;
template <>
struct ArgOf<bool> {
  static constexpr ArgKind kind = ArgKind::Bool;
};
template <>
struct ArgOf<int> {
  static constexpr ArgKind kind = ArgKind::Int;
};
template <>
struct ArgOf<float> {
  static constexpr ArgKind kind = ArgKind::Float;
};
template <>
struct ArgOf<std::string> {
  static constexpr ArgKind kind = ArgKind::String;
};

// Converts a call argument to the parameter type; numbers convert freely.
bool ToBool(const Value& v);
int ToInt(const Value& v);
float ToFloat(const Value& v);
std::string ToString(const Value& v);
GameObject* ToObject(const Value& v);
Component* ToComponentRaw(const Value& v);

template <class P>
decltype(auto) ConvertArg(const Value& v) {
  using D = std::remove_cvref_t<P>;
  if constexpr (std::is_same_v<D, bool>) return ToBool(v);
  else if constexpr (std::is_same_v<D, int>) return ToInt(v);
  else if constexpr (std::is_same_v<D, float>) return ToFloat(v);
  else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>) return ToString(v);
  else if constexpr (std::is_same_v<D, GameObject*>) return ToObject(v);
  else if constexpr (std::is_same_v<D, Ref<GameObject>>) return Ref<GameObject>(ToObject(v));
  else if constexpr (std::is_pointer_v<D>) return dynamic_cast<D>(ToComponentRaw(v));
  else if constexpr (IsRef<D>::value) return D(dynamic_cast<typename IsRef<D>::Target*>(ToComponentRaw(v)));
  else static_assert(sizeof(D) == 0, "unsupported method argument type");
}

template <class P>
constexpr ArgKind KindOf() {
  using D = std::remove_cvref_t<P>;
  if constexpr (std::is_same_v<D, bool>) return ArgKind::Bool;
  else if constexpr (std::is_same_v<D, int>) return ArgKind::Int;
  else if constexpr (std::is_same_v<D, float>) return ArgKind::Float;
  else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>) return ArgKind::String;
  else if constexpr (std::is_same_v<D, GameObject*> || std::is_same_v<D, Ref<GameObject>>) return ArgKind::Object;
  else return ArgKind::Component;
}
}  // namespace detail

// Filled by a type's static Reflect function.
template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  // A saved field; the default is the value of a default-made T.
  template <class M, class C>
    requires std::is_base_of_v<C, T>
  TypeBuilder& field(std::string name, M C::*member) {
    FieldInfo f;
    f.name = std::move(name);
    f.typeName = FieldCodec<M>::TypeName();
    f.load = [member](void* o, const Json& j, LoadContext& ctx) {
      FieldCodec<M>::Load(static_cast<T*>(o)->*member, j, ctx);
    };
    f.copy = [member](const void* s, void* d, CloneContext& ctx) {
      FieldCodec<M>::Copy(static_cast<const T*>(s)->*member, static_cast<T*>(d)->*member, ctx);
    };
    f.save = [member](const void* o, Json& out) { FieldCodec<M>::Save(static_cast<const T*>(o)->*member, out); };
    if constexpr (detail::HasChannels<M>::value) {
      f.setChannel = [member](void* o, int ch, float v) {
        return detail::HasChannels<M>::Set(static_cast<T*>(o)->*member, ch, v);
      };
      f.getChannel = [member](const void* o, int ch) {
        return detail::HasChannels<M>::Get(static_cast<const T*>(o)->*member, ch);
      };
    }
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // A method callable by name with no argument or one.
  template <class C, class R>
    requires std::is_base_of_v<C, T>
  TypeBuilder& method(std::string name, R (C::*fn)()) {
    MethodInfo m;
    m.name = std::move(name);
    m.arg = ArgKind::None;
    m.invoke = [fn](Component& c, const Value&) { (static_cast<T&>(c).*fn)(); };
    info_.methods.push_back(std::move(m));
    return *this;
  }
  template <class C, class R, class P>
    requires std::is_base_of_v<C, T>
  TypeBuilder& method(std::string name, R (C::*fn)(P)) {
    MethodInfo m;
    m.name = std::move(name);
    m.arg = detail::KindOf<P>();
    m.invoke = [fn](Component& c, const Value& v) { (static_cast<T&>(c).*fn)(detail::ConvertArg<P>(v)); };
    info_.methods.push_back(std::move(m));
    return *this;
  }
  // A method that messages from outside the game (the Java side) may call.
  template <class F>
  TypeBuilder& externalMethod(std::string name, F fn) {
    method(std::move(name), fn);
    info_.methods.back().external = true;
    return *this;
  }

  // Update order among types: lower runs first; default 0.
  TypeBuilder& order(int n) {
    info_.executionOrder = n;
    return *this;
  }

 private:
  TypeInfo& info_;
};

namespace detail {
// Saves each field of `sample` (a default-made object) as its default.
void SaveDefaults(TypeInfo& info, const void* sample);
template <class T>
void FillDefaults(TypeInfo& info) {
  if constexpr (std::is_default_constructible_v<T>) {
    auto sample = std::make_unique<T>();
    SaveDefaults(info, sample.get());
  }
}
}  // namespace detail

// Registers a plain record type (used inside component fields).
template <class T>
const TypeInfo& RecordType() {
  static const TypeInfo* info = [] {
    if (auto* t = Registry::instance().Find(std::type_index(typeid(T)))) return t;
    TypeInfo ti;
    ti.name = typeid(T).name();
    ti.cppType = typeid(T);
    TypeBuilder<T> b(ti);
    T::Reflect(b);
    detail::FillDefaults<T>(ti);
    return static_cast<const TypeInfo*>(&Registry::instance().Add(std::move(ti)));
  }();
  return *info;
}

template <class T>
void LoadRecord(T& v, const Json& j, LoadContext& ctx) {
  detail::ExpectObject(j, ctx);
  RecordType<T>().LoadFields(&v, j, ctx);
}
template <class T>
void CopyRecord(const T& s, T& d, CloneContext& ctx) {
  RecordType<T>().CopyFields(&s, &d, ctx);
}
template <class T>
void SaveRecord(const T& v, Json& out) {
  RecordType<T>().SaveFields(&v, out);
}

}  // namespace engine
