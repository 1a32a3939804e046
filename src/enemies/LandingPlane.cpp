/*
 * Steers one plane by a single moving goal: FixedUpdate flies towards a point above dropPosition,
 * and on arrival starts SpawnWave, which drops the troopers and sets dropPosition to dropEnd, so
 * the same steering carries the plane away. Start finds whichever director the level has, and the
 * troopers are entered in its lists and counts. The drop points, path and unitCount must be set
 * before the plane arrives.
 */
#include "enemies/LandingPlane.h"

#include "battle/Core.h"
#include "battle/ObjectPooler.h"
#include "enemies/EnemyUnit.h"
#include "enemies/HoldSpawner.h"
#include "enemies/WaveSpawner.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(LandingPlane);

void LandingPlane::Reflect(TypeBuilder<LandingPlane>& t) {
  t.field("dropEnd", &LandingPlane::dropEnd);
  t.field("speed", &LandingPlane::speed);
}

void LandingPlane::Start() {
  droped = false;
  if (GameObject* w = GameObject::FindWithTag("WaveSpawner")) {
    waveSpawner = w->GetComponent<WaveSpawner>();
    holdSpawner = w->GetComponent<HoldSpawner>();
  }
  if (GameObject* c = GameObject::FindWithTag("Core")) core = c->GetComponent<Core>();
  objectPooler = ObjectPooler::Instance;
}

bool LandingPlane::Frozen() const {
  if (waveSpawner) return waveSpawner->core && waveSpawner->core->stopAnimation;
  return core && core->stopAnimation;
}

void LandingPlane::FixedUpdate() {
  Transform* t = transform();
  const float dt = Time::deltaTime();
  // Aimed before the arrival test, so that a plane made at the origin does not
  // take the origin for its drop point.
  target = dropPosition + Vec3(0, 30, 0);
  // A squared distance of 0.2 is about 0.45 units; droped keeps the drop to one run.
  if (math::SqrMagnitude(t->position() - target) < 0.2f && !droped) {
    droped = true;
    StartRoutine(SpawnWave(), "SpawnWave");
    return;
  }
  const Vec3 to = target - t->position();
  // The turn goes on during a freeze, as the test comes after it; a zero vector has no direction
  // and is skipped.
  if (math::SqrMagnitude(to) > 0) t->setRotation(math::Slerp(t->rotation(), math::LookRotation(to), dt));
  if (Frozen()) return;
  if (math::SqrMagnitude(to) > 0) t->setPosition(t->position() + math::Normalized(to) * (static_cast<float>(speed) * dt));
}

Routine LandingPlane::SpawnWave() {
  int c = 1;
  for (int i = 1; i <= unitCount; ++i) {
    if (!objectPooler) objectPooler = ObjectPooler::Instance;
    EnemyUnit* e = objectPooler ? objectPooler->SpawnEnemyUnitFromPool("EnemyParachute", transform()->position(),
                                                                       Quat(1, 0, 0, 0), c)
                                : nullptr;
    // Without a paratrooper pool the drop gives nothing; the plane flies on.
    if (e) {
      const auto& spawnPoints = waveSpawner ? waveSpawner->spawnPoints
                                : holdSpawner ? holdSpawner->spawnPoints
                                              : std::vector<Ref<GameObject>>{};
      if (waveSpawner) {
        waveSpawner->instantiatedEnemy.emplace_back(e->gameObject());
        waveSpawner->parachute += 1;
      } else if (holdSpawner) {
        holdSpawner->instantiatedEnemy.emplace_back(e->gameObject());
      }
      // Integer halves of c = 1, 2, 3 are 0, 1, 1, so the offsets are 0.5, 1.5 and 1.5.
      e->transform()->setPosition(e->transform()->position() + Vec3(0, 0, static_cast<float>(c / 2) + 0.5f));
      if (e->paths.empty()) e->MakePaths(static_cast<int>(spawnPoints.size()));
      e->landing = true;
      // Path 6 gives 5, 4, 3; below 4 the path is kept, since 3 - 3 would give 0 and paths count
      // from 1.
      e->pathSelecter = targetPath >= 4 ? targetPath - i : targetPath;
      // A reused paratrooper took the pool's lane in its reset; it follows
      // the plane's path as a fresh one does.
      if (!e->Targets().empty()) e->RetakePath();
      e->SetPathCount(nextTarget);
      if (waveSpawner) {
        // Dropped troopers count as spawned too, as the director compares that number with its
        // kills.
        waveSpawner->totalEnemy += 1;
        waveSpawner->totalEnemyInstantiate += 1;
      } else if (holdSpawner) {
        holdSpawner->totalEnemy += 1;
        holdSpawner->totalEnemyInstantiate += 1;
      }
    }
    c = c == 3 ? 1 : c + 1;
    dropPosition = dropEnd;
    Destroy(gameObject(), 10);
    co_await WaitRealtime{1.f / 3};
  }
}
