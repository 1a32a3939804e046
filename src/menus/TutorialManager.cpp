/*
 * Pages a level's tutorial panel, fades the shortcut overlay and starts the level when the panel
 * closes. Each SetImage call shows page nextImage and moves it on; the call after the last page
 * starts HideTutorial, which waits and then starts the spawner of the current mode. fadeItIn is
 * the overlay's target state, and Update moves the alpha towards it. The "Tutorial" value in Prefs
 * ties the parts together: "true" locks the ability buttons at Start, and K freezes the battle
 * only once it is "false".
 */
#include "menus/TutorialManager.h"

#include <algorithm>

#include "battle/Core.h"
#include "enemies/HoldSpawner.h"
#include "enemies/WaveSpawner.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "localisation/TextLocaliserUI.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(TutorialManager);

void TutorialManager::Reflect(TypeBuilder<TutorialManager>& t) {
  t.field("tutorialImages", &TutorialManager::tutorialImages);
  t.field("imagesPos", &TutorialManager::imagesPos);
  t.field("mainImage", &TutorialManager::mainImage);
  t.field("shortcuts", &TutorialManager::shortcuts);
  t.field("fadeItIn", &TutorialManager::fadeItIn);
  t.field("abillitiesButtons", &TutorialManager::abillitiesButtons);
  t.method("SetImage", &TutorialManager::SetImage);
}

void TutorialManager::Start() {
  if (GameObject* go = GameObject::FindWithTag("Core")) core = go->GetComponent<Core>();
  if (GameObject* go = GameObject::FindWithTag("WaveSpawner")) {
    spawner = go->GetComponent<WaveSpawner>();
    holdSpawner = go->GetComponent<HoldSpawner>();
  }
  if (mainImage && mainImage->transform()->childCount() > 1)
    textLocal = mainImage->transform()->GetChild(1)->gameObject()->GetComponent<TextLocaliserUI>();
  dialogueManager = FindObjectOfType<DialogueManager>();
  nextImage = 0;
  if (Prefs::GetString("Tutorial") == "true")
    for (auto& b : abillitiesButtons)
      if (b) b->interactable = false;
}

namespace {
RectTransform* RectOf(Transform* t) { return t ? t->gameObject()->GetComponent<RectTransform>() : nullptr; }
}  // namespace

void TutorialManager::SetImage() {
  // Text keys count from 1 while nextImage counts from 0: the first page asks for "tut_1".
  if (textLocal) textLocal->ReSignText("tut_" + std::to_string(nextImage + 1));
  // The positions set the number of pages: with five of them, the sixth call closes the panel.
  if (nextImage >= static_cast<int>(imagesPos.size())) {
    if (mainImage) mainImage->gameObject()->SetActive(false);
    fadeItIn = true;
    StartRoutine(HideTutorial(), "HideTutorial");
    return;
  }
  Transform* panel = transform()->childCount() > 0 ? transform()->GetChild(0) : nullptr;
  Transform* panelChild = panel && panel->childCount() > 0 ? panel->GetChild(0) : nullptr;
  if (nextImage >= 2)
    if (RectTransform* r = RectOf(panelChild)) r->anchoredPosition = {405, 160};
  if (mainImage) {
    // A page without its picture shows none.
    mainImage->sprite = nextImage < static_cast<int>(tutorialImages.size()) ? tutorialImages[nextImage] : nullptr;
    if (mainImage->sprite) mainImage->SetNativeSize();
  }
  RectTransform* picture = mainImage ? RectOf(mainImage->transform()) : nullptr;
  const Vec3 pos = imagesPos[nextImage];
  if (nextImage <= 3) {
    if (picture) picture->anchoredPosition = {pos.x, pos.y};
  } else if (nextImage == 4) {
    if (RectTransform* r = RectOf(panel)) {
      // With both anchors on one point, the middle of the top edge, sizeDelta is the panel's own
      // size.
      r->anchorMin = r->anchorMax = r->pivot = {0.5f, 1};
      r->sizeDelta = {980, 500};
    }
    if (picture) picture->anchoredPosition = {pos.x, pos.y};
    if (RectTransform* r = RectOf(panelChild)) r->anchoredPosition = {387, -196};
    if (textLocal)
      if (RectTransform* r = textLocal->gameObject()->GetComponent<RectTransform>()) r->anchoredPosition = {0, -275};
  }
  ++nextImage;
}

