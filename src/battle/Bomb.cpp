/*
 * Moves a bomb from release to blast: a shell is pushed forward by Fly, a plain bomb is left to
 * its rigid body, and contact with a suitable ground tag leads to Detonate. The blast gathers the
 * colliders in its radius, scales damage by distance and hurts only the side named by bombType.
 * The bomb is switched off rather than destroyed, so OnRespawn has to clear what the last flight
 * left behind.
 */
#include "battle/Bomb.h"

#include "battle/ObjectPooler.h"
#include "enemies/EnemyUnit.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "forces/Unit.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(Bomb);

const EnumTable& EnumNames(Bomb::BombType) {
  static const EnumTable t = {{"Enemy", 0}, {"Allie", 1}};
  return t;
}

void Bomb::Reflect(TypeBuilder<Bomb>& t) {
  t.field("bombType", &Bomb::bombType);
  t.field("damage", &Bomb::damage);
  t.field("radious", &Bomb::radious);
  t.field("explosionsAudio", &Bomb::explosionsAudio);
  t.field("releaser", &Bomb::releaser);
  t.field("artillery", &Bomb::artillery);
  Projectile::Reflect(t);
}

// The bounds are strict and tested from the inside out. With radious 7 they are 2, 2.8 and 7: a
// distance of 2.5 gives band 2, and exactly 7 gives 0.
int Bomb::Band(float d, float radious) {
  if (d < static_cast<double>(radious) / 3.5) return 1;
  if (d < static_cast<double>(radious) / 2.5) return 2;
  if (d < radious) return 3;
  return 0;
}

void Bomb::Start() {
  Projectile::Start();
  if (!rb) rb = GetComponent<Rigidbody>();
}

void Bomb::OnRespawn() {
  if (!rb) rb = GetComponent<Rigidbody>();
  if (rb) {
    // Speed and spin from the previous flight would otherwise carry over into the new drop.
    rb->setVelocity(Vec3(0));
    rb->setAngularVelocity(Vec3(0));
  }
}

void Bomb::Fly(float dt) {
  if (!artillery) return;
  if (!rb) rb = GetComponent<Rigidbody>();
  // Kinematic, so that gravity does not bend the path that is set by hand below.
  if (rb) rb->isKinematic = true;
  transform()->setPosition(transform()->position() + transform()->forward() * 65.f * dt);
}

void Bomb::OnTriggerEnter(Collider& other) {
  // A second contact in the step of the blast finds the bomb switched off.
  if (!gameObject()->activeInHierarchy()) return;
  const std::string& tag = other.gameObject()->tag;
  if (tag == "EnemyPath" || (tag == "CanPlaceOn" && releaser != "Unit")) Detonate();
}

void Bomb::Detonate() {
  const Vec3 here = transform()->position();
  // Copied first: a hit may switch colliders off.
  std::vector<Ref<Collider>> found;
  for (Collider* c : Physics::OverlapSphere(here, radious)) found.emplace_back(c);
  for (auto& c : found) {
    if (!c) continue;
    GameObject* g = c->gameObject();
    // Distance runs to the object's origin, not to its collider's edge, so a large object can
    // overlap the sphere and still fall in band 0.
    const int band = Band(math::Distance(here, g->transform()->position()), radious);
    if (!band) continue;
    // With damage 90 the bands give 90, 45 and 30.
    const float v = band == 1 ? damage : band == 2 ? damage * 0.5f : damage / 3.f;
    auto* e = g->GetComponent<EnemyUnit>();
    if (e && bombType == BombType::Allie) {
      e->TakeDamage(v, static_cast<float>(force), here, nullptr, armorPenetration, true);
    } else if (auto* u = g->GetComponent<Unit>(); u && bombType == BombType::Enemy) {
      u->TakeDamage(v, static_cast<float>(force), here, "Explosion", armorPenetration, here);
    }
  }
  if (ObjectPooler* pool = Pool()) {
    pool->SpawnFromPool("BombExplosion", here + Vec3(0, 6, 0), Quat(1, 0, 0, 0));
    // No clip listed: the blast is silent rather than reading past the list.
    if (!explosionsAudio.empty()) {
      const int i = Random::Range(0, static_cast<int>(explosionsAudio.size()));
      if (AudioSource* s = pool->SpawnAudioFromPool("AudioSource", here, Quat(1, 0, 0, 0))) {
        s->clip = explosionsAudio[i];
        s->Play();
      }
    }
  }
  gameObject()->SetActive(false);
}
