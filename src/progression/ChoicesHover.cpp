/*
 * Turns pointer input on one tile into calls on the wizard's controller. Start looks up the
 * controller and the description widgets, which are found by tag and so are shared between tiles.
 * Update counts presses while the pointer is over the tile: a press hands the tile to the
 * controller for selection, and a quick second one asks for it to be equipped. SetDetails writes
 * the tile's texts into the shared panel and moves the shared equip button beside it.
 */
#include "progression/ChoicesHover.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/CanvasManager.h"
#include "progression/ChoicesController.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(ChoicesHover);

// The numbers must match the enum values in the header, because Update passes the same integers to
// the controller as the slot kind.
const EnumTable& EnumNames(ChoicesHover::Type) {
  static const EnumTable t = {{"Soldiers", 0}, {"Vehicles", 1}, {"Planes", 2}, {"Upgrades", 3}};
  return t;
}

void ChoicesHover::Reflect(TypeBuilder<ChoicesHover>& t) {
  t.field("choicesType", &ChoicesHover::choicesType);
  t.field("index", &ChoicesHover::index);
  t.field("name", &ChoicesHover::name);
  t.field("LongDes", &ChoicesHover::LongDes);
  t.field("shortDes", &ChoicesHover::shortDes);
  t.field("howToUse", &ChoicesHover::howToUse);
  t.field("howToUseDetails", &ChoicesHover::howToUseDetails);
  t.method("SetRemoveButton", &ChoicesHover::SetRemoveButton);
  t.method("SetToEquiped", &ChoicesHover::SetToEquiped);
  t.method("SetDetailsToRemove", &ChoicesHover::SetDetailsToRemove);
}

namespace {

template <class T>
T* ChildComponent(Transform* t, int index) {
  if (!t || index < 0 || index >= t->childCount()) return nullptr;
  return t->GetChild(index)->gameObject()->GetComponent<T>();
}

// A tap counts like the primary button, as it does on phones.
bool PrimaryPressedThisFrame() {
  if (Input::GetMouseButtonDown(0)) return true;
  for (int i = 0; i < Input::touchCount(); ++i) {
    Touch t = Input::GetTouch(i);
    // Only the frame in which a finger lands counts, so holding it down adds no further presses.
    if (t.phase == TouchPhase::Began && !Input::isSimulatedTouch(t.fingerId)) return true;
  }
  return false;
}

void SetText(Text* t, const std::string& s) {
  if (t) t->text = s;
}

}  // namespace

void ChoicesHover::Start() {
  cc = FindObjectOfType<ChoicesController>();
  if (GameObject* o = GameObject::FindWithTag("EquipButton")) equipImage = o->GetComponent<RectTransform>();
  if (GameObject* o = GameObject::FindWithTag("ChoicesDescription")) {
    desTransform = o->transform();
    Transform* d = o->transform();
    imageui = ChildComponent<Image>(d, 0);
    nameUi = ChildComponent<Text>(d, 1);
    details = ChildComponent<Text>(d, 2);
    shortDetails = ChildComponent<Text>(d, 3);
    howToUseUI = ChildComponent<Text>(d, 4);
    // This text sits one level deeper, under the fifth child. GetChild(4) runs before
    // ChildComponent can check anything, hence the separate count test.
    howToUseDetailsUI = d->childCount() > 4 ? ChildComponent<Text>(d->GetChild(4), 0) : nullptr;
  }
  if (GameObject* o = GameObject::FindWithTag("CanvasManager")) canvasManager = o->GetComponent<CanvasManager>();
  if (auto* own = GetComponent<Image>()) imageSprite = own->sprite;
  resetTimer = 0.2f;
}

void ChoicesHover::OnPointerEnter(const PointerEventData&) { currentChoicesHover = this; }

void ChoicesHover::OnPointerExit(const PointerEventData&) { currentChoicesHover = nullptr; }

std::string ChoicesHover::GetType() const {
  switch (choicesType) {
    case Type::Soldiers: return "Soldiers";
    case Type::Vehicles: return "Vehicles";
    case Type::Planes: return "Planes";
    case Type::Upgrades: return "Upgrades";
  }
  return "";
}

Routine ChoicesHover::ResetTabTimes() {
  co_await WaitSeconds{resetTimer};
  tabTimes = 0;
}

void ChoicesHover::Update() {
  const bool over = currentChoicesHover.get() == this;
  if (over && PrimaryPressedThisFrame()) {
    StartRoutine(ResetTabTimes(), "ResetTabTimes");
    ++tabTimes;
    if (cc) {
      cc->SetChoicesHover(this);
      cc->SelectChoicesHover();
    }
  }
  const int kind = static_cast<int>(choicesType);
  // Removal needs a button handed over earlier through SetRemoveButton; without one the right
  // click does nothing.
  if (over && Input::GetMouseButtonDown(1) && removeButton && choicesType != Type::Vehicles && cc)
    cc->Remove(kind, imageSprite, this, removeButton.get());
  // A press at 0 s makes the count 1 and one at 0.15 s makes it 2, which equips in that same
  // frame. If the second comes at 0.3 s, the routine has already cleared the count, so it is 1
  // again.
  if (tabTimes >= 2) {
    tabTimes = 0;
    if (!isEquiped && choicesType != Type::Vehicles && cc) cc->Equip(kind, imageSprite, this);
  }
}

void ChoicesHover::SetDetails() {
  if (cc) cc->ChangeDescription(true);
  SetText(nameUi.get(), name);
  SetText(details.get(), LongDes);
  SetText(shortDetails.get(), shortDes);
  SetText(howToUseUI.get(), howToUse);
  SetText(howToUseDetailsUI.get(), howToUseDetails);
  if (imageui) imageui->sprite = imageSprite;
  const Vec2 scale = cc ? cc->StackScale() : Vec2(1, 1);
  const Vec3 p = transform()->position();
  auto* panel = imageui ? imageui->GetComponent<RectTransform>() : nullptr;
  if (choicesType == Type::Soldiers || choicesType == Type::Planes) {
    if (auto* glow = ChildComponent<Image>(transform(), 0)) glow->color = Color(0, 1, 0, 1);
    // The offset is in canvas units and is scaled to the position's units: at scale 2 the button
    // lands 57 right of the tile and 81 below it.
    if (equipImage) equipImage->transform()->setPosition(Vec3(p.x + 28.5f * scale.x, p.y - 40.5f * scale.y, p.z));
    if (imageui && imageui->sprite) {
      imageui->SetNativeSize();
      // SetNativeSize has just reset the size, so repeated selections do not shrink the picture
      // further.
      if (panel) panel->sizeDelta -= Vec2(5, 5);
    }
  } else {
    if (auto* own = GetComponent<Image>()) own->color = Color(0, 1, 0, 1);
    if (imageui && imageui->sprite) imageui->SetNativeSize();
    if (equipImage) equipImage->transform()->setPosition(Vec3(p.x + 31.5f * scale.x, p.y - 40.5f * scale.y, p.z));
  }
  if (equipImage)
    if (auto* b = equipImage->GetComponent<Button>()) {
      // The button serves whichever tile was described last. Without clearing, one click would
      // also equip the tiles described before.
      b->onClick.RemoveAllListeners();
      Ref<ChoicesHover> self(this);
      const int kind = static_cast<int>(choicesType);
      b->onClick.AddListener([self, kind] {
        if (self && self->cc) self->cc->Equip(kind, self->imageSprite, self.get());
      });
    }
}
