/*
 * Turns trigger contacts into entries of the enemy's unit list: an enter adds the unit if Refused
 * lets it pass, an exit removes it. Both look the Unit up from the collider's parents, so a
 * collider on a child counts for its unit.
 */
#include "enemies/EnemyRange.h"

#include "enemies/EnemyUnit.h"
#include "engine/physics/Collider.h"
#include "forces/Unit.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(EnemyRange);

void EnemyRange::Reflect(TypeBuilder<EnemyRange>& t) { t.field("parent", &EnemyRange::parent); }

void EnemyRange::Start() { ResolveParent(); }

void EnemyRange::ResolveParent() {
  if (!parent && transform()->parent()) parent = transform()->parent()->gameObject();
}

// A contact may come before the first frame, so the parent is resolved here too.
EnemyUnit* EnemyRange::Enemy() {
  ResolveParent();
  return parent ? parent->GetComponent<EnemyUnit>() : nullptr;
}

// The order matters: a Bazooka takes Plane01 because it is let through before the plane test, but
// a Medic is refused before that.
static bool Refused(EnemyType enemy, UnitWeapon unit) {
  if (unit == UnitWeapon::Medic) return true;
  if (enemy == EnemyType::Bazooka) return false;
  if (unit == UnitWeapon::Plane01) return true;
  return enemy == EnemyType::M1Bayonet && (unit == UnitWeapon::Bofors40mm || unit == UnitWeapon::M3HalfTrack);
}

void EnemyRange::OnTriggerEnter(Collider& other) {
  if (other.gameObject()->tag != "Unit") return;
  EnemyUnit* enemy = Enemy();
  Unit* unit = other.GetComponentInParent<Unit>();
  if (!enemy || !unit || !unit->IsPlaced()) return;
  if (!Refused(enemy->enemyType, unit->unitWeapon)) enemy->AddUnit(unit);
}

void EnemyRange::OnTriggerExit(Collider& other) {
  if (other.gameObject()->tag != "Unit") return;
  EnemyUnit* enemy = Enemy();
  Unit* unit = other.GetComponentInParent<Unit>();
  // No kind or placement test is needed, as RemoveUnit ignores a unit that is not listed.
  if (enemy && unit) enemy->RemoveUnit(unit);
}
