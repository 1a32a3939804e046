/*
 * Runs the mortar crew through one trip: walk, fire two shells, pack up and go home. FixedUpdate
 * moves the crew, Update turns it to the target and raises "Fire", and the clips' events drive the
 * rest. InstantiadBullet counts the shells and sets waitToPickUp after the second, which stops
 * walking and aiming; GoBack then replaces it with goBack, which sends FixedUpdate down the way
 * home. OnObjectSpawn clears all three for the next trip.
 */
#include "enemies/EnemyM2Controller.h"

#include "battle/ObjectPooler.h"
#include "enemies/EnemyUnit.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "forces/Combat.h"
#include "forces/M2MortarBullet.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(EnemyM2Controller);

void EnemyM2Controller::Reflect(TypeBuilder<EnemyM2Controller>& t) {
  t.field("enemyUnit", &EnemyM2Controller::enemyUnit);
  t.field("bulletProjector", &EnemyM2Controller::bulletProjector);
  t.field("anim", &EnemyM2Controller::anim);
  t.field("shooting", &EnemyM2Controller::shooting);
  t.method("InstantiadBullet", &EnemyM2Controller::InstantiadBullet);
  t.method("GoBack", &EnemyM2Controller::GoBack);
}

void EnemyM2Controller::SetBool(const char* name, bool value) {
  if (anim) anim->SetBool(name, value);
}

void EnemyM2Controller::OnObjectSpawn() {
  if (!enemyUnit) enemyUnit = GetComponent<EnemyUnit>();
  if (enemyUnit && enemyUnit->healthBarCanvas) enemyUnit->Restart();
  // A crew reused from the pool ended its last trip with goBack set and would otherwise walk
  // straight home again.
  fireCount = 0;
  waitToPickUp = false;
  goBack = false;
}

void EnemyM2Controller::Start() {
  objectPooler = ObjectPooler::Instance;
  if (!enemyUnit) enemyUnit = GetComponent<EnemyUnit>();
}

void EnemyM2Controller::FixedUpdate() {
  if (!enemyUnit) return;
  EnemyUnit& e = *enemyUnit;
  if (goBack) {
    // Dead or alive, frozen or not. A crew with no spawn point to walk to
    // leaves where it stands.
    GameObject* home = e.mySpawnPoint.get();
    if (!home) {
      gameObject()->SetActive(false);
      return;
    }
    const Vec3 to = home->transform()->position();
    transform()->LookAt(to);
    Vec3 pos = transform()->position();
    // The walk home has its own speed of 8 units a second, whatever the unit's speed: 0.16 units
    // in a step of 0.02 s.
    pos += math::Normalized(to - pos) * 8.f * Time::deltaTime();
    transform()->setPosition(pos);
    // The squared distance of 2 is about 1.41 units, wider than such a step, so the crew can't
    // keep stepping back and forth over the point.
    if (math::SqrMagnitude(to - pos) <= 2) gameObject()->SetActive(false);
    return;
  }
  if (!e.placed || e.dead || waitToPickUp) return;
  if (!e.AimAndShoot() && !e.LastPointInPath()) {
    // Update only raises "Fire"; it is lowered here when the crew walks on, or at the end of a
    // salvo.
    SetBool("Fire", false);
    e.GotoPointInPath();
  }
}

void EnemyM2Controller::Update() {
  if (!enemyUnit) return;
  EnemyUnit& e = *enemyUnit;
  if (goBack || !e.placed || e.dead || waitToPickUp) return;
  if (e.AimAndShoot() || e.LastPointInPath()) {
    if (GameObject* target = e.Target()) transform()->LookAt(target->transform()->position());
    SetBool("Fire", true);
  }
}

void EnemyM2Controller::CalculateVelocty(const Vec3& target, const Vec3& origin, float) {
  // LobImpulse is given the squared distance, so no root is taken: points 30 apart pass 900.
  disToFire = combat::LobImpulse(math::SqrMagnitude(target - origin));
}

void EnemyM2Controller::InstantiadBullet() {
  if (!enemyUnit || !bulletProjector) return;
  EnemyUnit& e = *enemyUnit;
  GameObject* target = e.Target();
  if (!target) return;  // a shell with nowhere to go is not fired
  // Counted once a target is certain, but before the pool is asked, so a shell that fails to spawn
  // still counts towards the salvo.
  fireCount += 1;
  if (!objectPooler) objectPooler = ObjectPooler::Instance;
  if (objectPooler)
    if (AudioSource* s = objectPooler->SpawnAudioFromPool("AudioSource", transform()->position(), Quat(1, 0, 0, 0))) {
      s->clip = combat::RandomClip(shooting);
      s->maxDistance = 1000;
      s->Play();
    }

  const Vec3 aim = target->transform()->position();
  bulletProjector->LookAt(aim);
  Vec3 euler = bulletProjector->eulerAngles();
  // After pointing straight at the target the pitch is shifted by 75 degrees for a steep lob: a
  // level 0 becomes -75.
  euler.x -= 75;
  bulletProjector->setEulerAngles(euler);
  // The two shells of a salvo land on either side of the target along x.
  transform()->LookAt(aim + (fireCount == 1 ? Vec3(10, 0, 0) : Vec3(-15, 0, 0)));

  // Read after the crew has turned, so that a projector attached below it gives the muzzle and
  // direction of this shell, sideways offset included.
  const Vec3 muzzle = bulletProjector->position();
  const Quat facing = bulletProjector->rotation();
  if (objectPooler) {
    if (auto* shell = objectPooler->SpawnAs<M2MortarBullet>(ObjectPooler::Pooltype::UnitM2MortarBullet,
                                                            "UnitM2MortarBullet", muzzle, facing)) {
      // The impulse is worked out for the target's true position; the offset changes only the
      // direction. It must be set before AddForce uses disToFire.
      CalculateVelocty(aim, muzzle, 2);
      if (shell->myRigidbody) shell->myRigidbody->AddForce(bulletProjector->forward() * disToFire, ForceMode::Impulse);
      shell->damage = static_cast<int>(e.damage);
      shell->speed = e.bulletSpeed;
      shell->SetSoldierTag(&e);
    }
    objectPooler->SpawnFromPool("MortarMuzzle", muzzle, facing);
  }
  // The count runs 1 for the first shell and 2 for the second. Resetting it to 0 makes the next
  // shell a first one again, and waitToPickUp keeps Update from raising "Fire" during the pick-up
  // clip.
  if (fireCount >= 2) {
    SetBool("Fire", false);
    SetBool("PickUp", true);
    e.magazine = 0;
    waitToPickUp = true;
    fireCount = 0;
  }
}

// Ends the wait and starts the walk home; from the next FixedUpdate on, targets and path are no
// longer looked at.
void EnemyM2Controller::GoBack() {
  waitToPickUp = false;
  goBack = true;
  SetBool("PickUp", false);
}
