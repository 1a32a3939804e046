#pragma once
// How each field type is read from data, copied by Instantiate and written
// back. Game types may add their own `FieldCodec` specialisations.
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/platform/Json.h"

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
Component* FindComponent(GameObject* go, const std::function<bool(const Component*)>& pred);
float ReadFloat(const Json& j, LoadContext& ctx);
}  // namespace detail

#define ENGINE_SIMPLE_CODEC(T, NAME)                            \
  template <>                                                   \
  struct FieldCodec<T> {                                        \
    static std::string TypeName() { return NAME; }              \
    static void Load(T& v, const Json& j, LoadContext& ctx);    \
    static void Copy(const T& s, T& d, CloneContext&) { d = s; } \
    static Json Save(const T& v);                               \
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
    if (j.is_number_integer()) {
      v = static_cast<E>(j.get<int>());
      return;
    }
    if constexpr (NamedEnum<E>) {
      if (j.is_string()) {
        if (!EnumFromString(j.get<std::string>(), v)) ctx.Fail("unknown value \"" + j.get<std::string>() + "\"");
        return;
      }
    }
    ctx.Fail("expected an enum name or number");
  }
  static void Copy(const E& s, E& d, CloneContext&) { d = s; }
  static Json Save(const E& v) {
    if constexpr (NamedEnum<E>) return EnumToString(v);
    return static_cast<int>(v);
  }
};

// References: "#Root/Child" inside the same file, "@Template", or null.
template <class T>
struct FieldCodec<Ref<T>> {
  static std::string TypeName() { return "reference"; }
  static void Load(Ref<T>& v, const Json& j, LoadContext& ctx) {
    if (j.is_null()) {
      v = nullptr;
      return;
    }
    if (!j.is_string()) ctx.Fail("expected a reference \"#path\" or \"@Template\"");
    std::string text = j.get<std::string>();
    Ref<T>* target = &v;
    ctx.Defer([target, text](LoadContext& c) {
      GameObject* go = c.ResolveObject(text);
      if constexpr (std::is_same_v<T, GameObject>) {
        *target = go;
      } else if constexpr (std::is_same_v<T, Transform>) {
        *target = detail::TransformOf(go);
      } else {
        Component* comp =
            detail::FindComponent(go, [](const Component* x) { return dynamic_cast<const T*>(x) != nullptr; });
        if (!comp) c.Fail("\"" + text + "\" has no component of the field's type");
        *target = static_cast<T*>(comp);
      }
    });
  }
  static void Copy(const Ref<T>& s, Ref<T>& d, CloneContext& ctx) {
    if (Object* mapped = ctx.Find(s.raw())) {
      d = Ref<T>(static_cast<T*>(mapped));
    } else {
      d = s;
    }
  }
  static Json Save(const Ref<T>& v) {
    if (!v) return nullptr;
    return detail::DescribeObject(v.get());
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static std::string TypeName() { return "list of " + FieldCodec<T>::TypeName(); }
  static void Load(std::vector<T>& v, const Json& j, LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected a list");
    v.clear();
    v.resize(j.size());  // sized first: deferred references point into it
    for (size_t i = 0; i < j.size(); ++i) {
      std::string index = std::to_string(i);  // built in steps: GCC 12 warns wrongly on "[" + ... + "]"
      index.insert(index.begin(), '[');
      index.push_back(']');
      ctx.PushField(std::move(index));
      FieldCodec<T>::Load(v[i], j[i], ctx);
      ctx.PopField();
    }
  }
  static void Copy(const std::vector<T>& s, std::vector<T>& d, CloneContext& ctx) {
    d.clear();
    d.resize(s.size());
    for (size_t i = 0; i < s.size(); ++i) FieldCodec<T>::Copy(s[i], d[i], ctx);
  }
  static Json Save(const std::vector<T>& v) {
    Json a = Json::array();
    for (auto& e : v) a.push_back(FieldCodec<T>::Save(e));
    return a;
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
Json SaveRecord(const T& v);

template <class T>
concept Reflectable = requires(TypeBuilder<T>& b) { T::Reflect(b); };

template <class T>
struct FieldCodec<T, std::enable_if_t<Reflectable<T> && !std::is_base_of_v<Object, T>>> {
  static std::string TypeName() { return "record"; }
  static void Load(T& v, const Json& j, LoadContext& ctx) { LoadRecord(v, j, ctx); }
  static void Copy(const T& s, T& d, CloneContext& ctx) { CopyRecord(s, d, ctx); }
  static Json Save(const T& v) { return SaveRecord(v); }
};

}  // namespace engine
