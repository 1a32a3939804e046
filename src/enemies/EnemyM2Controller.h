#pragma once
// The enemy mortar crew, beside its EnemyUnit: walks its path until it has a
// target, fires a salvo of two shells through its firing clip, packs up and
// walks straight back to its spawn point, where it leaves the field unpaid.
#include <string>
#include <vector>

#include "battle/IPooledObject.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Animator;
}
class EnemyUnit;
class ObjectPooler;

class EnemyM2Controller : public engine::Component, public IPooledObject {
 public:
  engine::Ref<EnemyUnit> enemyUnit;
  engine::Ref<engine::Transform> bulletProjector;
  engine::Ref<engine::Animator> anim;
  engine::Ref<ObjectPooler> objectPooler;
  std::vector<std::string> shooting;
  int fireCount = 0;
  bool waitToPickUp = false;
  bool goBack = false;
  float disToFire = 0;

  void OnObjectSpawn() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;

  // Animation events: one shell of the firing clip; the end of the pick-up clip.
  void InstantiadBullet();
  void GoBack();

  static void Reflect(engine::TypeBuilder<EnemyM2Controller>& t);

 private:
  // disToFire from the squared distance between the two points, by the launch table.
  void CalculateVelocty(const engine::Vec3& target, const engine::Vec3& origin, float time);
  void SetBool(const char* name, bool value);
};
