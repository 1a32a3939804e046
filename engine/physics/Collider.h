#pragma once
// Base of the collision shapes (box, sphere, capsule, triangle mesh). A
// collider moves with the Rigidbody on its object or its nearest ancestor
// that has one; without such a body it is static. Changes to the fields are
// picked up at the next physics step; the setters also make them visible to
// the next query.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btCollisionShape;

namespace engine {

class Rigidbody;

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  bool isTrigger = false;
  Vec3 center{0, 0, 0};  // in the object's own space, scaled with it

  void setTrigger(bool trigger);
  void setCenter(const Vec3& c);

  // The body this collider moves with, or nullptr when it is static.
  Rigidbody* attachedRigidbody() const;
  // Colliders made earlier have a lower number (queries list them in this order).
  uint64_t creationOrder() const { return creationOrder_; }

  void OnEnable() final;
  void OnDisable() final;

  template <class T>
  static void ReflectCollider(TypeBuilder<T>& t) {
    t.field("isTrigger", &T::isTrigger);
    t.field("center", &T::center);
  }
  static void Reflect(TypeBuilder<Collider>& t) { ReflectCollider(t); }

 protected:
  // Tells the physics world that a field changed (setters call it).
  void Touch();

 private:
  friend class PhysicsWorld;
  // The shape for the current fields at the object's lossy scale, or nullptr
  // when there is nothing to collide with. Remembers the fields.
  virtual std::unique_ptr<btCollisionShape> MakeShape(const Vec3& scale) = 0;
  // Whether the fields differ from those of the last MakeShape.
  virtual bool shapeChanged() const = 0;

  uint64_t creationOrder_;
  int slot_ = -1;  // place in the physics world while registered
};

}  // namespace engine
