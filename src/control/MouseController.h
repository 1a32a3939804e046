#pragma once
// The unit bar and the placement of units, on the object tagged
// "MouseController": the slots with their prices and affordability points,
// the price cuts and upgrades of the bar, the hand (a unit picked from the
// bar and not yet placed), its positioning by tap, the put and the drops, and
// the lists of units on the field that the rest of the battle reads.
// Split over files by concern: MouseController.cpp (bar, slots, colours,
// cuts, upgrades, tabs), MouseControllerHand.cpp (pick, hand, put, drops),
// MouseControllerKeys.cpp (the per-frame order with the slot and ability
// keys, the snipers' artillery, the cooldown display and the plane button).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "forces/UnitWeapon.h"

namespace engine {
class Animator;
class Button;
class Image;
class Renderer;
class Sprite;
class Text;
struct Touch;
}  // namespace engine
class Core;
class DialogueManager;
class ToolTipItemHover;
class MoneySystem;
class PlaceableBuilding;
class PlaneSpawner;
class Unit;
class UpgradesManager;

class MouseController : public engine::Component {
 public:
  // The upgrade entries of one catalogue unit, in tier order.
  struct AllUpgrades {
    std::string name;
    std::vector<engine::Ref<engine::GameObject>> upgrades;
    static void Reflect(engine::TypeBuilder<AllUpgrades>& t);
  };

  // ---- set by the scene ----------------------------------------------------
  // Unit templates by catalogue index (the index of ItemManager.items).
  std::vector<engine::Ref<engine::GameObject>> allUnits;
  std::vector<engine::Ref<engine::GameObject>> allMegaUnits;
  // Entry 0 the armour icon, entry 1 the mega and stun icon.
  std::vector<engine::Ref<engine::GameObject>> allFeedBackIcons;
  std::vector<std::shared_ptr<engine::Sprite>> allUnitsImage;
  std::vector<engine::Ref<engine::GameObject>> planes;
  std::vector<engine::Ref<engine::Image>> planesGreenPoints;
  std::vector<AllUpgrades> allUpgrades;
  // Tab panels of the bar: child 0 the header, the rest the tab's content.
  std::vector<engine::Ref<engine::GameObject>> insides;
  engine::Ref<engine::Transform> soldiersTransform;
  std::shared_ptr<engine::Sprite> buttonImage;
  std::shared_ptr<engine::Sprite> pivotImage;
  std::shared_ptr<engine::Sprite> activateIconSprite;
  std::shared_ptr<engine::Sprite> newUnitIconSprite;
  std::string pivotAnimatorController;
  std::string ActivateIconAnimatorController;
  std::string newUnitIconAnimatorController;
  int smgMegaReplaceNumber = 3;
  engine::Ref<engine::GameObject> putMenu;
  engine::LayerMask layerMaskGorund;
  engine::Ref<engine::GameObject> invertedBuild;
  // The fighter plane's fly-in, when the scene has one.
  engine::Ref<PlaneSpawner> ps;
  engine::Ref<engine::Image> spriteIndicator;
  std::vector<std::shared_ptr<engine::Sprite>> indicatorSprites;
  // Remaining cooldown per entry, in seconds of game time; entry 0 is the
  // plane button's. The scene's values are also the full lengths.
  std::vector<float> cooldownTimes;
  std::vector<engine::Ref<engine::Image>> cooldownImages;

  // ---- partners, found at creation -------------------------------------------
  engine::Ref<Core> core;
  engine::Ref<MoneySystem> moneySystem;
  engine::Ref<UpgradesManager> upgradesManager;
  engine::Ref<DialogueManager> dialogueManager;
  engine::Ref<engine::Transform> tankTrack;

  // ---- the battle's state ------------------------------------------------------
  // The slots' templates in the order added.
  std::vector<engine::Ref<engine::GameObject>> units;
  std::vector<engine::Ref<engine::GameObject>> megaUnits;
  // The affordability point of every slot, unit and mega slots alike.
  std::vector<engine::Ref<engine::Image>> unitGreenPoints;
  std::vector<engine::Ref<engine::Button>> soldiersButtons;
  int currentTab = 0;
  // The upgrade entries equipped in this battle, the highest tier of each unit.
  std::vector<engine::Ref<engine::GameObject>> upgrads;
  // 0 none, 1 pending, 2 applied.
  int bazookaDiscount = 0;
  int bayonetDiscount = 0;
  int battlefieldUnitNumb = 0;
  std::vector<engine::Ref<Unit>> smgs;
  int smgInField = 0;
  std::vector<engine::Ref<Unit>> sniperUnits;
  std::vector<engine::Ref<Unit>> medics;
  // The distinct kinds placed in this battle.
  std::vector<UnitWeapon> placesUnits;
  int armoredCounter = 0;
  int bicycleCounter = 0;
  int m3Counter = 0;
  int shotgunCounter = 0;
  int shieldCounter = 0;
  int spitfireCounter = 0;
  // The copy in hand, or none.
  engine::Ref<Unit> currentUnit;
  engine::Ref<Unit> lastBuiltUnit;
  bool medicPlaced = false;
  bool sniperPlaced = false;
  bool first3M1Placed = false;
  engine::Ref<engine::GameObject> tank;
  // Every object tagged "CanPlaceOn" at start, and invertedBuild.
  std::vector<engine::Ref<engine::GameObject>> CanPlaceOnGrounds;
  // From a pick until a frame finds the hand empty.
  static inline bool clickedSolider = false;
  // Set and cleared by the ability placement of the battle controller.
  static inline bool clickedMine = false;

