/*
 * Turns parsed JSON into object trees by recursion: BuildObject creates an object or clones a
 * template, applies the entry's own fields, then its transform and components, and calls itself
 * for the children, so a parent exists before what hangs under it. One LoadContext per file goes
 * through the whole build; it holds the path shown in error messages and the work put off until
 * the tree is complete, which BuildScene and BuildTemplate run last. Errors go out through
 * ctx.Fail, and the code after such a call counts on it not returning. Scene roots are handed back
 * for World::WakeAll to wake.
 */
#include "engine/core/SceneLoader.h"

#include <algorithm>

#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/platform/LoadError.h"

namespace engine {

std::function<int(std::string_view)>& SceneLoader::layerByName() {
  static std::function<int(std::string_view)> fn;
  return fn;
}

// Fields left out keep the value they have, which on a placed template is the template's. Values
// go in through the setters, which normalise the rotation and mark cached world poses stale.
static void LoadTransform(Transform* t, const Json& j, LoadContext& ctx) {
  ctx.PushField("transform");
  if (!j.is_object()) ctx.Fail("expected an object");
  for (auto it = j.begin(); it != j.end(); ++it) {
    ctx.PushField(it.key());
    if (it.key() == "position") {
      Vec3 v;
      FieldCodec<Vec3>::Load(v, it.value(), ctx);
      t->setLocalPosition(v);
    } else if (it.key() == "rotation") {
      Quat q;
      FieldCodec<Quat>::Load(q, it.value(), ctx);
      t->setLocalRotation(q);
    } else if (it.key() == "scale") {
      Vec3 v;
      FieldCodec<Vec3>::Load(v, it.value(), ctx);
      t->setLocalScale(v);
    } else {
      ctx.Fail("unknown field (expected position, rotation or scale)");
    }
    ctx.PopField();
  }
  ctx.PopField();
}

static int ReadLayer(const Json& j, LoadContext& ctx) {
  // The range test reads the number in the type it is stored as: 40 is unsigned and fails on > 31,
  // -1 is signed and fails on < 0. A number written 3.0 is no integer and falls through to the
  // last Fail.
  if (j.is_number_integer()) {
    // Compared before narrowing: 4294967297 is no layer 1.
    if (j.is_number_unsigned() ? j.get<uint64_t>() > 31 : j.get<int64_t>() < 0 || j.get<int64_t>() > 31)
      ctx.Fail("layer must be 0 to 31");
    return j.get<int>();
  }
  if (j.is_string()) {
    auto& fn = SceneLoader::layerByName();
    int l = fn ? fn(j.get<std::string>()) : -1;
    if (l < 0) ctx.Fail("unknown layer \"" + j.get<std::string>() + "\"");
    return l;
  }
  ctx.Fail("expected a layer number or name");
}

// Loads the fields of one component entry {"type": ..., fields...} into c.
static void LoadComponentFields(Component* c, const Json& j, LoadContext& ctx) {
  // SetEnabled calls neither OnEnable nor OnDisable on a component that has not been awoken, so
  // here it records the flag for the later wake.
  if (auto e = j.find("enabled"); e != j.end()) {
    ctx.PushField("enabled");
    if (!e->is_boolean()) ctx.Fail("expected true or false");
    ctx.PopField();
    World::instance().SetEnabled(c, e->get<bool>());
  }
  c->type().LoadFields(c, j, ctx, {"type", "enabled"});
}

// The returned reference points at the registry's entry, and BuildObject compares types by that
// address. A missing create is caught here so that the message carries the data's path;
// World::AddComponent would throw a plain logic_error.
static const TypeInfo& ComponentTypeOf(const Json& j, LoadContext& ctx) {
  auto t = j.find("type");
  if (t == j.end() || !t->is_string()) ctx.Fail("component without a \"type\"");
  const TypeInfo* info = Registry::instance().Find(t->get<std::string>());
  if (!info || !info->isComponent) ctx.Fail("unknown component type \"" + t->get<std::string>() + "\"");
  if (!info->create) ctx.Fail("component type \"" + info->name + "\" cannot be made from data");
  return *info;
}

// Far more than any scene needs; a file nested deeper is refused before the
// builder's recursion could run out of stack.
static constexpr int kMaxDepth = 100;

GameObject* SceneLoader::BuildObject(const Json& j, Transform* parent, LoadContext& ctx, bool asTemplate) {
  if (!j.is_object()) ctx.Fail("expected an object");
  // A root counts as level 1, so an object with 99 ancestors is at level 100 and passes, and one
  // with 100 ancestors fails.
  int depth = 1;
  for (Transform* p = parent; p; p = p->parent())
    if (++depth > kMaxDepth) ctx.Fail("objects nested more than " + std::to_string(kMaxDepth) + " levels deep");
  std::string name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "GameObject";
  GameObject* go = nullptr;
  World& w = World::instance();
  if (auto t = j.find("template"); t != j.end()) {
    if (!t->is_string()) ctx.Fail("\"template\" must be a template name");
    std::string tname = t->get<std::string>();
    GameObject* tpl = nullptr;
    try {
      tpl = Templates::Get(tname);
    } catch (const LoadError& e) {
      ctx.Fail(std::string("template \"") + tname + "\": " + e.what());
    }
    // The clone comes with its own fields, components and children; the rest of this function lays
    // the entry's values over them.
    go = w.CloneTree(tpl, parent, asTemplate);
    if (!j.contains("name")) name = tpl->name;
    go->name = name;
  } else {
    go = w.NewObject(name, asTemplate);
    // False, because the pose in the data is relative to the parent.
    if (parent) w.SetParent(go->transform(), parent, false);
  }
  ctx.PushObject(name);
  if (!parent) ctx.AddRoot(go);
  static const std::vector<std::string> keys = {"name",      "tag",        "layer",    "active",
                                                "transform", "components", "children", "template"};
  for (auto it = j.begin(); it != j.end(); ++it)
    if (std::find(keys.begin(), keys.end(), it.key()) == keys.end()) {
      ctx.PushField(it.key());
      ctx.Fail("unknown object field");
    }
  if (auto v = j.find("tag"); v != j.end()) {
    if (!v->is_string()) {
      ctx.PushField("tag");
      ctx.Fail("expected a string");
    }
    go->tag = v->get<std::string>();
  }
  if (auto v = j.find("layer"); v != j.end()) {
    ctx.PushField("layer");
    go->layer = ReadLayer(*v, ctx);
    ctx.PopField();
  }
  if (auto v = j.find("active"); v != j.end()) {
    if (!v->is_boolean()) {
      ctx.PushField("active");
      ctx.Fail("expected true or false");
    }
    // Written straight to the field: World::SetActive would run an activation pass over a tree
    // that is still being built.
    go->activeSelf_ = v->get<bool>();
  }
  if (auto v = j.find("transform"); v != j.end()) LoadTransform(go->transform(), *v, ctx);
  if (auto v = j.find("components"); v != j.end()) {
    if (!v->is_array()) {
      ctx.PushField("components");
      ctx.Fail("expected a list");
    }
    for (size_t i = 0; i < v->size(); ++i) {
      const Json& cj = (*v)[i];
      ctx.PushField("components[" + std::to_string(i) + "]");
      if (!cj.is_object()) ctx.Fail("expected an object");
      const TypeInfo& type = ComponentTypeOf(cj, ctx);
      ctx.PopField();
      ctx.PushField(type.name);
      // On a placed template, an entry changes the first component of its type.
      Component* c = nullptr;
      // Fields the entry leaves out keep the template's values. Two entries of one type both land
      // on the first such component, whereas on an object without a template each entry adds its
      // own.
      if (j.contains("template"))
        for (auto& existing : go->components())
          if (&existing->type() == &type) {
            c = existing.get();
            break;
          }
      if (!c) c = w.AddComponent(go, type);
      LoadComponentFields(c, cj, ctx);
      ctx.PopField();
    }
  }
  if (auto v = j.find("children"); v != j.end()) {
    if (!v->is_array()) {
      ctx.PushField("children");
      ctx.Fail("expected a list");
    }
    for (auto& cj : *v) BuildObject(cj, go->transform(), ctx, asTemplate);
  }
  ctx.PopObject();
  return go;
}

std::vector<GameObject*> SceneLoader::BuildScene(const Json& scene, const std::string& file) {
  LoadContext ctx(file);
  if (!scene.is_object()) ctx.Fail("a scene file holds an object with \"objects\"");
  for (auto it = scene.begin(); it != scene.end(); ++it)
    if (it.key() != "objects" && it.key() != "name") {
      ctx.PushField(it.key());
      ctx.Fail("unknown scene field");
    }
  auto objs = scene.find("objects");
  if (objs == scene.end() || !objs->is_array()) ctx.Fail("a scene file needs an \"objects\" list");
  std::vector<GameObject*> roots;
  for (auto& oj : *objs) roots.push_back(BuildObject(oj, nullptr, ctx, false));
  // Run once, after the last root, so that put-off work can reach objects listed later in the
  // file.
  ctx.RunDeferred();
  return roots;
}

GameObject* SceneLoader::BuildTemplate(const Json& object, const std::string& file,
                                       const std::function<void(GameObject*)>& built) {
  LoadContext ctx(file);
  GameObject* root = BuildObject(object, nullptr, ctx, true);
  if (built) built(root);  // listed before its references resolve: they may point back at it
  ctx.RunDeferred();
  return root;
}

}  // namespace engine
