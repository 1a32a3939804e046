// Hits on an enemy, its one death per life with the rewards and effects of
// the kill, and the speed effects of the player's weapons.
#include "battle/Core.h"
#include "battle/MoneySystem.h"
#include "battle/ObjectPooler.h"
#include "battle/UvMapOffset.h"
#include "control/MouseController.h"
#include "enemies/EnemyCarController.h"
#include "enemies/EnemyUnit.h"
#include "enemies/LandingPlane.h"
#include "enemies/WaveSpawner.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "forces/Combat.h"
#include "forces/Healthbar.h"
#include "forces/Unit.h"
#include "progression/ItemManager.h"

using namespace engine;

// Only the exact text "true" counts. ResetSpeed and DefaultSpeed test for "false" instead, so any
// other value passes neither test.
static bool Tutorial() { return Prefs::GetString("Tutorial") == "true"; }

namespace {

// `tag` is the pool key of the label; `height` is how far above the death position TakeDamage
// lifts it once it is spawned.
struct KillLabel {
  const char* tag;
  float height;
};

// The floating reward label of a kill, by kind; other kinds get none.
const KillLabel* LabelOf(EnemyType t) {
  // Static, because the caller receives a pointer into this table and uses it after the function
  // has returned.
  static const KillLabel m1{"KillAward8", 5}, ten{"KillAward10", 5}, mg{"KillAward50", 5}, bayonet{"KillAward4", 5},
      motorcycle{"KillAward50", 8};
  switch (t) {
    case EnemyType::M1: return &m1;
    case EnemyType::Bazooka:
    case EnemyType::Sniper:
    case EnemyType::Bicycle: return &ten;
    case EnemyType::Mg: return &mg;
    case EnemyType::M1Bayonet: return &bayonet;
    case EnemyType::Motorcycle: return &motorcycle;
    default: return nullptr;
  }
}

// The achievement reported for a kill by a unit of kind `w`, or -1.
int AchievementOf(UnitWeapon w, EnemyType victim) {
  switch (w) {
    case UnitWeapon::Bazooka: return 20;
    case UnitWeapon::Sniper: return 15;
    case UnitWeapon::Mg: return 17;
    case UnitWeapon::Charging: return 22;
    // The Bofors earns its entry only against aircraft; a ground victim gives -1, which TakeDamage
    // takes as nothing to report.
    case UnitWeapon::Bofors40mm: return victim == EnemyType::Plane || victim == EnemyType::JU87 ? 23 : -1;
    case UnitWeapon::SMG: return 25;
    case UnitWeapon::Flamethrower: return 26;
    case UnitWeapon::M7: return 28;
    default: return -1;
  }
}

// Money of a kill by difficulty: x1.5, x1, x0.7, cut towards zero. Whole-number
// arithmetic, so that 10 pays exactly 15, 10 or 7.
int KillReward(int moneyValue, int difficulty) {
  // Multiplies before dividing, so the cut comes last: 25 gives 75 / 2 = 37 here and 175 / 10 = 17
  // in the last line. Any difficulty other than 0 and 1 takes that last line.
  if (difficulty == 0) return moneyValue * 3 / 2;
  if (difficulty == 1) return moneyValue;
  return moneyValue * 7 / 10;
}

// XP of a kill; 0 gives none.
int KillXp(EnemyType t, bool money) {
  int c = 0;
  // The order matters: the tutorial pays 3 whatever the kind, and snipers and Mg pay even with
  // `money` false. The remaining kinds need `money`.
  if (Tutorial()) c = 3;
  else if (t == EnemyType::Sniper) c = 4;
  else if (t == EnemyType::Mg) c = 6;
  else if (money) c = 3;
  if (c == 0) return 0;
  // A factor of 1 leaves c unchanged. With c = 3, a factor of 1.5 gives 2.5, cut to 2, and a
  // factor of 4 gives 0; PayKill passes on only results above zero.
  return static_cast<int>(static_cast<float>(c) + 1.f - WaveSpawner::enemyNumberFactor);
}

}  // namespace

