/*
 * Moves the label by game time, so it stops rising while time stands still.
 */
#include "battle/KillAward.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(KillAward);

void KillAward::Update() {
  Transform* t = transform();
  t->Translate(Vec3(0, 1, 0) * 2.f * Time::deltaTime(), Space::World);
  Camera* cam = Camera::main();
  if (!cam) return;
  t->LookAt(cam->transform()->position());
  // The half turn shows the text's readable side, and zeroed pitch and roll keep it upright.
  t->setLocalEulerAngles(Vec3(0, t->localEulerAngles().y + 180.f, 0));
}
