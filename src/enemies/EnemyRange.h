#pragma once
// The range trigger of an enemy, on its last child: hands the placed player
// units that enter to the enemy's EnemyUnit, by the kind's admission table,
// and takes them off again when they leave.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class EnemyUnit;

class EnemyRange : public engine::Component {
 public:
  // The enemy object fed; the trigger's parent when left empty.
  engine::Ref<engine::GameObject> parent;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  static void Reflect(engine::TypeBuilder<EnemyRange>& t);

 private:
  void ResolveParent();
  EnemyUnit* Enemy();
};