// Every hit enters here. It lowers the health and refreshes the bar; the hit that takes health to
// zero or below while `dead` is still false also runs the death sequence. Attacker may be null,
// which skips the achievement and the attacker's part of PayKill.
void EnemyUnit::TakeDamage(float value, float bulletForce, Vec3 bulletPos, Unit* Attacker, int _armorPenetration,
                           bool money) {
  // Looked up on the first hit and then kept. Either may stay null, so the uses below test for it.
  if (!core) {
    GameObject* c = GameObject::FindWithTag("Core");
    core = c ? c->GetComponent<Core>() : nullptr;
  }
  if (!waveSpawner) {
    GameObject* w = GameObject::FindWithTag("WaveSpawner");
    waveSpawner = w ? w->GetComponent<WaveSpawner>() : nullptr;
  }
  // Stored before the immunity test, so a hit that is then ignored still updates both values.
  lastBulletForce = bulletForce;
  lastBulletPos = bulletPos;
  if (imune > 0) return;
  // A mortar or bazooka hit starts the immunity only after the test above, so it still does its
  // own damage while later hits are dropped as long as `imune` is positive.
  if (Attacker && (Attacker->unitWeapon == UnitWeapon::M2Mortar || Attacker->unitWeapon == UnitWeapon::Bazooka))
    imune = 1;
  health -= combat::DamageAfterArmor(value, static_cast<float>(armor), _armorPenetration);
  if (healthbar) healthbar->UpdateHealthbar(static_cast<float>(maxHealth), health);
  if (healthBarCanvas) healthBarCanvas->setEnabled(true);
  // Later hits on a dead enemy still lower health, but stop here, so rewards and counters run once
  // per life.
  if (health > 0 || dead) return;

  // The first lethal hit of this life.
  if (!objectPooler) objectPooler = ObjectPooler::Instance;
  const Vec3 pos = transform()->position();
  // Shared by two places: HT_VE needs it early, because the car branch returns before the
  // Motorcycle and Tank call further down.
  auto blast = [&] {
    if (!objectPooler) return;
    objectPooler->SpawnFromPool("Plane01Explosion", pos + Vec3(0, 7, 0), Quat(1, 0, 0, 0));
    if (explosions.empty()) return;
    if (AudioSource* s = objectPooler->SpawnAudioFromPool("AudioSource", pos, Quat(1, 0, 0, 0))) {
      s->clip = explosions[Random::Range(0, static_cast<int>(explosions.size()))];
      s->Play();
    }
  };
  if (enemyType == EnemyType::HT_VE) blast();
  if (winTrigger && waveSpawner) waveSpawner->FinishGame();
  gameObject()->tag = "Untagged";
  // Must be set before EnemyDead, which takes the enemy off the spawner's list and counts it only
  // when `dead` is true.
  dead = true;
  EnemyDead();
  if (feedBack) feedBack->setEnabled(false);
  PayKill(Attacker, money);

  if (healthbar) healthbar->gameObject()->SetActive(false);
  if (anim) StopAnimation();
  if (dust) dust->SetActive(false);
  if (cc) cc->setTrigger(false);
  gameObject()->tag = "Untagged";

  // An enemy marked by SetAirDrop calls in a plane on its death. The copy starts at the
  // LandingProjector object, or at the origin if there is none, and drops 50 above the place of
  // death.
  if (airdrop) {
    if (!lp) {
      Log::Error("Enemy '" + gameObject()->name + "' carries reinforcements but has no reinforcement plane (lp)");
    } else {
      GameObject* from = GameObject::FindWithTag("LandingProjector");
      Vec3 at = from ? from->transform()->position() : Vec3(0);
      GameObject* copy = Instantiate(lp->gameObject(), at, Quat(1, 0, 0, 0));
      if (auto* plane = copy->GetComponent<LandingPlane>()) {
        plane->dropPosition = pos + Vec3(0, 50, 0);
        plane->unitCount = 3;
        plane->unitNumber = 0;
        // Hands over this enemy's waypoint index and lane.
        plane->nextTarget = pathCount;
        plane->targetPath = pathSelecter;
      }
    }
  }

  // The controller finishes the death of these kinds. The return skips the range trigger, push,
  // label and achievement steps below.
  if (enemyType == EnemyType::Car || enemyType == EnemyType::CarBayonet || enemyType == EnemyType::HT_VE) {
    if (auto* car = GetComponent<EnemyCarController>()) car->Explode(pathSelecter, pathCount);
    return;
  }

  if (GameObject* range = RangeTrigger()) range->SetActive(false);
  if (myRB) {
    // The collider stopped being a trigger above; the bomber's box is now set to a flat 20 x 2 x
    // 20 shape centred on the object.
    if (enemyType == EnemyType::JU87) {
      if (auto* box = dynamic_cast<BoxCollider*>(cc.get())) {
        box->setSize(Vec3(20, 2, 20));
        box->setCenter(Vec3(0, 0, 0));
      }
    } else if (enemyType != EnemyType::Plane && enemyType != EnemyType::Tank) {
      // A kinematic body does not react to forces, so the push below would not move these kinds
      // without this.
      myRB->isKinematic = false;
    }
    // Pushes away from the bullet. The vector is not normalized, so distance counts too: 2 units
    // away with a force of 10 gives a strength of 20.
    myRB->AddForceAtPosition((pos - bulletPos) * bulletForce, bulletPos);
  }

  if (const KillLabel* label = LabelOf(enemyType); label && objectPooler)
    if (GameObject* l = objectPooler->SpawnFromPool(label->tag, pos, Quat(1, 0, 0, 0)))
      l->transform()->setPosition(pos + Vec3(0, label->height, 0));

  if (enemyType == EnemyType::Motorcycle || enemyType == EnemyType::Tank) blast();
  if (enemyType == EnemyType::Tank) {
    if (objectPooler) deathFire = objectPooler->SpawnFromPool("TrackFire", pos, Quat(1, 0, 0, 0));
    if (deathFire && deathFirePos) deathFire->transform()->setPosition(deathFirePos->position());
    // Stops the UvMapOffset on children 1 and 2; the childCount test covers a tank with fewer
    // children.
    for (int i = 1; i <= 2 && i < transform()->childCount(); ++i)
      if (auto* track = transform()->GetChild(i)->gameObject()->GetComponent<UvMapOffset>()) track->setEnabled(false);
  }

  if (Attacker)
    if (int index = AchievementOf(Attacker->unitWeapon, enemyType); index >= 0 && core && core->itemManager)
      core->itemManager->CounterAddToAch(index);
}

