/*
 * Steers the plane to a point above dropPosition on physics steps until it is captured, then
 * starts the drop routine once. That routine makes the soldiers and moves dropPosition on.
 * FixedUpdate derives its target from dropPosition again on later steps, and this is how the
 * routine steers the plane along the remaining legs.
 */
#include "battle/LandingUnit.h"

#include "battle/Core.h"
#include "battle/PlaneSteering.h"
#include "control/MouseController.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "forces/Unit.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(LandingUnit);

void LandingUnit::Reflect(TypeBuilder<LandingUnit>& t) {
  t.field("dropPosition", &LandingUnit::dropPosition);
  t.field("lastDrop", &LandingUnit::lastDrop);
  t.field("minDrop", &LandingUnit::minDrop);
  t.field("dropEnd", &LandingUnit::dropEnd);
  t.field("unitNumber", &LandingUnit::unitNumber);
  t.field("units", &LandingUnit::units);
  t.field("unitCount", &LandingUnit::unitCount);
  t.field("speed", &LandingUnit::speed);
}

void LandingUnit::Start() {
  droped_ = false;
  mouseController = FindObjectOfType<MouseController>();
}

void LandingUnit::FixedUpdate() {
  // The tolerance scales with game speed, 0.2 at normal and 0.4 at double, and droped_ keeps a
  // second wave from starting.
  if (!droped_ && steering::Captured(transform()->position(), target, 0.2f * Time::timeScale())) {
    droped_ = true;
    StartRoutine(SpawnWave(), "SpawnWave");
    return;
  }
  Core* core = mouseController ? mouseController->core.get() : nullptr;
  // The tutorial's first drop lands just short of the base.
  if (Prefs::GetString("Tutorial") == "true" && !droped_ && core) {
    const Vec3 base = core->transform()->position();
    target = Vec3(base.x - 10, dropPosition.y + 30, base.z);
  } else {
    target = dropPosition + Vec3(0, 30, 0);
  }
  const float dt = Time::deltaTime();
  // Frozen battle: the plane turns in place.
  const bool move = !(core && core->stopAnimation);
  steering::Step(*transform(), target, dt, static_cast<float>(speed), dt, move);
}

Routine LandingUnit::SpawnWave() {
  for (int i = 1; i <= unitCount; ++i) {
    if (unitNumber >= 0 && unitNumber < static_cast<int>(units.size()) && units[unitNumber]) {
      GameObject* soldier = Instantiate(units[unitNumber].get(), transform()->position(), Quat(1, 0, 0, 0));
      if (mouseController) mouseController->battlefieldUnitNumb += 1;
      if (auto* u = soldier->GetComponent<Unit>()) u->landing = true;
    } else if (i == 1) {
      // Reported on the first pass alone, so a bad unitNumber logs one error, not one per soldier.
      Log::Error("LandingUnit: units has no template at unitNumber " + std::to_string(unitNumber));
    }
    // The first pass sends the plane to minDrop and the second to dropEnd; later passes keep that
    // course.
    if (i == 1) dropPosition = minDrop;
    else if (i == 2) dropPosition = dropEnd;
    Destroy(gameObject(), 10);
    // With a physics step of 0.02 s this is half a second between soldiers.
    co_await WaitSeconds{25 * Time::fixedDeltaTime()};
  }
}
