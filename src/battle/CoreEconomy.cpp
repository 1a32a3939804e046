// Commander points: income at wave ends, charges, the ability cooldown slots
// and the affordability points beside the ability buttons.
#include "battle/Core.h"
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/platform/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;

void Core::UnitDead() { ++unitDead; }

void Core::EnemyDeadCP(float value) { enemyDeadCP += 0.3f * value; }

// Both counters hold the battle's totals, so every wave end pays again for
// all earlier deaths and kills; the damping keeps the carried amount in check.
void Core::AddPoints() {
  if (unitDead >= 1) addAmount += 100.f * unitDead;
  if (enemyDeadCP > 0) addAmount += enemyDeadCP;
  if (addAmount > 2000) addAmount *= 0.2f;
  else if (addAmount > 1000) addAmount *= 0.4f;
  else if (addAmount > 500) addAmount *= 0.7f;
  commanderPoints += static_cast<float>(static_cast<int>(addAmount));
  if (commanderPointsText) commanderPointsText->text = FormatNumber(commanderPoints);
  CheckAbilityMoney();
}

void Core::StartSubCP(float value) { StartRoutine(SubCP(value), "SubCP"); }

Routine Core::SubCP(float value) {
  commanderPoints -= value;
  if (commanderPointsText) commanderPointsText->text = FormatNumber(commanderPoints);
  CheckAbilityMoney();
  co_await WaitSeconds{1.f};
}

static Animator* LastChildAnimator(Image& point) {
  Transform* group = point.transform()->parent();
  if (!group || group->childCount() == 0) return nullptr;
  return group->GetChild(group->childCount() - 1)->gameObject()->GetComponent<Animator>();
}

void Core::CheckAbilityMoney() {
  for (size_t i = 0; i < abilitiesPrices.size() && i < abilityGreenPoints.size(); ++i) {
    Image* point = abilityGreenPoints[i].get();
    if (!point) continue;
    Animator* pointAnim = point->GetComponent<Animator>();
    Animator* iconAnim = LastChildAnimator(*point);
    if (pointAnim) pointAnim->SetBool("Change", false);
    if (iconAnim) iconAnim->SetBool("Change", false);
    if (commanderPoints >= abilitiesPrices[i]) {
      if (!(point->color == Color::green())) {
        point->color = Color::green();
        if (pointAnim) pointAnim->SetBool("Change", true);
        if (iconAnim) iconAnim->SetBool("Change", true);
      }
    } else if (!(point->color == Color::red())) {
      point->color = Color::red();
      if (pointAnim) pointAnim->SetBool("Change", true);
    }
  }
}

void Core::AbilitiesCooldown() {
  for (size_t i = 0; i < cooldownTimes.size(); ++i) {
    if (cooldownTimes[i] > 0) {
      cooldownTimes[i] -= Time::deltaTime();
      if (i < cooldownImages.size() && cooldownImages[i] && i < cooldownTimesStatic.size() &&
          cooldownTimesStatic[i] > 0)
        cooldownImages[i]->fillAmount = cooldownTimes[i] / cooldownTimesStatic[i];
    }
    // The light tank's button (the last slot) works exactly while no tank stands.
    if (i + 1 == cooldownTimes.size() && i < abilityGreenPoints.size() && abilityGreenPoints[i]) {
      Transform* group = abilityGreenPoints[i]->transform()->parent();
      if (group && group->childCount() > 0)
        if (auto* b = group->GetChild(0)->gameObject()->GetComponent<Button>()) b->interactable = !haveTank;
    }
  }
}
