#include "forces/Combat.h"

#include <algorithm>

#include "battle/ObjectPooler.h"
#include "enemies/EnemyUnit.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "forces/Unit.h"
#include "forces/UpgradesManager.h"

using namespace engine;

namespace combat {

float DamageAfterArmor(float value, float armor, int penetration) {
  float taken = value - std::max(armor - static_cast<float>(penetration), 0.f);
  return taken < 0 ? 2.5f : taken;
}

int NearestEntry(const TargetList& list, const Vec3& from, const std::function<bool(GameObject&)>& accept) {
  struct Entry {
    float distance;
    int index;
    bool operator<(const Entry& o) const { return distance != o.distance ? distance < o.distance : index < o.index; }
  };
  std::vector<Entry> order;
  order.reserve(list.size());
  for (size_t i = 0; i < list.size(); ++i)
    if (GameObject* g = list[i].get())
      order.push_back({math::Distance(from, g->transform()->position()), static_cast<int>(i)});
  if (order.empty()) return -1;
  // The nearest is mostly taken: look for it alone first, and sort only when it is not.
  auto nearest = std::min_element(order.begin(), order.end());
  if (!accept || accept(*list[nearest->index].get())) return nearest->index;
  std::iter_swap(order.begin(), nearest);
  std::sort(order.begin() + 1, order.end());
  for (auto e = order.begin() + 1; e != order.end(); ++e)
    if (accept(*list[e->index].get())) return e->index;
  return -1;
}

GameObject* TakeFirstEntry(TargetList& list) {
  if (list.empty()) return nullptr;
  GameObject* g = list.front().get();
  if (g && g->activeInHierarchy()) return g;
  list.erase(list.begin());
  return nullptr;
}

bool TakeNearest(Unit& unit, Ref<Transform>& myTarget, const std::function<bool(GameObject&)>& accept) {
  const int best = NearestEntry(unit.enemies, unit.transform()->position(), accept);
  if (best < 0) return false;
  GameObject* g = unit.enemies[best].get();
  if (!g->activeInHierarchy()) {
    unit.RemoveEnemy(g);
    return false;
  }
  myTarget = g->transform();
  return true;
}

void FaceLevel(Transform& who, const Vec3& at) {
  Vec3 level = at;
  level.y = who.position().y;
  if (math::SqrMagnitude(level - who.position()) > 1e-6f) who.LookAt(level);
}

EnemyUnit* EnemyOf(const GameObject* target) { return target ? target->GetComponent<EnemyUnit>() : nullptr; }

bool IsDeadEnemy(const GameObject* target) {
  EnemyUnit* e = EnemyOf(target);
  return e && e->dead;
}

bool FireTimer(float& elapsed, float dt, float fireRate) {
  elapsed += dt;
  return elapsed >= fireRate;
}

bool ReloadTimer(float& elapsed, float dt, float delay) {
  elapsed += dt;
  if (elapsed < delay) return false;
  elapsed = 0;
  return true;
}

std::string RandomClip(const std::vector<std::string>& clips) {
  if (clips.empty()) return "";
  return clips[Random::Range(0, static_cast<int>(clips.size()))];
}

void PlayReloadSound(Unit& unit, const std::vector<std::string>& clips, bool& reloadingToggle) {
  if (reloadingToggle || clips.empty()) return;
  unit.SetAudioClip(RandomClip(clips));
  if (AudioSource* s = unit.GetAudioSource()) s->Play();
  reloadingToggle = true;
}

void PlayShotSound(ObjectPooler* pooler, const Vec3& position, const std::vector<std::string>& clips, float maxDistance,
                   float volume) {
  if (!pooler) return;
  AudioSource* s = pooler->SpawnAudioFromPool("AudioSource", position, Quat(1, 0, 0, 0));
  if (!s || clips.empty()) return;
  s->clip = RandomClip(clips);
  if (maxDistance > 0) s->maxDistance = maxDistance;
  if (volume > 0) s->volume = volume;
  s->Play();
}

void PlayBlastCopy(const GameObject* prefab, const Vec3& position, const std::vector<std::string>& clips) {
  if (!prefab) return;
  GameObject* copy = Instantiate(prefab, position, Quat(1, 0, 0, 0));
  auto* s = copy->GetComponent<AudioSource>();
  float length = 0;
  if (s && !clips.empty()) {
    s->clip = RandomClip(clips);
    s->Play();
    if (auto clip = AudioClip::Find(s->clip)) length = clip->length();
  }
  Destroy(copy, length);
}

bool EnemyShotMisses(float distance, float range, const AccuracyBands& bands, Vec3& offset) {
  offset.x = Random::Range(-8.f, 8.f);
  offset.y = 0;
  offset.z = Random::Range(-8.f, 8.f);
  if (distance < range / bands.sureShare) return false;
  return Misses(distance, range, Random::value(), bands);
}

void HitEffect(ObjectPooler* pooler, const EnemyUnit& enemy, GameObject& struck, const Vec3& bulletPos,
               bool carsBurst) {
  if (!pooler) return;
  const char* fx = "Blood";
  Vec3 at = struck.transform()->position();
  switch (enemy.enemyType) {
    case EnemyType::Mg:
    case EnemyType::Motorcycle:
    case EnemyType::Tank:
    case EnemyType::HT_VE:
    case EnemyType::BigTank:
      fx = "Hitmetal";
      at = bulletPos;
      break;
    case EnemyType::Car:
    case EnemyType::CarBayonet:
      if (carsBurst) fx = "Bofors40mmEx01";
      break;
    default:
      break;
  }
  if (GameObject* effect = pooler->SpawnFromPool(fx, at, Quat(1, 0, 0, 0))) effect->transform()->LookAt(bulletPos);
}

bool Misses(float distance, float range, float v, const AccuracyBands& bands) {
  if (distance < range / bands.sureShare) return false;
  return distance < range / bands.midShare ? v <= bands.midMiss : v <= bands.farMiss;
}

Vec3 AimPoint(const Vec3& target, float distance, float range, const AccuracyBands& bands) {
  if (distance < range / bands.sureShare) return target + Vec3(0, 2, 0);
  if (!Misses(distance, range, Random::value(), bands)) return target + Vec3(0, 2, 0);
  float u = Random::Range(-10.f, 10.f);
  float w = Random::Range(-10.f, 10.f);
  return target + Vec3(u, 2, w);
}

int SplashBand(float distance, float radius, float innerShare, float middleShare) {
  if (distance < radius / innerShare) return 1;
  if (distance < radius / middleShare) return 2;
  if (distance < radius) return 3;
  return 0;
}

void ForEachEnemyCollider(const Vec3& center, float radius, const std::function<void(EnemyUnit&, GameObject&)>& fn) {
  // Copied first: a hit may switch colliders off or move them.
  std::vector<Ref<Collider>> found;
  for (Collider* c : Physics::OverlapSphere(center, radius)) found.emplace_back(c);
  for (auto& c : found) {
    if (!c) continue;
    GameObject* g = c->gameObject();
    if (EnemyUnit* e = g->GetComponent<EnemyUnit>()) fn(*e, *g);
  }
}

void ThrowMine(GameObject* mineTemplate, const Vec3& at, float yaw, float impulse, bool alongRight) {
  if (!mineTemplate) return;
  GameObject* m = Instantiate(mineTemplate, at + Vec3(0, 10, 0), Quat(1, 0, 0, 0));
  Transform* t = m->transform();
  const Vec3 e = t->eulerAngles();
  t->setEulerAngles(Vec3(e.x, e.y + yaw, e.z));
  if (auto* body = m->GetComponent<Rigidbody>()) {
    body->isKinematic = false;
    body->AddForce((alongRight ? t->right() : t->forward()) * impulse, ForceMode::Impulse);
  }
}

bool WallAhead(Transform& who) {
  RaycastHit hit;
  if (!Physics::SphereCast(who.position() + Vec3(0, 2, 0), 5, who.forward() * 10.f, hit, 0.12f, Physics::AllLayers))
    return false;
  GameObject* g = hit.gameObject();
  return g && (g->CompareTag("Block") || g->CompareTag("HitMetal") || g->CompareTag("HitConcrete"));
}

Vec3 RunnerHeading(Transform& who, const Vec3& target, bool swerving) {
  const Vec3 here = who.position();
  const Vec3 at = swerving ? Vec3(target.x + 100, target.y, here.z) : target;
  if (math::SqrMagnitude(at - here) > 1e-12f) who.LookAt(at);
  return at - here;
}

bool Latch(UpgradesManager* manager, const std::string& key, bool& latch) {
  if (latch || !manager || !manager->Owned(key)) return false;
  latch = true;
  return true;
}

int LatchFirst(UpgradesManager* manager, std::initializer_list<std::pair<const char*, bool*>> keys) {
  int i = 0;
  for (auto& [key, flag] : keys) {
    if (Latch(manager, key, *flag)) return i;
    ++i;
  }
  return -1;
}

void ShowUpgradeEffect(UpgradesManager* manager, const Unit& unit) {
  if (manager && unit.longPlaced) manager->UpgradeEffect(unit.transform()->position());
}

}  // namespace combat
