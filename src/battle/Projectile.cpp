/*
 * Runs a pooled projectile from spawn to switch-off and sorts out what it hits. OnObjectSpawn
 * refills the countdown from the recorded lifetime; each FixedUpdate spends some of it and, while
 * any is left, calls Fly. The free functions filter a struck collider by side, or pass blast
 * targets with their band to a callback, which decides what the hit does.
 */
#include "battle/Projectile.h"

#include <vector>

#include "battle/ObjectPooler.h"
#include "enemies/EnemyUnit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "forces/Combat.h"
#include "forces/Unit.h"

using namespace engine;

namespace {
UnitWeapon KindOf(const Unit& u) { return u.unitWeapon; }
EnemyType KindOf(const EnemyUnit& e) { return e.enemyType; }
}  // namespace

template <class Shooter>
void ShooterTag<Shooter>::Set(Shooter* shooter) {
  // A null shooter resets the whole tag: fired() turns false, the penetration 0 and the kind its
  // zero value.
  shooter_ = shooter;
  fired_ = shooter != nullptr;
  armorPenetration_ = shooter ? shooter->armorPenetration : 0;
  kind_ = shooter ? KindOf(*shooter) : Kind{};
}

// The member bodies are in this file, so other files can link only against the types instantiated
// here. A new shooter type needs a line here, a KindOf overload and a ShooterKind specialisation.
template class ShooterTag<Unit>;
template class ShooterTag<EnemyUnit>;

template <class Damage>
void Projectile<Damage>::RecordLifetime() {
  // Start may come after the first spawn, when the countdown is already running. Without this
  // test, 1.5 s left of a 2 s life would be recorded as the lifetime and shorten every later
  // spawn.
  if (lifetimeKnown) return;
  waitTemp = waitAfterDie;
  lifetimeKnown = true;
}

template <class Damage>
void Projectile<Damage>::Start() {
  RecordLifetime();
  objectPooler = ObjectPooler::Instance;
}

template <class Damage>
void Projectile<Damage>::OnObjectSpawn() {
  RecordLifetime();
  waitAfterDie = waitTemp;
  gameObject()->SetActive(true);
  OnRespawn();
}

template <class Damage>
void Projectile<Damage>::FixedUpdate() {
  const float dt = Time::deltaTime();
  waitAfterDie -= dt;
  // The step that uses up the life switches the object off without flying. It is not destroyed, so
  // the pool can spawn it again.
  if (waitAfterDie <= 0) {
    gameObject()->SetActive(false);
    return;
  }
  Fly(dt);
}

template <class Damage>
void Projectile<Damage>::Fly(float dt) {
  Transform* t = transform();
  t->setPosition(t->position() + t->forward() * (static_cast<float>(speed) * dt));
}

template <class Damage>
ObjectPooler* Projectile<Damage>::Pool() {
  if (!objectPooler) objectPooler = ObjectPooler::Instance;
  return objectPooler.get();
}

template class Projectile<int>;
template class Projectile<float>;

namespace projectile {

EnemyUnit* EnemyStruck(Collider& other) {
  GameObject* g = other.gameObject();
  return g->CompareTag("EnemyUnit") ? g->GetComponent<EnemyUnit>() : nullptr;
}

Unit* UnitStruck(Collider& other) {
  return other.gameObject()->CompareTag("Unit") ? other.GetComponentInParent<Unit>() : nullptr;
}

Vec3 HitPoint(const Vec3& at) {
  return at + Vec3(Random::Range(-5, 5), Random::Range(-5, 5), Random::Range(-5, 5));
}

namespace {
template <class Target>
void ForEachInBlast(const Vec3& center, float radius, const std::function<void(Target&, int)>& fn, float innerShare,
                    float middleShare) {
  // Copied first: a hit may switch colliders off or move them.
  std::vector<Ref<Collider>> found;
  for (Collider* c : Physics::OverlapSphere(center, radius)) found.emplace_back(c);
  for (auto& c : found) {
    // An earlier callback may have destroyed this collider, in which case its Ref reads as none.
    if (!c) continue;
    GameObject* g = c->gameObject();
    Target* target = g->GetComponent<Target>();
    if (!target) continue;
    // Measured to the object's position, not to the collider's surface, so a large target touched
    // only at its edge can fall outside every band.
    const float d = math::Distance(center, g->transform()->position());
    // Band 0 means out of reach and skips the callback, so fn can divide by the band.
    if (const int band = combat::SplashBand(d, radius, innerShare, middleShare)) fn(*target, band);
  }
}
}  // namespace

void ForEachEnemyInBlast(const Vec3& center, float radius, const std::function<void(EnemyUnit&, int)>& fn,
                         float innerShare, float middleShare) {
  ForEachInBlast<EnemyUnit>(center, radius, fn, innerShare, middleShare);
}

void ForEachUnitInBlast(const Vec3& center, float radius, const std::function<void(Unit&, int)>& fn, float innerShare,
                        float middleShare) {
  ForEachInBlast<Unit>(center, radius, fn, innerShare, middleShare);
}

}  // namespace projectile
