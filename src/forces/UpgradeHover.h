#pragma once
// Tooltip trigger of an upgrade button: its text lists the names of
// `allUpgrades`. Nothing fills that list, so the text stays empty and no
// tooltip shows.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Image;
}
class MouseController;
class Upgrade;

class UpgradeHover : public engine::Component {
 public:
  int upgradeIndex = 0;
  engine::Ref<Upgrade> currentUpgrade;
  std::vector<engine::Ref<Upgrade>> allUpgrades;
  std::vector<engine::Ref<engine::Image>> allImage;

  void Start() override;
  void OnPointerEnter(const engine::PointerEventData& e) override;
  void OnPointerExit(const engine::PointerEventData& e) override;

  // The names of allUpgrades, each but those equal to the last followed by a
  // line break; "" when there is nothing to show.
  std::string TooltipText() const;

  static void Reflect(engine::TypeBuilder<UpgradeHover>& t);

 private:
  engine::Ref<MouseController> mouseController;
  engine::Ref<engine::GameObject> hoverUI;
};
