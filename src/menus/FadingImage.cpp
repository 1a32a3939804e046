/*
 * Polls the object pool each frame and, once it reports ready, moves the image right in steps of
 * 100 units until the slide is nearly over. The end step then hands the level to the tutorial
 * dialogue or the hold-the-line intro, and its result tells the slide whether this object is still
 * active.
 */
#include "menus/FadingImage.h"

#include "battle/Core.h"
#include "battle/ObjectPooler.h"
#include "enemies/HoldSpawner.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Quality.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "menus/DialogueManager.h"
#include "menus/DialogueTrigger.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(FadingImage);

void FadingImage::Start() {
  transitionImage = GetComponent<Image>();
  rt = GetComponent<RectTransform>();
  if (rt && rt->transform()->parent()) cs = rt->transform()->parent()->gameObject()->GetComponent<CanvasScaler>();
  pooler = FindObjectOfType<ObjectPooler>();
  dm = FindObjectOfType<DialogueManager>();
  core = FindObjectOfType<Core>();
  if (core && core->gameMode == Core::GameMode::HoldTheLine) holdSpawner = FindObjectOfType<HoldSpawner>();
  const float width = static_cast<float>(Quality::screenWidth());
  if (rt) rt->sizeDelta = Vec2(width + 1.6f * width, 0);
}

void FadingImage::Update() {
  // Each ready signal of the pool starts one slide.
  if (pooler && pooler->done) {
    StartRoutine(FadeIn(), "FadeIn");
    pooler->done = false;
  }
}

Routine FadingImage::FadeIn() {
  // Without a rectangle there is nothing to slide, but the level must still get its start.
  if (!rt) {
    EndOfSlide();
    co_return;
  }
  // The last 120 units can hold two steps: with a width of 5000 both 4900 and 5000 pass the test
  // below, and the flag keeps the level from starting twice. As 120 exceeds the step of 100, one
  // step is sure to land there.
  bool ended = false;
  for (float x = 0; rt && x <= rt->rect().width; x += 100) {
    if (transitionImage) rt->anchoredPosition = Vec2(x, 0);
    else Log::Info("focusmaphover is null!");
    co_await WaitSeconds{0.01f};
    if (!ended && rt && x > rt->rect().width - 120) {
      ended = true;
      if (!EndOfSlide()) co_return;
    }
  }
}

bool FadingImage::EndOfSlide() {
  if (Prefs::GetString("Tutorial") == "true") {
    // A level run with the tutorial flag but without the dialogue simply starts.
    DialogueTrigger* trigger = dm ? dm->GetComponent<DialogueTrigger>() : nullptr;
    if (dm && trigger) dm->StartDialogue(trigger->dialogue);
    else Log::Warning("The tutorial flag is set but the level has no dialogue to start");
  }
  if (core && core->gameMode == Core::GameMode::HoldTheLine) {
    // The intro runs as a routine of this component, so the object stays active in this mode.
    if (holdSpawner) StartRoutine(holdSpawner->ShowHTLStart(), "ShowHTLStart");
    return true;
  }
  gameObject()->SetActive(false);
  return false;
}
