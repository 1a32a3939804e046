#pragma once
// The bridge to the ad SDK's Java host class: asks it for rewarded videos,
// interstitials and full-screen videos, and holds the one-shot reward
// callback that the SDK's reward message runs. Its object survives scene
// loads; desktop builds have no Java runtime, so every request is dropped
// after the start-up error line.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class JavaObject;
}

class AndroidAdLib : public engine::Component {
 public:
  // The SDK's host class, by its fully qualified name.
  static constexpr const char* kHostClass = "com.frontline.ads.AdHost";

  std::shared_ptr<engine::JavaObject> adLib;
  std::function<void()> action;
  bool canShowR = true;
  bool canShowI = true;

  // The live bridge, or nullptr where the scene data brought none.
  static AndroidAdLib* Instance();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void AdShowReward(const std::string& flag);
  void AdShowFailed();
  void showFullVideoAd(const std::string& flag);
  void Init() {}

  static void Reflect(engine::TypeBuilder<AndroidAdLib>& t);

 private:
  engine::Routine UnlockReward();
  engine::Routine UnlockInterstitial();
  static inline engine::Ref<AndroidAdLib> instance_;
};
