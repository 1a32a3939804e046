/*
 * Registers the marker component with the engine; it exposes no fields.
 */
#include "menus/MapSelection.h"

ENGINE_REGISTER_COMPONENT(MapSelection);
