#pragma once
// The bomber of the bomber ability: it flies 30 above the marked start, drops
// a stick of bombs half a second of real time apart along the marked route,
// leaves through dropEnd and is gone 10 s after its first bomb.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class BomberPlane : public engine::Component {
 public:
  engine::Vec3 dropPosition{0};
  engine::Vec3 lastDrop{0};
  engine::Vec3 dropEnd{0};
  engine::Ref<engine::GameObject> bomb;
  int unitCount = 3;
  int speed = 0;

  void Start() override;
  void FixedUpdate() override;
  engine::Routine DropBomb();
  bool droped() const { return droped_; }
  static void Reflect(engine::TypeBuilder<BomberPlane>& t);

 private:
  engine::Vec3 target{0};
  bool droped_ = false;
};
