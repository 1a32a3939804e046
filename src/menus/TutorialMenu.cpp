/*
 * Shows the first-run question and records that it was answered. Update eases the canvas to its
 * size, tints the two buttons by the stored "tips" value and rewrites the texts, so a change of
 * language shows on the next frame. Yes and No both store 2, which keeps Options from showing the
 * prompt again, then tint the button for the answer and switch the object off.
 */
#include "menus/TutorialMenu.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "localisation/LocalisationSystem.h"

using namespace engine;
using Language = LocalisationSystem::Language;

ENGINE_REGISTER_COMPONENT(TutorialMenu);

void TutorialMenu::Reflect(TypeBuilder<TutorialMenu>& t) {
  t.field("canvas", &TutorialMenu::canvas);
  t.field("startImage", &TutorialMenu::startImage);
  t.field("tutorialImage", &TutorialMenu::tutorialImage);
  t.field("yesText", &TutorialMenu::yesText);
  t.field("noText", &TutorialMenu::noText);
  t.field("titleText", &TutorialMenu::titleText);
  t.field("tipsText", &TutorialMenu::tipsText);
  t.method("Yes", &TutorialMenu::Yes);
  t.method("No", &TutorialMenu::No);
}

// Sets both colours each time, so the mark of an earlier call is cleared.
void TutorialMenu::Tint(bool startRed) {
  const Color red{1, 0.4277457f, 0.4277457f, 1}, white = Color::white();
  if (startImage) startImage->color = startRed ? red : white;
  if (tutorialImage) tutorialImage->color = startRed ? white : red;
}

void TutorialMenu::Update() {
  if (canvas) {
    // The share of the remaining way covered this frame: 0.1 s gives 0.18, taking x from 1 to
    // 1.045. The clamp keeps a long frame from overshooting.
    const float f = std::clamp(Time::deltaTime() * 1.8f, 0.f, 1.f);
    Vec3 s = canvas->transform()->localScale();
    s.x += (1.25f - s.x) * f;
    s.y += (1.25f - s.y) * f;
    s.z += (1 - s.z) * f;
    canvas->transform()->setLocalScale(s);
  }
  Tint(Prefs::GetInt("tips") != 0);
  struct Texts {
    const char *tips, *yes, *no, *title;
  };
  static const Texts en{"Do you played this game?", "YES", "NO", "Tips"};
  static const Texts zh{"是否玩过此游戏？", "是", "否", "提示"};
  static const Texts ru{"Играли ли вы в эту игру?", "ДА", "НЕТ", "Советы"};
  const Texts* t = LocalisationSystem::language == Language::English   ? &en
                   : LocalisationSystem::language == Language::Chinese ? &zh
                   : LocalisationSystem::language == Language::Russia  ? &ru
                                                                      : nullptr;
  // Another language leaves the texts as they stand.
  if (!t) return;
  if (tipsText) tipsText->text = t->tips;
  if (yesText) yesText->text = t->yes;
  if (noText) noText->text = t->no;
  if (titleText) titleText->text = t->title;
}

void TutorialMenu::Yes() {
  Prefs::SetInt("tips", 2);
  Tint(true);
  gameObject()->SetActive(false);
}

void TutorialMenu::No() {
  Prefs::SetInt("tips", 2);
  Tint(false);
  gameObject()->SetActive(false);
}
