#pragma once
// Keeps a button switched on once `i` seconds of real time have passed since
// its first frame, even while game time stands still.
#include "engine/core/Component.h"

namespace engine {
class Button;
}

class EnableMe : public engine::Component {
 public:
  engine::Ref<engine::Button> b;

  void Update() override;
  static void Reflect(engine::TypeBuilder<EnableMe>& t);

 private:
  float i = 0.8f;
  float timer = 0;
};
