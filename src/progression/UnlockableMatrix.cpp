/*
 * Registers the marker component, which has no fields and no behaviour.
 */
#include "progression/UnlockableMatrix.h"

ENGINE_REGISTER_COMPONENT(UnlockableMatrix);
