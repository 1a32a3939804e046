/*
 * Grows a box trigger forward from the nozzle and damages enemies that enter it. Start and
 * OnRespawn set the length to zero, and Update then lengthens the box towards bulletRange. The
 * box's own z size is the sole record of the current length.
 */
#include "forces/FlamethrowerBullet.h"

#include "enemies/EnemyUnit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(FlamethrowerBullet);

void FlamethrowerBullet::Reflect(TypeBuilder<FlamethrowerBullet>& t) {
  t.field("boxCollider", &FlamethrowerBullet::boxCollider);
  t.field("damage", &FlamethrowerBullet::damage);
  Projectile::Reflect(t);
}

// 7 wide, 6 high, its length along the flame's forward axis, reaching
// forward from the nozzle.
void FlamethrowerBullet::SetLength(float length) {
  if (!boxCollider) return;
  boxCollider->setSize(Vec3(7, 6, length));
  // The centre moves with the length to keep the rear face on the nozzle: length 40 puts it at 20,
  // spanning 0 to 40.
  boxCollider->setCenter(Vec3(0, 0, length / 2));
}

float FlamethrowerBullet::Length() const { return boxCollider ? boxCollider->size.z : 0; }

void FlamethrowerBullet::Start() {
  Projectile::Start();
  if (!boxCollider) boxCollider = GetComponent<BoxCollider>();
  SetLength(0);
}

void FlamethrowerBullet::OnRespawn() {
  if (!boxCollider) boxCollider = GetComponent<BoxCollider>();
  SetLength(0);
  bulletRange = kStartRange;
}

void FlamethrowerBullet::Update() {
  // Added per frame, not per second, so the limit normally outruns the growth of the box.
  if (moreRange) bulletRange += 20;
  const float length = Length();
  if (length < bulletRange) SetLength(length + 60 * Time::deltaTime());
}

void FlamethrowerBullet::OnTriggerEnter(Collider& other) {
  EnemyUnit* e = projectile::EnemyStruck(other);
  if (!e) return;
  // Without the chain effect, a null target matches no collider and the flame burns nothing.
  if (!chainEffect && other.transform() != targeted.get()) return;
  e->TakeDamage(static_cast<float>(damage), force, projectile::HitPoint(transform()->position()), unitTag.get(),
                unitTag.armorPenetration(), true);
}
