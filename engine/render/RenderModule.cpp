/*
 * Draws one frame per Render call: collect the queue, draw it, publish the backend's statistics,
 * take a due screenshot, then swap. ReleaseGl, reached from the window's release hook or the
 * destructor, drops the backend, and from then on Render returns at once.
 */
#include "engine/render/RenderModule.h"

#include <stdexcept>

#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/GlBackend.h"
#include "engine/render/Light.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

// A frame count below 1 is raised to 1, so a requested screenshot falls on the first frame at the
// earliest.
RenderModule::RenderModule(const RuntimeOptions& options)
    : screenshotPath_(options.screenshotPath), screenshotFrame_(std::max(options.frames, 1)) {
  window_ = Window::current();
  if (!window_) throw std::runtime_error("rendering needs the window, which is not open");
  backend_ = std::make_unique<GlBackend>();
  window_->SetReleaseHook([this] { ReleaseGl(); });
  Renderer::mutableStats() = {};
}

RenderModule::~RenderModule() {
  ReleaseGl();
  if (window_ && Window::current() == window_) window_->SetReleaseHook(nullptr);
  Renderer::mutableStats() = {};
}

void RenderModule::ReleaseGl() {
  backend_.reset();
  window_ = nullptr;
}

void RenderModule::Render() {
  if (!backend_) return;
  queue_.Clear();
  queue_.Collect();
  backend_->Draw(queue_, Camera::allCameras(), Light::main(), UiDrawList::current(), window_->drawableWidth(),
                 window_->drawableHeight());
  Renderer::mutableStats() = backend_->stats();
  ++frame_;
  // frame_ has already been incremented, so it counts from 1 here. The shot comes before Swap,
  // after which the back buffer's contents are undefined.
  if (!screenshotPath_.empty() && frame_ == screenshotFrame_) TakeScreenshot();
  window_->Swap();
}

void RenderModule::TakeScreenshot() {
  const int w = window_->drawableWidth(), h = window_->drawableHeight();
  if (!PngWriter::Write(screenshotPath_, w, h, backend_->ReadPixels(w, h)))
    throw std::runtime_error("the screenshot could not be written to " + screenshotPath_);
  Log::Info("screenshot written to " + screenshotPath_);
  // A written screenshot ends the run; a failed write throws before getting here.
  Application::Quit();
}

ENGINE_REGISTER_MODULE(RenderModule, 100, [](const RuntimeOptions& o) -> std::unique_ptr<Module> {
  // Headless runs get no module, so the constructor's demand for an open window is not met with an
  // exception there.
  if (o.headless) return nullptr;
  return std::make_unique<RenderModule>(o);
});

}  // namespace engine