  void Awake() override;
  void Start() override;
  void Update() override;

  // ---- the bar (MouseController.cpp) -----------------------------------------
  // Adds a slot for catalogue unit `value`.
  void EquipNewUnit(int value);
  // Adds a slot for mega unit `value`.
  void EquipMegaUnit(int value);
  // Equips tier `numberOfUpgrade` of catalogue unit `allUnitIndex`, replacing
  // the tier below it, and marks its key owned. `upgradeIndex` is not used.
  void EquipNewUpgrade(int upgradeIndex, int allUnitIndex, int numberOfUpgrade);
  void CheckUnitMoney();
  void CheckPlaneMoney();
  void CheckMegaUnitMoney();
  void CheckUpgradeMoney() {}
  void ChangeTabs(int index);
  // The one price of a slot's template: shown, coloured, tested and charged.
  // Its unitPrice (which carries the bar's cuts), times Unit.unitPriceFactor
  // outside the tutorial and the hold-the-line mode; mega units pay their
  // template price as it stands.
  int SlotPrice(const Unit& unitTemplate) const;
  // The tooltip of slot `slot` (unit and mega slots in the order added), as
  // its ToolTipItemHover holds it.
  const std::string& TooltipName(int slot) const;
  int TooltipPrice(int slot) const;
  // A unit template's price as the process first saw it (recorded now when
  // it was not yet): the price every battle starts from, whatever cuts
  // earlier battles made to the shared template.
  static int TemplateBasePrice(engine::GameObject* unitTemplate);

  // ---- keys, support and the plane button (MouseControllerKeys.cpp) ------------
  // The plane button: buys plane `plane_id` (only 0 is served) at once.
  void InstantiatePlane(int plane_id);
  float ArtilleryElapsedTime() const { return artilleryElapsedTime; }
  const std::vector<float>& CooldownTimesStatic() const { return cooldownTimesStatic; }

  // ---- the hand (MouseControllerHand.cpp) -------------------------------------
  // Pick: a copy of `unit` into the hand, or a tank or plane bought at once.
  void InstantiateUnit(Unit* unit);
  // The put button.
  void PlaceUnit1();
  // The cancel button: drops the hand and hides the put menu.
  void CancelUnit();
  // The ability keys' drop.
  void CancleUnit();
  void DeSelectCurrentUnit();
  // A copy of `unit` placed at `pos` at once, without payment.
  Unit* InstantiateUnitAndPlaceInPosition(Unit* unit, engine::Vec3 pos);
  void RemoveMedic(Unit* u);
  // "right" when `pos` lies left of the main camera (smaller x), else "left".
  std::string ObjectSideFromCamera(engine::Vec3 pos) const;
  // Whether the unit in hand stands at a squared distance of 120 or more
  // from the unit placed last.
  bool DistanceFromLastBuiltUnit() const;

  static void Reflect(engine::TypeBuilder<MouseController>& t);

 private:
  struct Slot {
    engine::Ref<engine::GameObject> unit;  // the template
    bool mega = false;
    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::Image> point;
    engine::Ref<engine::Animator> pointAnim;
    engine::Ref<engine::Animator> activateAnim;
    bool hiddenAtStart = false;
    // On the button child, with the HoverLocaliserUI that keys its title.
    engine::Ref<ToolTipItemHover> tip;
  };

  Slot& AddSlot(engine::GameObject* unitTemplate, bool mega, int pictureIndex);
  void SetTitleKey(Slot& s, int value);
  void ApplyPriceCuts();
  void CutSlots(UnitWeapon kind, float factor);
  void ResetTemplatePrices();
  bool SlotPricesChanged() const;

  // The keys and the support.
  void DebugKey();
  void SlotKeys();
  void AbilityKeys();
  void PickByKey(int slot);
  void Artillery();
  // Starts the artillery strike on `sniper`'s target, if it has one.
  bool StartArtillery(Unit& sniper);
  void CooldownDisplay();
  std::vector<float> cooldownTimesStatic;
  float artilleryElapsedTime = 0;

  // The hand.
  void HandUpkeep();
  void Positioning(const engine::Touch& touch);
  void Drop();
  void PlaceCurrentUnit();
  void PlacementMilestones(Unit& u);
  void ReplaceSmgsWithMega();
  void ShowMedicRanges(bool show);
  void SetGroundHighlight(bool on);
  bool BicycleKind(const Unit& u) const;
  int Money() const;
  bool TutorialOn() const;

  std::vector<Slot> slots_;
  engine::Ref<PlaceableBuilding> unitPB;
  // The slot template the hand came from: its price is charged at the put.
  engine::Ref<Unit> handTemplate_;
  std::vector<engine::Ref<engine::GameObject>> CanPlaceOnBicycle;
  struct Lit {
    engine::Ref<engine::Renderer> renderer;
    bool enabled = false;
    engine::Color color;
  };
  std::vector<Lit> highlight_;
  bool highlightOn_ = false;
  bool highlightBicycle_ = false;
};
