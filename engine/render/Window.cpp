/*
 * Opens the one SDL window with its GL context and keeps it in step with the display settings. The
 * constructor hands ApplyResolution to Quality, so later requests for a size or full screen arrive
 * there and end in RefreshSizes, which reports the real sizes back; resize events take the same
 * last step. BeginFrame empties the event queue first and only then looks for a changed cursor.
 * Teardown runs in an order that keeps the context alive until the release hook has run.
 */
#include "engine/render/Window.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <tuple>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/SdlInput.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/Quality.h"
#include "engine/platform/Sanitizers.h"
#include "engine/render/Cursor.h"

namespace engine {

namespace {
// Set only after both the window and the context exist, so a failure to make either leaves it null
// and a later attempt is not refused.
Window* g_current = nullptr;

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what + ": " + SDL_GetError()); }
}  // namespace

Window* Window::current() { return g_current; }

Window::Window(const RuntimeOptions& options) {
  if (g_current) throw std::logic_error("only one window may be open at a time");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());
  // Without a display SDL falls back to drawing off-screen, where nobody sees
  // the window: only taken when asked for by name.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  // An empty SDL_VIDEODRIVER counts as not asked. With it set to "dummy" the run carries on; with
  // it unset and SDL settling on "dummy", the constructor throws.
  if ((driver == "offscreen" || driver == "dummy") && !(asked && asked[0])) {
    // SDL counts the starts of each subsystem, so this pairs with the start above before giving
    // up.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error("no window can be opened: no display was found (DISPLAY and WAYLAND_DISPLAY are unset "
                             "or cannot be reached)");
  }
  // SDL reads these attributes while it creates the window and the context, so they have to be set
  // before SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  window_ = SDL_CreateWindow("Frontline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height,
                             SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) Fail("cannot open a window");
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    // A constructor that throws never gets its destructor run, so the window is released by hand
    // here.
    SDL_DestroyWindow(window_);
    Fail("cannot make an OpenGL 3.3 core context");
  }
  // Runs that count frames (screenshots, benchmarks) should not wait for the display.
  SDL_GL_SetSwapInterval(options.frames > 0 || !options.screenshotPath.empty() ? 0 : 1);
  g_current = this;

  ReadDisplayModes();
  // Has to be in place before the full-screen request below, which reaches the window through it.
  // It holds a bare pointer to this window, which is why the destructor clears it.
  Quality::SetApplier([this](int w, int h, bool full, int hz) { ApplyResolution(w, h, full, hz); });
  if (options.fullscreen) Quality::SetResolution(options.width, options.height, true);
  // A windowed start has not read any sizes yet, and the drawable size would stay at 0 until a
  // resize event.
  RefreshSizes();
}

Window::~Window() {
  if (releaseHook_) releaseHook_();
  Quality::SetApplier(nullptr);
  // Puts the default cursor up first, so the one about to be freed is no longer in use.
  SDL_SetCursor(SDL_GetDefaultCursor());
  if (cursor_) SDL_FreeCursor(cursor_);
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  // SDL video stays up for the rest of the process: shutting it down unloads
  // the GL driver, and the next window would only load it again.
  g_current = nullptr;
}

// Gives Quality a list sorted by width, height and refresh rate without repeats. SDL can list a
// size and rate more than once, for instance for different pixel formats: 1920x1080 at 60 twice
// and 1280x720 at 60 become 1280x720, then 1920x1080.
void Window::ReadDisplayModes() {
  // SDL answers with a negative index on failure; the first display stands in then.
  int display = std::max(SDL_GetWindowDisplayIndex(window_), 0);
  std::vector<Resolution> modes;
  for (int i = 0, n = SDL_GetNumDisplayModes(display); i < n; ++i) {
    SDL_DisplayMode m;
    if (SDL_GetDisplayMode(display, i, &m) == 0) modes.push_back({m.w, m.h, m.refresh_rate});
  }
  auto key = [](const Resolution& r) { return std::tuple(r.width, r.height, r.refreshRate); };
  std::sort(modes.begin(), modes.end(), [&](const Resolution& a, const Resolution& b) { return key(a) < key(b); });
  // std::unique drops only equal neighbours, so it relies on the sort just before.
  modes.erase(std::unique(modes.begin(), modes.end(), [&](const Resolution& a, const Resolution& b) { return key(a) == key(b); }),
              modes.end());
  // If SDL reports no modes, the list Quality already has is left alone.
  if (!modes.empty()) Quality::SetResolutions(modes);
}

