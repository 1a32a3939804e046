/*
 * Flies the bomber in two ticks: FixedUpdate follows the path through EnemyUnit while it lives,
 * and Update handles the straight run over the base and the dive after death. StartBombing runs
 * beside them as a routine and ends by switching the object off. The flags started and crashed
 * carry state between the methods, and OnObjectSpawn clears both for the next use from the pool.
 */
#include "enemies/JU87Controller.h"

#include "battle/Core.h"
#include "battle/ObjectPooler.h"
#include "enemies/EnemyUnit.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(JU87Controller);

void JU87Controller::Reflect(TypeBuilder<JU87Controller>& t) { t.field("enemyUnit", &JU87Controller::enemyUnit); }

void JU87Controller::OnObjectSpawn() {
  if (!enemyUnit) enemyUnit = GetComponent<EnemyUnit>();
  started = false;
  if (crashed) {
    crashed = false;
    for (int i = 0; i < transform()->childCount(); ++i) transform()->GetChild(i)->gameObject()->SetActive(true);
    setEnabled(true);
  }
  if (enemyUnit && enemyUnit->healthBarCanvas) enemyUnit->Restart();
}

void JU87Controller::Start() {
  if (!enemyUnit) enemyUnit = GetComponent<EnemyUnit>();
  objectPooler = ObjectPooler::Instance;
  started = false;
}

// A bomber without a unit or a core link counts as not frozen.
bool JU87Controller::Frozen() const { return enemyUnit && enemyUnit->core && enemyUnit->core->stopAnimation; }

void JU87Controller::FixedUpdate() {
  if (!enemyUnit) return;
  EnemyUnit& e = *enemyUnit;
  if (e.dead || e.AimAndShoot() || Frozen()) return;
  e.GotoPointInPath();
}

void JU87Controller::Update() {
  if (!enemyUnit) return;
  EnemyUnit& e = *enemyUnit;
  Transform* t = transform();
  const float dt = Time::deltaTime();
  if (e.dead) {
    if (Frozen()) return;
    const Vec3 angles = t->eulerAngles();
    // Pitch 50 turns forward downwards, so the move below loses height; at speed 16 it covers 32
    // units a second.
    t->setEulerAngles(Vec3(50, angles.y, angles.z));
    t->setPosition(t->position() + t->forward() * (2 * e.speed * dt));
    if (t->position().y < 30 && e.myRB) e.myRB->isKinematic = false;
    return;
  }
  if (e.AimAndShoot() || !e.target || e.target->tag != "Core") return;
  if (!started) {
    StartRoutine(StartBombing(), "StartBombing");
    started = true;
  }
  if (!Frozen()) t->setPosition(t->position() + t->forward() * (e.speed * dt));
}

Routine JU87Controller::StartBombing() {
  // Bombs fall at 0, 1 and 2 s and the loop ends at 3 s; the 25 s after it make 28.
  for (int i = 0; i < 3; ++i) {
    if (!objectPooler) objectPooler = ObjectPooler::Instance;
    // A missing "BomberBomb" pool gives nothing: that bomb is not dropped.
    if (objectPooler)
      objectPooler->SpawnUnitM1GrenadeFromPool("BomberBomb", transform()->position() + Vec3(0, 6, 0),
                                                 Quat(1, 0, 0, 0));
    co_await WaitSeconds{1};
  }
  co_await WaitSeconds{25};
  if (enemyUnit) {
    // Zeroed before the damage below, so that a death caused by it finds no reward to pay.
    enemyUnit->moneyValue = 0;
    enemyUnit->TakeDamage(1000, 100, transform()->position(), nullptr, 1000, false);
  }
  gameObject()->SetActive(false);
}

void JU87Controller::OnCollisionEnter(const Collision& collision) {
  GameObject* other = collision.gameObject();
  // The crashed test keeps several contacts of one fall to a single explosion.
  if (crashed || !other || (other->tag != "EnemyPath" && other->tag != "CanPlaceOn")) return;
  if (!objectPooler) objectPooler = ObjectPooler::Instance;
  if (objectPooler) objectPooler->SpawnFromPool("Plane01Explosion", transform()->position(), Quat(1, 0, 0, 0));
  for (int i = 0; i < transform()->childCount(); ++i) transform()->GetChild(i)->gameObject()->SetActive(false);
  crashed = true;
  setEnabled(false);
}
