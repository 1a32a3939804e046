#pragma once
// The big tank turret's range trigger: lists the placed units that enter it
// on the BigTank_MG of `parent` and takes them off when they leave.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class BigTank_MG;

class BigTank_MG_Range : public engine::Component {
 public:
  engine::Ref<engine::GameObject> parent;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  static void Reflect(engine::TypeBuilder<BigTank_MG_Range>& t);

 private:
  BigTank_MG* Gunner();
};
