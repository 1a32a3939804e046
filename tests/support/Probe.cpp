/*
 * Registers Probe from one source file, not from the header.
 */
#include "support/Probe.h"

ENGINE_REGISTER_COMPONENT(Probe);
