/*
 * Stores the quality and screen settings in one unlocked state. Setters keep values as given and
 * leave range checks to the readers. SetResolution passes a request to the applier or, without
 * one, stores the size itself, while the display size falls back to the screen size until a
 * positive one is set.
 */
#include "engine/platform/Quality.h"

namespace engine {

namespace {

struct QualityState {
  int shadows = 2;
  int masterTextureLimit = 0;
  int antiAliasing = 0;
  std::vector<Resolution> resolutions = {{800, 600, 60},   {1024, 768, 60}, {1280, 720, 60},
                                         {1366, 768, 60},  {1600, 900, 60}, {1920, 1080, 60}};
  Quality::Applier applier;
  bool fullScreen = false;
  int screenWidth = 1280;
  int screenHeight = 720;
  int displayWidth = 0;
  int displayHeight = 0;
};

QualityState& state() {
  static QualityState s;
  return s;
}

}  // namespace

int Quality::shadows() { return state().shadows; }
void Quality::SetShadows(int value) { state().shadows = value; }
int Quality::masterTextureLimit() { return state().masterTextureLimit; }
void Quality::SetMasterTextureLimit(int value) { state().masterTextureLimit = value; }
int Quality::antiAliasing() { return state().antiAliasing; }
void Quality::SetAntiAliasing(int value) { state().antiAliasing = value; }

std::vector<Resolution> Quality::resolutions() { return state().resolutions; }
void Quality::SetResolutions(std::vector<Resolution> list) { state().resolutions = std::move(list); }

void Quality::SetResolution(int width, int height, bool fullScreen, int refreshRate) {
  QualityState& s = state();
  // Recorded before the applier runs, so fullScreen() already gives the new value inside it.
  s.fullScreen = fullScreen;
  if (s.applier) {
    // The stored screen size is not touched on this path; it changes when SetScreenSize is called.
    s.applier(width, height, fullScreen, refreshRate);
  } else {
    SetScreenSize(width, height);
  }
}

void Quality::SetApplier(Applier applier) { state().applier = std::move(applier); }
bool Quality::fullScreen() { return state().fullScreen; }

int Quality::screenWidth() { return state().screenWidth; }
int Quality::screenHeight() { return state().screenHeight; }
void Quality::SetScreenSize(int width, int height) {
  state().screenWidth = width;
  state().screenHeight = height;
}

// Each dimension falls back on its own: with no display size set and an 800x600 window, this gives
// 800.
int Quality::displayWidth() { return state().displayWidth > 0 ? state().displayWidth : state().screenWidth; }
int Quality::displayHeight() { return state().displayHeight > 0 ? state().displayHeight : state().screenHeight; }
void Quality::SetDisplaySize(int width, int height) {
  state().displayWidth = width;
  state().displayHeight = height;
}

}  // namespace engine
