#pragma once
// The shield bearer: stands on the road and soaks up fire. It does not
// shoot; it latches its upgrades (a larger blocking box, more armour) and,
// on every hit its unit takes, turns to the shooter with its block
// animation and a block sound.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class Animator;
class BoxCollider;
}  // namespace engine
class ObjectPooler;
class Unit;
class UpgradesManager;

class ShieldController : public engine::Component {
 public:
  engine::Ref<engine::Animator> anim;
  engine::Ref<Unit> unit;
  bool ShiledI0 = false, ShiledI1 = false, ShiledI2 = false, ShiledI3 = false, ShiledI4 = false;
  engine::Ref<UpgradesManager> upgradesManager;
  engine::Ref<engine::Transform> myTarget;
  engine::Ref<engine::BoxCollider> boxCollider;
  engine::Ref<ObjectPooler> objectPooler;
  std::vector<std::string> shooting;

  void Start() override;
  void Update() override;

  // Faces `lookPos` and plays the block animation.
  void TriggerAnimation(engine::Vec3 lookPos);
  void PlaySound();

  static void Reflect(engine::TypeBuilder<ShieldController>& t);
};
