#include "engine/input/InputModule.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"

namespace engine {

InputModule::InputModule(const RuntimeOptions& options) {
  Input::Reset();
  InputScript::Clear();
  if (!options.inputScript.empty()) InputScript::Schedule(InputScript::Load(options.inputScript));
}

InputModule::~InputModule() {
  Input::Reset();
  InputScript::Clear();
}

void InputModule::BeginFrame() {
  InputScript::Feed(Time::frameCount());
  Input::BeginFrame(Time::unscaledDeltaTime());
}

}  // namespace engine

ENGINE_REGISTER_MODULE(InputModule, 5, [](const engine::RuntimeOptions& o) {
  return std::make_unique<engine::InputModule>(o);
});
