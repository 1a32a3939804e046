/*
 * Gives EnemyGunner its own list of targets and writes a log line when FoundEnemy is called.
 */
#include "enemies/BigTank_MG.h"

#include "enemies/EnemyUnit.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Log.h"

ENGINE_REGISTER_COMPONENT(BigTank_MG);

void BigTank_MG::Reflect(engine::TypeBuilder<BigTank_MG>& t) { EnemyGunner::Reflect(t); }

// enemyUnit must be set by the time this runs.
void BigTank_MG::FoundEnemy() { engine::Log::Info("BigTank_MG: " + enemyUnit->gameObject()->name); }
