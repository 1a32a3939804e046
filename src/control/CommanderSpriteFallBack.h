#pragma once
// The commander's HUD portrait: a click or tap on it enters aim mode outside
// the tutorial; in the tutorial only at the step that teaches it, which also
// releases the frozen enemies and advances the dialogue.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class DialogueManager;
class NewCommanderController;

class CommanderSpriteFallBack : public engine::Component {
 public:
  engine::Ref<NewCommanderController> cc;
  bool mouseOn = false;

  void Start() override;
  void Update() override;
  void OnPointerEnter(const engine::PointerEventData& e) override;
  void OnPointerExit(const engine::PointerEventData& e) override;
  // The portrait's pulse: the ready picture, then a grow and a shrink.
  void ChangeSprite();

  static void Reflect(engine::TypeBuilder<CommanderSpriteFallBack>& t);

 private:
  engine::Ref<DialogueManager> dm;
  bool warned_ = false;
};
