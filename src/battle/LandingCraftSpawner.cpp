/*
 * Counts game time and starts a spawn routine whenever the interval has passed. The routine makes
 * craft one after another from the template, with a wait before each. The interval timer does not
 * wait for a running wave, so a long wave can overlap the next.
 */
#include "battle/LandingCraftSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(LandingCraftSpawner);

void LandingCraftSpawner::Reflect(TypeBuilder<LandingCraftSpawner>& b) {
  b.field("t", &LandingCraftSpawner::t);
  b.field("waitUntilSpawn", &LandingCraftSpawner::waitUntilSpawn);
  b.field("numberOfSpawns", &LandingCraftSpawner::numberOfSpawns);
  b.field("waitTimeBetweenEverySpawn", &LandingCraftSpawner::waitTimeBetweenEverySpawn);
  b.field("distanceRange", &LandingCraftSpawner::distanceRange);
  b.field("reverse", &LandingCraftSpawner::reverse);
  b.field("crossingTime", &LandingCraftSpawner::crossingTime);
}

void LandingCraftSpawner::Update() {
  timer += Time::deltaTime();
  // The timer begins at 10, so an interval of 30 brings the first wave after about 20 seconds.
  if (timer <= static_cast<float>(waitUntilSpawn)) return;
  timer = 0;
  StartRoutine(Spawn(), "Spawn");
}

Vec3 LandingCraftSpawner::RandomPosition() {
  Vec3 p = transform()->position();
  p.z = Random::Range(p.z - static_cast<float>(distanceRange), p.z + static_cast<float>(distanceRange));
  return p;
}

Routine LandingCraftSpawner::Spawn() {
  // The upper bound is excluded: numberOfSpawns 5 gives 2 to 4 craft.
  const int c = Random::Range(2, numberOfSpawns);
  for (int i = 0; i < c; ++i) {
    co_await WaitSeconds{waitTimeBetweenEverySpawn};
    if (!t) {
      report_.Warn(*this, "LandingCraftSpawner.t has no craft template; nothing crosses");
      co_return;
    }
    const Quat own = t->transform()->rotation();
    // Inverting the rotation mirrors a plain yaw, so 90 degrees becomes -90 and the craft faces
    // its reversed course.
    MoveForward* craft = Instantiate(t.get(), RandomPosition(), reverse ? glm::inverse(own) : own);
    if (reverse) craft->reverse = true;
    if (crossingTime > 0) Destroy(craft->gameObject(), crossingTime);
  }
}
