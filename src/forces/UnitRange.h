#pragma once
// The range trigger of a unit, on its last child: enemies entering and
// leaving it become entries of the unit's ground list `Unit.enemies` or its
// air list `Unit.planes`.
#include "engine/core/Component.h"

class Unit;

class UnitRange : public engine::Component {
 public:
  engine::Ref<Unit> parent;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  static void Reflect(engine::TypeBuilder<UnitRange>& t);

 private:
  Unit* Parent();
};
