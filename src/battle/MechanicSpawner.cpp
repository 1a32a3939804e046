/*
 * A game-time interval refills the list of free points and starts a batch routine. The routine
 * makes mechanics one at a time, gives them a random free point and this depot as home, and
 * strikes the point off the list. The list is a member, so batches that overlap draw from the same
 * one.
 */
#include "battle/MechanicSpawner.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(MechanicSpawner);

void MechanicSpawner::Reflect(TypeBuilder<MechanicSpawner>& b) {
  b.field("points", &MechanicSpawner::points);
  b.field("t", &MechanicSpawner::t);
  b.field("waitUntilSpawn", &MechanicSpawner::waitUntilSpawn);
  b.field("numberOfSpawns", &MechanicSpawner::numberOfSpawns);
  b.field("waitTimeBetweenEverySpawn", &MechanicSpawner::waitTimeBetweenEverySpawn);
}

void MechanicSpawner::Start() {
  // The random count stays below numberOfSpawns, so 6 asks for at most 5 mechanics and needs 5
  // points.
  if (numberOfSpawns - 1 > static_cast<int>(points.size()))
    report_.Warn(*this, "MechanicSpawner.numberOfSpawns " + std::to_string(numberOfSpawns) + " asks for up to " +
                            std::to_string(numberOfSpawns - 1) + " mechanics but there are " +
                            std::to_string(points.size()) + " points; the rest stay at home");
}

void MechanicSpawner::Update() {
  timer += Time::deltaTime();
  if (timer <= static_cast<float>(waitUntilSpawn)) return;
  timer = 0;
  // Refilled even while an earlier batch is running; that batch then picks from the new list too.
  pointsTemp = points;
  StartRoutine(Spawn(), "Spawn");
}

Routine MechanicSpawner::Spawn() {
  const int c = Random::Range(2, numberOfSpawns);
  for (int i = 0; i < c; ++i) {
    co_await WaitSeconds{waitTimeBetweenEverySpawn};
    if (!t) {
      report_.Warn(*this, "MechanicSpawner.t has no mechanic template; nobody is sent");
      co_return;
    }
    // Points may be destroyed during the waits, and a mechanic must not be handed an empty target.
    std::erase_if(pointsTemp, [](const Ref<Transform>& p) { return !p; });
    // Overlapping batches, or more mechanics than points: nobody is made
    // without a free point.
    if (pointsTemp.empty()) continue;
    const Quat turned = glm::inverse(t->transform()->rotation());
    auto* mechanic = Instantiate(t.get(), transform()->position(), turned);
    // The size is an excluded bound, so with 3 points the pick is 0, 1 or 2, a valid index.
    const int pick = Random::Range(0, static_cast<int>(pointsTemp.size()));
    mechanic->SetTarget(pointsTemp[pick].get(), transform());
    pointsTemp.erase(pointsTemp.begin() + pick);
  }
}
