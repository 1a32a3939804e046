/*
 * Filters trigger contacts by tag, distance and component before dealing a fixed hit.
 */
#include "battle/HitObjectInWay.h"

#include "enemies/EnemyUnit.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(HitObjectInWay);

void HitObjectInWay::OnTriggerEnter(Collider& other) {
  GameObject* go = other.gameObject();
  if (go->tag != "EnemyUnit") return;
  Vec3 d = go->transform()->position() - transform()->position();
  // Squared distances are compared: 14 units give 196 and hurt, 15 give 225 and do not.
  if (math::SqrMagnitude(d) >= 200) return;
  if (auto* enemy = go->GetComponent<EnemyUnit>())
    enemy->TakeDamage(200, 60, transform()->position(), nullptr, 1000, true);
}
