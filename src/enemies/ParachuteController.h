#pragma once
// On a paratrooper's parachute: the closing clip's event hides the parachute
// once it has played.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Animator;
}

class ParachuteController : public engine::Component {
 public:
  engine::Ref<engine::Animator> anim;

  void Start() override;
  // Called by the clips' event: the parachute stays only while it is opening.
  void DisableParachute();

  static void Reflect(engine::TypeBuilder<ParachuteController>& t);
};
