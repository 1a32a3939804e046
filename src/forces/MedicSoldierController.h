#pragma once
// The medic's soldier: in physics steps it walks from its tent to the unit
// the tent gives it, heals it on a timer and walks back; each heal counts as
// a kill of the tent's kind. With its upgrade it also heals the units
// around it every 10 s.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"

namespace engine {
class Animator;
}
class MedicTentController;
class ObjectPooler;
class Unit;
class UpgradesManager;

class MedicSoldierController : public engine::Component {
 public:
  engine::Ref<MedicTentController> myTent;
  engine::Ref<Unit> u;
  float staticSpeed = 8;
  float speed = 8;
  float distance = 0;
  engine::Ref<engine::Transform> myTarget;
  float healingElapsedTime = 0;
  float healingInRangeElapsedTime = 0;
  float healRate = 2;
  engine::Ref<engine::GameObject> radiusHealingEffect;
  engine::Ref<engine::Animator> anim;
  bool goingUp = true;
  engine::LayerMask layerMask;
  engine::Ref<UpgradesManager> upgradesManager;
  std::vector<std::string> shooting;
  engine::Ref<ObjectPooler> objectPooler;

  void Start() override;
  void FixedUpdate() override;

  void SetMyTent(MedicTentController* value);
  void AddSpeed(float s) { speed += s; }
  bool NearUnit(engine::Transform* t);
  bool NearTent(engine::Transform* t);
  // One walking step towards the wounded unit, or towards the tent.
  void GoToUnit();
  void GoToMyTent();

  static void Reflect(engine::TypeBuilder<MedicSoldierController>& t);

 private:
  void Walk(engine::Transform* to, bool toUnit);
  void Stride(const engine::Vec3& d);
  void HealNow();
  void AreaHeal();
  void HealSound();
  void SetBool(const char* name, bool value);
};
