/*
 * Keeps the table of reflected types and uses it to move component and record data between JSON
 * and C++ objects. Registry owns the TypeInfo entries; a TypeInfo walks its fields, and each
 * field's own operations load, copy or save the value. A LoadContext goes along with a load,
 * tracking the path of objects and fields so that an error can name its place, and it holds
 * postponed work until RunDeferred. The conversions in detail turn a loosely typed Value into the
 * parameter type of a method called by name.
 */
#include "engine/core/Reflect.h"

#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/platform/Format.h"
#include "engine/platform/Json.h"
#include "engine/platform/LoadError.h"

namespace engine {

// ---- field operations of the basic types -----------------------------------

#define ENGINE_BASIC_OPS(M) \
  template <>               \
  const FieldOps& detail::OpsOf<M>() { return FieldOpsOf<M>::ops; }
// The header only declares these specialisations, so a new basic type needs a declaration there
// and a line here; with the declaration alone, code using it fails to link.
ENGINE_BASIC_OPS(bool)
ENGINE_BASIC_OPS(int)
ENGINE_BASIC_OPS(float)
ENGINE_BASIC_OPS(double)
ENGINE_BASIC_OPS(std::string)
ENGINE_BASIC_OPS(Vec2)
ENGINE_BASIC_OPS(Vec3)
ENGINE_BASIC_OPS(Vec4)
ENGINE_BASIC_OPS(Quat)
ENGINE_BASIC_OPS(Color)
#undef ENGINE_BASIC_OPS

// ---- registry -------------------------------------------------------------

int detail::NextCastSlot() {
  // Slots run 0, 1, 2 in the order classes first ask for one, so a number holds for this run only
  // and must not be saved.
  static int next = 0;
  return next++;
}

Registry& Registry::instance() {
  static Registry r;
  return r;
}

const TypeInfo* Registry::Find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}
const TypeInfo* Registry::Find(std::type_index t) const {
  auto it = byType_.find(t);
  return it == byType_.end() ? nullptr : it->second;
}

TypeInfo& Registry::Add(TypeInfo info) {
  // Only component names must be unique, since records never enter byName_ and are found by C++
  // type alone. The test comes before any change, so a throw leaves the registry as it was.
  if (info.isComponent && byName_.count(info.name))
    throw std::logic_error("component type registered twice: " + info.name);
  // Each entry has its own allocation, so references handed out earlier stay valid when types_
  // grows.
  types_.push_back(std::make_unique<TypeInfo>(std::move(info)));
  TypeInfo* t = types_.back().get();
  if (t->isComponent) byName_[t->name] = t;
  byType_[t->cppType] = t;
  return *t;
}

std::vector<const TypeInfo*> Registry::components() const {
  std::vector<const TypeInfo*> out;
  for (auto& t : types_)
    if (t->isComponent) out.push_back(t.get());
  return out;
}

// The result points into `fields`, so adding a field afterwards can leave it dangling. Null means
// no such name.
const FieldInfo* TypeInfo::field(std::string_view n) const {
  for (auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}
const MethodInfo* TypeInfo::method(std::string_view n) const {
  for (auto& m : methods)
    if (m.name == n) return &m;
  return nullptr;
}

void TypeInfo::LoadFields(void* owner, const Json& j, LoadContext& ctx,
                          std::initializer_list<std::string_view> ignore) const {
  // The loop follows the keys in the data, not the field list, so a field the data leaves out
  // keeps the value the owner already had.
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    bool skip = false;
    for (auto i : ignore) skip = skip || i == key;
    if (skip) continue;
    const FieldInfo* f = field(key);
    // Pushed before the unknown-field test so that the error's path ends in the offending key.
    ctx.PushField(key);
    if (!f) ctx.Fail("unknown field of " + (isComponent ? name : std::string("this record")));
    // `f` can't be null here, because Fail throws.
    f->load(owner, it.value(), ctx);
    ctx.PopField();
  }
}

void TypeInfo::CopyFields(const void* src, void* dst, CloneContext& ctx) const {
  for (auto& f : fields) f.copy(src, dst, ctx);
}

Json TypeInfo::SaveFields(const void* owner) const {
  Json j;
  SaveFields(owner, j);
  return j;
}

