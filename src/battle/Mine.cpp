/*
 * A mine becomes armed either through the placed field or by landing on a road, where its collider
 * turns into a trigger. From then on an enemy entering that trigger sets off the blast, which
 * spawns the effect, removes the mine, damages the enemies in range and counts towards an
 * achievement.
 */
#include "battle/Mine.h"

#include "battle/ObjectPooler.h"
#include "enemies/EnemyUnit.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "progression/ItemManager.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(Mine);

void Mine::Reflect(TypeBuilder<Mine>& t) {
  t.field("damage", &Mine::damage);
  t.field("force", &Mine::force);
  t.field("radious", &Mine::radious);
  t.field("placed", &Mine::placed);
}

void Mine::Start() {
  Projectile::Start();
  itemManager = ItemManager::Instance;
}

void Mine::OnTriggerEnter(Collider& other) {
  if (!placed || exploded_) return;
  GameObject* g = other.gameObject();
  if (g->tag != "EnemyUnit" || !g->GetComponent<EnemyUnit>()) return;
  Explode();
}

void Mine::Explode() {
  exploded_ = true;
  const Vec3 here = transform()->position();
  if (ObjectPooler* pool = Pool()) pool->SpawnFromPool("BazookaExplosion", here, Quat(1, 0, 0, 0));
  Destroy(gameObject());
  // Damage is divided by the band number, so 90 becomes 45 in band 2. The mine can still be read
  // here because its removal waits for the frame's end.
  projectile::ForEachEnemyInBlast(here, radious, [&](EnemyUnit& e, int band) {
    e.TakeDamage(damage / band, force, here, nullptr, armorPenetration, true);
  });
  if (ItemManager* items = itemManager ? itemManager.get() : ItemManager::Instance) items->CounterAddToAch(12);
}

// A thrown mine: it lies down on a road, armed, and is lost on placeable ground.
void Mine::OnCollisionEnter(const Collision& collision) {
  auto* sphere = GetComponent<SphereCollider>();
  // A trigger sphere marks a mine that already lies armed, so further contacts must not place it
  // again.
  if (sphere && sphere->isTrigger) return;
  GameObject* g = collision.gameObject();
  if (!g) return;
  if (g->tag == "EnemyPath" || g->tag == "EnemyPathBicycle") {
    Transform* t = transform();
    const Vec3 p = t->localPosition();
    t->setLocalEulerAngles(Vec3(-90, 0, 0));
    // Height is fixed in the parent's space, while x and z stay where the mine fell.
    t->setLocalPosition(Vec3(p.x, 1.6f, p.z));
    // Physics no longer moves the mine, and as a trigger it reports enemies through
    // OnTriggerEnter.
    if (auto* body = GetComponent<Rigidbody>()) body->isKinematic = true;
    if (sphere) sphere->setTrigger(true);
    placed = true;
  } else if (g->tag == "CanPlaceOn") {
    gameObject()->SetActive(false);
  }
}
