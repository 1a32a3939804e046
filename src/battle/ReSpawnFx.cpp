/*
 * Replays a particle effect from an empty state at each spawn.
 */
#include "battle/ReSpawnFx.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

ENGINE_REGISTER_COMPONENT(ReSpawnFx);

void ReSpawnFx::Start() { ps = GetComponent<engine::ParticleSystem>(); }

void ReSpawnFx::OnObjectSpawn() {
  // Start searches only the object itself and may leave this unset, so the first child is tried
  // here as well.
  if (!ps) {
    ps = GetComponent<engine::ParticleSystem>();
    if (!ps && transform()->childCount() > 0)
      ps = transform()->GetChild(0)->gameObject()->GetComponent<engine::ParticleSystem>();
  }
  gameObject()->SetActive(true);
  if (!ps) return;
  ps->Stop();
  ps->Clear();
  ps->Play();
}
