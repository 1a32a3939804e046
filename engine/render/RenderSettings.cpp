/*
 * Gives the scene-wide lighting settings their starting values.
 */
#include "engine/render/RenderSettings.h"

namespace engine {

Color RenderSettings::ambientLight{0.25f, 0.25f, 0.25f, 1};
float RenderSettings::shadowDistance = 80;

}  // namespace engine
