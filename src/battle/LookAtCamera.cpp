/*
 * Caches the main camera's transform and fetches it again if the reference is empty; without a
 * camera the rotation stays as it is.
 */
#include "battle/LookAtCamera.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

ENGINE_REGISTER_COMPONENT(LookAtCamera);

void LookAtCamera::Start() {
  if (engine::Camera* c = engine::Camera::main()) cam = c->transform();
}

void LookAtCamera::Update() {
  if (!cam)
    if (engine::Camera* c = engine::Camera::main()) cam = c->transform();
  if (cam) transform()->LookAt(cam->position());
}
