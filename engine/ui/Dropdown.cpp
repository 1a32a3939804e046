/*
 * Keeps the chosen index and its caption in step, and builds the open list anew each time it is
 * shown. Show makes a sheet under the root canvas with one child per option, in option order;
 * DropdownList turns a click into a child index and passes it to Choose. Hide discards the sheet,
 * and list_ is what tells whether the list is open.
 */
#include "engine/ui/Dropdown.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DropdownList.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Dropdown);

void Dropdown::setValue(int v) {
  if (options.empty()) return;
  // With three options, 7 becomes 2; if 2 is already chosen, the next line returns and no event is
  // raised.
  v = std::clamp(v, 0, static_cast<int>(options.size()) - 1);
  if (v == value_) return;
  value_ = v;
  // The value and caption are updated before the event, so listeners see the new state.
  RefreshShownValue();
  onValueChanged.Invoke(value_);
}

void Dropdown::ClearOptions() {
  options.clear();
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (auto& t : texts) options.push_back({t, nullptr});
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  Text* caption = captionText.get();
  if (!caption) return;
  // value_ can lie outside the options, since reflection exposes it directly and options is
  // public; the caption is blank then.
  caption->text = value_ >= 0 && value_ < static_cast<int>(options.size()) ? options[value_].text : "";
}

void Dropdown::OnEnable() { RefreshShownValue(); }

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  // The sheet hangs under the root canvas, not under this object, so it would otherwise stay on
  // screen.
  Hide();
}

void Dropdown::OnPointerClick(const PointerEventData& e) {
  if (e.button != PointerButton::Left || !IsInteractable()) return;
  if (isExpanded()) Hide();
  else Show();
}

void Dropdown::Choose(int index) {
  // The list is closed before setValue runs any listeners.
  Hide();
  setValue(index);
}

void Dropdown::Hide() {
  if (GameObject* list = list_.get()) {
    // Deactivating takes the list off the screen whenever the destruction itself takes effect.
    list->SetActive(false);
    Destroy(list);
  }
  list_ = nullptr;
}

void Dropdown::Show() {
  Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
  RectTransform* me = GetComponent<RectTransform>();
  if (isExpanded() || !canvas || !me) return;
  canvas = canvas->rootCanvas();
  RectTransform* root = canvas->GetComponent<RectTransform>();

  // Where the dropdown's bottom edge lies in the sheet's space (the sheet
  // covers the root canvas, its pivot at the canvas's centre).
  Vec3 corners[4];
  me->GetWorldCorners(corners);
  // Going through the root canvas's space gives the items a position and size in its units,
  // whatever scale lies between it and the dropdown.
  Mat4 toRoot = glm::inverse(canvas->transform()->localToWorldMatrix());
  Vec2 centre = root->rect().center();
  Vec2 bottomLeft = Vec2(toRoot * Vec4(corners[0], 1)) - centre;
  Vec2 bottomRight = Vec2(toRoot * Vec4(corners[3], 1)) - centre;
  Vec2 topLeft = Vec2(toRoot * Vec4(corners[1], 1)) - centre;
  float width = bottomRight.x - bottomLeft.x, height = topLeft.y - bottomLeft.y;

  GameObject* sheet = GameObject::Create("Dropdown List");
  sheet->transform()->SetParent(canvas->transform(), false);
  auto* sheetRect = sheet->AddComponent<RectTransform>();
  sheetRect->anchorMin = {0, 0};
  sheetRect->anchorMax = {1, 1};
  sheetRect->sizeDelta = {0, 0};
  // A fully transparent image gives the sheet a graphic to hit, so clicks beside the items reach
  // DropdownList.
  sheet->AddComponent<Image>()->color = Color::clear();
  sheet->AddComponent<DropdownList>()->dropdown = this;

  Text* caption = captionText.get();
  for (size_t i = 0; i < options.size(); ++i) {
    GameObject* item = GameObject::Create("Item " + std::to_string(i));
    item->transform()->SetParent(sheet->transform(), false);
    auto* r = item->AddComponent<RectTransform>();
    // With its pivot at the top left, the first item hangs from the dropdown's bottom edge. For a
    // height of 30 and a bottom edge at y = 10, the items' tops lie at 10, -20 and -50.
    r->pivot = {0, 1};
    r->sizeDelta = {width, height};
    r->anchoredPosition = bottomLeft - Vec2(0, height * static_cast<float>(i));
    float shade = static_cast<int>(i) == value_ ? 0.85f : 1.f;
    item->AddComponent<Image>()->color = Color(shade, shade, shade, 1);

    GameObject* label = GameObject::Create("Item Label");
    label->transform()->SetParent(item->transform(), false);
    auto* lr = label->AddComponent<RectTransform>();
    lr->anchorMin = {0, 0};
    lr->anchorMax = {1, 1};
    lr->sizeDelta = {-20, 0};
    auto* text = label->AddComponent<Text>();
    text->text = options[i].text;
    // Lets the click fall on the item's image behind the label.
    text->raycastTarget = false;
    text->alignment = TextAnchor::MiddleLeft;
    if (caption) {
      text->font = caption->font;
      text->fontSize = caption->fontSize;
      text->fontStyle = caption->fontStyle;
      text->color = caption->color;
    }
  }
  list_ = sheet;
}

}  // namespace engine
