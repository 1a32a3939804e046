/*
 * Update lowers n by scaled frame time and writes it as the vertical texture offset of the
 * renderer found in Start.
 */
#include "battle/UvMapOffset.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"

ENGINE_REGISTER_COMPONENT(UvMapOffset);

void UvMapOffset::Start() { r = GetComponent<engine::MeshRenderer>(); }

void UvMapOffset::Update() {
  if (n > -10) n -= engine::Time::deltaTime() * 0.7f;
  else n = 0;
  if (r) r->material().textureOffset = engine::Vec2(0, n);
}
