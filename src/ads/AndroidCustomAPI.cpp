#include "ads/AndroidCustomAPI.h"

#include "ads/AndroidAdLib.h"
#include "engine/platform/Log.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(AndroidCustomAPI);

void AndroidCustomAPI::Reflect(TypeBuilder<AndroidCustomAPI>& t) {
  t.externalMethod("OnReward", &AndroidCustomAPI::OnReward);
  t.externalMethod("OnFailure", &AndroidCustomAPI::OnFailure);
  t.externalMethod("OnTestCall", &AndroidCustomAPI::OnTestCall);
  t.externalMethod("OnRewardCall", &AndroidCustomAPI::OnRewardCall);
}

// The callback is taken out before it runs, so a reward pays once even when
// the callback asks for another video; with no bridge there is nothing to pay.
void AndroidCustomAPI::OnReward(const std::string& flag) {
  Log::Info("激励回调成功，可发放奖励，param：" + flag);
  AndroidAdLib* lib = AndroidAdLib::Instance();
  if (!lib || !lib->action) return;
  auto pay = std::move(lib->action);
  lib->action = nullptr;
  pay();
}

void AndroidCustomAPI::OnFailure(const std::string& flag) { Log::Info("激励回调成功，不可发放奖励，param：" + flag); }

void AndroidCustomAPI::OnTestCall(const std::string&) { Log::Info("succes testing"); }
