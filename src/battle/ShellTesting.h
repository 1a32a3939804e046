#pragma once
// A pooled cartridge case for the test range: every spawn throws it up
// (upForce / 2 to upForce) with a little sideways drift (up to sideFroce).
#include "battle/IPooledObject.h"
#include "battle/ReportOnce.h"
#include "engine/core/Component.h"
#include "engine/physics/Rigidbody.h"

class ShellTesting : public engine::Component, public IPooledObject {
 public:
  float upForce = 1;
  float sideFroce = 0.1f;

  void Awake() override;
  void OnObjectSpawn() override;
  static void Reflect(engine::TypeBuilder<ShellTesting>& t);

 private:
  engine::Ref<engine::Rigidbody> rb;
  ReportOnce report_;
};
