/*
 * Fires one rocket for each call of InstantiadBullet that finds a target. The projector is turned
 * first, by distance and chance, because the rocket is spawned with its position and rotation. The
 * rocket then takes damage and speed from the EnemyUnit, and the case and the sound follow.
 */
#include "enemies/BazookaController.h"

#include "battle/ObjectPooler.h"
#include "enemies/EnemyUnit.h"
#include "engine/animation/Animator.h"
#include "enemies/GRBazBullet.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "forces/Combat.h"
#include "forces/Unit.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(BazookaController);

void BazookaController::Reflect(TypeBuilder<BazookaController>& t) {
  t.field("shell", &BazookaController::shell);
  t.field("shellProjector", &BazookaController::shellProjector);
  t.field("sound", &BazookaController::sound);
  EnemyFireCycle::Reflect(t);
  t.method("InstantiadBullet", &BazookaController::InstantiadBullet);
}

// Sure in the inner third of the range (aimed 2 above the target), nine in
// ten true within R / 1.5, four in five beyond.
static const combat::AccuracyBands kBazookaBands{3, 1.5f, 0.1f, 0.2f};

void BazookaController::InstantiadBullet() {
  if (!startFiring || !enemyUnit) return;
  // Cleared before the target is checked, so the flag falls even when this call fires nothing.
  SetBool("Attacking", false);
  EnemyUnit& e = *enemyUnit;
  GameObject* target = e.Target();
  if (!target || !bulletProjector) return;
  const Vec3 aim = target->transform()->position();
  const float d = math::Distance(transform()->position(), aim);
  Vec3 offset;
  const bool off = combat::EnemyShotMisses(d, e.GetRange(), kBazookaBands, offset);
  // With a range of 30, a target nearer than 10 is aimed at 2 above its position, whatever the
  // miss roll said. Beyond that, a true shot goes for the position itself and a miss adds both the
  // offset and the 2.
  if (d < e.GetRange() / kBazookaBands.sureShare) bulletProjector->LookAt(aim + Vec3(0, 2, 0));
  else bulletProjector->LookAt(off ? aim + offset + Vec3(0, 2, 0) : aim);
  e.SubMag(1);

  ObjectPooler* pool = Pool();
  if (pool) {
    if (auto* rocket = pool->SpawnAs<GRBazBullet>(ObjectPooler::Pooltype::EnemyBazookaBullet, "EnemyBazookaBullet",
                                                  bulletProjector->position(), bulletProjector->rotation())) {
      rocket->damage = e.damage;
      rocket->speed = e.bulletSpeed;
      rocket->soldierTag = enemyUnit;
      // Against Plane01 the damage set above is replaced by a random share of it: 100 becomes
      // something from 60 to 99.
      if (Unit* u = target->GetComponent<Unit>(); u && u->unitWeapon == UnitWeapon::Plane01) {
        rocket->target = target->transform();
        rocket->follow = true;
        rocket->damage = e.damage * Random::Range(0.6f, 0.99f);
      }
    }
  }
  // The case depends on neither the pool nor the rocket, so it is thrown out even when no rocket
  // was spawned.
  if (shellProjector && shell) {
    GameObject* c = Instantiate(shell.get(), shellProjector->position(), shellProjector->rotation());
    if (auto* body = c->GetComponent<Rigidbody>()) body->AddForce(shellProjector->up() * 200.f);
  }
  e.SetAudioClip(sound);
  if (AudioSource* s = e.GetAudioSource()) s->Play();
}
