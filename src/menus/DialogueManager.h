#pragma once
// The tutorial's scripted commander dialogue.
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "menus/Dialogue.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class EnemyUnit;

class DialogueManager : public engine::Component {
 public:
  int step = 0;
  // The tutorial's step counter, which the commander's portrait reads.
  int DialogCounter = 0;
  engine::Ref<engine::Image> commanderImageSprite;
  engine::Ref<engine::Text> commanderNameText;
  // Every enemy the campaign director spawned while the dialogue exists.
  std::vector<engine::Ref<EnemyUnit>> unitsInField;
  // Advances the script by one step.
  void DisplayNextSentence() { ++step; }
  // Lets the frozen tutorial enemies walk again at their own speed.
  void ResetEnemySpeed();
  // Shows the speaker, queues the script's sentences and takes the first step.
  void StartDialogue(const Dialogue& dialogue);
  // Waits `seconds` of game time, then forces a level-up offer, freezes the
  // tutorial's enemies, holds the units' fire and takes the next step. Runs
  // as a routine of whoever starts it.
  engine::Routine Stop(float seconds);
  static void Reflect(engine::TypeBuilder<DialogueManager>& t);

 private:
  std::deque<std::string> sentences;
};
