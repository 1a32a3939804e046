/*
 * Each frame casts a ray from the mouse into the scene, solves for the launch velocity that lands
 * on the hit point, and uses that one velocity for the preview arc, the launcher's facing and the
 * shot. Missing parts are reported and either skipped or end the frame early, so the checks run in
 * the order in which the later steps need them.
 */
#include "battle/CanonTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Format.h"
#include "engine/platform/Log.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(CanonTest);

void CanonTest::Reflect(TypeBuilder<CanonTest>& t) {
  t.field("projectile", &CanonTest::projectile);
  t.field("cursor", &CanonTest::cursor);
  t.field("shootPoint", &CanonTest::shootPoint);
  t.field("layer", &CanonTest::layer);
  t.field("lineVisual", &CanonTest::lineVisual);
  t.field("lineSegment", &CanonTest::lineSegment);
  t.field("flightTime", &CanonTest::flightTime);
}

// With g 10, a target 20 away on the level and 5 up, and time 2, the level speed is 10 and the
// upward speed 2.5 + 10 = 12.5; after 2 s the height is 25 - 20 = 5.
Vec3 CanonTest::CalculateVelocity(const Vec3& target, const Vec3& origin, float time, float g) {
  const Vec3 d = target - origin;
  const Vec3 level(d.x, 0, d.z);
  const float h = math::Magnitude(level);
  const Vec3 u = math::Normalized(level);  // a target straight below or above: no level part
  return {(h / time) * u.x, d.y / time + (g / 2) * time, (h / time) * u.z};
}

void CanonTest::Start() {
  cam = Camera::main();
  // A line of n segments needs n + 1 points.
  if (lineVisual) lineVisual->setPositionCount(Segments() + 1);
}

void CanonTest::Update() {
  if (!cam) cam = Camera::main();
  if (!cam) {
    report_.Warn(*this, "CanonTest finds no main camera to aim with");
    return;
  }
  RaycastHit hit;
  // A miss within 100 units on the chosen layers leaves cursor, arc and facing as they were, and a
  // click does nothing.
  if (!Physics::Raycast(cam->ScreenPointToRay(Input::mousePosition()), hit, 100, layer)) return;

  const Vec3 aim = hit.point + Vec3(0, 0.1f, 0);
  if (cursor) {
    cursor->SetActive(true);
    cursor->transform()->setPosition(aim);
  } else {
    report_.Warn(*this, "CanonTest.cursor is missing; the aim is not marked");
  }
  if (flightTime <= 0) {
    // No arc reaches anything in no time: the velocity would be infinite.
    report_.Warn(*this, "CanonTest.flightTime " + FormatNumber(flightTime) + " is not above 0; nothing is launched");
    if (lineVisual) lineVisual->setEnabled(false);
    return;
  }
  if (!shootPoint) {
    report_.Warn(*this, "CanonTest.shootPoint is missing; nothing is launched");
    return;
  }
  const Vec3 origin = shootPoint->position();
  const float g = std::abs(Physics::gravity().y);
  const Vec3 v = CalculateVelocity(hit.point, origin, flightTime, g);

  if (lineVisual) {
    const int n = Segments();
    lineVisual->setEnabled(true);
    if (lineVisual->positionCount() != n + 1) lineVisual->setPositionCount(n + 1);
    for (int i = 0; i < n; ++i) {
      // With 10 segments and a flightTime of 1 the samples lie at 0, 0.1 and so on to 0.9; the end
      // point is set apart, below.
      const float s = (static_cast<float>(i) / static_cast<float>(n)) * flightTime;
      lineVisual->SetPosition(i, origin + Vec3(v.x * s, v.y * s - (g / 2) * s * s, v.z * s));
    }
    lineVisual->SetPosition(n, cursor ? cursor->transform()->position() : aim);
  } else {
    report_.Warn(*this, "CanonTest.lineVisual is missing; no arc is shown");
  }
  // A zero velocity has no direction to face; it occurs when the target lies straight below at
  // just the distance of a free fall.
  if (math::SqrMagnitude(v) > 0) transform()->setRotation(math::LookRotation(v));

  if (!Input::GetMouseButtonDown(0)) return;
  if (!projectile) {
    report_.Warn(*this, "CanonTest.projectile is missing; nothing is launched");
    return;
  }
  GameObject* shot = Instantiate(projectile->gameObject(), origin, Quat(1, 0, 0, 0));
  if (auto* body = shot->GetComponent<Rigidbody>()) body->setVelocity(v);
  Log::Info(FormatNumber(v.z));
}
