/*
 * Moves a medic between its tent and wounded units and heals them. Each physics step asks the tent
 * for a unit, then walks, heals or waits at home. The healer stored on the unit is a claim: the
 * medic that holds it does the walking, and HealNow gives it up when the cycle ends. Walk sets
 * positions directly and uses ray casts to follow the ground, with goingUp carrying its state from
 * step to step.
 */
#include "forces/MedicSoldierController.h"

#include <algorithm>
#include <vector>

#include "battle/Core.h"
#include "battle/ObjectPooler.h"
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "forces/Combat.h"
#include "forces/MedicTentController.h"
#include "forces/Unit.h"
#include "forces/UpgradesManager.h"
#include "progression/ItemManager.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(MedicSoldierController);

void MedicSoldierController::Reflect(TypeBuilder<MedicSoldierController>& t) {
  t.field("myTent", &MedicSoldierController::myTent);
  t.field("staticSpeed", &MedicSoldierController::staticSpeed);
  t.field("healRate", &MedicSoldierController::healRate);
  t.field("radiusHealingEffect", &MedicSoldierController::radiusHealingEffect);
  t.field("layerMask", &MedicSoldierController::layerMask);
  t.field("shooting", &MedicSoldierController::shooting);
}

namespace {
constexpr int kHealAchievement = 16;

void CountHeal(Unit& healed) {
  // Reaches the achievement counter through the healed unit, and counts nothing if that unit has
  // no core or item manager.
  Core* core = healed.core.get();
  if (core && core->itemManager) core->itemManager->CounterAddToAch(kHealAchievement);
}
}  // namespace

void MedicSoldierController::SetBool(const char* name, bool value) {
  if (anim) anim->SetBool(name, value);
}

void MedicSoldierController::Start() {
  objectPooler = ObjectPooler::Instance;
  if (GameObject* g = GameObject::FindWithTag("UpgradesManager")) upgradesManager = g->GetComponent<UpgradesManager>();
  goingUp = true;
  anim = GetComponent<Animator>();
  speed = staticSpeed;
  // healRate is the time between heals, so a cut of a quarter heals faster: 2 becomes 1.5. The
  // field itself is changed, so running this twice would cut it twice.
  if (upgradesManager && upgradesManager->Owned("MedicI1")) healRate = healRate + healRate * -0.25f;
  if (upgradesManager && upgradesManager->Owned("MedicI2")) speed *= 1.25f;
}

void MedicSoldierController::SetMyTent(MedicTentController* value) { myTent = value; }

bool MedicSoldierController::NearUnit(Transform* t) {
  // Also leaves the result in the distance field, which NearTent overwrites in turn.
  distance = math::Distance(transform()->position(), t->position());
  return distance < 3;
}

bool MedicSoldierController::NearTent(Transform* t) {
  distance = math::Distance(transform()->position(), t->position());
  return distance < 3.5f;
}

void MedicSoldierController::FixedUpdate() {
  MedicTentController* tent = myTent.get();
  if (!tent) return;
  const Unit* tentUnit = tent->unit.get();
  // Leaves before anything else, so the healing timers stand still as well.
  if (tentUnit && tentUnit->core && tentUnit->core->stopAnimation) return;
  // Asked afresh at each step, so the medic changes course as soon as the tent names another unit.
  u = tent->GetWoundedUnit();
  if (!u || u->IsDead()) {
    if (NearTent(tent->transform())) {
      SetBool("Healing", false);
      SetBool("Moving", false);
      RaycastHit hit;
      if (Physics::Raycast(transform()->position(), -transform()->up() * 10.f, hit, 10))
        transform()->setPosition(transform()->position() + transform()->up() * 0.00005f);
    } else {
      GoToMyTent();
    }
  } else {
    // The first medic to get here takes the claim; a later one leaves it alone.
    if (!u->Healer()) u->SetHealer(this);
    if (!NearUnit(u->transform()) && u->Healer() == this) {
      GoToUnit();
    } else {
      // Near it, or it is claimed by another soldier: heals from here.
      u->SetUnderHealing(true);
      SetBool("Healing", true);
      SetBool("Moving", false);
      healingElapsedTime += Time::deltaTime();
      if (healingElapsedTime >= healRate) {
        // The timer is cleared only here, so time gathered before a walk still counts towards the
        // next heal.
        healingElapsedTime = 0;
        // This empties u, so nothing later in the step may use it.
        HealNow();
      }
    }
  }
  if (upgradesManager && upgradesManager->Owned("MedicI3")) AreaHeal();
}

void MedicSoldierController::HealNow() {
  Unit& w = *u;
  // The heal is a share of the missing health. With 40 of 100 left, 60 is missing: 15 is healed,
  // or 24 with "MedicI0".
  const bool strong = upgradesManager && upgradesManager->Owned("MedicI0");
  // Without the upgrade, a unit at 80 percent or more takes the ResetHealth path, which plays no
  // sound and adds nothing to the achievement.
  if (!strong && w.health >= 0.8f * w.maxHealth) {
    w.SetUnderHealing(false);
    w.ResetHealth();
  } else {
    // At least 1: a heal of 0 would leave the unit wounded, listed again and
    // counted as a heal at every cycle.
    const int amount = std::max(1, static_cast<int>((w.maxHealth - w.health) * (strong ? 0.4f : 0.25f)));
    w.SetUnderHealing(false);
    w.Heal(amount);
    CountHeal(w);
    HealSound();
  }
  if (MedicTentController* tent = myTent.get()) {
    // Runs after both branches, so a ResetHealth also adds to the tent's count.
    if (tent->unit) Core::unitsKills[UnitWeaponName(tent->unit->unitWeapon)] += 1;
    tent->RemoveWoundedUnit(&w);
  }
  // Frees the unit for another medic. w still refers to it, so clearing u comes last.
  w.RemoveHealer();
  u = nullptr;
}

