#pragma once
// How each field type is read from data, copied by Instantiate and written
// back. Game types may add their own `FieldCodec` specialisations.
//
// This header sees JSON by name only (JsonFwd.h), so that the many sources
// that include it do not compile the JSON library. A codec's Load takes the
// value by reference and its Save fills a value passed in; whatever looks
// inside a JSON value is defined in a source file (FieldCodec.cpp for the
// codecs below, the type's own .cpp for the others). See docs/engine.md.
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/platform/JsonFwd.h"
#include "engine/platform/LoadError.h"

namespace engine {

class GameObject;
class Transform;
class Component;

// Where a loader is in a data file, for error messages, and the references
// it still has to resolve once every object of the file exists.
class LoadContext {
 public:
  explicit LoadContext(std::string file) : file_(std::move(file)) {}

  const std::string& file() const { return file_; }
  // "file: object path: field: " prefix of an error.
  std::string Where() const;
  [[noreturn]] void Fail(const std::string& problem) const;

  void PushObject(std::string name) { objects_.push_back(std::move(name)); }
  void PopObject() { objects_.pop_back(); }
  void PushField(std::string name) { fields_.push_back(std::move(name)); }
  void PopField() { fields_.pop_back(); }
  std::string objectPath() const;

  // The objects made from this file, for "#Root/Child" references.
  void AddRoot(GameObject* root) { roots_.push_back(root); }
  const std::vector<GameObject*>& roots() const { return roots_; }

  // Resolves "#path" (inside this file) or "@Template"; fails when dangling.
  GameObject* ResolveObject(std::string_view ref) const;

  // Work to do once every object of the file exists.
  void Defer(std::function<void(LoadContext&)> fn);
  void RunDeferred();

 private:
  struct Saved {
    std::vector<std::string> objects, fields;
    std::function<void(LoadContext&)> fn;
  };
  std::string file_;
  std::vector<std::string> objects_, fields_;
  std::vector<GameObject*> roots_;
  std::vector<Saved> deferred_;
};

// Maps the objects of a template tree to those of its copy.
class CloneContext {
 public:
  void Map(const Object* from, Object* to) { map_[from] = to; }
  Object* Find(const Object* from) const {
    auto it = map_.find(from);
    return it == map_.end() ? nullptr : it->second;
  }

 private:
  std::unordered_map<const Object*, Object*> map_;
};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};

// Names of an enum's values, found by argument-dependent lookup:
//   inline const engine::EnumTable& EnumNames(Pooltype) { static engine::EnumTable t{...}; return t; }
using EnumTable = std::vector<std::pair<std::string, int>>;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
  { EnumNames(e) } -> std::convertible_to<const EnumTable&>;
};

template <class E>
  requires std::is_enum_v<E>
std::string EnumToString(E e) {
  if constexpr (NamedEnum<E>) {
    for (auto& [n, v] : EnumNames(e))
      if (v == static_cast<int>(e)) return n;
  }
  return std::to_string(static_cast<int>(e));
}

template <class E>
  requires NamedEnum<E>
bool EnumFromString(std::string_view s, E& out) {
  for (auto& [n, v] : EnumNames(E{}))
    if (n == s) {
      out = static_cast<E>(v);
      return true;
    }
  return false;
}

template <class T, class Enable = void>
struct FieldCodec;

namespace detail {
bool IsTemplateObject(const Object* o);
std::string DescribeObject(const Object* o);
Transform* TransformOf(GameObject* go);
Component* FindComponent(GameObject* go, bool (*fits)(const Component*));
float ReadFloat(const Json& j, LoadContext& ctx);

// The JSON side of the generic codecs below, kept out of this header.
// Enums as numbers, or by name when `names` is given.
void LoadEnum(int& v, const EnumTable* names, const Json& j, LoadContext& ctx);
void SaveEnum(int v, const EnumTable* names, Json& out);
// False for null; otherwise the reference text, or a load error.
bool ReadReference(const Json& j, LoadContext& ctx, std::string& text);
// A reference field being loaded: `assign` sets the Ref at `ref` from a
// GameObject*, a Transform* or a Component* (as `kind` says), or from null.
struct RefSlot {
  enum Kind { ToObject, ToTransform, ToComponent };
  void* ref;
  void (*assign)(void* ref, void* target);
  Kind kind;
  bool (*fits)(const Component*);  // for components: one of the field's type
};
// Reads a reference and resolves it once every object of the file exists.
void LoadReference(const Json& j, LoadContext& ctx, const RefSlot& slot);
void SaveReference(const Object* target, Json& out);
// The number of items of a list, or a load error when `j` is not one.
size_t ListSize(const Json& j, LoadContext& ctx);
const Json& ListItem(const Json& j, size_t i);
void StartList(Json& out);
// Appends a null item to the list `out` and returns it, to be filled.
Json& AppendItem(Json& out);
// Fails unless `j` is an object.
void ExpectObject(const Json& j, LoadContext& ctx);
}  // namespace detail

#define ENGINE_SIMPLE_CODEC(T, NAME)                            \
  template <>                                                   \
  struct FieldCodec<T> {                                        \
    static std::string TypeName() { return NAME; }              \
    static void Load(T& v, const Json& j, LoadContext& ctx);    \
    static void Copy(const T& s, T& d, CloneContext&) { d = s; } \
    static void Save(const T& v, Json& out);                    \
  };
