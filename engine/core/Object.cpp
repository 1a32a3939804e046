/*
 * Gives each new object its own life token, marked alive.
 */
#include "engine/core/Object.h"

namespace engine {

Object::Object() : life_(Life::Make()) {}
Object::~Object() = default;

}  // namespace engine
