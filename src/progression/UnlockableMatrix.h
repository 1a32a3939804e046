#pragma once
// A marker that scene data may put on the unlock tree; it does nothing.
#include "engine/core/Component.h"

class UnlockableMatrix : public engine::Component {
 public:
  static void Reflect(engine::TypeBuilder<UnlockableMatrix>&) {}
};
