#include "forces/GrenadeLuncherController.h"

#include "battle/ObjectPooler.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "forces/Combat.h"
#include "forces/M2MortarBullet.h"
#include "forces/M2MortarController.h"
#include "forces/Unit.h"
#include "forces/UpgradesManager.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(GrenadeLuncherController);

void GrenadeLuncherController::Reflect(TypeBuilder<GrenadeLuncherController>& t) {
  t.field("bulletProjector", &GrenadeLuncherController::bulletProjector);
  t.field("magazineCapacity", &GrenadeLuncherController::magazineCapacity);
  t.field("shooting", &GrenadeLuncherController::shooting);
  t.method("InstantiadBullet", &GrenadeLuncherController::InstantiadBullet);
  t.method("FillMagazine", &GrenadeLuncherController::FillMagazine);
}

void GrenadeLuncherController::SetBool(const char* name, bool value) {
  if (anim) anim->SetBool(name, value);
}

void GrenadeLuncherController::CalculateVelocty(const Vec3& target, const Vec3& origin, float) {
  disToFire = M2MortarController::ImpulseFor(math::SqrMagnitude(target - origin));
}

void GrenadeLuncherController::Start() {
  objectPooler = ObjectPooler::Instance;
  unit = GetComponent<Unit>();
  anim = GetComponent<Animator>();
  if (GameObject* g = GameObject::FindWithTag("UpgradesManager")) upgradesManager = g->GetComponent<UpgradesManager>();
  myTarget = nullptr;
  if (unit) unit->FillMag(magazineCapacity);
}

void GrenadeLuncherController::Update() {
  if (!unit) return;
  if (unit->placed && unit->longPlaced) Latch();
  if (unit->placed && !unit->IsDead()) FireControl(Time::deltaTime());
}

void GrenadeLuncherController::Latch() {
  UpgradesManager* um = upgradesManager.get();
  Unit& u = *unit;
  const int key = combat::LatchFirst(
      um, {{"GLI0", &M7I0}, {"GLI1", &M7I1}, {"GLI2", &M7I2}, {"GLI3", &M7I3}, {"GLI4", &M7I4}});
  switch (key) {
    case 0:
      if (u.rangeObject)
        if (auto* s = u.rangeObject->GetComponent<SphereCollider>())
          s->setRadius(s->radius + static_cast<float>(static_cast<int>(0.2f * s->radius)));
      break;
    case 1: u.maxHealth += static_cast<int>(0.25f * u.maxHealth); break;
    case 2:
      if (anim) anim->SetFloat("ReloadSpeed", 1.1f);
      break;
    case 3: u.canSlow = true; break;
    case 4: u.damage += static_cast<int>(0.1f * u.damage); break;
    default: return;
  }
  combat::ShowUpgradeEffect(um, u);
}

void GrenadeLuncherController::FireControl(float dt) {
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
  if (const int chosen = M2MortarController::ArmouredFirst(u.enemies, transform()->position()); chosen >= 0) {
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
    if (math::Distance(transform()->position(), at) <= M2MortarController::kDropDistance)
      u.RemoveEnemy(myTarget->gameObject());
  } else if (u.magazine <= 0) {
    SetBool("Attacking", false);
    Reloading();
  }
}

// The refill itself comes from the reload clip.
void GrenadeLuncherController::Reloading() { SetBool("Attacking", false); }

void GrenadeLuncherController::FillMagazine() {
  if (unit) unit->FillMag(magazineCapacity);
  SetBool("Relaoding", false);
}

Routine GrenadeLuncherController::Fire() {
  if (!bulletProjector) co_return;
  SetBool("Attacking", true);
  SetBool("Firing", true);
  co_await NextFrame{};
  startFiring = true;
}

void GrenadeLuncherController::InstantiadBullet() {
  if (!startFiring || !myTarget || !unit || !bulletProjector) return;
  SetBool("Firing", false);
  SetBool("Relaoding", true);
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
  bulletProjector->setEulerAngles(Vec3(e.x - 12, e.y, e.z));
  const Vec3 barrel = bulletProjector->position();
  if (auto* shell = pool->SpawnAs<M2MortarBullet>(ObjectPooler::Pooltype::UnitM2MortarBullet, "UnitM7Bullet", barrel,
                                                  bulletProjector->rotation())) {
    CalculateVelocty(myTarget->position(), barrel, 1);
    Rigidbody* body = shell->myRigidbody ? shell->myRigidbody.get() : shell->GetComponent<Rigidbody>();
    if (body) body->AddForce(bulletProjector->forward() * disToFire, ForceMode::Impulse);
    shell->damage = unit->damage;
    shell->SetUnitTag(unit.get());
    if (unit->canSlow) shell->SetSlowing(unit->slowingSpeed);
  }
  pool->SpawnFromPool("MortarMuzzle", barrel, bulletProjector->rotation());
}
