#pragma once
// The eased turn shared by LookAtTarget and Rotation: the look rotation
// towards the target is taken once, then each frame the object blends
// towards it by t, t growing by frame time x rate, until t reaches 1.
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

engine::Routine TurnTowards(engine::Ref<engine::Transform> self, engine::Ref<engine::Transform> target, float rate);
