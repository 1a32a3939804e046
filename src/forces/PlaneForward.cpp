/*
 * Steps along the object's own forward axis; at the default 0.003, a thousand updates cover 3
 * units.
 */
#include "forces/PlaneForward.h"

#include "engine/core/GameObject.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(PlaneForward);

void PlaneForward::Reflect(TypeBuilder<PlaneForward>& t) { t.field("speed", &PlaneForward::speed); }

void PlaneForward::Update() { transform()->Translate(Vec3(0, 0, speed)); }
