#pragma once
// The fighter plane's fly-in object: the last event of its animation,
// EnablePlane, switches the bought plane on.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class PlaneFlight : public engine::Component {
 public:
  engine::Ref<engine::GameObject> myPlane;

  void SetPlane(engine::GameObject* plane) { myPlane = plane; }
  void EnablePlane();

  static void Reflect(engine::TypeBuilder<PlaneFlight>& t);
};
