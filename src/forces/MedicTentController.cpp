/*
 * Once the tent is placed, Update latches owned upgrades and makes one soldier, after which
 * medicSoldier points at that soldier instead of the template. The haveSoldier flag tells the two
 * meanings apart, so other methods reach the soldier through Soldier(). While woundedUnits is
 * empty, NearTent runs the search timer, and GetAllWoundedSoldier fills the list. GetWoundedUnit
 * then picks from it and RemoveWoundedUnit takes units off, and a new search waits until the list
 * is empty again.
 */
#include "forces/MedicTentController.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/core/Time.h"
#include "forces/Combat.h"
#include "forces/MedicSoldierController.h"
#include "forces/Unit.h"
#include "forces/UpgradesManager.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(MedicTentController);

void MedicTentController::Reflect(TypeBuilder<MedicTentController>& t) {
  t.field("medicSoldier", &MedicTentController::medicSoldier);
  t.field("range", &MedicTentController::range);
  t.field("searchRate", &MedicTentController::searchRate);
}

void MedicTentController::Start() {
  if (GameObject* g = GameObject::FindWithTag("UpgradesManager")) upgradesManager = g->GetComponent<UpgradesManager>();
  unit = GetComponent<Unit>();
  haveSoldier = false;
}

// Before the soldier is made, medicSoldier is the shared template.
MedicSoldierController* MedicTentController::Soldier() const { return haveSoldier ? medicSoldier.get() : nullptr; }

void MedicTentController::Update() {
  if (!unit) return;
  if (unit->placed) {
    UpgradesManager* um = upgradesManager.get();
    // The result is used as a position in this list, so 2 means MedicI2 and a negative value means
    // nothing new was latched. Reordering the entries would move the speed bonus to another key.
    const int latched = combat::LatchFirst(um, {{"MedicI0", &MedicI0},
                                                {"MedicI1", &MedicI1},
                                                {"MedicI2", &MedicI2},
                                                {"MedicI3", &MedicI3},
                                                {"MedicI4", &MedicI4}});
    // On the first placed frame there is no soldier yet: no effect then.
    if (latched == 2)
      if (MedicSoldierController* s = Soldier()) s->AddSpeed(0.25f * s->staticSpeed);
    if (latched >= 0) combat::ShowUpgradeEffect(um, *unit);
    if (!haveSoldier && medicSoldier) {
      // The offset is along the world axes, so turning the tent does not move the spawn point.
      MedicSoldierController* made =
          Instantiate(medicSoldier.get(), transform()->position() + Vec3(6, 0.5f, 0), Quat(1, 0, 0, 0));
      // The template reference is overwritten here. It must happen before haveSoldier turns true,
      // or Soldier() would hand out the template.
      medicSoldier = made;
      made->SetMyTent(this);
      // Placed directly: no neighbour bonuses, not registered by the unit bar.
      if (auto* su = made->GetComponent<Unit>()) su->placed = true;
      // Only Start clears this flag, so a lost soldier is not replaced.
      haveSoldier = true;
    }
  }
  if (woundedUnits.empty()) NearTent();
}

void MedicTentController::NearTent() {
  MedicSoldierController* s = Soldier();
  if (!s) return;
  distance = math::Distance(transform()->position(), s->transform()->position());
  // A new soldier stands about 6.02 away (6 across, 0.5 up), so no search runs until it comes
  // closer. The timer holds its value while the soldier is away.
  if (distance >= 3.5f) return;
  if (combat::ReloadTimer(searchingElapsedTime, Time::deltaTime(), searchRate)) GetAllWoundedSoldier();
}

namespace {
// Kinds the medic never serves: vehicles, guns, planes and the road kinds.
bool Unhealable(UnitWeapon w) {
  switch (w) {
    case UnitWeapon::Armored:
    case UnitWeapon::Bofors40mm:
    case UnitWeapon::M3HalfTrack:
    case UnitWeapon::Tank:
    case UnitWeapon::Bicycle:
    case UnitWeapon::Medic:
    case UnitWeapon::Plane01:
    case UnitWeapon::Charging:
    case UnitWeapon::Shield:
      return true;
    default:
      return false;
  }
}
}  // namespace

void MedicTentController::GetAllWoundedSoldier() {
  woundedUnits.clear();
  float radius = range ? range->radius : 0;
  // Only the local copy is tripled, so a radius of 10 searches 30 each time and never grows
  // further.
  if (upgradesManager && upgradesManager->Owned("MedicI4")) radius *= 3;
  const Vec3 here = transform()->position();
  for (Collider* c : Physics::OverlapSphere(here, radius)) {
    GameObject* g = c->gameObject();
    if (!g->CompareTag("Unit")) continue;
    Unit* w = g->GetComponent<Unit>();
    if (!w || w->health >= w->maxHealth || Unhealable(w->unitWeapon) || !w->placed || w->Healer()) continue;
    // A unit with several colliders turns up once for each of them.
    if (std::find(woundedUnits.begin(), woundedUnits.end(), w) != woundedUnits.end()) continue;
    // The overlap also reports colliders that merely reach into the sphere; this keeps units whose
    // own position is inside it.
    if (math::Distance(here, g->transform()->position()) > radius) continue;
    woundedUnits.emplace_back(w);
  }
}

// A dead unit still listed has the lowest health: it is chosen, and keeps
// the soldier home until it is destroyed.
Unit* MedicTentController::GetWoundedUnit() {
  if (woundedUnits.empty()) return nullptr;
  // A destroyed unit at the front costs one call: it is dropped and nullptr returned, and the next
  // call looks at the rest. This lets the list drain so that searching can resume.
  if (!woundedUnits.front()) {
    woundedUnits.erase(woundedUnits.begin());
    return nullptr;
  }
  // On equal health the earlier entry wins: 30, 10, 10 gives the second unit.
  Unit* best = nullptr;
  for (auto& w : woundedUnits)
    if (w && (!best || w->health < best->health)) best = w.get();
  return best;
}

void MedicTentController::RemoveWoundedUnit(Unit* value) {
  auto it = std::find(woundedUnits.begin(), woundedUnits.end(), value);
  if (it != woundedUnits.end()) woundedUnits.erase(it);
}
