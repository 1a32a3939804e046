#include "enemies/WaveSpawner.h"

#include "battle/Core.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/ui/Text.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(WaveSpawner);

void WaveSpawner::Wave::Reflect(TypeBuilder<Wave>& t) { t.field("waveAward", &Wave::waveAward); }

void WaveSpawner::Reflect(TypeBuilder<WaveSpawner>& t) {
  t.field("waves", &WaveSpawner::waves);
  t.field("waveTextCount", &WaveSpawner::waveTextCount);
  t.field("spawnPoints", &WaveSpawner::spawnPoints);
  t.field("prepareForBattle", &WaveSpawner::prepareForBattle);
  t.method("FinishGame", &WaveSpawner::FinishGame);
}

// Every spawn point needs its path "Path" + number with ten waypoints below
// it; a level that lacks one is reported here, before any enemy walks it.
static void CheckPaths(size_t count) {
  for (size_t k = 1; k <= count; ++k) {
    const std::string tag = "Path" + std::to_string(k);
    GameObject* path = GameObject::FindWithTag(tag);
    if (!path) {
      Log::Error("WaveSpawner: spawn point " + std::to_string(k) + " has no path: no object tagged \"" + tag + "\"");
      continue;
    }
    int waypoints = 0;
    std::vector<Transform*> stack(path->transform()->children().begin(), path->transform()->children().end());
    while (!stack.empty()) {
      Transform* t = stack.back();
      stack.pop_back();
      if (!t->gameObject()->activeSelf()) continue;
      ++waypoints;
      stack.insert(stack.end(), t->children().begin(), t->children().end());
    }
    if (waypoints != 10)
      Log::Error("WaveSpawner: path \"" + tag + "\" ('" + path->name + "') has " + std::to_string(waypoints) +
                 " waypoints; a path has 10");
  }
}

void WaveSpawner::Start() {
  instantiatedEnemy.clear();
  if (GameObject* c = GameObject::FindWithTag("Core")) core = c->GetComponent<Core>();
  CheckPaths(spawnPoints.size());
}

void WaveSpawner::TotalEnemySub(int value) {
  totalEnemyKilled += 1;
  if (totalEnemy > 0) totalEnemy -= value;
}

void WaveSpawner::FinishGame() {
  state = SpawnState::STOP;
  if (waveTextCount) waveTextCount->text = std::to_string(waves.size()) + "/" + std::to_string(waves.size());
  if (core) {
    core->ShowUpgradesDetails();
    core->gameIsPause = true;
  }
  Time::setTimeScale(0);
  if (core) core->gameEnded = true;
}

Routine WaveSpawner::SpawnWave(Wave) { co_return; }