void Window::RefreshSizes() {
  // The drawable is measured in pixels and can exceed the window size: a 1280x720 window on a
  // display scaled by 2 can have a 2560x1440 drawable.
  SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
  Quality::SetScreenSize(drawableWidth_, drawableHeight_);
  SDL_DisplayMode mode;
  if (SDL_GetCurrentDisplayMode(std::max(SDL_GetWindowDisplayIndex(window_), 0), &mode) == 0)
    Quality::SetDisplaySize(mode.w, mode.h);
}

void Window::ApplyResolution(int width, int height, bool fullScreen, int refreshRate) {
  if (width <= 0 || height <= 0) {
    Log::Error("Screen resolution " + std::to_string(width) + "x" + std::to_string(height) + " refused");
    return;
  }
  if (fullScreen) {
    SDL_DisplayMode wanted{0, width, height, refreshRate, nullptr}, closest;
    int display = std::max(SDL_GetWindowDisplayIndex(window_), 0);
    // The mode is chosen before the switch, since it is what SDL uses for full screen. When no
    // mode is large enough SDL returns null, and the window keeps the mode it had.
    if (SDL_GetClosestDisplayMode(display, &wanted, &closest)) SDL_SetWindowDisplayMode(window_, &closest);
    SDL_SetWindowSize(window_, width, height);
    if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN) != 0)
      Log::Warning(std::string("cannot switch to full screen: ") + SDL_GetError());
  } else {
    // Full screen is left first, so that the new size is given to an ordinary window.
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowSize(window_, width, height);
  }
  // Reads the sizes at once, so they are up to date before the next BeginFrame polls the resize
  // event.
  RefreshSizes();
}

void Window::BeginFrame() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) Application::Quit();
    // SDL sends this event for size changes made by the program as well as by the user.
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) RefreshSizes();
    SdlInput::HandleEvent(e);
  }
  // Comparing counts means several cursor changes between two frames cost one rebuild.
  if (Cursor::changeCount() != cursorChanges_) ApplyCursor();
}

void Window::ApplyCursor() {
  // Recorded before the attempt, so a picture that cannot be made into a cursor is not tried again
  // each frame.
  cursorChanges_ = Cursor::changeCount();
  const auto& tex = Cursor::texture();
  SDL_Cursor* made = nullptr;
  if (tex && tex->width() > 0 && tex->height() > 0) {
    const int w = tex->width(), h = tex->height();
    // Texture rows run from the bottom up and SDL's from the top down, so rows are copied in
    // reverse: with h = 3, row 0 comes from row 2. The surface below uses this memory without
    // copying it, so the buffer has to outlive the surface.
    std::vector<uint8_t> topFirst(tex->pixels().size());
    const size_t row = static_cast<size_t>(w) * 4;
    for (int y = 0; y < h; ++y)
      std::memcpy(topFirst.data() + static_cast<size_t>(y) * row,
                  tex->pixels().data() + static_cast<size_t>(h - 1 - y) * row, row);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(topFirst.data(), w, h, 32, static_cast<int>(row),
                                                        SDL_PIXELFORMAT_RGBA32);
    if (s) {
      Vec2 hot = Cursor::hotspot();
      // SDL refuses a hotspot outside the picture, so it is clamped: x = 40 on a 32 pixel wide
      // texture becomes 31.
      made = SDL_CreateColorCursor(s, std::clamp(static_cast<int>(hot.x), 0, w - 1),
                                   std::clamp(static_cast<int>(hot.y), 0, h - 1));
      SDL_FreeSurface(s);
    }
    if (!made) Log::Warning("cannot make a cursor from \"" + tex->name + "\": " + SDL_GetError());
  }
  // The new cursor is shown before the old one is freed. Without a usable texture the default
  // appears and cursor_ becomes null, so SDL's own cursor is never freed here.
  SDL_SetCursor(made ? made : SDL_GetDefaultCursor());
  if (cursor_) SDL_FreeCursor(cursor_);
  cursor_ = made;
}

void Window::Swap() { SDL_GL_SwapWindow(window_); }

ENGINE_REGISTER_MODULE(Window, 0, [](const RuntimeOptions& o) -> std::unique_ptr<Module> {
  if (o.headless) return nullptr;
  return std::make_unique<Window>(o);
});

}  // namespace engine

#if ENGINE_ASAN
// Sanitizer builds: libdbus, which SDL's video starts, keeps a buffer it never
// frees. The one list of leak suppressions for the libraries under SDL.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif
