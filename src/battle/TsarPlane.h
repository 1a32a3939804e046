#pragma once
// The heavy bomb plane: it flies at height 12 to a fixed point over the
// field, drops its one heavy bomb there and heads for the "LandingEnd" point.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class TsarPlane : public engine::Component {
 public:
  engine::Ref<engine::GameObject> bomb;
  int speed = 0;

  void Start() override;
  void Update() override;
  void Drop();
  bool droped() const { return droped_; }
  static void Reflect(engine::TypeBuilder<TsarPlane>& t);

 private:
  engine::Vec3 dropPosition{0};
  engine::Ref<engine::Transform> dropEnd;
  engine::Vec3 target{0};
  bool droped_ = false;
};
