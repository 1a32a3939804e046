/*
 * Each tile tracks whether the pointer is over it and handles presses only then. A press compares
 * its time with the previous one to detect a double click, then clears the highlights of the
 * listed tiles, stores the selection and starts the fade of its own highlight.
 */
#include "menus/MapHover.h"

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/CanvasManager.h"
#include "progression/ChoicesController.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(MapHover);

void MapHover::Reflect(TypeBuilder<MapHover>& t) {
  t.field("mapNumber", &MapHover::mapNumber);
  t.field("nextButton", &MapHover::nextButton);
  t.field("allMaps", &MapHover::allMaps);
  t.field("c", &MapHover::c);
}

Image* MapHover::HighlightPicture() const {
  const Transform* t = transform();
  if (t->childCount() == 0) return nullptr;
  return t->GetChild(t->childCount() - 1)->gameObject()->GetComponent<Image>();
}

Text* MapHover::HighlightCaption() const {
  Image* picture = HighlightPicture();
  if (!picture || picture->transform()->childCount() == 0) return nullptr;
  return picture->transform()->GetChild(0)->gameObject()->GetComponent<Text>();
}

static void SetHighlight(const MapHover& tile, Color color) {
  if (Image* p = tile.HighlightPicture()) p->color = color;
  if (Text* t = tile.HighlightCaption()) t->color = color;
}

// Only alpha is zero; the white is what the fade later brings in.
static const Color kClear(1, 1, 1, 0);

void MapHover::Start() {
  anim = GetComponent<Animator>();
  if (GameObject* o = GameObject::FindWithTag("CanvasManager")) cm = o->GetComponent<CanvasManager>();
  if (GameObject* o = GameObject::FindWithTag("ChoicesController")) cc = o->GetComponent<ChoicesController>();
  for (auto& tile : allMaps)
    if (tile) SetHighlight(*tile, kClear);
}

void MapHover::OnPointerEnter(const PointerEventData&) { currentMapHover = this; }

void MapHover::OnPointerExit(const PointerEventData&) {
  currentMapHover = nullptr;
  if (anim) anim->SetBool("do", false);
}

// A tap counts like the primary button, as it does on phones.
static bool PrimaryPressedThisFrame() {
  if (Input::GetMouseButtonDown(0)) return true;
  for (int i = 0; i < Input::touchCount(); ++i) {
    Touch t = Input::GetTouch(i);
    // Simulated touches are left out, so only real fingers count here.
    if (t.phase == TouchPhase::Began && !Input::isSimulatedTouch(t.fingerId)) return true;
  }
  return false;
}

void MapHover::Update() {
  if (!currentMapHover || !PrimaryPressedThisFrame()) return;
  // Presses at 10.0 and 10.15 make a double click, 10.0 and 10.3 do not. The first press has
  // already stored "Map" by the time the second one acts on it.
  if (Time::time() - lastClickTime <= douablClickTime) {
    // With 6 tiles listed, numbers 7 to 9 go straight on, while 6 or 10 opens the canvas.
    if (mapNumber >= static_cast<int>(allMaps.size()) + 1 && mapNumber <= 9) {
      if (cc) cc->NextInside(0);
    } else if (cm) {
      cm->OpenCanvas(c.get());
    }
  }
  for (auto& tile : allMaps)
    if (tile) SetHighlight(*tile, kClear);
  // Read after the clearing, so a listed tile gets plain white here and not a half-faded color.
  if (Image* p = HighlightPicture()) focusColor = p->color;
  // Kept apart from currentMapHover, which is emptied when the pointer leaves, so the fade can
  // still finish.
  focusMapHover = this;
  StartRoutine(FadeIn(), "FadeIn");
  Prefs::SetInt("Map", mapNumber);
  if (nextButton) nextButton->interactable = true;
  if (anim) anim->SetBool("do", true);
  lastClickTime = Time::time();
}

Routine MapHover::FadeIn() {
  // Seven steps, from 0.05 to 0.95; the next would be 1.1, so the highlight stays just short of
  // opaque.
  for (float a = 0.05f; a <= 1; a += 0.15f) {
    if (focusMapHover) SetHighlight(*focusMapHover, Color(focusColor.r, focusColor.g, focusColor.b, a));
    else Log::Info("focusmaphover is null!");
    co_await WaitSeconds{0.05f};
  }
}
