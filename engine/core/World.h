#pragma once
// The running world: every scene object, the lifecycle calls, routines,
// deferred destroys and the frame loop. One per process.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Module.h"
#include "engine/core/Time.h"

namespace engine {

class World {
 public:
  static World& instance();

  // Objects. New scene objects are registered and active, not yet awake.
  GameObject* NewObject(std::string name, bool isTemplate = false);
  Component* AddComponent(GameObject* go, const TypeInfo& type);
  void SetActive(GameObject* go, bool active);
  void SetEnabled(Component* c, bool enabled);
  void SetParent(Transform* child, Transform* parent, bool worldPositionStays);
  GameObject* Instantiate(const GameObject* original, Transform* parent, const Vec3* position,
                          const Quat* rotation, bool rename = true);
  // Copies a tree without any callbacks (templates in data files).
  GameObject* CloneTree(const GameObject* original, Transform* parent, bool asTemplate);
  // Awake and OnEnable for a new tree if it is active in the hierarchy.
  void Wake(GameObject* root);
  void WakeAll(const std::vector<GameObject*>& roots);
  void Destroy(GameObject* go, float delay);
  void Destroy(Component* c, float delay);
  void KeepAcrossLoads(GameObject* go);
  bool isKept(const GameObject* go) const;

  // Finds see active scene objects only.
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
  GameObject* FindByName(std::string_view name) const;
  template <class T>
  T* FindObjectOfType() const {
    for (GameObject* go : objects_)
      if (go && go->activeInHierarchy())
        if (auto* t = go->GetComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> out;
    for (GameObject* go : objects_)
      if (go && go->activeInHierarchy())
        for (auto* t : go->GetComponents<T>()) out.push_back(t);
    return out;
  }
  // Every registered scene object in scene order (including inactive ones).
  std::vector<GameObject*> AllObjects() const;
  std::vector<GameObject*> RootObjects() const;

  // Routines.
  RoutineHandle StartRoutine(Component* host, Routine r, std::string_view name);
  void StopRoutine(RoutineHandle h);
  void StopRoutinesOf(const Component* host);
  int routineCount() const;

  // Calls f on each enabled component of an active object, catching errors.
  template <class F>
  void ForEachEnabled(GameObject* go, const char* method, F&& f) {
    if (!go->activeInHierarchy()) return;
    for (size_t i = 0; i < go->components_.size(); ++i) {
      Component* c = go->components_[i].get();
      if (c->enabled_ && !c->destroyed_ && go->activeInHierarchy()) SafeCall(c, method, [&] { f(c); });
    }
  }
  template <class F>
  void SafeCall(Component* c, const char* method, F&& f) {
    try {
      f();
    } catch (const std::exception& e) {
      ReportException(c, method, e.what());
    } catch (...) {
      ReportException(c, method, "unknown exception");
    }
  }
  void ReportException(const Component* c, std::string_view method, std::string_view what);

  // The frame loop.
  void RunFrame(float unscaledDelta);
  void AddModule(std::unique_ptr<Module> m);
  void ClearModules();
  const std::vector<std::unique_ptr<Module>>& modules() const { return modules_; }
  template <class M>
  M* module() const {
    for (auto& m : modules_)
      if (auto* p = dynamic_cast<M*>(m.get())) return p;
    return nullptr;
  }

  // Scenes. Destroys every object not kept across loads (all of them with
  // includeKept), calling OnDisable and OnDestroy first.
  void UnloadScene(bool includeKept);
  // Asks for fn to run at the end of the frame (scene loads use it).
  void AtEndOfFrame(std::function<void()> fn) { endOfFrame_.push_back(std::move(fn)); }
  // Resets time and counters between test runs.
  void ResetTime();
  void ProcessDestroysNow() { ProcessDestroys(); }

 private:
  World() = default;
  struct UpdateList {
    std::vector<Component*> items;
    std::vector<Component*> pending;
    bool iterating = false;
    bool dirty = false;
    bool holdsDestroyed = false;  // a listed component was destroyed since the last purge
  };
  struct RoutineEntry {
    RoutineHandle id;
    Component* host;
    Life hostLife;
    GameObject* hostObject;
    Life objectLife;
    Routine routine;
    std::string name;
  };
  // What a routine waits for, copied from its promise after each resume so
  // that the passes for other waits need not touch the coroutine's frame.
  struct RoutineWait {
    WaitKind wait = WaitKind::None;
    bool dead = false;  // stopped or finished: swept after the next resume pass
    uint64_t frame = 0;
    double until = 0;
  };

  void ListComponent(Component* c);
  static void Insert(UpdateList& l, Component* c);
  template <class Call>
  void RunList(UpdateList& l, const char* name, Call call);
  void Purge(UpdateList& l);
  void QueueStart(Component* c);
  void RunPendingStarts();
  void RefreshActive(GameObject* go, bool parentActive, std::vector<Component*>& woken,
                     std::vector<Component*>& enabled, std::vector<Component*>& disabled);
  void ApplyActivation(std::vector<Component*>& woken, std::vector<Component*>& enabled,
                       std::vector<Component*>& disabled);
  void EnableComponent(Component* c);
  void DisableComponent(Component* c);
  void ResumeRoutines(WaitKind kind);
  void KillRoutinesOfInactive();
  void KillEntry(size_t i);
  void NoteWait(size_t i);
  void ProcessDestroys();
  void DestroyNow(GameObject* go);
  void DestroyComponentNow(Component* c);
  void MarkDestroyed(Component* c);
  void Free();

  std::vector<GameObject*> objects_;  // scene order, nullptr once destroyed
  std::vector<std::unique_ptr<GameObject>> owned_;  // parallel to objects_
  std::vector<std::unique_ptr<GameObject>> templates_;
  std::vector<std::unique_ptr<GameObject>> graveyardObjects_;
  std::vector<std::unique_ptr<Component>> graveyardComponents_;
  bool objectsDirty_ = false;
  size_t firstHole_ = 0;  // with objectsDirty_, no slot before it is empty
  bool anyDeactivated_ = false;
  uint64_t nextSequence_ = 1;

  UpdateList fixedList_, updateList_, lateList_;
  std::vector<Component*> pendingStarts_;

  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  std::vector<RoutineWait> waits_;  // parallel to routines_
  int waiting_[6] = {};             // entries of waits_ by WaitKind
  bool anyDead_ = false;            // an entry awaits the sweep
  RoutineEntry* running_ = nullptr;
  RoutineHandle nextRoutine_ = 1;

  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  std::vector<std::pair<Ref<GameObject>, double>> delayedDestroys_;
  std::vector<std::pair<Ref<Component>, double>> delayedComponentDestroys_;

  std::vector<std::unique_ptr<Module>> modules_;
  std::vector<std::function<void()>> endOfFrame_;
  double accumulator_ = 0;
  friend class GameObject;
  friend class Component;
};

// Makes a copy of an object tree (a template or a scene object); the copy's
// root is named after the original with "(Clone)".
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, const Vec3& position, const Quat& rotation,
                        Transform* parent = nullptr);
template <class T>
  requires std::is_base_of_v<Component, T>
T* Instantiate(const T* original, const Vec3& position, const Quat& rotation, Transform* parent = nullptr) {
  GameObject* copy = Instantiate(original->gameObject(), position, rotation, parent);
  return copy->GetComponent<T>();
}
// Takes effect at the end of the frame, or after `delay` seconds of game time.
void Destroy(GameObject* go, float delay = 0);
void Destroy(Component* c, float delay = 0);
void KeepAcrossLoads(GameObject* go);
template <class T>
T* FindObjectOfType() {
  return World::instance().FindObjectOfType<T>();
}
template <class T>
std::vector<T*> FindObjectsOfType() {
  return World::instance().FindObjectsOfType<T>();
}

}  // namespace engine
