#include "engine/core/Object.h"

#include <atomic>

namespace engine {

static uint64_t NextId() {
  static uint64_t next = 1;
  return next++;
}

Object::Object() : life_(std::make_shared<LifeToken>()), id_(NextId()) {}
Object::~Object() = default;

}  // namespace engine
