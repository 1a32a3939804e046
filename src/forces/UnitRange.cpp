#include "forces/UnitRange.h"

#include "enemies/EnemyUnit.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "forces/Unit.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(UnitRange);

void UnitRange::Reflect(TypeBuilder<UnitRange>&) {}

namespace {
bool IsAir(EnemyType t) { return t == EnemyType::Plane || t == EnemyType::JU87; }
}  // namespace

void UnitRange::Start() { Parent(); }

// A paratrooper's range is switched on before the unit's first frame, so
// contacts may come before this component's start.
Unit* UnitRange::Parent() {
  if (!parent)
    if (Transform* p = transform()->parent()) parent = p->gameObject()->GetComponent<Unit>();
  return parent.get();
}

// Not deduplicated: an enemy with two colliders in range is listed twice,
// and each leaving collider removes one entry.
void UnitRange::OnTriggerEnter(Collider& other) {
  GameObject* g = other.gameObject();
  Unit* u = Parent();
  if (!g->CompareTag("EnemyUnit") || !u) return;
  EnemyUnit* e = g->GetComponent<EnemyUnit>();
  if (!e) return;
  if (IsAir(e->enemyType)) {
    u->AddEnemyPlane(g);
  } else if (!(u->unitWeapon == UnitWeapon::Charging &&
               (e->enemyType == EnemyType::Car || e->enemyType == EnemyType::CarBayonet))) {
    u->AddEnemy(g);
  }
}

void UnitRange::OnTriggerExit(Collider& other) {
  GameObject* g = other.gameObject();
  Unit* u = Parent();
  if (!g->CompareTag("EnemyUnit") || !u) return;
  EnemyUnit* e = g->GetComponent<EnemyUnit>();
  if (!e) return;
  if (IsAir(e->enemyType)) u->RemovePlane(g);
  else u->RemoveEnemy(g);
  if (u->targetMe.get() == e) u->SetTargetMe(nullptr);
}
