#pragma once
// The desktop window (SDL) with its OpenGL 3.3 core context, made only when
// a run is not headless. Each frame it polls the window's events and hands
// them to the input layer; it applies resolution and full-screen requests
// from Quality, keeps Quality's screen size equal to the drawable size, and
// shows the cursor picture.
#include <SDL.h>

#include <functional>

#include "engine/core/Module.h"

namespace engine {

class Window : public Module {
 public:
  // Throws std::runtime_error when no window or GL context can be made.
  explicit Window(const RuntimeOptions& options);
  ~Window() override;
  const char* name() const override { return "Window"; }
  void BeginFrame() override;
  bool OpensWindow() const override { return true; }

  // The open window, or nullptr.
  static Window* current();
  void Swap();
  int drawableWidth() const { return drawableWidth_; }
  int drawableHeight() const { return drawableHeight_; }
  // Runs just before the GL context goes away, so GL objects can be freed.
  void SetReleaseHook(std::function<void()> hook) { releaseHook_ = std::move(hook); }

 private:
  void ApplyResolution(int width, int height, bool fullScreen, int refreshRate);
  void RefreshSizes();
  void ReadDisplayModes();
  void ApplyCursor();

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  SDL_Cursor* cursor_ = nullptr;
  uint64_t cursorChanges_ = 0;
  int drawableWidth_ = 0, drawableHeight_ = 0;
  std::function<void()> releaseHook_;
};

}  // namespace engine
