/*
 * Ties the input state's lifetime and per-frame work to an engine module, with state cleared at
 * both ends.
 */
#include "engine/input/InputModule.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/SdlInput.h"

namespace engine {

InputModule::InputModule(const RuntimeOptions& options) {
  Input::Reset();
  InputScript::Clear();
  if (!options.inputScript.empty()) InputScript::Schedule(InputScript::Load(options.inputScript));
  // With a script, real devices are ignored so they can't disturb the replay.
  SdlInput::SetDevicesIgnored(!options.inputScript.empty());
}

InputModule::~InputModule() {
  SdlInput::SetDevicesIgnored(false);
  Input::Reset();
  InputScript::Clear();
}

void InputModule::BeginFrame() {
  // Feeding first lets events due this frame take effect in it, not one frame later.
  InputScript::Feed(Time::frameCount());
  Input::BeginFrame(Time::unscaledDeltaTime());
}

}  // namespace engine

ENGINE_REGISTER_MODULE(InputModule, 5, [](const engine::RuntimeOptions& o) {
  return std::make_unique<engine::InputModule>(o);
});
