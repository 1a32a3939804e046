#pragma once
// The player tank's gun: its turret sweeps idly until an enemy is listed,
// then tracks it (keeping it until it dies or the list empties, seen or not)
// and fires exact rockets within a 12-degree cone from a magazine that is
// never refilled. The drive along the track is PatrolingObject's.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Animator;
}
class ObjectPooler;
class Unit;

class UnitTankController : public engine::Component {
 public:
  engine::Ref<engine::Transform> Barrel;
  float staticRotSpeed = 20;
  float timer = 2.5f;
  bool right = false;
  engine::Ref<engine::Transform> myTarget;
  float fireElapsedTime = 0;
  engine::Ref<engine::Transform> bulletProjector;
  std::string sound;

  // The aim limit of a shot, in degrees.
  static constexpr float kFireCone = 12;

  void Start() override;
  void Update() override;

  // The animation event of the shot: one rocket.
  void InstantiadBullet();
  float RotSpeed() const { return rotSpeed; }

  static void Reflect(engine::TypeBuilder<UnitTankController>& t);

 private:
  void ChooseTarget();
  void RotateTower(float dt);

  engine::Ref<Unit> unit;
  float rotSpeed = 0;
  float radious = 0;
  engine::Ref<engine::Animator> anim;
  engine::Ref<ObjectPooler> objectPooler;
};
