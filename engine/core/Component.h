#pragma once
// Base of every behaviour attached to a game object. The world calls the
// lifecycle and frame methods below; see docs/engine.md for their order.
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Reflect.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
struct PointerEventData;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject* gameObject() const { return owner_; }
  Transform* transform() const;
  const TypeInfo& type() const { return *type_; }
  const std::string& typeName() const { return type_->name; }

  bool enabled() const { return enabled_; }
  void setEnabled(bool e);
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Runs `r` at once up to its first wait; it then resumes as its waits pass.
  // Refused (with a warning) when this object is inactive.
  RoutineHandle StartRoutine(Routine r, std::string_view name = "routine");
  void StopRoutine(RoutineHandle h);
  void StopAllRoutines();

  // Lifecycle and frame calls.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Contacts, delivered to the components of the collider's own object.
  virtual void OnTriggerEnter(Collider& other) {}
  virtual void OnTriggerExit(Collider& other) {}
  virtual void OnCollisionEnter(const Collision& collision) {}
  // Widget pointer events, delivered to the components of the target widget's object.
  virtual void OnPointerEnter(const PointerEventData& e) {}
  virtual void OnPointerExit(const PointerEventData& e) {}
  virtual void OnPointerDown(const PointerEventData& e) {}
  virtual void OnPointerUp(const PointerEventData& e) {}
  virtual void OnPointerClick(const PointerEventData& e) {}

  // Components of one size are allocated side by side, so that the update
  // loop walks memory in order.
  static void* operator new(std::size_t size);
  static void operator delete(void* p, std::size_t size);

  // Calls a method registered under `name` with an optional argument.
  // Returns false when this type has no such method.
  bool Invoke(std::string_view name, const Value& arg = {});

 private:
  friend class World;
  friend class GameObject;
  void RefreshReady();
  GameObject* owner_ = nullptr;
  const TypeInfo* type_ = nullptr;
  uint32_t index_ = 0;  // position on its object when it was attached
  bool enabled_ : 1 = true;
  bool awoken_ : 1 = false;
  bool started_ : 1 = false;
  bool startQueued_ : 1 = false;
  bool destroyRequested_ : 1 = false;
  bool destroyed_ : 1 = false;
  bool ready_ : 1 = false;  // started, enabled, alive and on an active object: gets frame calls
};

// Registers a component type for data and reflection; put in the type's .cpp:
//   ENGINE_REGISTER_COMPONENT(Core)
template <class T>
struct ComponentRegistrar {
  explicit ComponentRegistrar(const char* name) {
    TypeInfo ti;
    ti.name = name;
    ti.cppType = typeid(T);
    ti.isComponent = true;
    ti.hasUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    ti.hasFixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
    ti.hasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    using PointerCall = void (Component::*)(const PointerEventData&);
    ti.hasPointerEnter = !std::is_same_v<decltype(&T::OnPointerEnter), PointerCall>;
    ti.hasPointerExit = !std::is_same_v<decltype(&T::OnPointerExit), PointerCall>;
    ti.hasPointerDown = !std::is_same_v<decltype(&T::OnPointerDown), PointerCall>;
    ti.hasPointerUp = !std::is_same_v<decltype(&T::OnPointerUp), PointerCall>;
    ti.hasPointerClick = !std::is_same_v<decltype(&T::OnPointerClick), PointerCall>;
    using TriggerCall = void (Component::*)(Collider&);
    ti.hasTriggerCalls = !std::is_same_v<decltype(&T::OnTriggerEnter), TriggerCall> ||
                         !std::is_same_v<decltype(&T::OnTriggerExit), TriggerCall>;
    if constexpr (!std::is_abstract_v<T>) ti.create = [] { return std::unique_ptr<Component>(new T()); };
    ti.isInstance = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
    TypeBuilder<T> b(ti);
    if constexpr (Reflectable<T>) T::Reflect(b);
    detail::FillDefaults<T>(ti);
    Registry::instance().Add(std::move(ti));
  }
};

#define ENGINE_REGISTER_COMPONENT(T) \
  static const ::engine::ComponentRegistrar<T> engine_registrar_##T(#T)

}  // namespace engine
