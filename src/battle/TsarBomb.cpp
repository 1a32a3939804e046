/*
 * Bursts on the first contact that is neither an enemy nor an EnemyRange holder. The burst logs
 * each enemy's distance and share of the damage, leaves the effect in place for 1.5 s and destroys
 * the bomb. The callback only logs and applies no damage.
 */
#include "battle/TsarBomb.h"

#include "enemies/EnemyRange.h"
#include "enemies/EnemyUnit.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Format.h"
#include "engine/platform/Log.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(TsarBomb);

void TsarBomb::Reflect(TypeBuilder<TsarBomb>& t) {
  t.field("damage", &TsarBomb::damage);
  t.field("force", &TsarBomb::force);
  t.field("radious", &TsarBomb::radious);
  t.field("effect", &TsarBomb::effect);
}

void TsarBomb::OnTriggerEnter(Collider& other) {
  Log::Info("Tsar bomb");
  // Several contacts can arrive before the bomb is removed; this keeps the later ones from
  // spawning another effect.
  if (exploded_) return;
  GameObject* g = other.gameObject();
  if (g->tag == "EnemyUnit" || g->GetComponent<EnemyRange>()) return;
  exploded_ = true;
  const Vec3 here = transform()->position();
  projectile::ForEachEnemyInBlast(here, radious, [&](EnemyUnit& e, int band) {
    const float d = math::Distance(here, e.transform()->position());
    // The band is the divisor: a damage of 90 logs 45 in band 2 and 30 in band 3.
    Log::Info("Distance between " + e.gameObject()->name + " and mine is: " + FormatNumber(d) +
              " do damage: " + FormatNumber(damage / band));
  });
  if (effect) {
    GameObject* blast = Instantiate(effect.get(), here + Vec3(0, 2, 0), Quat(1, 0, 0, 0));
    Destroy(blast, 1.5f);
  }
  Destroy(gameObject());
}
