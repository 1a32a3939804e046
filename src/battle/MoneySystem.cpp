/*
 * Keeps the real balance apart from the number on display. Add raises the balance and lets Update
 * count the display up to it, while Sub writes the new balance at once.
 */
#include "battle/MoneySystem.h"

#include "control/MouseController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(MoneySystem);

void MoneySystem::Reflect(TypeBuilder<MoneySystem>& t) {
  t.field("money", &MoneySystem::money);
  t.field("moneyText", &MoneySystem::moneyText);
}

void MoneySystem::Start() {
  if (moneyText) moneyText->text = std::to_string(money);
  if (GameObject* m = GameObject::FindWithTag("MouseController")) mouseController = m->GetComponent<MouseController>();
}

void MoneySystem::Update() {
  if (moneydif < money) {
    // After Add(20) on 100 the text runs 105, 110, 115, 120 over four frames.
    moneydif += 5;
    if (moneyText) moneyText->text = std::to_string(moneydif);
  }
  if (money <= 0) money = 0;
}

void MoneySystem::Add(int v) {
  // Counting starts from the balance before the gain.
  moneydif = money;
  money += v;
  if (mouseController) {
    mouseController->CheckUnitMoney();
    mouseController->CheckPlaneMoney();
  }
}

void MoneySystem::Sub(int v) {
  money -= v;
  if (mouseController) mouseController->CheckUnitMoney();
  if (money < 0) money = 0;
  if (moneyText) moneyText->text = std::to_string(money);
  if (mouseController) mouseController->CheckUnitMoney();
}
