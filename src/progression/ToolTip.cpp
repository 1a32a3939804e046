/*
 * Shows, sizes, moves and hides the tooltip box. Awake publishes the component through the static
 * pointer and then hides its object; the static calls forward to that instance, so hover sources
 * need no reference to it. Showing sets the text and box size, while Update handles the position.
 */
#include "progression/ToolTip.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(ToolTip);

void ToolTip::Reflect(TypeBuilder<ToolTip>& t) { t.field("uiCamera", &ToolTip::uiCamera); }

void ToolTip::Awake() {
  instance = this;
  Transform* t = transform();
  if (t->childCount() > 0) backgroundRectTransform = t->GetChild(0)->gameObject()->GetComponent<RectTransform>();
  if (t->childCount() > 1) toolTipText = t->GetChild(1)->gameObject()->GetComponent<Text>();
  HideToolTip();
}

void ToolTip::OnDestroy() {
  // If a newer box has taken over the pointer, destroying this one must leave it set.
  if (instance == this) instance = nullptr;
}

void ToolTip::Update() {
  Transform* parent = transform()->parent();
  auto* area = parent ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
  if (!area) return;
  const Vec3 mouse = Input::mousePosition();
  Vec2 local;
  RectTransformUtility::ScreenPointToLocalPointInRectangle(area, Vec2(mouse.x, mouse.y), uiCamera.get(), local);
  // The box sits 80 units right of the pointer, measured in the parent's rectangle.
  transform()->setLocalPosition(Vec3(local.x + 80, local.y, 0));
}

void ToolTip::ShowToolTip_Static(const std::string& toolTipString, int fontSize) {
  if (instance) instance->ShowToolTip(toolTipString, fontSize);
}

void ToolTip::HideToolTip_Static() {
  if (instance) instance->HideToolTip();
}

std::string ToolTip::Lines(const std::string& toolTipString) {
  std::string out = toolTipString;
  for (char& c : out)
    if (c == '_') c = '\n';
  return out;
}

void ToolTip::ShowToolTip(const std::string& toolTipString, int fontsize) {
  if (toolTipText) {
    toolTipText->fontSize = fontsize;
    toolTipText->text = Lines(toolTipString);
    // Measured only after font size and text are set, since both decide the preferred size: a text
    // of 200 by 40 gets a background of 220 by 48.
    if (backgroundRectTransform)
      backgroundRectTransform->sizeDelta =
          Vec2(toolTipText->preferredWidth() + 20, toolTipText->preferredHeight() + 8);
  }
  gameObject()->SetActive(true);
}

void ToolTip::HideToolTip() { gameObject()->SetActive(false); }
