#pragma once
// Reflection: each component type (and each plain record used in its fields)
// lists its fields and its methods callable by name once, in a static
// `Reflect(TypeBuilder<T>&)`. Data loading, Instantiate, animation events,
// button bindings and messages from outside all go through this one registry.
#include <cstdint>
#include <cstring>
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

// What one field type does, shared by every field of that type: each works
// on the field itself, wherever it lies.
struct FieldOps {
  void (*load)(void* field, const Json& j, LoadContext& ctx);
  void (*copy)(const void* src, void* dst, CloneContext& ctx);
  void (*save)(const void* field, Json& out);
  // Numeric channels (x/y/z/w, r/g/b/a; 0 for scalars) of numbers, vectors,
  // colours and bools; null for the other types.
  bool (*setChannel)(void* field, int channel, float value);
  float (*getChannel)(const void* field, int channel);
};

struct FieldInfo {
  std::string name;
  std::string typeName;
  const FieldOps* ops = nullptr;
  // Finds the field in an owner from `member`, the member pointer's bytes.
  void* (*locate)(void* owner, const unsigned char* member) = nullptr;
  alignas(std::max_align_t) unsigned char member[16] = {};
  HeldJson defaultValue;

  void load(void* owner, const Json& j, LoadContext& ctx) const { ops->load(at(owner), j, ctx); }
  void copy(const void* src, void* dst, CloneContext& ctx) const { ops->copy(at(src), at(dst), ctx); }
  void save(const void* owner, Json& out) const { ops->save(at(owner), out); }
  // Animation curves drive fields that have channels.
  bool hasChannels() const { return ops->setChannel != nullptr; }
  bool setChannel(void* owner, int channel, float value) const { return ops->setChannel(at(owner), channel, value); }
  float getChannel(const void* owner, int channel) const { return ops->getChannel(at(owner), channel); }

 private:
  void* at(void* owner) const { return locate(owner, member); }
  const void* at(const void* owner) const { return locate(const_cast<void*>(owner), member); }
};

struct MethodInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  bool external = false;  // may be called by messages from outside the game
  // Calls the method whose member pointer's bytes are `fn`.
  void (*call)(Component& c, const Value& v, const unsigned char* fn) = nullptr;
  alignas(std::max_align_t) unsigned char fn[32] = {};

  void invoke(Component& c, const Value& v) const { call(c, v, fn); }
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
  std::unique_ptr<Component> (*create)() = nullptr;  // components only
  // Does the C++ object at `p` (a Component*) have this type or derive from it?
  bool (*isInstance)(const Component*) = nullptr;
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
// The component itself, or, for an object (a stored call's argument), its
// first component that `fits`.
Component* ToComponentRaw(const Value& v, bool (*fits)(const Component*));

template <class P>
decltype(auto) ConvertArg(const Value& v) {
  using D = std::remove_cvref_t<P>;
  if constexpr (std::is_same_v<D, bool>) return ToBool(v);
  else if constexpr (std::is_same_v<D, int>) return ToInt(v);
  else if constexpr (std::is_same_v<D, float>) return ToFloat(v);
  else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>) return ToString(v);
  else if constexpr (std::is_same_v<D, GameObject*>) return ToObject(v);
  else if constexpr (std::is_same_v<D, Ref<GameObject>>) return Ref<GameObject>(ToObject(v));
  else if constexpr (std::is_pointer_v<D>) {
    using T = std::remove_pointer_t<D>;
    return dynamic_cast<D>(ToComponentRaw(v, [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; }));
  } else if constexpr (IsRef<D>::value) {
    using T = typename IsRef<D>::Target;
    return D(dynamic_cast<T*>(ToComponentRaw(v, [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; })));
  }
  else static_assert(sizeof(D) == 0, "unsupported method argument type");
}

// The parameter type of a method of one parameter.
template <class F>
struct MethodArg;
template <class C, class R, class P>
struct MethodArg<R (C::*)(P)> {
  using type = P;
};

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

