/*
 * Registers RectMask as a component; it has no fields to reflect.
 */
#include "engine/ui/RectMask.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(RectMask);

}  // namespace engine
