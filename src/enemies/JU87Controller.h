#pragma once
// The dive bomber, beside its EnemyUnit: flies its path high above the roads;
// past the last waypoint it flies straight on over the base, drops three bombs
// one second apart and leaves unpaid 28 s after the first. Shot down, it dives,
// falls under physics below height 30 and blows up where it hits the ground.
#include "battle/IPooledObject.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

class EnemyUnit;
class ObjectPooler;

class JU87Controller : public engine::Component, public IPooledObject {
 public:
  engine::Ref<EnemyUnit> enemyUnit;
  engine::Ref<ObjectPooler> objectPooler;
  bool started = false;

  void OnObjectSpawn() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  // The bombing run; it goes on whether the bomber lives or the battle is
  // frozen, until the bomber is switched off.
  engine::Routine StartBombing();

  static void Reflect(engine::TypeBuilder<JU87Controller>& t);

 private:
  bool Frozen() const;
  // The crash hid the children and stopped this controller; a bomber taken
  // from the pool again gets both back.
  bool crashed = false;
};
