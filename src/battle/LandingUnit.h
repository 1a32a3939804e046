#pragma once
// The transport of the air drop: it flies 30 above the marked start and drops
// the player's paratroopers along the marked legs, 25 physics steps apart,
// then leaves through dropEnd and is gone 10 s after the first soldier.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class MouseController;

class LandingUnit : public engine::Component {
 public:
  engine::Vec3 dropPosition{0};
  engine::Vec3 lastDrop{0};
  engine::Vec3 minDrop{0};
  engine::Vec3 dropEnd{0};
  int unitNumber = 0;
  std::vector<engine::Ref<engine::GameObject>> units;
  int unitCount = 3;
  int speed = 0;

  void Start() override;
  void FixedUpdate() override;
  engine::Routine SpawnWave();
  bool droped() const { return droped_; }
  static void Reflect(engine::TypeBuilder<LandingUnit>& t);

 private:
  engine::Vec3 target{0};
  bool droped_ = false;
  engine::Ref<MouseController> mouseController;
};
