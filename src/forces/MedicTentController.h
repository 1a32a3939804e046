#pragma once
// The medic's tent: once placed it makes its one medic soldier beside
// itself, and while the soldier is home and nobody waits, searches around
// for wounded units for the soldier to serve, the weakest first.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class SphereCollider;
}
class MedicSoldierController;
class Unit;
class UpgradesManager;

class MedicTentController : public engine::Component {
 public:
  // The soldier's template; once made, the soldier itself.
  engine::Ref<MedicSoldierController> medicSoldier;
  bool haveSoldier = false;
  float distance = 0;
  engine::Ref<engine::SphereCollider> range;
  float searchingElapsedTime = 0;
  float searchRate = 0.2f;
  engine::Ref<Unit> unit;
  std::vector<engine::Ref<Unit>> woundedUnits;
  engine::Ref<UpgradesManager> upgradesManager;
  bool MedicI0 = false, MedicI1 = false, MedicI2 = false, MedicI3 = false, MedicI4 = false;

  void Start() override;
  void Update() override;

  // The unit the soldier should serve now, or nullptr.
  Unit* GetWoundedUnit();
  void RemoveWoundedUnit(Unit* value);
  void GetAllWoundedSoldier();
  // The search timer, running while the soldier is home.
  void NearTent();

  static void Reflect(engine::TypeBuilder<MedicTentController>& t);

 private:
  MedicSoldierController* Soldier() const;
};
