#pragma once
// Puts an object under the physics simulation. A dynamic body falls, is
// pushed by forces and contacts, and writes its pose back to its transform
// after each step; a kinematic body follows its transform (or MovePosition)
// and pushes dynamic bodies without being pushed. The colliders on its
// object and on descendants without a body of their own move with it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// How AddForce's vector is read: a force (mass x acceleration, over one
// step), an acceleration (over one step), an impulse (momentum change) or a
// velocity change.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };
const EnumTable& EnumNames(ForceMode);

class Rigidbody : public Component {
 public:
  ~Rigidbody() override;

  float mass = 1;
  float drag = 0;  // each step divides the velocity it starts with by (1 + drag x step)
  bool useGravity = true;
  bool isKinematic = false;

  // World-space velocity in units per second; a new value takes effect at
  // the next step.
  Vec3 velocity() const { return velocity_; }
  void setVelocity(const Vec3& v);
  // Radians per second about each world axis.
  Vec3 angularVelocity() const { return angularVelocity_; }
  void setAngularVelocity(const Vec3& w);

  // Applied at the next step; ignored by kinematic bodies.
  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vec3& force, const Vec3& worldPosition, ForceMode mode = ForceMode::Force);
  // Moves the body to `position` during the next step: a kinematic body
  // sweeps there and pushes what it meets; a dynamic body is placed there.
  void MovePosition(const Vec3& position);

  void OnEnable() final;
  void OnDisable() final;

  static void Reflect(TypeBuilder<Rigidbody>& t);

 private:
  friend class PhysicsWorld;
  struct PendingForce {
    Vec3 force;
    Vec3 position;
    ForceMode mode;
    bool atPosition;
  };

  Vec3 velocity_{0, 0, 0};
  Vec3 angularVelocity_{0, 0, 0};
  bool velocitySet_ = false;
  bool angularVelocitySet_ = false;
  std::vector<PendingForce> forces_;
  bool moveRequested_ = false;
  Vec3 moveTarget_{0, 0, 0};
  int slot_ = -1;  // place in the physics world while registered
};

}  // namespace engine
