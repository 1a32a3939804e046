/*
 * Runs the tutorial as a script of numbered steps. StartDialogue queues the sentences and calls
 * DisplayNextSentence, which has RunStep do the scene work for dialogCounter, then takes one
 * sentence, starts typing it and raises the counter. The counter therefore names the step to run
 * next, not the one on screen. Update waits for kills, a key or a mouse button at certain
 * counters, and the timed routines Stop and StopForCommander advance others; an empty queue leads
 * to EndDialogue.
 */
#include "menus/DialogueManager.h"

#include "battle/Core.h"
#include "battle/MoneySystem.h"
#include "control/MouseController.h"
#include "control/NewCommanderController.h"
#include "enemies/EnemyUnit.h"
#include "enemies/WaveSpawner.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "localisation/LocalisationSystem.h"
#include "menus/TutorialManager.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(DialogueManager);

void DialogueManager::Reflect(TypeBuilder<DialogueManager>& t) {
  t.field("commanderImageSprite", &DialogueManager::commanderImageSprite);
  t.field("commanderNameText", &DialogueManager::commanderNameText);
  t.field("dialogueText", &DialogueManager::dialogueText);
  t.field("anim", &DialogueManager::anim);
  t.field("nextButton", &DialogueManager::nextButton);
  t.field("animatedArrow", &DialogueManager::animatedArrow);
  t.method("DisplayNextSentence", &DialogueManager::DisplayNextSentence);
  t.method("ResetEnemySpeed", &DialogueManager::ResetEnemySpeed);
}

// Any value other than "false" counts as on. EndDialogue is stricter and goes on to the scene
// change just for "true".
bool DialogueManager::TutorialOn() const { return Prefs::GetString("Tutorial") != "false"; }

void DialogueManager::Awake() {
  sentences.clear();
  tm = FindObjectOfType<TutorialManager>();
}

void DialogueManager::Start() {
  if (!TutorialOn()) return;
  spawner = FindObjectOfType<WaveSpawner>();
  core = FindObjectOfType<Core>();
  if (nextButton && nextButton->gameObject()->activeSelf()) Log::Error("is active");
}

void DialogueManager::StartDialogue(const Dialogue& dialogue) {
  if (commanderImageSprite) commanderImageSprite->sprite = dialogue.commanderImage;
  if (commanderNameText) commanderNameText->text = dialogue.commanderName;
  sentences.assign(dialogue.sentences.begin(), dialogue.sentences.end());
  DisplayNextSentence();
}

// ---- layout -----------------------------------------------------------------

void DialogueManager::Close() {
  if (anim) anim->SetBool("IsOpen", false);
}

void DialogueManager::ShowNext(bool shown) {
  if (nextButton) nextButton->gameObject()->SetActive(shown);
}

// A null pivot keeps the one set by an earlier step.
void DialogueManager::PlaceBox(Vec2 anchor, const Vec2* pivot, Vec2 position) {
  auto* r = GetComponent<RectTransform>();
  if (!r) return;
  r->anchorMin = r->anchorMax = anchor;
  if (pivot) r->pivot = *pivot;
  r->anchoredPosition = position;
}

// shown: 1 shows the arrow, 0 hides it, -1 leaves it as it is. The pivot
// follows the anchor in every place the script puts the arrow.
void DialogueManager::PlaceArrow(Vec2 anchor, Vec2 position, float rotation, int shown) {
  if (!animatedArrow) return;
  if (auto* r = animatedArrow->GetComponent<RectTransform>()) {
    r->anchorMin = r->anchorMax = r->pivot = anchor;
    r->anchoredPosition = position;
  }
  animatedArrow->transform()->setLocalEulerAngles({0, 0, rotation});
  if (shown >= 0) animatedArrow->SetActive(shown == 1);
}

void DialogueManager::Freeze() {
  for (auto& e : unitsInField)
    if (e) e->speed = 0;
}

// Undoes Freeze: units get back the speed held in speedTemp, which Freeze doesn't touch.
void DialogueManager::ResetEnemySpeed() {
  for (auto& e : unitsInField)
    if (e) e->speed = e->speedTemp;
}

void DialogueManager::SpawnWave(int index) {
  // A missing wave is skipped silently. The script asks for indices 0, 1, 3 and 4, so a scene with
  // four waves lacks the last.
  if (!spawner || index < 0 || index >= static_cast<int>(spawner->waves.size())) return;
  StartRoutine(spawner->SpawnWave(spawner->waves[index]), "SpawnWave");
}

// ---- the script -------------------------------------------------------------

