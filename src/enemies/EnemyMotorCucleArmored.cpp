/*
 * Hands the shared gunner its motorcycle's own `units` list by reference, so an entry that the
 * gunner erases is gone for the motorcycle too.
 */
#include "enemies/EnemyMotorCucleArmored.h"

#include "enemies/EnemyUnit.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

ENGINE_REGISTER_COMPONENT(EnemyMotorCucleArmored);

void EnemyMotorCucleArmored::Reflect(engine::TypeBuilder<EnemyMotorCucleArmored>& t) { EnemyGunner::Reflect(t); }

std::vector<engine::Ref<Unit>>& EnemyMotorCucleArmored::Targets() { return enemyUnit->units; }