Routine TutorialManager::HideTutorial() {
  if (mainImage)
    if (RectTransform* r = RectOf(mainImage->transform())) r->anchoredPosition = {10000, 10000};
  co_await WaitSeconds{5};
  fadeItIn = false;
  if (core && core->gameMode == Core::GameMode::HoldTheLine) {
    if (holdSpawner) StartRoutine(holdSpawner->ShowHTLStart(), "ShowHTLStart");
    // Written only as the level starts, so K does not freeze the battle during the panel or the
    // five-second wait.
    Prefs::SetString("Tutorial", "false");
    co_return;
  }
  if (spawner) spawner->BeginSpawning();
  if (core) core->CheckForStes();
  Prefs::SetString("Tutorial", "false");
}

// A battle already frozen (by the level-up cards) is not this overlay's to
// release later.
void TutorialManager::FreezeForOverlay() {
  if (!core || core->stopAnimation) return;
  core->SlowGame("Show Shortcut");
  ownFreeze_ = true;
  frozeAt_ = Time::time();
}

// Hidden again before the freeze has landed (0.2 s after it was asked), the
// release waits for it, so the battle is left as it was.
void TutorialManager::ReleaseOwnFreeze() {
  if (!ownFreeze_ || !core) return;
  // Cleared before the release, so a second key press can't release the same freeze twice.
  ownFreeze_ = false;
  // A freeze asked for at 10.0 and released at 10.05 leaves 0.15 s to wait.
  const float left = frozeAt_ + 0.2f - Time::time();
  if (left > 0) StartRoutine(ReleaseAfter(left), "ReleaseAfter");
  else core->PlayAnimation();
}

Routine TutorialManager::ReleaseAfter(float seconds) {
  co_await WaitSeconds{seconds};
  // One frame more, so a freeze due at this same moment lands before it is undone.
  co_await NextFrame{};
  if (core) core->PlayAnimation();
}

void TutorialManager::Update() {
  const bool pauseShown = core && core->pauseMenu && core->pauseMenu->enabled();
  // K toggles the overlay in any case, but touches the battle only with the pause menu hidden and
  // the tutorial over.
  const bool battleCalls = !pauseShown && Prefs::GetString("Tutorial") == "false";
  if (Input::GetKeyDown(KeyCode::K)) {
    fadeItIn = !fadeItIn;
    if (battleCalls) {
      if (fadeItIn) FreezeForOverlay();
      else ReleaseOwnFreeze();
    }
  } else if (Input::GetKeyDown(KeyCode::Escape) && !(core && core->gameEnded)) {
    fadeItIn = false;
    // Does nothing unless this overlay asked for the freeze, so Escape leaves other freezes alone.
    ReleaseOwnFreeze();
  }
  if (shortcuts) {
    // The step is 0.1 a frame, about ten frames for a full fade, and the clamps keep alpha within
    // 0..1.
    float& a = shortcuts->color.a;
    if (fadeItIn && a < 1) a = std::min(1.f, a + 0.1f);
    else if (!fadeItIn && a > 0) a = std::max(0.f, a - 0.1f);
  }
  if (dialogueManager && dialogueManager->DialogCounter() == 1)
    for (int i = 0; i < Input::touchCount(); ++i)
      if (Input::GetTouch(i).phase == TouchPhase::Began) {
        // The break lets several fingers landing in one frame move the dialogue on by one sentence
        // only.
        dialogueManager->DisplayNextSentence();
        break;
      }
}
