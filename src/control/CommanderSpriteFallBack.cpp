/*
 * Turns a press on the portrait into aim mode on the commander. The pointer handlers keep mouseOn,
 * and Update combines it with the raw mouse and touch state. The "Tutorial" preference then
 * chooses between the plain path and the dialogue-bound one.
 */
#include "control/CommanderSpriteFallBack.h"

#include "control/NewCommanderController.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "menus/DialogueManager.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(CommanderSpriteFallBack);

void CommanderSpriteFallBack::Reflect(TypeBuilder<CommanderSpriteFallBack>& t) {
  t.field("cc", &CommanderSpriteFallBack::cc);
  t.method("ChangeSprite", &CommanderSpriteFallBack::ChangeSprite);
}

void CommanderSpriteFallBack::Start() { dm = FindObjectOfType<DialogueManager>(); }

void CommanderSpriteFallBack::OnPointerEnter(const PointerEventData&) {
  // While the commander aims, entering the portrait does not arm it.
  if (!NewCommanderController::aim) mouseOn = true;
}

void CommanderSpriteFallBack::OnPointerExit(const PointerEventData&) { mouseOn = false; }

void CommanderSpriteFallBack::Update() {
  if (!mouseOn) return;
  // A tap is touch 0 going down; on desktops the left button.
  bool clicked = Input::GetMouseButtonDown(0);
  for (int i = 0; i < Input::touchCount() && !clicked; ++i)
    clicked = Input::GetTouch(i).phase == TouchPhase::Began;
  if (!clicked) return;
  if (!cc) {
    if (!warned_) Log::Warning(gameObject()->name + ": CommanderSpriteFallBack has no commander");
    warned_ = true;
    return;
  }
  // Any value but "false", an unset one included, takes the tutorial path.
  if (Prefs::GetString("Tutorial") == "false") {
    cc->SetAiming();
    // Another press needs the pointer to enter again.
    mouseOn = false;
  } else if (dm && dm->DialogCounter() == 19) {
    cc->SetAiming();
    dm->ResetEnemySpeed();
    dm->DisplayNextSentence();
  }
}

void CommanderSpriteFallBack::ChangeSprite() {
  if (!cc) return;
  cc->ChangeToGreen();
  // The routine is the commander's, but it is started on this component.
  StartRoutine(cc->RepeatScaleLerp(), "RepeatScaleLerp");
}
