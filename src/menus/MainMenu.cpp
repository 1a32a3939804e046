/*
 * Registers the marker component with the engine; nothing else happens here.
 */
#include "menus/MainMenu.h"

ENGINE_REGISTER_COMPONENT(MainMenu);