void TypeInfo::SaveFields(const void* owner, Json& out) const {
  // Drops whatever `out` held, and lets a type without fields still save as an object.
  out = Json::object();
  for (auto& f : fields) f.save(owner, out[f.name]);
}

void detail::SaveDefaults(TypeInfo& info, const void* sample) {
  for (auto& f : info.fields) {
    // Defaults go through the field's own save operation, so they have the same JSON form as saved
    // values.
    Json v;
    f.save(sample, v);
    f.defaultValue = std::move(v);
  }
}

// ---- values ----------------------------------------------------------------

const char* ArgKindName(ArgKind k) {
  switch (k) {
    case ArgKind::None: return "none";
    case ArgKind::Bool: return "bool";
    case ArgKind::Int: return "int";
    case ArgKind::Float: return "float";
    case ArgKind::String: return "string";
    case ArgKind::Object: return "object";
    case ArgKind::Component: return "component";
  }
  return "?";
}

std::string DescribeValue(const Value& v) {
  struct V {
    std::string operator()(std::monostate) const { return "(none)"; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int i) const { return std::to_string(i); }
    std::string operator()(float f) const { return FormatNumber(f); }
    std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
    std::string operator()(const Ref<GameObject>& g) const { return g ? g->name : "(missing object)"; }
    std::string operator()(const Ref<Component>& c) const { return c ? c->typeName() : "(missing component)"; }
  };
  return std::visit(V{}, v);
}

