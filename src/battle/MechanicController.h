#pragma once
// A background mechanic: walks to its work point, plays "Fixing" there, is
// sent home by that clip's end event (GoBack) and is destroyed on arrival.
#include "battle/ReportOnce.h"
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

class MechanicController : public engine::Component {
 public:
  float movementSpeed = 0;

  void Start() override;
  void Update() override;
  void SetTarget(engine::Transform* t, engine::Transform* t2);
  void GoBack();

  bool IsBack() const { return back; }
  bool IsFixingDone() const { return fixingDone; }
  static void Reflect(engine::TypeBuilder<MechanicController>& t);

 private:
  engine::Ref<engine::Transform> target;
  engine::Ref<engine::Transform> spawnerPos;
  bool back = false;
  bool fixingDone = false;
  float distanceFromTarget = 100;
  engine::Ref<engine::Animator> anim;
  bool assigned_ = false;  // SetTarget was called: a target that reads none now is gone
  ReportOnce report_;
};
