#pragma once
// The settings' offer of 300 honor points for a rewarded video: Yes leaves
// the reward with the ad bridge and asks for the video, No closes the panel.
// Where no request can go out (no SDK, or the one-second lock is shut) the
// panel stays open, says that no video is available and greys Yes.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class ItemManager;

class AD_HpChoiceMenu : public engine::Component {
 public:
  static constexpr int kReward = 300;

  engine::Ref<ItemManager> IM;
  std::string HpRewardFlag;
  engine::Ref<engine::Text> yesText, noText, titleText, tipsText;
  engine::Ref<engine::Button> yesButton;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  void Ad_Yes();
  void Ad_No();
  // Pays the reward to the store of the scene that is live when it comes.
  static void GiveReward();

  bool showsNoVideo() const { return noVideo_; }

  static void Reflect(engine::TypeBuilder<AD_HpChoiceMenu>& t);

 private:
  static bool CanRequest();
  bool noVideo_ = false;
};
