// Unit::TakeDamage with the damage rule shared with the enemies, Heal, and
// the unit's death: statistics, the per-kind death effects, the dying body's
// physics and the removal of the object 5, 10 or 25 s later.
#include <algorithm>

#include "battle/Core.h"
#include "battle/ObjectPooler.h"
#include "control/MouseController.h"
#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "forces/Combat.h"
#include "forces/Grenade.h"
#include "enemies/EnemyUnit.h"
#include "forces/Healthbar.h"
#include "forces/M3_HalfTrackController.h"
#include "forces/MedicSoldierController.h"
#include "forces/MedicTentController.h"
#include "forces/ShieldController.h"
#include "forces/PatrolingObject.h"
#include "forces/Unit.h"
#include "forces/UpgradesManager.h"

using namespace engine;

namespace {
const Quat kNoRotation(1, 0, 0, 0);
// Falls back to the shared instance when the unit holds no pool. The result can still be null, so
// callers test it.
ObjectPooler* Pool(const Ref<ObjectPooler>& p) { return p ? p.get() : ObjectPooler::Instance; }
}  // namespace

// Lowers health, refreshes the bar, then lets Die run if health is used up. The shield and
// "ToMega" steps follow on each call, even for a unit already dead. bulletForce and bulletPos
// matter only to Die, firePos only to the shield's turn.
void Unit::TakeDamage(float value, float bulletForce, Vec3 bulletPos, const std::string& tag, int _armorPenetration,
                      Vec3 firePos) {
  // Health is not clamped here and may go below zero.
  health -= combat::DamageAfterArmor(value, static_cast<float>(armor), _armorPenetration);
  if (healthbar && core && core->healthUIEnable) {
    if (healthBarCanvas) healthBarCanvas->setEnabled(true);
    if (healthbarScript) healthbarScript->UpdateHealthbar(static_cast<float>(maxHealth), health);
  }
  // The body stays in the world for seconds after death and can be hit again; the dead flag keeps
  // Die to a single run.
  if (health <= 0 && !dead) Die(bulletForce, bulletPos, tag);
  // A shield bearer turns to every shot, even the one that kills it; every
  // 100 points it loses count as one "Shield" kill.
  if (unitWeapon == UnitWeapon::Shield) {
    if (auto* shield = dynamic_cast<ShieldController*>(shieldController.get())) {
      shield->TriggerAnimation(firePos);
      shield->PlaySound();
    }
    // oldHeallth marks the health at the last count and moves to the current value, not down by
    // 100. From a mark of 300, falling to 190 counts one and moves the mark to 190, so the next
    // count comes at 90.
    if (health <= oldHeallth - 100) {
      oldHeallth = health;
      Core::unitsKills["Shield"] += 1;
    }
  }
  // Comes after Die on purpose of order: Die makes the main collider solid, and this step then
  // switches it off.
  if (tag == "ToMega") {
    if (toMegaAnim) toMegaAnim->setEnabled(true);
    if (toMegaPartical) Instantiate(toMegaPartical.get(), transform()->position(), kNoRotation);
    Transform* t = transform();
    for (int i : {1, 2})
      if (i < t->childCount()) t->GetChild(i)->gameObject()->SetActive(false);
    if (mainCollider) mainCollider->setEnabled(false);
    // The count check guards index 4; the name check spares any other child that happens to sit
    // there.
    if (t->childCount() > 4 && t->GetChild(4)->gameObject()->name == "FeedBackIconArmored(Clone)")
      t->GetChild(4)->gameObject()->SetActive(false);
  }
}

