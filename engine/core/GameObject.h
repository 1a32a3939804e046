#pragma once
// An object of a scene (or of a template): name, tag, layer, own active flag,
// a Transform and the components it owns.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

struct TypeInfo;

class GameObject : public Object {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  // A new empty active object in the running scene, at the root.
  static GameObject* Create(std::string name = "GameObject");

  // Finds among active scene objects (never templates).
  static GameObject* Find(std::string_view name);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  Transform* transform() { return &transform_; }
  const Transform* transform() const { return &transform_; }
  bool CompareTag(std::string_view t) const { return tag == t; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool isTemplate() const { return isTemplate_; }

  template <class T>
  T* AddComponent();
  Component* AddComponent(const TypeInfo& type);

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = As<T>(c.get())) return t;
    return nullptr;
  }
  Component* GetComponent(std::string_view typeName) const;
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = As<T>(c.get())) out.push_back(t);
    return out;
  }
  // This object first, then its descendants depth-first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* c : transform_.children())
      if (auto* t = c->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  // This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* g = this; g;
         g = g->transform_.parent() ? g->transform_.parent()->gameObject() : nullptr)
      if (auto* t = g->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // A cast through the class tree is slow here (the type data of the engine,
  // the game and a program are compared by name across the shared libraries),
  // so each component type remembers the answer for every class it has been
  // looked up by. Classes outside the component tree are cast each time.
  template <class T>
  static T* As(Component* c) {
    if constexpr (std::is_base_of_v<Component, T>) {
      const TypeInfo* type = c->type_;
      if (!type) return dynamic_cast<T*>(c);
      const auto slot = static_cast<size_t>(detail::CastSlot<T>());
      if (slot >= type->castCache.size()) type->castCache.resize(slot + 1, -1);
      int8_t& known = type->castCache[slot];
      if (known < 0) known = dynamic_cast<T*>(c) != nullptr;
      return known ? static_cast<T*>(c) : nullptr;
    } else {
      return dynamic_cast<T*>(c);
    }
  }

  // Calls the method registered under `method` on every component that has it.
  // Returns whether any component had it.
  bool SendMessage(std::string_view method, const Value& arg = {});

  // Scene order: objects made earlier come first.
  uint64_t sequence() const { return sequence_; }
  // Changes whenever a component is added or removed.
  uint32_t componentsVersion() const { return componentsVersion_; }
  // Changes whenever any object changes parent or gains or loses a component.
  static uint64_t treeVersion() { return treeVersion_; }

  // Objects a cache of the hierarchy depends on, watched for good once
  // marked: an object with all of its children, or an object for the order
  // of its children alone.
  void Watch() { watched_ = true; }
  void WatchChildOrder() { childOrderWatched_ = true; }
  bool watched() const { return watched_; }
  bool childOrderWatched() const { return childOrderWatched_; }
  // Changes whenever a watched object, or a child of one, changes parent,
  // place among its siblings, components or activity in the hierarchy, has a
  // component enabled or disabled, or is destroyed, and whenever an object
  // watched for its children's order gains, loses or reorders children.
  static uint64_t watchedVersion() { return watchedVersion_; }
  // A watched object may also count its changes in a group of its own
  // cache's (0: none), so that the cache can tell which of its parts changed.
  static uint32_t NewWatchGroup();
  void SetWatchGroup(uint32_t group) { watchGroup_ = group; }
  uint32_t watchGroup() const { return watchGroup_; }
  static uint64_t groupVersion(uint32_t group) { return groupVersions_[group]; }

 private:
  friend class World;
  friend class Component;
  friend class SceneLoader;
  friend class Transform;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return;
    for (auto& c : components_)
      if (auto* t = As<T>(c.get())) out.push_back(t);
    for (Transform* c : transform_.children()) c->gameObject()->CollectInChildren<T>(out, includeInactive);
  }
  Component* Attach(std::unique_ptr<Component> c, const TypeInfo& type);
  // Counts a change to this object, or one among its children when `children`.
  void NoteChange(bool children) const {
    if (watched_ || (children && childOrderWatched_)) {
      ++watchedVersion_;
      ++groupVersions_[watchGroup_];
    }
  }

  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool isTemplate_ = false;
  bool keepAcrossLoads_ = false;
  bool destroyRequested_ = false;
  bool registered_ = false;  // listed by the world (scene objects only)
  bool watched_ = false;
  bool childOrderWatched_ = false;
  uint32_t watchGroup_ = 0;
  uint64_t sequence_ = 0;
  uint32_t componentsVersion_ = 0;
  // The world's routine entries hosted here, until they are swept: when it
  // is 0, deactivating or destroying the object leaves every routine as is.
  int routineEntries_ = 0;
  static inline uint64_t treeVersion_ = 0;
  static inline uint64_t watchedVersion_ = 0;
  static inline std::vector<uint64_t> groupVersions_{0};
  size_t slot_ = 0;  // index in the world's object list
};

template <class T>
T* GameObject::AddComponent() {
  return static_cast<T*>(AddComponent(Registry::instance().Of<T>()));
}

}  // namespace engine

namespace engine {
template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return owner_->GetComponentInParent<T>();
}
}  // namespace engine