// Kill statistics, XP, commander points, the attacker's claim and money.
void EnemyUnit::PayKill(Unit* attacker, bool money) {
  // Runs from TakeDamage after EnemyDead. `money` only affects the XP; the money reward is added
  // either way.
  if (attacker) Core::unitsKills[UnitWeaponName(attacker->unitWeapon)] += 1;
  if (core)
    if (int xp = KillXp(enemyType, money); xp > 0) core->addXP(xp);
  // The points use the plain moneyValue, without the difficulty factor applied to the money below.
  if (core) core->EnemyDeadCP(static_cast<float>(moneyValue));
  if (attacker) {
    // The attacker may have moved on to another target by now; its claim is cleared only if it
    // still points at this enemy.
    if (attacker->targetMe.get() == this) attacker->SetTargetMe(nullptr);
    // The extra 2 come on top of the normal reward and are not part of the amount given to
    // UpdateGameStatus.
    if (attacker->unitWeapon == UnitWeapon::M2Mortar && attacker->Owned("M2MortarI3") && core && core->moneySystem)
      core->moneySystem->Add(2);
  }
  const int reward = KillReward(moneyValue, ItemManager::difficulty);
  if (core && core->moneySystem) core->moneySystem->Add(reward);
  Core::UpdateGameStatus(1, 0, reward, 0, 0);
}