// dead is set before any effect, so damage reaching this unit while the effects run cannot start a
// second death. The object is only scheduled for removal here, which leaves time for routines
// started on it.
void Unit::Die(float bulletForce, Vec3 bulletPos, const std::string& tag) {
  dead = true;
  const Vec3 here = transform()->position();
  if (ObjectPooler* pool = Pool(objectPooler)) pool->SpawnFromPool("DeadSoldier", here, transform()->rotation());
  // Only a unit that looked the bar up counts in it: the fighter plane never does.
  if (mouseController) mouseController->battlefieldUnitNumb -= 1;
  Core::UpdateGameStatus(0, 1, 0, 0, 0);
  DeathEffects(tag);
  if (unitWeapon == UnitWeapon::Flamethrower) {
    if (ObjectPooler* pool = Pool(objectPooler)) pool->SpawnFromPool("BombExplosion", here + Vec3(0, 6, 0), kNoRotation);
    if (flamethrowerDiFire) flamethrowerDiFire->SetActive(true);
    if (blackSpot) Instantiate(blackSpot.get(), here + Vec3(0, 0, -4), math::Euler(90, 180, 0));
    // FlamethrowerI2 leaves out only this object; the explosion, the fire and the black spot stay.
    if (!Owned("FlamethrowerI2") && explosionHitter) Instantiate(explosionHitter.get(), here, kNoRotation);
  }
  if (core) core->UnitDead();
  if (anim) anim->SetBool("Dead", true);
  // The plane keeps its collider as it is. Other kinds become solid, and one without a main
  // collider gets a box reaching from 0.5 below its origin to 4.5 above, in local units.
  if (unitWeapon != UnitWeapon::Plane01) {
    if (mainCollider) {
      mainCollider->setTrigger(false);
    } else {
      auto* box = gameObject()->AddComponent<BoxCollider>();
      box->setCenter(Vec3(0, 2, 0));
      box->setSize(Vec3(2, 5, 2));
    }
    if (unitWeapon == UnitWeapon::Medic) RemoveTent();
  }
  if (applyForce && tag != "ToMega") {
    if (rb) {
      // A kinematic body ignores forces, so this must come before the push. The push points from
      // the hit to the unit and grows with their distance: 2 units apart with a force of 50 gives
      // 100.
      rb->isKinematic = false;
      rb->AddForceAtPosition((here - bulletPos) * bulletForce, bulletPos);
    }
  } else if (unitWeapon == UnitWeapon::M3HalfTrack) {
    // Reached only when the push branch is not taken, that is, with applyForce off or the "ToMega"
    // tag.
    if (auto* ht = GetComponent<M3_HalfTrackController>()) ht->KillInside();
    if (ObjectPooler* pool = Pool(objectPooler)) pool->SpawnFromPool("BazookaExplosion", here, kNoRotation);
  }
  if (unitWeapon == UnitWeapon::M3HalfTrack) {
    Destroy(gameObject(), Owned("M3HalfTrackI1") ? 10.f : 25.f);
    if (mainCollider) mainCollider->setEnabled(false);
  } else if (unitWeapon == UnitWeapon::Tank) {
    Destroy(gameObject(), 10);
    // Stops the drive, since the wreck stays for 10 s and would otherwise keep its speed.
    if (auto* drive = GetComponent<PatrolingObject>()) drive->speed = 0;
    if (ObjectPooler* pool = Pool(objectPooler)) {
      GameObject* fire = pool->SpawnFromPool("TrackFire", here, kNoRotation);
      // Kept in a member so that the fire can still be reached after this call. Without
      // deathFirePos it stays at the unit's position.
      deathFire = fire;
      if (fire && deathFirePos) fire->transform()->setPosition(deathFirePos->position() + Vec3(0, -5, 0));
    }
    if (mainCollider) mainCollider->setEnabled(false);
  } else {
    Destroy(gameObject(), 5);
  }
}

