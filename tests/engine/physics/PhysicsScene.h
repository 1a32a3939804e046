/*
 * Builds small scenes for physics tests and records their contacts as text. Sphere and Box go
 * through Prepare, which gives each object a ContactLog, so contacts from all objects land in one
 * shared list in the order the callbacks run. A test steps the Runtime, then compares the joined
 * list.
 */
#pragma once
// Helpers for the physics tests: objects with a collider and a body in one
// line, and a component that writes down every contact its object hears of.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

using namespace engine;

class ContactLog : public Component {
 public:
  // Shared by every ContactLog and kept for the life of the process; nothing here empties it, so
  // lines from an earlier test stay until a caller clears them.
  static std::vector<std::string>& lines() {
    static std::vector<std::string> l;
    return l;
  }
  static std::string Joined() {
    std::string s;
    // The separator goes before each line but the first, giving "A enters B, B enters A".
    for (auto& l : lines()) s += (s.empty() ? "" : ", ") + l;
    return s;
  }

  std::function<void(Collider&)> onEnter;  // runs after the line is written
  Collision lastCollision;

  void OnTriggerEnter(Collider& other) override {
    lines().push_back(gameObject()->name + " enters " + other.gameObject()->name);
    // Calling an empty std::function throws, hence the check.
    if (onEnter) onEnter(other);
  }
  void OnTriggerExit(Collider& other) override {
    lines().push_back(gameObject()->name + " leaves " + other.gameObject()->name);
  }
  void OnCollisionEnter(const Collision& c) override {
    lines().push_back(gameObject()->name + " hits " + c.gameObject()->name);
    // Each new hit overwrites the last one.
    lastCollision = c;
  }
  static void Reflect(TypeBuilder<ContactLog>&) {}
};

enum class Body { None, Kinematic, Dynamic };

// The log is added even with Body::None; a collider is left to the caller.
inline GameObject* Prepare(const std::string& name, const Vec3& at, Body body) {
  GameObject* go = GameObject::Create(name);
  go->transform()->setPosition(at);
  go->AddComponent<ContactLog>();
  if (body != Body::None) {
    auto* rb = go->AddComponent<Rigidbody>();
    rb->isKinematic = body == Body::Kinematic;
    // Without gravity a dynamic body doesn't start falling between steps.
    rb->useGravity = false;
  }
  return go;
}

inline GameObject* Sphere(const std::string& name, const Vec3& at, float radius, bool trigger, Body body) {
  GameObject* go = Prepare(name, at, body);
  auto* c = go->AddComponent<SphereCollider>();
  c->radius = radius;
  c->isTrigger = trigger;
  return go;
}

// size holds full edge lengths: a box at z 10 with depth 1 has its front face at 9.5.
inline GameObject* Box(const std::string& name, const Vec3& at, const Vec3& size, bool trigger, Body body) {
  GameObject* go = Prepare(name, at, body);
  auto* c = go->AddComponent<BoxCollider>();
  c->size = size;
  c->isTrigger = trigger;
  return go;
}

// One frame that holds exactly one physics step.
inline void StepOnce(Runtime& rt) { rt.Step(0.02f); }

}  // namespace physics_test
