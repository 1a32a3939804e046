/*
 * Gives the case a new random velocity at each spawn, using the Rigidbody found in Awake.
 */
#include "battle/ShellTesting.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(ShellTesting);

void ShellTesting::Reflect(TypeBuilder<ShellTesting>& t) {
  t.field("upForce", &ShellTesting::upForce);
  t.field("sideFroce", &ShellTesting::sideFroce);
}

void ShellTesting::Awake() { rb = gameObject()->GetComponent<Rigidbody>(); }

void ShellTesting::OnObjectSpawn() {
  if (!rb) {
    report_.Warn(*this, "ShellTesting has no Rigidbody to throw");
    return;
  }
  // Setting the velocity outright replaces whatever the last use left; with upForce 1 the upward
  // part lies between 0.5 and 1.
  rb->setVelocity(Vec3(Random::Range(-sideFroce, sideFroce), Random::Range(upForce * 0.5f, upForce), 0));
}