void DialogueManager::DisplayNextSentence() {
  Log::Info("Tutorial step " + std::to_string(dialogCounter) + " at frame " + std::to_string(Time::frameCount()));
  if (anim) anim->SetBool("IsOpen", true);
  // Tested before RunStep, so once the sentences are used up no further step runs, whatever the
  // counter.
  if (sentences.empty()) {
    EndDialogue();
    return;
  }
  reActiveNextButton = false;
  bool typed = true;
  RunStep(typed);
  // Steps 2 and 5 end here. They raise the counter themselves and use no sentence, so the queue
  // lags behind the counter: step 6 types the fifth sentence.
  if (!typed) return;
  std::string sentence = sentences.front();
  sentences.pop_front();
  // RunStep has already set the button for this step. If it is on, it is hidden while the text
  // types and TypeSentence brings it back; if the step turned it off, it stays off.
  if (nextButton && nextButton->gameObject()->activeSelf()) {
    reActiveNextButton = true;
    ShowNext(false);
  }
  if (typing_) {
    if (dialogueText) dialogueText->text = " ";
    // The running routine must stop first, or two would add letters to the same text.
    StopRoutine(typingRoutine_);
  }
  typing_ = true;
  typingRoutine_ = StartRoutine(TypeSentence(std::move(sentence)), "TypeSentence");
  ++dialogCounter;
}

void DialogueManager::RunStep(bool& typed) {
  const Vec2 middle{0.5f, 0.5f}, left{0, 0.5f};
  auto boxLeft = [&] { PlaceBox(left, &left, {450, 0}); };
  auto arrowRight = [&](float y) { PlaceArrow(middle, {700, y}, -90, 1); };
  auto boxLow = [&] { PlaceBox({0, 0}, nullptr, {400, 250}); };
  switch (dialogCounter) {
    case 0: ShowNext(false); break;
    case 1: ShowNext(true); break;
    case 2:
      Close();
      ++dialogCounter;
      SpawnWave(0);
      if (core) core->SpeedUpTime(1);
      typed = false;
      break;
    case 3: PlaceBox({0, 0}, nullptr, {450, 250}); break;
    case 4:
      if (core && core->mouseController) core->mouseController->EquipNewUnit(0);
      if (animatedArrow) animatedArrow->SetActive(true);
      ShowNext(false);
      if (core) {
        core->SpeedUpTime(2);
        core->SpeedUpTime(0.5f);
      }
      break;
    case 5:
      Close();
      if (animatedArrow) animatedArrow->SetActive(false);
      ++dialogCounter;
      typed = false;
      break;
    case 6:
    case 9:
      boxLeft();
      arrowRight(375);
      break;
    case 7:
    case 10:
      boxLow();
      PlaceArrow({0.5f, 0}, {-370, 110}, 0, 1);
      break;
    // Closing the box doesn't skip the text: this step, like 11 or 13, still takes a sentence from
    // the queue, so the list needs an entry for it.
    case 8:
      Close();
      if (animatedArrow) animatedArrow->SetActive(false);
      SpawnWave(1);
      break;
    case 11:
      Close();
      if (animatedArrow) animatedArrow->SetActive(false);
      break;
    case 12:
    case 14:
      boxLeft();
      arrowRight(110);
      break;
    case 13:
      Close();
      if (animatedArrow) animatedArrow->SetActive(false);
      ResetEnemySpeed();
      break;
    case 15:
      Close();
      if (animatedArrow) animatedArrow->SetActive(false);
      ResetEnemySpeed();
      SpawnWave(3);
      if (spawner && spawner->commanderController) {
        spawner->commanderController->SetCommanderMags(3, 3);
        spawner->commanderController->UpdateAmmo();
      }
      if (spawner && spawner->commanderChargeEffect) spawner->commanderChargeEffect->Play();
      StartRoutine(StopForCommander(16), "StopForCommander");
      break;
    case 16:
      boxLow();
      // Moves the arrow without showing or hiding it; step 17 turns it on, as step 24 does for the
      // arrow placed in step 23.
      PlaceArrow({0.5f, 0}, {0, 250}, 0, -1);
      ShowNext(true);
      break;
    case 17:
      if (animatedArrow) animatedArrow->SetActive(true);
      break;
    case 18:
      ShowNext(false);
      if (core && core->moneySystem) core->moneySystem->Add(500);
      break;
    case 19:
      ShowNext(true);
      if (animatedArrow) animatedArrow->SetActive(false);
      break;
    case 21:
      Close();
      // Raised here and again by DisplayNextSentence, so the counter goes from 21 to 23, where
      // Update waits for deadM1 to reach 10.
      ++dialogCounter;
      break;
    case 23:
      Close();
      PlaceArrow({0.5f, 0}, {380, 110}, 0, -1);
      break;
    case 24:
    case 26: {
      const bool ready = dialogCounter == 24;
      if (core && !core->cooldownTimes.empty()) core->cooldownTimes[0] = ready ? 0 : 100;
      if (core && !core->cooldownImages.empty() && core->cooldownImages[0])
        core->cooldownImages[0]->fillAmount = ready ? 0 : 1;
      if (LocalisationSystem::language == LocalisationSystem::Language::Russia && transform()->childCount() > 0) {
        Transform* frame = transform()->GetChild(0);
        if (frame->childCount() > 2)
          if (auto* r = frame->GetChild(2)->gameObject()->GetComponent<RectTransform>())
            r->sizeDelta = ready ? Vec2{620, 120} : Vec2{520, 120};
      }
      if (ready) {
        ShowNext(false);
        if (animatedArrow) animatedArrow->SetActive(true);
      } else {
        boxLeft();
        ShowNext(true);
        if (animatedArrow) animatedArrow->SetActive(false);
      }
      break;
    }
    case 27:
      Close();
      ResetEnemySpeed();
      break;
    case 28:
      PlaceBox(middle, &middle, {0, 0});
      ShowNext(false);
      break;
    case 29:
      Close();
      // The counter has moved past 29 by the time the wait ends, so the routine freezes the units
      // before it runs the next step.
      StartRoutine(StopForCommander(5), "StopForCommander");
      break;
    case 30:
      if (tm) tm->fadeItIn = false;
      PlaceArrow({0.5f, 1}, {-20, -180}, 180, 1);
      ShowNext(true);
      break;
    case 31:
      PlaceArrow({0.5f, 1}, {-265, -180}, 180, 1);
      ShowNext(true);
      break;
    case 32:
      PlaceArrow({0.5f, 0}, {0, 50}, 0, 1);
      ShowNext(true);
      break;
    case 33:
      if (animatedArrow) animatedArrow->SetActive(false);
      break;
    default: break;  // 20, 22 and from 34 on
  }
}

