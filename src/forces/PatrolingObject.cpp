/*
 * Moves the object at constant speed towards points[current] and steps the index on arrival,
 * wrapping to the first point after the last. An empty track is logged once and leaves the object
 * where it is.
 */
#include "forces/PatrolingObject.h"

#include "battle/Core.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "forces/Unit.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(PatrolingObject);

void PatrolingObject::Reflect(TypeBuilder<PatrolingObject>& t) {
  t.field("points", &PatrolingObject::points);
  t.field("speed", &PatrolingObject::speed);
}

void PatrolingObject::Start() {
  current = 0;
  if (!points.empty() && points[0]) {
    const Vec3 here = transform()->position();
    Vec3 look = points[0]->position();
    // Levelling the target keeps the turn to yaw only, and the length check avoids a look
    // direction of zero.
    look.y = here.y;
    if (math::SqrMagnitude(look - here) > 0) transform()->setRotation(math::LookRotation(look - here));
  }
  unit = GetComponent<Unit>();
}

void PatrolingObject::Update() {
  if (points.empty()) {
    if (!warned) Log::Error("PatrolingObject on '" + gameObject()->name + "': no track points; it stands still");
    warned = true;
    return;
  }
  Core* core = unit && unit->core ? unit->core.get() : Core::instance;
  if (core && core->stopAnimation) return;
  if (current >= static_cast<int>(points.size())) current = 0;
  Transform* point = points[current].get();
  if (!point) return;
  const Vec3 here = transform()->position();
  const Vec3 goal = point->position();
  // MoveTowards shortens the last step to land exactly on the goal, which the equality test below
  // relies on.
  if (here != goal) transform()->setPosition(math::MoveTowards(here, goal, speed * Time::deltaTime()));
  if (transform()->position() == goal) current = (current + 1) % static_cast<int>(points.size());
}
