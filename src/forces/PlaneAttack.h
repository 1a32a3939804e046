#pragma once
// What the fighter plane's two flight controllers share: the key latch, a
// pair of cannon shells, the target marker and the crash on the ground.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {
class Collider;
}
class Unit;
class UpgradesManager;

namespace plane {

// Latches "SpitfireI1" (more health, healed by as much) or else
// "SpitfireI3" (half the search wait), at most one a frame.
void LatchOne(UpgradesManager* um, Unit& unit, bool& SpitfireI1, bool& SpitfireI3, float& timeToFire);
// Two shells, one from each muzzle, with their flashes and the gun sound;
// `firedBullet` counts the pair.
void FirePair(engine::Transform* muzzle1, engine::Transform* muzzle2, Unit& unit, UpgradesManager* um,
              const std::vector<std::string>& shooting, int& firedBullet);
// Makes the marker under the world canvas at first, then keeps it above the target.
void UpdateMarker(engine::GameObject* attackUI, engine::Transform* canvas3D, engine::Ref<engine::GameObject>& current,
                  engine::Transform* target);
// True for the ground and block tags a plane crashes on.
bool CrashesOn(engine::Collider& other);
// The burst and the end of a crashed plane.
void Crash(engine::GameObject& plane);

}  // namespace plane
