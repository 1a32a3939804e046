#pragma once
// The tutorial's scripted commander dialogue: a box with the commander's
// portrait, name and a sentence typed letter by letter, a Next button and a
// pointer arrow. A step counter decides what each step does to the battle
// (waves, freezes, money, an ability, the commander's magazines) and where
// the box and the arrow stand. Steps advance by Next, by the checks of each
// frame and its timed pauses, and by calls from the battle. When the
// sentences run out the player goes back to the main menu.
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "menus/Dialogue.h"

namespace engine {
class Animator;
class Button;
class Image;
class Text;
}  // namespace engine
class Core;
class EnemyUnit;
class TutorialManager;
class WaveSpawner;

class DialogueManager : public engine::Component {
 public:
  engine::Ref<engine::Image> commanderImageSprite;
  engine::Ref<engine::Text> commanderNameText;
  engine::Ref<engine::Text> dialogueText;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::Button> nextButton;
  engine::Ref<engine::GameObject> animatedArrow;
  // Every enemy the campaign director spawned while the dialogue exists.
  std::vector<engine::Ref<EnemyUnit>> unitsInField;

  void Awake() override;
  void Start() override;
  void Update() override;

  // Shows the speaker, queues the script's sentences and takes the first step.
  void StartDialogue(const Dialogue& dialogue);
  // One step of the script.
  void DisplayNextSentence();
  int DialogCounter() const { return dialogCounter; }
  // Lets the frozen tutorial enemies walk again at their own speed.
  void ResetEnemySpeed();
  // Waits `seconds` of game time, then forces a level-up offer, freezes the
  // tutorial's enemies, holds the units' fire and takes the next step. Runs
  // as a routine of whoever starts it.
  engine::Routine Stop(float seconds);
  // Waits `seconds` of game time for the commander's part, then freezes the
  // enemies (unless the counter is 29) and takes the next step.
  engine::Routine StopForCommander(float seconds);

  size_t sentencesLeft() const { return sentences.size(); }

  static void Reflect(engine::TypeBuilder<DialogueManager>& t);

 private:
  void RunStep(bool& typed);
  engine::Routine TypeSentence(std::string sentence);
  void EndDialogue();
  void Freeze();
  void Close();
  void ShowNext(bool shown);
  void PlaceBox(engine::Vec2 anchor, const engine::Vec2* pivot, engine::Vec2 position);
  void PlaceArrow(engine::Vec2 anchor, engine::Vec2 position, float rotation, int shown);
  void SpawnWave(int index);
  bool TutorialOn() const;

  std::deque<std::string> sentences;
  engine::Ref<WaveSpawner> spawner;
  engine::Ref<Core> core;
  engine::Ref<TutorialManager> tm;
  int dialogCounter = 0;
  bool stop = false;
  bool reActiveNextButton = false;
  bool typing_ = false;
  engine::RoutineHandle typingRoutine_{};
};
