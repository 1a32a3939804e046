/*
 * Keeps a stack of open canvases and shows one after a routine has scaled it. Open may hide the
 * others, pushes the canvas if it is new and starts ScaleAndOpen; CloseCanvas pops the top and
 * opens the next one again. Awake must run first: it sets the static instance that the forwarders
 * use and the core that marks a level.
 */
#include "menus/CanvasManager.h"

#include "battle/Core.h"
#include "engine/core/Time.h"
#include "engine/platform/Quality.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Toggle.h"
#include "progression/ItemManager.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(CanvasManager);

void CanvasManager::Reflect(TypeBuilder<CanvasManager>& t) {
  t.field("mainMenu", &CanvasManager::mainMenu);
  t.field("equipedCanvass", &CanvasManager::equipedCanvass);
  t.field("playButtons", &CanvasManager::playButtons);
  t.field("difficultyButtons", &CanvasManager::difficultyButtons);
  t.method("OpenCanvas", &CanvasManager::OpenCanvas);
  t.method("CloseCanvas", &CanvasManager::CloseCanvas);
  t.method("ReScale", &CanvasManager::ReScale);
  t.method("ReOpenCanvas", &CanvasManager::ReOpenCanvas);
  t.method("SetDifficulty", &CanvasManager::SetDifficultyLevel);
  t.method("ChangeToDifficulty", &CanvasManager::ChangeToDifficulty);
  t.order(-80);
}

void CanvasManager::Awake() {
  instance = this;
  // With no object tagged Core, insideLevel is false and opening a canvas doesn't stop time.
  if (GameObject* c = GameObject::FindWithTag("Core")) core = c->GetComponent<Core>();
  if (GameObject* i = GameObject::FindWithTag("ItemManager")) itemManager = i->GetComponent<ItemManager>();
}

void CanvasManager::Start() {
  if (mainMenu) OpenCanvas(mainMenu.get());
}

float CanvasManager::OpenScaleForWidth(int width) {
  // Rows must run from wide to narrow, as the first that fits wins: 1920 gives 0.6, 1366 gives
  // 0.43, and below 1280 the result is 0.
  static const std::pair<int, float> table[] = {{2560, 1.1f}, {1920, 0.6f}, {1600, 0.5f}, {1360, 0.43f}, {1280, 0.4f}};
  for (auto [w, f] : table)
    if (width >= w) return f;
  return 0;
}

float CanvasManager::ReScaleForWidth(int width) {
  static const std::pair<int, float> table[] = {{3800, 1.1f}, {2560, 0.9f}, {1920, 0.6f},
                                                {1600, 0.5f}, {1360, 0.43f}, {1280, 0.4f}};
  for (auto [w, f] : table)
    if (width >= w) return f;
  return 0;
}

// The open routines scale by the width of the screen's current display mode.
static int ScreenResolutionWidth() { return Quality::displayWidth(); }

void CanvasManager::OpenCanvas(Canvas* canvas) { Open(Ref<Canvas>(canvas)); }

// Canvases are told apart by identity, so that one destroyed since it was
// pushed still counts as on the stack.
void CanvasManager::Open(const Ref<Canvas>& canvas) {
  if (canvas && canvas->gameObject()->tag == "UnitSelectionCanvas" && itemManager && itemManager->playTutorial)
    if (Toggle* t = canvas->GetComponentInChildren<Toggle>()) t->setIsOn(false);
  // One or two open: hide them all; three or more: hide none.
  if (equipedCanvass.size() == 1 || equipedCanvass.size() == 2)
    for (auto& c : equipedCanvass)
      if (c) c->setEnabled(false);
  bool onStack = false;
  for (auto& c : equipedCanvass) onStack = onStack || c.raw() == canvas.raw();
  if (!onStack) equipedCanvass.push_back(canvas);
  if (canvas) StartRoutine(ScaleAndOpen(canvas), "ScaleAndOpen");
}

// The Ref is taken by value because the routine outlives the call, and it is tested after each
// wait, since the canvas may be destroyed meanwhile. Enabling comes last, so a new scale is in
// place before the canvas shows.
Routine CanvasManager::ScaleAndOpen(Ref<Canvas> canvas) {
  co_await WaitRealtime{1e-10f};
  if (!canvas) co_return;
  if (float f = OpenScaleForWidth(ScreenResolutionWidth()); f > 0) canvas->setScaleFactor(f);
  co_await WaitRealtime{insideLevel() ? 0.01f : 0.f};
  if (!canvas) co_return;
  canvas->setEnabled(true);
  if (insideLevel()) Time::setTimeScale(0);
}

// Scales like ScaleAndOpen but neither enables the canvas nor stops time.
Routine CanvasManager::SetRes(Ref<Canvas> canvas, float (*scaleForWidth)(int)) {
  co_await WaitRealtime{1e-10f};
  if (!canvas) co_return;
  const float f = scaleForWidth ? scaleForWidth(Quality::screenWidth()) : OpenScaleForWidth(ScreenResolutionWidth());
  if (f > 0) canvas->setScaleFactor(f);
  co_await WaitRealtime{insideLevel() ? 0.01f : 0.f};
}

void CanvasManager::CloseCanvas() {
  if (equipedCanvass.empty()) return;
  if (equipedCanvass.back()) equipedCanvass.back()->setEnabled(false);
  equipedCanvass.pop_back();
  // With A, B and C open, closing C leaves two, so Open hides both and the routine shows B again.
  // The copy keeps the argument from referring into the vector.
  if (!equipedCanvass.empty()) Open(Ref<Canvas>(equipedCanvass.back()));
}

void CanvasManager::OpenCanvas_Static(Canvas* canvas) {
  if (instance) instance->OpenCanvas(canvas);
}

void CanvasManager::CloseCanvas_Static() {
  if (instance) instance->CloseCanvas();
}

void CanvasManager::ReScale() {
  // Uses its own table, where 2560 gives 0.9 instead of the 1.1 used on opening.
  float f = ReScaleForWidth(ScreenResolutionWidth());
  if (f <= 0) return;
  for (auto& c : equipedCanvass)
    if (c) c->setScaleFactor(f);
}

// Hides nothing: the routine enables every canvas still alive on the stack, covered ones included.
void CanvasManager::ReOpenCanvas() {
  for (auto& c : equipedCanvass)
    if (c) StartRoutine(ScaleAndOpen(c), "ScaleAndOpen");
}

void CanvasManager::SetDifficulty(int d) { ItemManager::difficulty = d; }

void CanvasManager::ChangeToDifficulty() {
  if (!playButtons || !difficultyButtons) return;
  // The play group decides: if it is visible now, it is hidden and the difficulty group shown, so
  // the two end up opposite.
  bool showPlay = !playButtons->activeInHierarchy();
  playButtons->SetActive(showPlay);
  difficultyButtons->SetActive(!showPlay);
}
