#pragma once
// Joins rendering to the frame loop (order 100, windowed runs only): gathers
// the scene's renderers, cameras, light and the widget layer's draw list,
// has the GL backend draw them, takes the screenshot a run asks for, and
// presents the frame.
#include <memory>
#include <string>

#include "engine/core/Module.h"
#include "engine/render/RenderQueue.h"

namespace engine {

class GlBackend;
class Window;

class RenderModule : public Module {
 public:
  explicit RenderModule(const RuntimeOptions& options);
  ~RenderModule() override;
  const char* name() const override { return "RenderModule"; }
  void Render() override;

 private:
  void ReleaseGl();
  void TakeScreenshot();

  Window* window_ = nullptr;
  std::unique_ptr<GlBackend> backend_;
  RenderQueue queue_;
  std::string screenshotPath_;
  int screenshotFrame_ = 0;
  int frame_ = 0;
};

}  // namespace engine
