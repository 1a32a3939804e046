#include "engine/platform/JavaObject.h"

namespace engine {

JavaObject::~JavaObject() = default;

}  // namespace engine
