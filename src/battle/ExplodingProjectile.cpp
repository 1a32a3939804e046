/*
 * Turns the tag of a touched object into a pool tag, spawns that effect unrotated where the
 * projectile is, and deactivates the projectile. Objects with other tags leave it flying.
 */
#include "battle/ExplodingProjectile.h"

#include "battle/ObjectPooler.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(ExplodingProjectile);

void ExplodingProjectile::Start() { objectPooler = ObjectPooler::Instance; }

void ExplodingProjectile::OnTriggerEnter(Collider& other) {
  // Start may have found no pool yet, so an empty reference is looked up again.
  if (!objectPooler) objectPooler = ObjectPooler::Instance;
  const std::string& tag = other.gameObject()->tag;
  const char* effect = tag == "HitMetal" ? "Hitmetal" : (tag == "HitConcrete" || tag == "Block") ? "HitConcrete" : nullptr;
  if (!effect) return;
  if (objectPooler) objectPooler->SpawnFromPool(effect, transform()->position(), Quat(1, 0, 0, 0));
  gameObject()->SetActive(false);
}
