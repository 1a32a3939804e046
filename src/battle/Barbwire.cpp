#include "battle/Barbwire.h"

#include "enemies/EnemyUnit.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(Barbwire);

void Barbwire::Reflect(TypeBuilder<Barbwire>& t) { t.field("slowPerc", &Barbwire::slowPerc); }

void Barbwire::OnTriggerEnter(Collider& other) {
  if (auto* e = other.gameObject()->GetComponent<EnemyUnit>()) e->SlowSpeed(slowPerc);
}

// The restore runs on the wire's object, so removing the wire cancels it.
void Barbwire::OnTriggerExit(Collider& other) {
  if (auto* e = other.gameObject()->GetComponent<EnemyUnit>()) StartRoutine(e->ResetSpeed(), "ResetSpeed");
}
