// Core: what a chosen level-up card does. A unit card adds the unit to the
// bar, an upgrade card grants the unit kind's next meta upgrade for this
// battle, a passive card gives its one-time bonus; each then closes the
// panel and lifts the freeze, and in the tutorial moves the dialogue on.
#include <algorithm>

#include "battle/Core.h"
#include "battle/MoneySystem.h"
#include "control/MouseController.h"
#include "enemies/HoldSpawner.h"
#include "enemies/WaveSpawner.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "forces/Unit.h"
#include "menus/DialogueManager.h"
#include "menus/TutorialManager.h"
#include "progression/ItemManager.h"

using namespace engine;

namespace {
bool TutorialOn() { return Prefs::GetString("Tutorial") == "true"; }
}  // namespace

void Core::ClosePanel(bool showWaveBanner) {
  if (timingSpeed) timingSpeed->interactable = true;
  if (upgradeUI) upgradeUI->SetActive(false);
  if (blurImg) blurImg->SetActive(false);
  if (showWaveBanner && waveCounterUI) waveCounterUI->SetActive(true);
  stopFire = stopMove = stopAnimation = false;
}

void Core::TutorialStep() {
  Time::setTimeScale(1.5f);
  if (tm && tm->dialogueManager) tm->dialogueManager->DisplayNextSentence();
}

void Core::EquipNewUnit(int index) {
  if (mouseController) mouseController->EquipNewUnit(index);
  ClosePanel(true);
  if (isWaveCounting) {
    if (countingPanel) countingPanel->gameObject()->SetActive(true);
    isWaveCounting = false;
  }
  if (TutorialOn()) {
    TutorialStep();
    if (moneySystem) moneySystem->Add(210);
  }
}

void Core::Upgrade(int upgradeIndex, int allUnitIndex, int numberOfUpgrade) {
  ClosePanel(false);
  if (const std::string* name = CatalogueName(allUnitIndex)) {
    if (auto d = upgradesDictionary.find(*name); d != upgradesDictionary.end()) d->second += 1;
    else upgradesDictionary[*name] = numberOfUpgrade;
    if (mouseController) mouseController->EquipNewUpgrade(upgradeIndex, allUnitIndex, numberOfUpgrade);
    itemManager->allAvaliabeUpgrade -= 1;
    if (allUnitIndex < static_cast<int>(itemManager->soldierUpgradeEquiped.size())) {
      auto& marks = itemManager->soldierUpgradeEquiped[allUnitIndex].soldierUpgrade;
      auto free = std::find_if(marks.begin(), marks.end(), [](const SoldierUpgrade& s) { return !s.equiped; });
      if (free != marks.end()) free->equiped = true;
    }
  }
  if (TutorialOn()) {
    TutorialStep();
    stopFire = false;
  }
}

void Core::Passive(int value) {
  switch (value) {
    case 1:
      if (moneySystem) moneySystem->Add(gameMode == GameMode::HoldTheLine ? 100 : 200);
      break;
    case 2:
      if (gameMode == GameMode::HoldTheLine) {
        // The director pays this award at the round end and sets it anew.
        if (holdSpawner && !holdSpawner->waves.empty()) holdSpawner->waves[0].waveAward += holdSpawner->waves[0].waveAward / 2;
        else Log::Error("Core: extra reward: the hold-the-line director has no round record");
      } else if (!extraReward) {
        // After the last wave there is no award left to raise.
        const int next = waveSpawner ? waveSpawner->nextWave + 1 : -1;
        if (waveSpawner && next < static_cast<int>(waveSpawner->waves.size())) {
          extraReward = true;
          waveSpawner->waves[next].waveAward += waveSpawner->waves[next].waveAward / 2;
        } else {
          Log::Info("Core: extra reward: no wave after this one; nothing raised");
        }
      }
      break;
    case 3: {
      Transform* points = transform()->childCount() > 1 ? transform()->GetChild(1) : nullptr;
      if (points && points->childCount() > 0) {
        const Vec3 at = points->GetChild(Random::Range(0, points->childCount()))->position();
        StartRoutine(AirStrike(at, false), "AirStrike");
      } else {
        Log::Error("Core '" + gameObject()->name + "': artillery strike: child 1 has no strike points");
      }
      break;
    }
    case 4:
      newCoreHeath = std::min(newCoreHeath + 100, 500);
      break;
    default:
      Paratroopers();
      break;
  }
  ClosePanel(false);
  if (TutorialOn()) {
    TutorialStep();
    stopFire = false;
  }
}

// Three paratroopers dropped along two placed units (a fighter plane counts
// as the base), or near a fixed point when nobody is placed.
void Core::Paratroopers() {
  std::vector<GameObject*> placed = GameObject::FindGameObjectsWithTag("Unit");
  for (GameObject*& g : placed)
    if (Unit* u = g->GetComponent<Unit>(); u && u->unitWeapon == ::UnitWeapon::Plane01) g = gameObject();
  Vec3 first, middle, last;
  if (!placed.empty()) {
    const int k = Random::Range(0, static_cast<int>(placed.size()));
    const Vec3 p = placed[k]->transform()->position();
    const Vec3 q = placed[k == 0 ? 0 : k - 1]->transform()->position();
    const float dx = static_cast<float>(Random::Range(-10, 10));
    const float dz = static_cast<float>(Random::Range(-10, 10));
    first = p + Vec3(dx, 0, dz);
    middle = q + Vec3(dx, 0, dz);
    last = q + Vec3(dx - 10, 0, dz);
  } else {
    const float a = static_cast<float>(Random::Range(-10, 10));
    const float b = static_cast<float>(Random::Range(-10, 10));
    first = Vec3(a + 20, 0, b + 105);
    middle = Vec3(a + 15, 1, b + 105);
    last = Vec3(a, 1, b + 105);
  }
  StartAirDrop(first, middle, last, 3);
}
