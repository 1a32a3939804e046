#pragma once
// The in-battle upgrade catalogue, on the object tagged "UpgradesManager":
// the owned set of keys that every unit controller polls, the passive
// upgrades bought at the start of a battle, the bicycle bomber's price cut,
// the upgrade visual, and the active tool (pick an upgrade, hover a unit,
// click to apply) that no control starts yet.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/LayerMask.h"

namespace engine {
class Image;
class Renderer;
}  // namespace engine
class MoneySystem;
class MouseController;
class ObjectPooler;
class Upgrade;

class UpgradesManager : public engine::Component {
 public:
  struct UnitUpgrade {
    std::string name;
    bool status = false;
    static void Reflect(engine::TypeBuilder<UnitUpgrade>& t);
  };
  struct UpgradeDetails {
    std::string name;
    std::vector<UnitUpgrade> unitUpgrades;
    static void Reflect(engine::TypeBuilder<UpgradeDetails>& t);
  };

  std::vector<engine::Ref<Upgrade>> activeUpgrades;
  // Hashes a key however it is held, so that a lookup needs no string copy.
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  // The owned set: key -> owned. Only gains keys during a battle; every
  // unit asks it every frame.
  std::unordered_map<std::string, bool, KeyHash, std::equal_to<>> upgradesDic;
  std::vector<UpgradeDetails> upgrades;
  engine::Ref<Upgrade> activeUpgrade;
  engine::LayerMask layerMaskGorund;
  std::vector<float> cooldownTimes;
  std::vector<engine::Ref<engine::Image>> cooldownImages;
  engine::Ref<engine::GameObject> effect;
  engine::Ref<engine::Transform> upgradeParent;

  void Awake() override;
  void Start() override;
  void Update() override;

  // The key of an upgrade entry object: parts 1 and 2 of its name split at
  // "_", joined ("Upgrade_Sniper_I0" -> "SniperI0"); "" when it has fewer parts.
  static std::string KeyOf(const std::string& objectName);

  // Whether `key` is owned. A key missing from the set reads as not owned and
  // is reported once as a fault of the catalogue.
  bool Owned(std::string_view key);

  void UpdateDic();
  void PurchasePassiveUpgrade();
  void UpgradeEffect(engine::Vec3 position);
  void PurchaseActiveUpgrade(int index, int price, engine::Image* img);
  void InstantiateEffect(engine::Vec3 position);
  void DestoryActiveUpgrade();

  static void Reflect(engine::TypeBuilder<UpgradesManager>& t);

 private:
  void FollowMousePosition();
  void CutMoneyResetCoolDown();
  void PaintOldUnit(bool green);
  void ApplyBicyclePriceCut();

  engine::Ref<Upgrade> upgradeGO;
  std::vector<engine::Ref<engine::Renderer>> oldUnit;
  engine::Ref<MoneySystem> moneySystem;
  std::vector<float> cooldownTimesStatic;
  int currentActivePrice = 0;
  int currentIndex = 0;
  engine::Ref<engine::Image> currentImage;
  engine::Ref<MouseController> mouseController;
  engine::Ref<ObjectPooler> objectPooler;
  std::set<std::string, std::less<>> reportedMissing_;
};
