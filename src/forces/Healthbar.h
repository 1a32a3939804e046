#pragma once
// The world health bar of a unit or an enemy, on the bar's parent object
// (which also carries its canvas): keeps the bar level and sets its fill,
// the image on child 1.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Image;
}

class Healthbar : public engine::Component {
 public:
  void Start() override;
  void Update() override;

  void UpdateHealthbar(float maxhealth, float currenthealth);

  static void Reflect(engine::TypeBuilder<Healthbar>& t);

 private:
  engine::Ref<engine::Image> healthbar;
  // The parent's rotation and this transform's version when the bar was
  // last levelled: while both stay, it is level still.
  engine::Quat leveledUnder_{1, 0, 0, 0};
  uint32_t leveledAt_ = 0;
  bool leveled_ = false;
};
