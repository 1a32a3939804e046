/*
 * Creates the Java host object at start and sends ad requests to it as static calls, passing the
 * flag string through. Rewarded videos and interstitials have a lock each, shut by a request and
 * reopened by a routine after a one-second wait; full-screen videos have none.
 */
#include "ads/AndroidAdLib.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/Log.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(AndroidAdLib);

void AndroidAdLib::Reflect(TypeBuilder<AndroidAdLib>& t) {
  t.method("Init", &AndroidAdLib::Init);
}

AndroidAdLib* AndroidAdLib::Instance() {
  // The search runs only while the cached reference is empty; OnDestroy empties it, so a later
  // bridge can be found.
  if (!instance_) instance_ = FindObjectOfType<AndroidAdLib>();
  return instance_.get();
}

void AndroidAdLib::Awake() { KeepAcrossLoads(gameObject()); }

void AndroidAdLib::OnDestroy() {
  if (instance_.get() == this) instance_ = Ref<AndroidAdLib>();
}

void AndroidAdLib::Start() {
  try {
    adLib = JavaBridge::MakeObject(kHostClass);
    Log::Info("安卓2.0sdk反射成功");
  } catch (const std::exception& e) {
    Log::Info(std::string("安卓2.0sdk反射异常：") + e.what());
    adLib.reset();
  }
}

Routine AndroidAdLib::UnlockReward() {
  co_await WaitSeconds{1};
  canShowR = true;
}

Routine AndroidAdLib::UnlockInterstitial() {
  co_await WaitSeconds{1};
  canShowI = true;
}

void AndroidAdLib::AdShowReward(const std::string& flag) {
  if (!canShowR) return;
  // The lock shuts before the host is checked, so a request dropped for want of a Java object
  // still blocks repeats until UnlockReward has run.
  canShowR = false;
  StartRoutine(UnlockReward(), "UnlockReward");
  if (!adLib) return;
  Log::Info("调了激励视频，传入参数是" + flag);
  adLib->CallStatic("showVideoAd", flag);
}

void AndroidAdLib::AdShowFailed() {
  if (!canShowI) return;
  canShowI = false;
  if (adLib) {
    Log::Info("调了插屏");
    adLib->CallStatic("showLog");
  }
  StartRoutine(UnlockInterstitial(), "UnlockInterstitial");
}

void AndroidAdLib::showFullVideoAd(const std::string& flag) {
  if (!adLib) return;
  Log::Info("调了全屏视频，传入参数是" + flag);
  adLib->CallStatic("showFullVideoAd", flag);
}