// One character is a whole UTF-8 sequence, so Chinese and Russian type by
// letters, not bytes.
Routine DialogueManager::TypeSentence(std::string sentence) {
  co_await WaitSeconds{0.5f};
  if (dialogueText) dialogueText->text = " ";
  for (size_t i = 0; i < sentence.size();) {
    const unsigned char c = static_cast<unsigned char>(sentence[i]);
    // The lead byte gives the length: a Russian letter starts with 0xD0 or 0xD1 and takes 2 bytes,
    // a Chinese character starting with 0xE4 takes 3. The next line keeps a cut-off sequence
    // within the string.
    size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    n = std::min(n, sentence.size() - i);
    if (dialogueText) dialogueText->text += sentence.substr(i, n);
    i += n;
    if (i >= sentence.size()) {
      if (reActiveNextButton) ShowNext(true);
      break;
    }
    co_await NextFrame{};
  }
}

Routine DialogueManager::Stop(float seconds) {
  co_await WaitSeconds{seconds};
  if (Core* c = core ? core.get() : FindObjectOfType<Core>()) {
    // The goal is set to the present xp before CheckForStes runs, so the check finds the two
    // equal.
    c->xpGaol = c->xp;
    c->CheckForStes();
    c->stopFire = true;
  }
  Freeze();
  DisplayNextSentence();
}

Routine DialogueManager::StopForCommander(float seconds) {
  if (dialogCounter == 29) Close();
  co_await WaitSeconds{seconds};
  if (dialogCounter != 29) Freeze();
  DisplayNextSentence();
}

void DialogueManager::EndDialogue() {
  Close();
  if (Prefs::GetString("Tutorial") != "true") return;
  if (spawner) spawner->EndDialogue();
  SceneManager::LoadScene(0);
}

// The counts are tested as "at least": two riflemen dying in one frame would
// otherwise jump past the count and stop the tutorial for good.
void DialogueManager::Update() {
  if (!TutorialOn()) return;
  const int deadM1 = spawner ? spawner->deadM1 : 0;
  const int deadTank = spawner ? spawner->deadTank : 0;
  // The branches exclude each other, so at most one fires per frame, and the counter it leaves is
  // tested again in the next frame.
  if (deadM1 >= 2 && dialogCounter == 6) {
    if (core) core->CheckForStes();
    DisplayNextSentence();
  } else if (dialogCounter == 9 && !stop) {
    StartRoutine(Stop(13), "Stop");
    // The counter stays at 9 through the 13-second wait, so without this flag each frame would
    // start another routine.
    stop = true;
  } else if (deadM1 >= 7 && dialogCounter == 14) {
    if (core) {
      core->xpGaol = core->xp;
      core->CheckForStes();
    }
    DisplayNextSentence();
  } else if (Input::GetKeyDown(KeyCode::LeftControl) && dialogCounter == 19) {
    ResetEnemySpeed();
    DisplayNextSentence();
    // Runs step 20 in the same frame. It stops the typing of step 19 before a letter shows, and as
    // the button is already hidden by then, it doesn't come back when the text ends; the counter
    // now waits at 21 for the mouse button.
    DisplayNextSentence();
  } else if (Input::GetMouseButtonDown(1) && dialogCounter == 21) {
    DisplayNextSentence();
  } else if (deadM1 >= 10 && dialogCounter == 23) {
    SpawnWave(4);
    DisplayNextSentence();
    // Step 23 has just run, so after 13 seconds this freezes the units and runs step 24.
    StartRoutine(StopForCommander(13), "StopForCommander");
  } else if ((deadTank >= 1 && dialogCounter == 28) || dialogCounter == 29) {
    // At 29 no event is needed: the Update after step 28 moves straight on to step 29.
    DisplayNextSentence();
  }
}
