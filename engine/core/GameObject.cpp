/*
 * Connects an object to the world and to its own components. Creation, lookup by name or tag and
 * activation are passed to the world, while attaching a component, finding one by type name and
 * sending a message work on the list held here. Attaching also raises the version counters that
 * caches compare.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(std::string n) : name(std::move(n)), transform_(this) {
  // The transform takes over the object's token, so handles to either go dead together.
  transform_.ShareLife(lifeToken());
}

GameObject::~GameObject() = default;

uint32_t GameObject::NewWatchGroup() {
  // Group 0 exists from the start and means none, so the first call returns 1.
  groupVersions_.push_back(0);
  return static_cast<uint32_t>(groupVersions_.size() - 1);
}

GameObject* GameObject::Create(std::string name) {
  GameObject* go = World::instance().NewObject(std::move(name));
  World::instance().Wake(go);
  return go;
}

GameObject* GameObject::Find(std::string_view n) { return World::instance().FindByName(n); }
GameObject* GameObject::FindWithTag(std::string_view t) { return World::instance().FindWithTag(t); }
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view t) {
  return World::instance().FindAllWithTag(t);
}

void GameObject::SetActive(bool active) { World::instance().SetActive(this, active); }

Component* GameObject::AddComponent(const TypeInfo& type) { return World::instance().AddComponent(this, type); }

Component* GameObject::Attach(std::unique_ptr<Component> c, const TypeInfo& type) {
  c->owner_ = this;
  c->type_ = &type;
  // One past the last index, not the count: with 0 and 2 left after a removal, the next is 3 and
  // no index repeats.
  c->index_ = components_.empty() ? 0 : components_.back()->index_ + 1;
  components_.push_back(std::move(c));
  ++componentsVersion_;
  ++treeVersion_;
  NoteChange(false);
  return components_.back().get();
}

Component* GameObject::GetComponent(std::string_view typeName) const {
  const TypeInfo* t = Registry::instance().Find(typeName);
  if (!t) return nullptr;
  for (auto& c : components_)
    if (t->isInstance(c.get())) return c.get();
  return nullptr;
}

bool GameObject::SendMessage(std::string_view method, const Value& arg) {
  bool any = false;
  // Index loop: a call may add components.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->type().method(method)) {
      any = true;
      // The string copy supplies the terminating zero that a string_view may lack.
      World::instance().SafeCall(c, std::string(method).c_str(), [&] { c->Invoke(method, arg); });
    }
  }
  return any;
}

}  // namespace engine
