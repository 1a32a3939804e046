#pragma once
// The player tank's drive: it slides from one track point to the next, in a
// loop, while the battle is not frozen. The body is turned once, at start.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class Unit;

class PatrolingObject : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Transform>> points;
  float speed = 0;

  void Start() override;
  void Update() override;
  int currentPoint() const { return current; }
  static void Reflect(engine::TypeBuilder<PatrolingObject>& t);

 private:
  int current = 0;
  engine::Ref<Unit> unit;
  bool warned = false;
};