namespace detail {
template <class M>
struct FieldOpsOf {
  static void Load(void* f, const Json& j, LoadContext& ctx) { FieldCodec<M>::Load(*static_cast<M*>(f), j, ctx); }
  static void Copy(const void* s, void* d, CloneContext& ctx) {
    FieldCodec<M>::Copy(*static_cast<const M*>(s), *static_cast<M*>(d), ctx);
  }
  static void Save(const void* f, Json& out) { FieldCodec<M>::Save(*static_cast<const M*>(f), out); }
  static bool Set(void* f, int ch, float v) { return HasChannels<M>::Set(*static_cast<M*>(f), ch, v); }
  static float Get(const void* f, int ch) { return HasChannels<M>::Get(*static_cast<const M*>(f), ch); }
  static constexpr FieldOps Make() {
    if constexpr (HasChannels<M>::value) return {&Load, &Copy, &Save, &Set, &Get};
    else return {&Load, &Copy, &Save, nullptr, nullptr};
  }
  static constexpr FieldOps ops = Make();
};

// The operations of a field type; those of the basic types are made once, in
// Reflect.cpp.
template <class M>
const FieldOps& OpsOf() {
  return FieldOpsOf<M>::ops;
}
template <>
const FieldOps& OpsOf<bool>();
template <>
const FieldOps& OpsOf<int>();
template <>
const FieldOps& OpsOf<float>();
template <>
const FieldOps& OpsOf<double>();
template <>
const FieldOps& OpsOf<std::string>();
template <>
const FieldOps& OpsOf<Vec2>();
template <>
const FieldOps& OpsOf<Vec3>();
template <>
const FieldOps& OpsOf<Vec4>();
template <>
const FieldOps& OpsOf<Quat>();
template <>
const FieldOps& OpsOf<Color>();

// The field of an owner of type T that the member pointer in `bytes` names.
template <class T, class M>
void* LocateField(void* owner, const unsigned char* bytes) {
  M T::*member;
  std::memcpy(&member, bytes, sizeof member);
  return &(static_cast<T*>(owner)->*member);
}

template <class T, class F>
void CallMethod(Component& c, const Value& v, const unsigned char* bytes) {
  F fn;
  std::memcpy(&fn, bytes, sizeof fn);
  if constexpr (std::is_invocable_v<F, T&>) {
    (static_cast<T&>(c).*fn)();
  } else {
    using P = typename MethodArg<F>::type;
    (static_cast<T&>(c).*fn)(ConvertArg<P>(v));
  }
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
    M T::*own = member;
    FieldInfo f;
    f.name = std::move(name);
    f.typeName = FieldCodec<M>::TypeName();
    f.ops = &detail::OpsOf<M>();
    f.locate = &detail::LocateField<T, M>;
    static_assert(sizeof own <= sizeof f.member);
    std::memcpy(f.member, &own, sizeof own);
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // A method callable by name with no argument or one.
  template <class C, class R>
    requires std::is_base_of_v<C, T>
  TypeBuilder& method(std::string name, R (C::*fn)()) {
    return AddMethod(std::move(name), ArgKind::None, fn);
  }
  template <class C, class R, class P>
    requires std::is_base_of_v<C, T>
  TypeBuilder& method(std::string name, R (C::*fn)(P)) {
    return AddMethod(std::move(name), detail::KindOf<P>(), fn);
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
  template <class F>
  TypeBuilder& AddMethod(std::string name, ArgKind arg, F fn) {
    MethodInfo m;
    m.name = std::move(name);
    m.arg = arg;
    m.call = &detail::CallMethod<T, F>;
    static_assert(sizeof fn <= sizeof m.fn);
    std::memcpy(m.fn, &fn, sizeof fn);
    info_.methods.push_back(std::move(m));
    return *this;
  }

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
