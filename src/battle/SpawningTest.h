#pragma once
// A fountain for the test range: one pooled "Shells" case at its own place
// every physics step; the pool hands the oldest case out again.
#include "battle/ObjectPooler.h"
#include "battle/ReportOnce.h"
#include "engine/core/Component.h"

class SpawningTest : public engine::Component {
 public:
  void Start() override;
  void FixedUpdate() override;

 private:
  engine::Ref<ObjectPooler> objectPooler;
  ReportOnce report_;
};
