#pragma once
// A mouse-aimed launcher for trying out ballistics: it previews the arc that
// reaches the point under the mouse in flightTime seconds and, on a click,
// launches a copy of its projectile body along it.
#include "battle/ReportOnce.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"

class CanonTest : public engine::Component {
 public:
  engine::Ref<engine::Rigidbody> projectile;
  engine::Ref<engine::GameObject> cursor;
  engine::Ref<engine::Transform> shootPoint;
  engine::LayerMask layer;
  engine::Ref<engine::LineRenderer> lineVisual;
  int lineSegment = 10;
  float flightTime = 1;

  void Start() override;
  void Update() override;

  // The launch velocity from `origin` that reaches `target` after `time`
  // seconds under gravity of strength g: level speed h / time, and the
  // upward speed that cancels the fall.
  static engine::Vec3 CalculateVelocity(const engine::Vec3& target, const engine::Vec3& origin, float time, float g);
  // Segments of the preview; fewer than one would leave no arc to draw.
  int Segments() const { return lineSegment < 1 ? 1 : lineSegment; }

  static void Reflect(engine::TypeBuilder<CanonTest>& t);

 private:
  engine::Ref<engine::Camera> cam;
  ReportOnce report_;
};
