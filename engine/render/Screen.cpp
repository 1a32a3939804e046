/*
 * Forwards each call to Quality and keeps no state of its own, so both give the same answers.
 */
#include "engine/render/Screen.h"

#include "engine/platform/Quality.h"

namespace engine {

int Screen::width() { return Quality::screenWidth(); }
int Screen::height() { return Quality::screenHeight(); }
bool Screen::fullScreen() { return Quality::fullScreen(); }
// Passes the current size back in, so only the full-screen state is asked to change; the refresh
// rate is left to Quality.
void Screen::SetFullScreen(bool fullScreen) { Quality::SetResolution(width(), height(), fullScreen); }
std::vector<Resolution> Screen::resolutions() { return Quality::resolutions(); }
void Screen::SetResolution(int width, int height, bool fullScreen, int refreshRate) {
  Quality::SetResolution(width, height, fullScreen, refreshRate);
}
int Screen::displayWidth() { return Quality::displayWidth(); }
int Screen::displayHeight() { return Quality::displayHeight(); }

}  // namespace engine