void MedicSoldierController::HealSound() {
  combat::PlayShotSound(objectPooler ? objectPooler.get() : ObjectPooler::Instance, transform()->position(), shooting);
}

void MedicSoldierController::AreaHeal() {
  healingInRangeElapsedTime += Time::deltaTime();
  if (healingInRangeElapsedTime < 10) return;
  healingInRangeElapsedTime = 0;
  const Vec3 here = transform()->position();
  if (radiusHealingEffect) {
    GameObject* picture = Instantiate(radiusHealingEffect.get(), here, Quat(1, 0, 0, 0));
    if (GameObject* world = GameObject::FindWithTag("CanvasWorld")) {
      Transform* t = picture->transform();
      t->SetParent(world->transform());
      // Under the world canvas the picture is turned flat and set at a local height of 0.2;
      // without that canvas it stays as created.
      t->setLocalEulerAngles(Vec3(-90, 0, 0));
      const Vec3 p = t->localPosition();
      t->setLocalPosition(Vec3(p.x, 0.2f, p.z));
    }
    Destroy(picture, 2);
  }
  const Unit* own = GetComponent<Unit>();
  std::vector<Ref<Unit>> near;
  // The wide sphere only gathers candidates by their colliders. The test inside decides by the
  // unit's own position, within 10, and leaves out this medic's own unit and armoured ones.
  for (Collider* c : Physics::OverlapSphere(here, 50)) {
    Unit* w = c->gameObject()->GetComponent<Unit>();
    if (w && w != own && w->unitWeapon != UnitWeapon::Armored && math::Distance(here, w->transform()->position()) < 10)
      near.emplace_back(w);
  }
  for (auto& w : near) {
    if (!w) continue;
    // A tenth of the maximum, not of what is missing: a unit with a maximum of 150 gets 15.
    w->Heal(static_cast<int>(w->maxHealth * 0.1f));
    CountHeal(*w);
    HealSound();
  }
}

void MedicSoldierController::GoToUnit() {
  MedicTentController* tent = myTent.get();
  // Asks the tent itself and does not rely on u, so it also works when called from outside
  // FixedUpdate.
  Unit* w = tent ? tent->GetWoundedUnit() : nullptr;
  if (!w) {
    GoToMyTent();
    return;
  }
  Walk(w->transform(), true);
}

void MedicSoldierController::GoToMyTent() {
  if (MedicTentController* tent = myTent.get()) Walk(tent->transform(), false);
}

void MedicSoldierController::Stride(const Vec3& d) {
  // A target at the medic's own position gives no direction to normalize, so nothing moves. At
  // speed 8, a step of 0.02 s covers 0.16.
  if (math::SqrMagnitude(d) > 1e-12f)
    transform()->setPosition(transform()->position() + math::Normalized(d) * (speed * Time::deltaTime()));
}

// One step at `to`: climbs 0.05 while ground lies just ahead, sinks 0.05 a
// step towards its height limit otherwise, and strides when low enough.
void MedicSoldierController::Walk(Transform* to, bool toUnit) {
  myTarget = to;
  Transform* t = transform();
  // Turns first, because the ray below is cast along the new forward direction.
  combat::FaceLevel(*t, to->position());
  const Vec3 d = to->position() - t->position();
  RaycastHit hit;
  if (Physics::Raycast(t->position(), t->forward() * 1.2f, hit, 1.2f, layerMask)) {
    GameObject* g = hit.gameObject();
    if (g && (g->CompareTag("CanPlaceOn") || g->CompareTag("EnemyPath") || g->CompareTag("EnemyPathBicycle"))) {
      goingUp = true;
      t->setPosition(t->position() + t->up() * 0.05f);
      // On the way to a unit a climbing step only rises. On the way home it may also stride, if
      // ground lies within 0.05 below.
      if (toUnit) return;
    }
    RaycastHit ground;
    if (Physics::Raycast(t->position(), -t->up() * 5.f, ground, 5) &&
        math::Distance(ground.point, t->position()) <= 0.05f)
      Stride(d);
  } else {
    // Shifted by 10, so the limits read as heights: 0 means y = -10, 11.5 means y = 1.5 and 10
    // means y = 0.
    const float height = t->position().y + 10;
    if (height <= 0) {
      // Fallen through the world: back beside the tent, and the unit is dropped.
      if (MedicTentController* tent = myTent.get()) {
        t->setPosition(tent->transform()->position() + Vec3(1, 1, 1));
        if (u) tent->RemoveWoundedUnit(u.get());
      }
    } else if (height <= (toUnit ? 11.5f : 10.f)) {
      Stride(d);
    } else if (goingUp) {
      // The first step after a climb still goes forward, which carries the medic over the edge;
      // the steps after it sink.
      Stride(d);
      goingUp = false;
    } else {
      t->setPosition(t->position() - t->up() * 0.05f);
    }
  }
  SetBool("Healing", false);
  SetBool("Moving", true);
}
