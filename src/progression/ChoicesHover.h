#pragma once
// One tile of the loadout wizard (a soldier kind, vehicle, plane or upgrade):
// a tap selects it and shows its description, a second tap within 0.2 s or
// the equip button beside it equips it, the right mouse button removes it.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine
class CanvasManager;
class ChoicesController;

class ChoicesHover : public engine::Component {
 public:
  enum class Type { Soldiers = 0, Vehicles = 1, Planes = 2, Upgrades = 3 };

  Type choicesType = Type::Soldiers;
  int index = 0;
  bool isEquiped = false;
  std::shared_ptr<engine::Sprite> imageSprite;
  std::string name, LongDes, shortDes, howToUse, howToUseDetails;
  engine::Ref<engine::Transform> desTransform;
  engine::Ref<engine::RectTransform> equipImage;
  engine::Ref<ChoicesController> cc;
  engine::Ref<engine::Image> imageui;
  engine::Ref<engine::Text> nameUi, details, shortDetails, howToUseUI, howToUseDetailsUI;
  engine::Ref<ChoicesHover> currentChoicesHover;
  engine::Ref<engine::Button> removeButton;
  engine::Ref<CanvasManager> canvasManager;
  int tabTimes = 0;
  float resetTimer = 0.2f;

  void Start() override;
  void Update() override;
  void OnPointerEnter(const engine::PointerEventData& e) override;
  void OnPointerExit(const engine::PointerEventData& e) override;

  void SetDetails();
  std::string GetType() const;
  void SetRemoveButton(engine::Button* b) { removeButton = b; }
  void SetToEquiped(bool value) { isEquiped = value; }
  void SetDetailsToRemove() {}
  engine::Routine ResetTabTimes();

  static void Reflect(engine::TypeBuilder<ChoicesHover>& t);
};

const engine::EnumTable& EnumNames(ChoicesHover::Type);