namespace detail {

bool ToBool(const Value& v) {
  if (auto* b = std::get_if<bool>(&v)) return *b;
  if (auto* i = std::get_if<int>(&v)) return *i != 0;
  if (auto* f = std::get_if<float>(&v)) return *f != 0;
  // Strings match exactly: "True" or "yes" gives false, as do an empty value and an object or
  // component.
  if (auto* s = std::get_if<std::string>(&v)) return *s == "true" || *s == "1";
  return false;
}
int ToInt(const Value& v) {
  if (auto* i = std::get_if<int>(&v)) return *i;
  // Drops the fraction, so 2.9 becomes 2 and -2.9 becomes -2.
  if (auto* f = std::get_if<float>(&v)) return static_cast<int>(*f);
  if (auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
  // Reads leading digits only: "12abc" gives 12 and "abc" gives 0.
  if (auto* s = std::get_if<std::string>(&v)) return std::atoi(s->c_str());
  return 0;
}
float ToFloat(const Value& v) {
  if (auto* f = std::get_if<float>(&v)) return *f;
  if (auto* i = std::get_if<int>(&v)) return static_cast<float>(*i);
  if (auto* b = std::get_if<bool>(&v)) return *b ? 1.f : 0.f;
  if (auto* s = std::get_if<std::string>(&v)) return static_cast<float>(std::atof(s->c_str()));
  return 0;
}
std::string ToString(const Value& v) {
  // Strings are returned here as they are, since DescribeValue would put quotes around them.
  if (auto* s = std::get_if<std::string>(&v)) return *s;
  if (std::holds_alternative<std::monostate>(v)) return "";
  return DescribeValue(v);
}
GameObject* ToObject(const Value& v) {
  if (auto* g = std::get_if<Ref<GameObject>>(&v)) return g->get();
  // A component stands for the object it sits on.
  if (auto* c = std::get_if<Ref<Component>>(&v)) return *c ? (*c)->gameObject() : nullptr;
  return nullptr;
}
Component* ToComponentRaw(const Value& v) {
  if (auto* c = std::get_if<Ref<Component>>(&v)) return c->get();
  return nullptr;
}
Component* ToComponentRaw(const Value& v, bool (*fits)(const Component*)) {
  // Returned without asking `fits`; ConvertArg's dynamic_cast then turns a component of the wrong
  // type into null.
  if (auto* c = std::get_if<Ref<Component>>(&v)) return c->get();
  if (auto* g = std::get_if<Ref<GameObject>>(&v); g && *g)
    for (Component* c : (*g)->GetComponents<Component>())
      if (fits(c)) return c;
  return nullptr;
}

// A null pointer fails every cast and so counts as no template.
bool IsTemplateObject(const Object* o) {
  if (auto* g = dynamic_cast<const GameObject*>(o)) return g->isTemplate();
  if (auto* t = dynamic_cast<const Transform*>(o)) return t->gameObject()->isTemplate();
  if (auto* c = dynamic_cast<const Component*>(o)) return c->gameObject()->isTemplate();
  return false;
}

std::string DescribeObject(const Object* o) {
  const GameObject* g = nullptr;
  if (auto* x = dynamic_cast<const GameObject*>(o)) g = x;
  else if (auto* t = dynamic_cast<const Transform*>(o)) g = t->gameObject();
  else if (auto* c = dynamic_cast<const Component*>(o)) g = c->gameObject();
  if (!g) return "?";
  // Only the root of a template gets the mark: a root Tank shows as "@Tank", its child Wheel as
  // plain "Wheel".
  return (g->isTemplate() && !g->transform()->parent() ? "@" : "") + g->name;
}

Transform* TransformOf(GameObject* go) { return go->transform(); }

Component* FindComponent(GameObject* go, bool (*fits)(const Component*)) {
  for (auto& c : go->components())
    if (fits(c.get())) return c.get();
  return nullptr;
}

}  // namespace detail

// ---- load context ----------------------------------------------------------

std::string LoadContext::objectPath() const {
  std::string s;
  for (auto& o : objects_) s += (s.empty() ? "" : "/") + o;
  return s;
}

std::string LoadContext::Where() const {
  std::string s = file_;
  if (!objects_.empty()) s += ": " + objectPath();
  if (!fields_.empty()) {
    std::string f;
    // An index part joins without a dot, so the parts items, [2] and speed give "items[2].speed".
    for (auto& x : fields_) f += (f.empty() || x[0] == '[' ? "" : ".") + x;
    s += ": " + f;
  }
  return s;
}

void LoadContext::Fail(const std::string& problem) const { throw LoadError(Where() + ": " + problem); }

GameObject* LoadContext::ResolveObject(std::string_view ref) const {
  // The length test lets a lone "@" or "#" fall through to the bad-reference error at the end.
  if (ref.size() > 1 && ref[0] == '@') {
    std::string name(ref.substr(1));
    try {
      return Templates::Get(name);
    } catch (const LoadError& e) {
      // Fails again with this context's place in front, so the message shows who made the
      // reference as well as what went wrong in the template.
      Fail("reference \"" + std::string(ref) + "\": " + e.what());
    }
  }
  if (ref.size() > 1 && ref[0] == '#') {
    std::string_view path = ref.substr(1);
    size_t slash = path.find('/');
    // For "#Level/Door/Handle" the root name is Level and Find gets "Door/Handle". Without a
    // slash, substr takes the whole path as the root name.
    std::string_view rootName = path.substr(0, slash);
    for (GameObject* r : roots_) {
      if (r->name != rootName) continue;
      if (slash == std::string_view::npos) return r;
      // A miss doesn't end the search: another root of the same name may still hold the path.
      if (Transform* t = r->transform()->Find(path.substr(slash + 1))) return t->gameObject();
    }
    Fail("dangling reference \"" + std::string(ref) + "\"");
  }
  Fail("bad reference \"" + std::string(ref) + "\" (expected \"#path\" or \"@Template\")");
}

void LoadContext::Defer(std::function<void(LoadContext&)> fn) {
  // Copies the current path along with the work, so an error raised later still names the place
  // that deferred it.
  deferred_.push_back({objects_, fields_, std::move(fn)});
}

void LoadContext::RunDeferred() {
  // Deferred work may defer more (templates loading their own references).
  for (size_t i = 0; i < deferred_.size(); ++i) {
    // Moved out before the call, because `fn` may call Defer and grow deferred_ while it runs.
    auto saved = std::move(deferred_[i]);
    auto objs = objects_;
    auto flds = fields_;
    // The work runs under the path it was deferred from; the caller's path is put back afterwards.
    objects_ = saved.objects;
    fields_ = saved.fields;
    saved.fn(*this);
    objects_ = objs;
    fields_ = flds;
  }
  deferred_.clear();
}

}  // namespace engine
