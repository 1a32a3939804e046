#pragma once
// The scene's launcher of the fighter plane's fly-in: Spawn makes the fly-in
// object, which switches the bought plane (waiting switched off) on at its end.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class PlaneSpawner : public engine::Component {
 public:
  // The fly-in template, carrying a PlaneFlight.
  engine::Ref<engine::GameObject> t;
  engine::Ref<engine::GameObject> mainPlane;

  void Spawn();

  static void Reflect(engine::TypeBuilder<PlaneSpawner>& t);
};
