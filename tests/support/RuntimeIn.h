#pragma once
// The options of a headless test run whose data folder is a fresh temporary one.
#include "engine/core/Runtime.h"
#include "support/TempFolder.h"

inline engine::RuntimeOptions RuntimeIn(const TempFolder& data) {
  engine::RuntimeOptions o;
  o.dataDir = data.path();
  return o;
}