void EnemyUnit::EnemyDead() {
  gameObject()->name = "Enemy Dead!";
  // Without a spawner there is no list or counter to update, so only the rename takes effect.
  if (!waveSpawner) {
    Log::Info("Enemy " + EnumToString(enemyType) + " waveSpawner is null");
    return;
  }
  WaveSpawner& w = *waveSpawner;
  if (dead) {
    auto& list = w.instantiatedEnemy;
    for (auto it = list.begin(); it != list.end(); ++it)
      if (it->get() == gameObject()) {
        // erase invalidates the iterator, so the loop must end here.
        list.erase(it);
        break;
      }
    int* counter = nullptr;
    // `counted` decides whether the spawner's total drops. An M1 with another nameType, such as
    // "M1Car", changes neither a counter nor the total; kinds in the default case, such as Sniper,
    // have no counter but still lower the total.
    bool counted = true;
    switch (enemyType) {
      case EnemyType::M1:
        if (nameType.empty()) counter = &w.deadM1;
        else if (nameType == "Parachute") counter = &w.deadParachute;
        else counted = false;
        break;
      case EnemyType::Bazooka: counter = &w.deadBazooka; break;
      case EnemyType::Mg: counter = &w.deadArmored; break;
      case EnemyType::Bicycle: counter = &w.deadBicycle; break;
      case EnemyType::Plane: counter = &w.deadPlane; break;
      case EnemyType::Car: counter = &w.deadEnemyCar; break;
      case EnemyType::M1Bayonet: counter = &w.deadBayonet; break;
      case EnemyType::JU87: counter = &w.deadBomber; break;
      case EnemyType::CarBayonet: counter = &w.deadEnemyCarBayonet; break;
      case EnemyType::Tank: counter = &w.deadTank; break;
      default: break;
    }
    if (counter) ++*counter;
    if (counted) w.TotalEnemySub(1);
  }
  // In the tutorial the death of an Mg starts the third record, hence the test for more than two.
  if (enemyType == EnemyType::Mg && Tutorial() && w.waves.size() > 2)
    StartRoutine(w.SpawnWave(w.waves[2]), "SpawnWave");
}

// ---- speed effects ----------------------------------------------------------------

void EnemyUnit::SlowEffect(float) {
  // Works only at normal speed, so a second hit during the slowdown neither stacks nor adds time.
  // A speedTemp of 5 becomes 3; a result of zero or less is raised to 1.
  if (speed != speedTemp) return;
  speed = 0.6f * speedTemp;
  if (speed <= 0) speed = 1;
  StartRoutine(ResetSpeed(), "ResetSpeed");
}

Routine EnemyUnit::ResetSpeed() {
  co_await WaitSeconds{1.5f};
  // Read after the wait, so the value at that moment decides; unless it is "false" the reduced
  // speed stays.
  if (Prefs::GetString("Tutorial") == "false") speed = speedTemp;
}

// Stops the enemy and stores the duration. The icon is optional: without a second entry in
// allFeedBackIcons the stun still applies.
void EnemyUnit::Stun(float _stunTimerWait) {
  stunTimerWait = _stunTimerWait;
  speed = 0;
  MouseController* mc = core ? core->mouseController.get() : nullptr;
  if (!mc || mc->allFeedBackIcons.size() < 2 || !mc->allFeedBackIcons[1]) return;
  GameObject* icon = Instantiate(mc->allFeedBackIcons[1].get(), transform());
  // The new icon is already among the children, so this is the last place but one: with 4
  // children, index 2.
  icon->transform()->SetSiblingIndex(transform()->childCount() - 2);
  if (auto* rt = icon->GetComponent<RectTransform>()) rt->anchoredPosition = Vec2(0, 1.5f);
  icon->transform()->setLocalPosition(Vec3(0, 1.5f, 0));
}

// Ends a stun or slowdown at once, clearing the stun timer along with the speed, but only outside
// the tutorial.
void EnemyUnit::DefaultSpeed() {
  if (Prefs::GetString("Tutorial") != "false") return;
  stunTimer = 0;
  speed = speedTemp;
}
