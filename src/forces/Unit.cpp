#include "forces/Unit.h"

#include <algorithm>

#include "enemies/EnemyUnit.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"

ENGINE_REGISTER_COMPONENT(Unit);

void Unit::Reflect(engine::TypeBuilder<Unit>& t) {
  t.field("unitWeapon", &Unit::unitWeapon);
  t.field("unitType", &Unit::unitType);
  t.field("unitName", &Unit::unitName);
  t.field("staticUnitPrice", &Unit::staticUnitPrice);
  t.field("unitPrice", &Unit::unitPrice);
  t.field("damage", &Unit::damage);
  t.field("bulletSpeed", &Unit::bulletSpeed);
  t.field("fireRate", &Unit::fireRate);
  t.field("maxHealth", &Unit::maxHealth);
  t.field("health", &Unit::health);
  t.field("armor", &Unit::armor);
  t.field("armorPenetration", &Unit::armorPenetration);
  t.method("KillThisUnit", &Unit::KillThisUnit);
}

void Unit::Start() {}
void Unit::Update() {}
void Unit::OnDestroy() {}
void Unit::OnTriggerEnter(engine::Collider&) {}
void Unit::OnTriggerExit(engine::Collider&) {}
engine::Transform* Unit::Target() const { return target.get(); }
engine::AudioSource* Unit::GetAudioSource() const { return audioSource.get(); }
EnemyUnit* Unit::TargetMe() const { return targetMe.get(); }
void Unit::FillMag(int value) { magazine = doubleMag ? value * 2 : value; }
void Unit::SubMag(int value) { magazine -= value; }
void Unit::AddEnemy(engine::GameObject* value) { enemies.emplace_back(value); }
void Unit::RemoveEnemy(engine::GameObject* value) {
  auto it = std::find(enemies.begin(), enemies.end(), value);
  if (it != enemies.end()) enemies.erase(it);
}
void Unit::RemoveEnemyAt(int value) {
  if (value >= 0 && value < EnemiesCount()) enemies.erase(enemies.begin() + value);
}
void Unit::AddEnemyPlane(engine::GameObject* value) { planes.emplace_back(value); }
void Unit::RemovePlane(engine::GameObject* value) {
  auto it = std::find(planes.begin(), planes.end(), value);
  if (it != planes.end()) planes.erase(it);
}
engine::GameObject* Unit::GetEnemy(int value) const {
  if (value >= 0 && value < EnemiesCount()) return enemies[value].get();
  return enemies.size() == 1 ? enemies[0].get() : nullptr;
}
void Unit::SetTargetMe(EnemyUnit* e) {
  targetMe = e;
  waitToRemoveTargetme = 3;
}
bool Unit::Targeted() const { return static_cast<bool>(targetMe); }
void Unit::SetHealer(engine::Component* value) {
  if (value) healer = value;
}
bool Unit::TargetVisible(engine::Transform*) const { return false; }
void Unit::SetAudioClip(const engine::AudioClip*) {}
void Unit::ResetHealth() { health = static_cast<float>(maxHealth); }
void Unit::EnableRangeImg(bool) {}
void Unit::SetPlaced(bool value) { placed = value; }
void Unit::AddFeedBackIcon(int) {}
engine::Routine Unit::SetPlaceStopTime() { co_return; }
void Unit::TakeDamage(float value, float, engine::Vec3, const std::string&, int, engine::Vec3) {
  health -= value;
  if (health <= 0) dead = true;
}
void Unit::Heal(int value) { health = std::min<float>(health + value, maxHealth); }
engine::Routine Unit::AirStrike(engine::Vec3) { co_return; }
MouseController* Unit::FindMouseController() { return mouseController.get(); }
UpgradesManager* Unit::FindUpgradesManager() { return upgradesManager.get(); }
bool Unit::Owned(const std::string&) { return false; }
void Unit::KillThisUnit() {}
void Unit::Die(float, engine::Vec3, const std::string&) {}
void Unit::DeathEffects(const std::string&) {}
void Unit::ThrowMines(const std::vector<float>&, float, bool) {}
void Unit::ScanNeighbours() {}
