/*
 * Counts down a pooled object's life each frame, switches it off at zero and refills the count at
 * every spawn.
 */
#include "battle/ReSpawn.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

ENGINE_REGISTER_COMPONENT(ReSpawn);

void ReSpawn::Reflect(engine::TypeBuilder<ReSpawn>& t) { t.field("waitAfterDie", &ReSpawn::waitAfterDie); }

void ReSpawn::Start() { waitTemp = waitAfterDie; }

void ReSpawn::OnObjectSpawn() {
  // Zero stands for "not recorded yet", so later spawns keep the recorded value.
  if (waitTemp == 0) waitTemp = waitAfterDie;  // first spawn comes before Start
  gameObject()->SetActive(true);
  waitAfterDie = waitTemp;
}

void ReSpawn::Update() {
  waitAfterDie -= engine::Time::deltaTime();
  if (waitAfterDie <= 0) gameObject()->SetActive(false);
}