// Runs inside Die, before the collider and body are changed. Upgrades are asked for at the moment
// of death, and kinds without a case have no extra effect.
void Unit::DeathEffects(const std::string& tag) {
  const Vec3 here = transform()->position();
  switch (unitWeapon) {
    case UnitWeapon::M1:
      if (Owned("M1I4")) {
        // Neighbours are gathered as Refs first and tested again before healing, so one that goes
        // away in between is skipped. The query reaches 50, but only units whose own position is
        // within 10 count. Each gets 70% of its current health: 50 gains 35.
        std::vector<Ref<Unit>> near;
        for (Collider* c : Physics::OverlapSphere(here, 50, Physics::AllLayers)) {
          Unit* u = c->gameObject()->GetComponent<Unit>();
          if (u && u != this && math::Distance(here, u->transform()->position()) < 10) near.emplace_back(u);
        }
        for (auto& u : near)
          if (u) u->Heal(static_cast<int>(u->health * 0.7f));
      }
      break;
    case UnitWeapon::Sniper:
      if (MouseController* mc = FindMouseController()) {
        auto& list = mc->sniperUnits;
        // Erases each entry of this unit, and does nothing if it is not listed.
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
      }
      break;
    case UnitWeapon::Bicycle:
      // UnitBicycleController::Explode does not go through Die, so these three mines belong to a
      // bicycle whose health ran out, not to one that burst on its target.
      if (Owned("BicycleI2")) ThrowMines({-45, -90, -135}, 10, false);
      break;
    case UnitWeapon::Armored:
      // Places a unit made from the first allUnits entry on the spot of the death; an empty list
      // or an empty first entry places none.
      if (Owned("ArmoredI1"))
        if (MouseController* mc = FindMouseController(); mc && !mc->allUnits.empty() && mc->allUnits[0])
          if (Unit* drop = mc->allUnits[0]->GetComponent<Unit>()) mc->InstantiateUnitAndPlaceInPosition(drop, here);
      break;
    case UnitWeapon::Plane01:
      // Hands the plane over to physics even when applyForce is off.
      if (rb) rb->isKinematic = false;
      LeaveSpitfireCount();
      break;
    case UnitWeapon::Charging:
      // The two upgrades do not add up: with BayonetI4 owned, the stun of BayonetI3 is not used.
      if (Owned("BayonetI4")) {
        StartRoutine(AirStrike(here), "AirStrike");
      } else if (Owned("BayonetI3")) {
        std::vector<Ref<EnemyUnit>> stunned;
        for (Collider* c : Physics::OverlapSphere(here, 12))
          if (c->gameObject()->CompareTag("EnemyUnit"))
            if (auto* e = c->gameObject()->GetComponent<EnemyUnit>()) stunned.emplace_back(e);
        for (auto& e : stunned)
          if (e) e->Stun(1);
      }
      break;
    case UnitWeapon::SMG:
      // Looked up as it stands: a catalogue without the key never strikes.
      if (UpgradesManager* m = FindUpgradesManager(); m && tag != "ToMega") {
        // find is used because operator[] would insert a missing key into the catalogue.
        auto key = m->upgradesDic.find("SMGI4");
        if (key != m->upgradesDic.end() && key->second) SmgDeathStrike();
      }
      if (!mega)
        if (MouseController* mc = FindMouseController()) {
          mc->smgInField -= 1;
          auto& list = mc->smgs;
          auto it = std::find(list.begin(), list.end(), this);
          if (it != list.end()) list.erase(it);
          // Called after the count and the list have changed, so it sees them without this unit.
          mc->CheckMegaUnitMoney();
        }
      break;
    case UnitWeapon::Shield:
      if (Owned("ShiledI3")) ThrowMines({-45, -90}, 2, true);
      if (Owned("ShiledI4")) ThrowGrenades();
      break;
    default:
      break;
  }
}

// The medic soldier takes its tent with it: out of the unit bar's medics,
// and the tent's range circle and the tent destroyed.
void Unit::RemoveTent() {
  auto* soldier = GetComponent<MedicSoldierController>();
  MedicTentController* tent = soldier ? soldier->myTent.get() : nullptr;
  if (!tent) return;
  // Uses the tent's own reference when set, else looks the component up.
  Unit* tentUnit = tent->unit ? tent->unit.get() : tent->GetComponent<Unit>();
  if (MouseController* mc = FindMouseController()) mc->RemoveMedic(tentUnit);
  if (tentUnit && tentUnit->rangeImg) Destroy(tentUnit->rangeImg->gameObject());
  Destroy(tent->gameObject());
}

