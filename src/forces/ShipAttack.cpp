/*
 * Switches a turret between shelling and an idle sweep. Start decides once, through `armed`,
 * whether the scene has what shelling needs; Update then runs the shot clock or turns the tower.
 * The clock only starts the attack animation: Fire, called by that clip's event, launches the
 * rocket and advances the two counters that pick muzzle and aim point.
 */
#include "forces/ShipAttack.h"

#include "battle/ObjectPooler.h"
#include "enemies/WaveSpawner.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "forces/USBazBullet.h"
#include "forces/Unit.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(ShipAttack);

void ShipAttack::Reflect(TypeBuilder<ShipAttack>& t) {
  t.field("tower", &ShipAttack::tower);
  t.field("projectile", &ShipAttack::projectile);
  t.field("myTarget", &ShipAttack::myTarget);
  t.field("damage", &ShipAttack::damage);
  t.field("bulletSpeed", &ShipAttack::bulletSpeed);
  t.field("sound", &ShipAttack::sound);
  t.field("fireRate", &ShipAttack::fireRate);
  t.field("staticRotSpeed", &ShipAttack::staticRotSpeed);
  t.method("Fire", &ShipAttack::Fire);
}

void ShipAttack::Start() {
  waveSpawner = FindObjectOfType<WaveSpawner>();
  objectPooler = FindObjectOfType<ObjectPooler>();
  anim = GetComponent<Animator>();
  u = GetComponent<Unit>();
  rotSpeed = staticRotSpeed;
  auto present = [](const std::vector<Ref<Transform>>& list) {
    int n = 0;
    for (auto& t : list) n += static_cast<bool>(t);
    return n;
  };
  const std::string who = "ShipAttack on '" + gameObject()->name + "'";
  if (present(projectile) < 3 || present(myTarget) < 6) {
    Log::Error(who + ": needs 3 muzzles (projectile) and 6 aim points (myTarget), has " +
               std::to_string(present(projectile)) + " and " + std::to_string(present(myTarget)) +
               "; it only sweeps");
  } else if (!waveSpawner) {
    Log::Error(who + ": no WaveSpawner in the scene; it only sweeps");
  } else {
    // This lets Fire index both lists without a bounds test: three set muzzles and six set aim
    // points mean lists at least that long. Empty entries may still sit among them, hence Fire's
    // null tests.
    armed = true;
  }
}

void ShipAttack::Update() {
  const float dt = Time::deltaTime();
  if (armed && waveSpawner && waveSpawner->IsSpawning()) {
    timeElapse += dt;
    if (timeElapse >= fireRate) {
      TriggerAttack();
      timeElapse = 0;
    }
    return;
  }
  RotateTower(dt);
}

void ShipAttack::TriggerAttack() {
  if (anim) anim->SetTrigger("Attack");
}

void ShipAttack::RotateTower(float dt) {
  rotSpeed = staticRotSpeed;
  timer += dt;
  // `timer` starts at 2.5, so the first leg lasts half as long as later ones: about 25 degrees one
  // way, then 50 back, which centres the sweep on the starting heading.
  if (timer > 5) {
    timer = 0;
    right = !right;
  }
  if (tower) tower->Rotate(Vec3(0, (right ? 10.f : -10.f) * dt, 0));
}

void ShipAttack::Fire() {
  if (!armed) return;
  Transform* aim = myTarget[targetCounter].get();
  Transform* muzzle = projectile[fireCounter].get();
  if (tower && aim) tower->LookAt(aim->position());
  ObjectPooler* pool = objectPooler ? objectPooler.get() : ObjectPooler::Instance;
  USBazBullet* b = nullptr;
  if (pool && muzzle) {
    b = pool->SpawnAs<USBazBullet>(ObjectPooler::Pooltype::UnitBazookaBullet, "UnitBazookaBullet",
                                   muzzle->position(), muzzle->rotation());
    const Vec3 e = muzzle->eulerAngles();
    pool->SpawnFromPool("ShipMuzzle", muzzle->position(), math::Euler(e.x, e.y - 90, e.z));
  }
  // Both counters advance even when no rocket was spawned. As 6 is twice 3, muzzle 0 serves aim
  // points 0 and 3, muzzle 1 serves 1 and 4, and muzzle 2 serves 2 and 5.
  fireCounter = fireCounter + 1 >= 3 ? 0 : fireCounter + 1;
  targetCounter = targetCounter + 1 >= 6 ? 0 : targetCounter + 1;
  if (b) {
    b->damage = static_cast<float>(damage);
    b->SetSpeed(bulletSpeed);
    b->SetUnitTag(u.get());
    // OnRespawn puts the default effect back, so this one has to be set after each spawn.
    b->SetExplosionFX("TankExplosion");
  }
  if (pool)
    if (AudioSource* s = pool->SpawnAudioFromPool("AudioSource", transform()->position(), Quat(1, 0, 0, 0))) {
      s->clip = sound;
      s->Play();
    }
}
