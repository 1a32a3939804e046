/*
 * Aims a tank's turret at one listed enemy and fires rockets at it. Each frame Update first lets
 * ChooseTarget settle `myTarget`, then RotateTower turns the barrel and, when a shot is due, sets
 * the "Fire" trigger. The rocket itself comes from InstantiadBullet, registered by name in
 * Reflect, so trigger and rocket are separate steps joined only by `myTarget`.
 */
#include "forces/UnitTankController.h"

#include "battle/Core.h"
#include "battle/ObjectPooler.h"
#include "control/MouseController.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Image.h"
#include "forces/Combat.h"
#include "forces/USBazBullet.h"
#include "forces/Unit.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(UnitTankController);

void UnitTankController::Reflect(TypeBuilder<UnitTankController>& t) {
  t.field("Barrel", &UnitTankController::Barrel);
  t.field("staticRotSpeed", &UnitTankController::staticRotSpeed);
  t.field("fireElapsedTime", &UnitTankController::fireElapsedTime);
  t.field("bulletProjector", &UnitTankController::bulletProjector);
  t.field("sound", &UnitTankController::sound);
  t.method("InstantiadBullet", &UnitTankController::InstantiadBullet);
}

void UnitTankController::Start() {
  unit = GetComponent<Unit>();
  anim = GetComponent<Animator>();
  objectPooler = ObjectPooler::Instance;
  // RotateTower reads a speed equal to `staticRotSpeed` as "not tracking yet", so both must start
  // out equal.
  rotSpeed = staticRotSpeed;
  // The reference distance nothing reads: the tank's shots are always exact.
  const int children = transform()->childCount();
  auto* s = children > 0 ? transform()->GetChild(children - 1)->gameObject()->GetComponent<SphereCollider>() : nullptr;
  radious = s ? 2 * s->radius : 0;
}

// The target is chosen even while the unit is dead or animation is stopped; only the turret and
// its fire clock stand still then.
void UnitTankController::Update() {
  if (!unit) return;
  ChooseTarget();
  const Core* core = unit->core ? unit->core.get() : Core::instance;
  if (unit->IsDead() || (core && core->stopAnimation)) return;
  RotateTower(Time::deltaTime());
}

// Takes one step per call. A dead target is dropped in one frame and the next enemy is picked a
// frame later, and a null or inactive first entry costs one frame each.
void UnitTankController::ChooseTarget() {
  Unit& u = *unit;
  if (u.EnemiesCount() <= 0) {
    myTarget = nullptr;
  } else if (!myTarget) {
    GameObject* first = u.GetEnemy(0);
    if (first && first->activeInHierarchy()) myTarget = first->transform();
    else u.RemoveEnemyAt(0);
  } else if (combat::IsDeadEnemy(myTarget->gameObject())) {
    // The list entry goes first, while `myTarget` still leads to the object; left in the list, the
    // dead enemy could be picked again.
    u.RemoveEnemy(myTarget->gameObject());
    myTarget = nullptr;
  }
}

void UnitTankController::RotateTower(float dt) {
  if (!Barrel) return;
  if (!myTarget) {
    rotSpeed = staticRotSpeed;
    // `timer` starts at 2.5, so the first swing covers 25 degrees and each later one about 50,
    // which centres the sweep on the starting heading.
    timer += dt;
    if (timer > 5) {
      timer = 0;
      right = !right;
    }
    Barrel->Rotate(Vec3(0, (right ? 10.f : -10.f) * dt, 0));
    return;
  }
  MouseController* mc = unit->mouseController ? unit->mouseController.get() : unit->FindMouseController();
  if (mc && mc->spriteIndicator && mc->spriteIndicator->gameObject()->activeSelf())
    mc->spriteIndicator->gameObject()->SetActive(false);
  // Raises the speed once per target, for example from 20 to 100; the equality then fails until
  // the idle branch resets it.
  if (rotSpeed == staticRotSpeed) rotSpeed = 5 * staticRotSpeed;
  // The height is the tank's own plus 10, not the target's, so the barrel does not pitch with the
  // target's elevation.
  auto aimVector = [&] {
    const Vec3 b = Barrel->position();
    const Vec3 t = myTarget->position();
    return Vec3(t.x - b.x, transform()->position().y + 10 - b.y, t.z - b.z);
  };
  Vec3 a = aimVector();
  // A vector of almost no length gives LookRotation no direction, so the barrel then keeps its
  // rotation.
  if (math::SqrMagnitude(a) > 1e-8f)
    Barrel->setRotation(math::RotateTowards(Barrel->rotation(), math::LookRotation(a), rotSpeed * dt));
  a = aimVector();
  const float theta = math::Angle(a, Barrel->forward());
  // The clock runs only while a target is tracked. `fireRate` is the wait in seconds, so a smaller
  // value fires faster.
  if (fireElapsedTime >= unit->fireRate && theta < kFireCone && unit->magazine >= 1) {
    Barrel->LookAt(myTarget->position());
    if (anim) anim->SetTrigger("Fire");
    fireElapsedTime = 0;
  } else {
    fireElapsedTime += dt;
  }
}

// The target may be gone by the time this runs; it then returns before a round is taken from the
// magazine.
void UnitTankController::InstantiadBullet() {
  if (!myTarget || !unit || !bulletProjector) return;
  bulletProjector->LookAt(myTarget->position());
  unit->SubMag(1);
  ObjectPooler* pool = objectPooler ? objectPooler.get() : ObjectPooler::Instance;
  if (pool)
    if (auto* b = pool->SpawnAs<USBazBullet>(ObjectPooler::Pooltype::UnitBazookaBullet, "UnitBazookaBullet",
                                             bulletProjector->position(), bulletProjector->rotation())) {
      // A pooled rocket can be one used before, so its damage, speed, owner and explosion are set
      // on every shot.
      b->damage = static_cast<float>(unit->damage);
      b->SetSpeed(unit->bulletSpeed);
      b->SetUnitTag(unit.get());
      b->SetExplosionFX("TankExplosion");
    }
  unit->SetAudioClip(sound);
  if (AudioSource* s = unit->GetAudioSource()) s->Play();
}
