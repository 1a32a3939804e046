/*
 * Offers honor points in return for watching a video. Accepting stores a reward callback on the ad
 * library, asks for the video and hides the panel; the callback later adds the points through
 * ItemManager. If no video can be requested, the panel stays open and noVideo_ changes its tip and
 * disables its yes button.
 */
#include "ads/AD_HpChoiceMenu.h"

#include "ads/AndroidAdLib.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "localisation/LocalisationSystem.h"
#include "progression/ItemManager.h"

using namespace engine;
using Language = LocalisationSystem::Language;

ENGINE_REGISTER_COMPONENT(AD_HpChoiceMenu);

void AD_HpChoiceMenu::Reflect(TypeBuilder<AD_HpChoiceMenu>& t) {
  t.field("yesText", &AD_HpChoiceMenu::yesText);
  t.field("noText", &AD_HpChoiceMenu::noText);
  t.field("titleText", &AD_HpChoiceMenu::titleText);
  t.field("tipsText", &AD_HpChoiceMenu::tipsText);
  t.field("yesButton", &AD_HpChoiceMenu::yesButton);
  t.method("Ad_Yes", &AD_HpChoiceMenu::Ad_Yes);
  t.method("Ad_No", &AD_HpChoiceMenu::Ad_No);
}

void AD_HpChoiceMenu::Awake() {
  if (GameObject* go = GameObject::FindWithTag("ItemManager")) IM = go->GetComponent<ItemManager>();
  HpRewardFlag = "Hp";
}

// Each time the panel is enabled it starts from the offer again, even if the last attempt found no
// video.
void AD_HpChoiceMenu::OnEnable() { noVideo_ = false; }

bool AD_HpChoiceMenu::CanRequest() {
  AndroidAdLib* lib = AndroidAdLib::Instance();
  return lib && lib->adLib && lib->canShowR;
}

void AD_HpChoiceMenu::Update() {
  struct Texts {
    const char *tips, *yes, *no, *title;
  };
  static const Texts zh{"是否看广告来获取300荣誉点？", "是", "否", "提示"};
  static const Texts en{"Do you watch the ads to increase 300 honor points?", "YES", "NO", "Tips"};
  static const Texts ru{"Смотрите ли вы рекламу, чтобы увеличить 300 очков чести?", "ДА", "НЕТ", "Советы"};
  const Texts* t = nullptr;
  switch (LocalisationSystem::language) {
    case Language::Chinese: t = &zh; break;
    case Language::English: t = &en; break;
    case Language::Russia: t = &ru; break;
    // No table is chosen, so the labels keep the text they already have.
    case Language::None: break;
  }
  if (t) {
    if (tipsText) tipsText->text = noVideo_ ? LocalisationSystem::GetLocalisedValue("ad_no_video") : t->tips;
    if (yesText) yesText->text = t->yes;
    if (noText) noText->text = t->no;
    if (titleText) titleText->text = t->title;
  }
  // After a failed attempt the button follows CanRequest every frame and comes back once a request
  // can go out; the tip stays until the next OnEnable.
  if (yesButton) yesButton->interactable = !noVideo_ || CanRequest();
}

// The request is asked only when it can go out: otherwise no callback is
// left behind for a video that will never come.
void AD_HpChoiceMenu::Ad_Yes() {
  if (!CanRequest()) {
    noVideo_ = true;
    if (yesButton) yesButton->interactable = false;
    return;
  }
  AndroidAdLib* lib = AndroidAdLib::Instance();
  // Set before the request, so it is in place whenever the library calls back. It captures
  // nothing, so it doesn't depend on this panel still existing.
  lib->action = [] { GiveReward(); };
  lib->AdShowReward(HpRewardFlag);
  gameObject()->SetActive(false);
}

void AD_HpChoiceMenu::Ad_No() { gameObject()->SetActive(false); }

void AD_HpChoiceMenu::GiveReward() {
  ItemManager* store = ItemManager::Instance;
  // Without a store no points are added, but the panels below are still hidden.
  if (store) {
    store->mainHonorPoints += kReward;
    if (store->mainHonorPointsText) store->mainHonorPointsText->text = "HP " + std::to_string(store->mainHonorPoints);
    store->ReCheckLock1();
  }
  for (AD_HpChoiceMenu* panel : FindObjectsOfType<AD_HpChoiceMenu>()) panel->gameObject()->SetActive(false);
}
