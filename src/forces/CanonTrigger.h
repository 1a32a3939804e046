#pragma once
// The field cannon's relay between its two animators, on the child that
// plays the firing animation: it copies `fire` into that animator's "Fire",
// and the child clip's CanonFire event starts the cannon's Fire routine.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Animator;
}
class CanonController;

class CanonTrigger : public engine::Component {
 public:
  bool fire = false;
  // Set with "CanonI2": the relay's animator runs at full speed.
  bool canonI2 = false;

  void Start() override;
  void Update() override;

  // The child firing clip's event.
  void CanonFire();

  static void Reflect(engine::TypeBuilder<CanonTrigger>& t);

 private:
  engine::Ref<engine::Animator> anim;
  engine::Ref<CanonController> canon;
};