ENGINE_SIMPLE_CODEC(bool, "bool")
ENGINE_SIMPLE_CODEC(int, "int")
ENGINE_SIMPLE_CODEC(float, "float")
ENGINE_SIMPLE_CODEC(double, "double")
ENGINE_SIMPLE_CODEC(std::string, "string")
ENGINE_SIMPLE_CODEC(Vec2, "vector2")
ENGINE_SIMPLE_CODEC(Vec3, "vector3")
ENGINE_SIMPLE_CODEC(Vec4, "vector4")
ENGINE_SIMPLE_CODEC(Quat, "rotation")
ENGINE_SIMPLE_CODEC(Color, "colour")
#undef ENGINE_SIMPLE_CODEC

// Enums: by name (when the enum lists its names) or by number.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static std::string TypeName() { return "enum"; }
  static void Load(E& v, const Json& j, LoadContext& ctx) {
    int n = static_cast<int>(v);
    detail::LoadEnum(n, Names(), j, ctx);
    v = static_cast<E>(n);
  }
  static void Copy(const E& s, E& d, CloneContext&) { d = s; }
  static void Save(const E& v, Json& out) { detail::SaveEnum(static_cast<int>(v), Names(), out); }

 private:
  static const EnumTable* Names() {
    if constexpr (NamedEnum<E>) return &EnumNames(E{});
    return nullptr;
  }
};

// References: "#Root/Child" inside the same file, "@Template", or null.
template <class T>
struct FieldCodec<Ref<T>> {
  static std::string TypeName() { return "reference"; }
  static void Load(Ref<T>& v, const Json& j, LoadContext& ctx) {
    if constexpr (std::is_same_v<T, GameObject>)
      detail::LoadReference(j, ctx, {&v, &Assign, detail::RefSlot::ToObject, nullptr});
    else if constexpr (std::is_same_v<T, Transform>)
      detail::LoadReference(j, ctx, {&v, &Assign, detail::RefSlot::ToTransform, nullptr});
    else
      detail::LoadReference(j, ctx, {&v, &Assign, detail::RefSlot::ToComponent, &Fits});
  }
  static void Copy(const Ref<T>& s, Ref<T>& d, CloneContext& ctx) {
    if (Object* mapped = ctx.Find(s.raw())) {
      d = Ref<T>(static_cast<T*>(mapped));
    } else {
      d = s;
    }
  }
  static void Save(const Ref<T>& v, Json& out) { detail::SaveReference(v ? v.get() : nullptr, out); }

 private:
  static void Assign(void* ref, void* target) {
    if constexpr (std::is_same_v<T, GameObject> || std::is_same_v<T, Transform>)
      *static_cast<Ref<T>*>(ref) = static_cast<T*>(target);
    else
      *static_cast<Ref<T>*>(ref) = static_cast<T*>(static_cast<Component*>(target));
  }
  static bool Fits(const Component* c) { return dynamic_cast<const T*>(c) != nullptr; }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static std::string TypeName() { return "list of " + FieldCodec<T>::TypeName(); }
  static void Load(std::vector<T>& v, const Json& j, LoadContext& ctx) {
    const size_t n = detail::ListSize(j, ctx);
    v.clear();
    v.resize(n);  // sized first: deferred references point into it
    for (size_t i = 0; i < n; ++i) {
      std::string index = std::to_string(i);  // built in steps: GCC 12 warns wrongly on "[" + ... + "]"
      index.insert(index.begin(), '[');
      index.push_back(']');
      ctx.PushField(std::move(index));
      FieldCodec<T>::Load(v[i], detail::ListItem(j, i), ctx);
      ctx.PopField();
    }
  }
  static void Copy(const std::vector<T>& s, std::vector<T>& d, CloneContext& ctx) {
    d.clear();
    d.resize(s.size());
    for (size_t i = 0; i < s.size(); ++i) FieldCodec<T>::Copy(s[i], d[i], ctx);
  }
  static void Save(const std::vector<T>& v, Json& out) {
    detail::StartList(out);
    for (auto& e : v) FieldCodec<T>::Save(e, detail::AppendItem(out));
  }
};

// Plain records with their own static Reflect list.
template <class T>
class TypeBuilder;
template <class T>
void LoadRecord(T& v, const Json& j, LoadContext& ctx);
template <class T>
void CopyRecord(const T& s, T& d, CloneContext& ctx);
template <class T>
void SaveRecord(const T& v, Json& out);

template <class T>
concept Reflectable = requires(TypeBuilder<T>& b) { T::Reflect(b); };

template <class T>
struct FieldCodec<T, std::enable_if_t<Reflectable<T> && !std::is_base_of_v<Object, T>>> {
  static std::string TypeName() { return "record"; }
  static void Load(T& v, const Json& j, LoadContext& ctx) { LoadRecord(v, j, ctx); }
  static void Copy(const T& s, T& d, CloneContext& ctx) { CopyRecord(s, d, ctx); }
  static void Save(const T& v, Json& out) { SaveRecord(v, out); }
};

}  // namespace engine
