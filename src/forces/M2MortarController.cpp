#include "forces/M2MortarController.h"

#include "battle/ObjectPooler.h"
#include "enemies/ArmoredController.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "forces/M2MortarBullet.h"
#include "forces/Unit.h"
#include "forces/UpgradesManager.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(M2MortarController);

void M2MortarController::Reflect(TypeBuilder<M2MortarController>& t) {
  t.field("bulletProjector", &M2MortarController::bulletProjector);
  t.field("magazineCapacity", &M2MortarController::magazineCapacity);
  t.field("relaodingDelay", &M2MortarController::relaodingDelay);
  t.field("waitAnimationToShoot", &M2MortarController::waitAnimationToShoot);
  t.field("shooting", &M2MortarController::shooting);
  t.method("InstantiadBullet", &M2MortarController::InstantiadBullet);
}

float M2MortarController::ImpulseFor(float s) {
  struct Row {
    float above, impulse;
  };
  static constexpr Row rows[] = {{11000, 44}, {8000, 41}, {6100, 38}, {4500, 35}, {3100, 32}, {2500, 28}, {2000, 25}};
  for (const Row& r : rows)
    if (s > r.above) return r.impulse;
  return 20;
}

int M2MortarController::ArmouredFirst(const combat::TargetList& list, const Vec3& from) {
  // An entry was active to be listed, so its marker, if any, is awake.
  if (ArmoredController::AwakeCount() > 0)
    for (size_t i = 0; i < list.size(); ++i)
      if (GameObject* g = list[i].get(); g && g->GetComponent<ArmoredController>()) return static_cast<int>(i);
  return combat::NearestEntry(list, from);
}

void M2MortarController::CalculateVelocty(const Vec3& target, const Vec3& origin, float) {
  disToFire = ImpulseFor(math::SqrMagnitude(target - origin));
}

void M2MortarController::SetBool(const char* name, bool value) {
  if (anim) anim->SetBool(name, value);
}

void M2MortarController::Start() {
  unit = GetComponent<Unit>();
  anim = GetComponent<Animator>();
  if (GameObject* g = GameObject::FindWithTag("UpgradesManager")) upgradesManager = g->GetComponent<UpgradesManager>();
  myTarget = nullptr;
  if (unit) unit->FillMag(magazineCapacity);
  objectPooler = ObjectPooler::Instance;
  if (upgradesManager && upgradesManager->Owned("M2MortarI0")) relaodingDelay += relaodingDelay * -0.18f;
}

void M2MortarController::Update() {
  if (!unit) return;
  if (unit->placed && unit->longPlaced) Latch();
  if (unit->placed && !unit->IsDead()) FireControl(Time::deltaTime());
}

void M2MortarController::Latch() {
  UpgradesManager* um = upgradesManager.get();
  const int key = combat::LatchFirst(um, {{"M2MortarI0", &M2MortarI0},
                                          {"M2MortarI1", &M2MortarI1},
                                          {"M2MortarI2", &M2MortarI2},
                                          {"M2MortarI3", &M2MortarI3},
                                          {"M2MortarI4", &M2MortarI4}});
  if (key < 0) return;
  if (key == 1) unit->damage += static_cast<int>(0.25f * unit->damage);
  if (key == 4) unit->armorPenetration += 6;
  combat::ShowUpgradeEffect(um, *unit);
}

void M2MortarController::FireControl(float dt) {
  Unit& u = *unit;
  fireElapsedTime += dt;
  if (u.enemies.empty()) {
    myTarget = nullptr;
    SetBool("Attacking", false);
    SetBool("Firing", false);
    return;
  }
  if (!myTarget) {
    GameObject* first = u.GetEnemy(0);
    if (!first || !first->activeInHierarchy()) {
      u.RemoveEnemyAt(0);
      SetBool("Firing", false);
    } else {
      myTarget = first->transform();
    }
    return;
  }
  if (const int chosen = ArmouredFirst(u.enemies, transform()->position()); chosen >= 0) {
    GameObject* g = u.enemies[chosen].get();
    if (g->activeInHierarchy()) myTarget = g->transform();
    else u.RemoveEnemyAt(chosen);
  }
  if (!myTarget) return;
  if (combat::IsDeadEnemy(myTarget->gameObject())) {
    u.RemoveEnemy(myTarget->gameObject());
    myTarget = nullptr;
    return;
  }
  const Vec3 at = myTarget->position();
  if (math::SqrMagnitude(at - transform()->position()) > 1e-6f) transform()->LookAt(at);
  if (bulletProjector && math::SqrMagnitude(at - bulletProjector->position()) > 1e-6f) bulletProjector->LookAt(at);
  if (fireElapsedTime >= u.fireRate && u.magazine >= 1) {
    fireElapsedTime = 0;
    StartRoutine(Fire(), "Fire");
    // The shell of this shot still goes to it.
    if (math::Distance(transform()->position(), at) <= kDropDistance) u.RemoveEnemy(myTarget->gameObject());
  } else {
    SetBool("Attacking", false);
    if (u.magazine <= 0) Reloading(dt);
  }
}

void M2MortarController::Reloading(float dt) {
  SetBool("Attacking", false);
  if (combat::ReloadTimer(reloadingElapsedTime, dt, relaodingDelay)) unit->FillMag(magazineCapacity);
}

Routine M2MortarController::Fire() {
  if (!bulletProjector) co_return;
  SetBool("Attacking", true);
  SetBool("Firing", true);
  reloadingElapsedTime = 0;
  co_await WaitSeconds{waitAnimationToShoot};
  startFiring = true;
}

void M2MortarController::InstantiadBullet() {
  if (!startFiring || !myTarget || !unit || !bulletProjector) return;
  ObjectPooler* pool = objectPooler ? objectPooler.get() : ObjectPooler::Instance;
  if (!pool) return;
  const Quat none(1, 0, 0, 0);
  if (AudioSource* s = pool->SpawnAudioFromPool("AudioSource", transform()->position(), none)) {
    s->clip = combat::RandomClip(shooting);
    s->maxDistance = 650;
    s->Play();
  }
  bulletProjector->LookAt(myTarget->position());
  unit->SubMag(1);
  const Vec3 e = bulletProjector->eulerAngles();
  bulletProjector->setEulerAngles(Vec3(e.x - 75, e.y, e.z));
  const Vec3 barrel = bulletProjector->position();
  if (auto* shell = pool->SpawnAs<M2MortarBullet>(ObjectPooler::Pooltype::UnitM2MortarBullet, "UnitM2MortarBullet",
                                                  barrel, bulletProjector->rotation())) {
    CalculateVelocty(myTarget->position(), barrel, 1);
    Rigidbody* body = shell->myRigidbody ? shell->myRigidbody.get() : shell->GetComponent<Rigidbody>();
    if (body) body->AddForce(bulletProjector->forward() * disToFire, ForceMode::Impulse);
    shell->damage = unit->damage;
    shell->SetUnitTag(unit.get());
  }
  pool->SpawnFromPool("MortarMuzzle", barrel, bulletProjector->rotation());
}