// Shells on a random one of the strike points under the base's second child.
void Unit::SmgDeathStrike() {
  // The strike points are child 1, so the base needs at least two children.
  Transform* points = core && core->transform()->childCount() > 1 ? core->transform()->GetChild(1) : nullptr;
  if (!points || points->childCount() == 0) {
    Log::Warning("Unit: no artillery strike points under the base's second child; no strike");
    return;
  }
  const Vec3 at = points->GetChild(Random::Range(0, points->childCount()))->position();
  StartRoutine(core->AirStrike(at, true), "AirStrike");
}

// Copies of the mine ability's template, thrown at the given world yaws.
void Unit::ThrowMines(std::initializer_list<float> yaws, float impulse, bool alongRight) {
  if (!core || !core->mine) return;
  for (float yaw : yaws) combat::ThrowMine(core->mine.get(), transform()->position(), yaw, impulse, alongRight);
}

// Three rifle grenades, each throw tilting the dying unit further.
void Unit::ThrowGrenades() {
  ObjectPooler* pool = Pool(objectPooler);
  if (!pool) return;
  for (int k = 0; k < 3; ++k) {
    Vec3 e = transform()->eulerAngles();
    // The angles are read back on each pass, so the tilt adds up: 0, then -5, then -10 on x, about
    // -15 in total. Each grenade takes its direction from the new pose.
    transform()->setEulerAngles(Vec3(e.x - 5.f * k, e.y, e.z + k));
    Rigidbody* body = pool->SpawnUnitM1GrenadeFromPool("UnitM1Grenade", transform()->position() + Vec3(0, 5, 0),
                                                       transform()->rotation());
    if (!body) continue;
    // A pooled grenade still carries the velocity of its last flight.
    body->setVelocity(Vec3(0));
    body->setAngularVelocity(Vec3(0));
    body->AddForce(transform()->forward() * 25.f, ForceMode::Impulse);
    if (auto* g = body->gameObject()->GetComponent<Grenade>()) g->SetUnitTag(this);
  }
}

// The cap comes before the bar is filled, so the bar shows the capped value. The effect plays on
// each call, even at full health.
void Unit::Heal(int value) {
  health += value;
  if (health > maxHealth) ResetHealth();
  if (healthbar) healthbar->fillAmount = health / static_cast<float>(maxHealth);
  if (ObjectPooler* pool = Pool(objectPooler)) pool->SpawnFromPool("HealFx", transform()->position(), kNoRotation);
}

// Five shells around `pos`, a second apart, the later ones further off.
Routine Unit::AirStrike(Vec3 pos) {
  // Offsets are multiplied by i: the first shell drops right over pos, and a = -7 at i = 2 shifts
  // x by -14. The last falls after 4 s, ahead of the charger's removal at 5 s.
  for (int i = 0; i < 5; ++i) {
    const int a = Random::Range(-10, 10);
    const int b = Random::Range(-10, 10);
    if (artilleryBomb) Instantiate(artilleryBomb.get(), Vec3(pos.x + a * i, pos.y + 80, pos.z + b * i), kNoRotation);
    co_await WaitSeconds{1};
  }
}

void Unit::JoinSpitfireCount(MouseController* bar) {
  // A unit counts once: a second call, or a null bar, changes nothing.
  if (spitfireBar || !bar) return;
  spitfireBar = bar;
  bar->spitfireCounter += 1;
}

void Unit::LeaveSpitfireCount() {
  // Only a unit that joined lowers the counter, which stops at 0. Clearing the reference makes a
  // repeated call do nothing.
  if (MouseController* bar = spitfireBar.get()) bar->spitfireCounter = std::max(0, bar->spitfireCounter - 1);
  spitfireBar = nullptr;
}

void Unit::KillThisUnit() { TakeDamage(10, 0, Vec3(0), "Explosion", armorPenetration, transform()->position()); }
