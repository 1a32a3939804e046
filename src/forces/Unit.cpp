/*
 * Sets up a unit at the start, keeps its per-frame state and offers the small operations that the
 * weapon controllers build on. Start finds the partners first, because the range circle, the price
 * and the debug placement read them; the fighter plane leaves Start and Update early and gets only
 * a part of both. Update runs the timers: time since placement, the enemy's claim and the wait
 * before a disabled collider comes back. The enemy and plane lists change only through the add and
 * remove calls here or by direct access from controllers, which also read and refill the magazine
 * held here.
 */
#include "forces/Unit.h"

#include <algorithm>

#include "battle/Core.h"
#include "battle/ObjectPooler.h"
#include "control/MouseController.h"
#include "enemies/EnemyUnit.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "forces/Healthbar.h"
#include "forces/UpgradesManager.h"
#include "progression/ItemManager.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(Unit);

// The strings are the names under which the members are registered, so renaming one breaks
// whatever refers to it by that name. Running state such as placed, health and the two target
// lists is left out and begins from the defaults in the class.
void Unit::Reflect(TypeBuilder<Unit>& t) {
  t.field("unitWeapon", &Unit::unitWeapon);
  t.field("unitType", &Unit::unitType);
  t.field("unitName", &Unit::unitName);
  t.field("staticUnitPrice", &Unit::staticUnitPrice);
  t.field("unitPrice", &Unit::unitPrice);
  t.field("rangeImg", &Unit::rangeImg);
  t.field("target", &Unit::target);
  t.field("damage", &Unit::damage);
  t.field("bulletSpeed", &Unit::bulletSpeed);
  // Only the tank starts with a magazine of its own; the others fill theirs.
  t.field("magazine", &Unit::magazine);
  t.field("fireRate", &Unit::fireRate);
  t.field("maxHealth", &Unit::maxHealth);
  t.field("healthbar", &Unit::healthbar);
  t.field("rangeObject", &Unit::rangeObject);
  t.field("applyForce", &Unit::applyForce);
  t.field("landing", &Unit::landing);
  t.field("parachuteGO", &Unit::parachuteGO);
  t.field("doubleMag", &Unit::doubleMag);
  t.field("canSlow", &Unit::canSlow);
  t.field("slowingSpeed", &Unit::slowingSpeed);
  t.field("artilleryBomb", &Unit::artilleryBomb);
  t.field("mega", &Unit::mega);
  t.field("toMegaAnim", &Unit::toMegaAnim);
  t.field("toMegaPartical", &Unit::toMegaPartical);
  t.field("explosionHitter", &Unit::explosionHitter);
  t.field("blackSpot", &Unit::blackSpot);
  t.field("enemyLayerMask", &Unit::enemyLayerMask);
  t.field("debugMode", &Unit::debugMode);
  t.field("fullUpgraded", &Unit::fullUpgraded);
  t.field("deathFirePos", &Unit::deathFirePos);
  t.field("armor", &Unit::armor);
  t.field("armorPenetration", &Unit::armorPenetration);
  t.field("rangeRad", &Unit::rangeRad);
  t.field("speed", &Unit::speed);
  t.field("haveExplosion", &Unit::haveExplosion);
  t.field("explosionRad", &Unit::explosionRad);
  t.field("fireRateTemp", &Unit::fireRateTemp);
  t.field("reloadTime", &Unit::reloadTime);
  t.method("KillThisUnit", &Unit::KillThisUnit);
  t.method("SetPlaced", &Unit::SetPlaced);
  t.method("Heal", &Unit::Heal);
  t.method("EnableRangeImg", &Unit::EnableRangeImg);
}

// Read from the preferences at each call, so a change takes effect at once. Only the exact text
// "true" counts as on; a missing key is off.
static bool TutorialOn() { return Prefs::GetString("Tutorial") == "true"; }

int Unit::ListPrice() const {
  // Falls back to the global Core so that the mode can be read before Start has filled `core`.
  // With no Core at all, only the tutorial keeps the plain price.
  const Core* c = core ? core.get() : Core::instance;
  if (TutorialOn() || (c && c->gameMode == Core::GameMode::HoldTheLine)) return staticUnitPrice;
  // The cast drops the fraction: a price of 75 with a factor of 1.5 is 112.5 and becomes 112.
  return static_cast<int>(staticUnitPrice * unitPriceFactor);
}

MouseController* Unit::FindMouseController() {
  // The search runs only while the reference is empty, so it is repeated at each call until the
  // scene has a controller. Callers must handle null.
  if (!mouseController) mouseController = FindObjectOfType<MouseController>();
  return mouseController.get();
}

UpgradesManager* Unit::FindUpgradesManager() {
  if (!upgradesManager)
    if (GameObject* g = GameObject::FindWithTag("UpgradesManager")) upgradesManager = g->GetComponent<UpgradesManager>();
  return upgradesManager.get();
}

bool Unit::Owned(std::string_view key) {
  UpgradesManager* m = FindUpgradesManager();
  return m && m->Owned(key);
}

void Unit::SetUpHealthbar() {
  if (!healthbar) return;
  // The bar image's direct parent has to carry both the Canvas and the Healthbar script. With
  // another hierarchy the references stay empty, and the code that shows or hides the bar skips
  // it.
  Transform* parent = healthbar->transform()->parent();
  if (!parent) return;
  healthBarCanvas = parent->gameObject()->GetComponent<Canvas>();
  healthbarScript = parent->gameObject()->GetComponent<Healthbar>();
  if (healthBarCanvas) healthBarCanvas->setEnabled(false);
}

// Owned upgrades set the circle's scale (not multiply it); a key the
// catalogue lacks leaves its change out.
void Unit::ResizeRangeCircle() {
  struct Row {
    const char* key;
    UnitWeapon kind;
    float scale;
    const char* log;
  };
  static const Row rows[] = {
      {"M1I3", UnitWeapon::M1, 1.25f, nullptr},
      {"MedicI4", UnitWeapon::Medic, 5, nullptr},
      {"MGI3", UnitWeapon::Mg, 1.25f, nullptr},
      {"SniperI1", UnitWeapon::Sniper, 5, nullptr},
      {"SMGI3", UnitWeapon::SMG, 1.25f, nullptr},
      {"FlamethrowerI3", UnitWeapon::Flamethrower, 1.25f, "Upgrade Flamethrower with Bigger radius!"},
      {"ShotgunI2", UnitWeapon::Shotgun, 1.2f, "Upgrade Shotgun with Bigger radius!"},
      {"GLI0", UnitWeapon::M7, 0.62f, nullptr},
  };
  // Reads the cached manager without looking it up, so FindUpgradesManager must have run before.
  // Using find keeps a missing key from being added to the catalogue.
  auto present = [this](const char* key) {
    if (!upgradesManager) return false;
    auto it = upgradesManager->upgradesDic.find(key);
    return it != upgradesManager->upgradesDic.end() && it->second;
  };
  Transform* circle = rangeImg->transform();
  // Each weapon kind has one row at most, so no more than one scale is applied and the order of
  // the rows doesn't matter.
  for (const Row& r : rows)
    if (unitWeapon == r.kind && present(r.key)) {
      if (r.log) Log::Info(r.log);
      circle->setLocalScale(Vec3(r.scale));
    }
  // The cannon scales the circle's first child and leaves the circle itself as it is, which is why
  // it has no row in the table.
  if (unitWeapon == UnitWeapon::Canon && present("CanonI0") && circle->childCount() > 0)
    circle->GetChild(0)->setLocalScale(Vec3(1.25f));
  // Under the world canvas the circle no longer moves with the unit, so its position is set by
  // hand here, and again in Update until the unit is placed.
  if (canvas3d) circle->SetParent(canvas3d->transform());
  circle->setPosition(transform()->position());
}

void Unit::Start() {
  // The first price looks at the tutorial alone, since `core` isn't known yet. The plane keeps
  // this value because it returns before ListPrice is asked.
  unitPrice = TutorialOn() ? staticUnitPrice : static_cast<int>(staticUnitPrice * unitPriceFactor);
  oldHeallth = static_cast<float>(maxHealth);
  // The flamethrower's death fire stands just before the range object, the last child.
  const int children = transform()->childCount();
  if (children >= 2) flamethrowerDiFire = transform()->GetChild(children - 2)->gameObject();
  FindUpgradesManager();
  objectPooler = ObjectPooler::Instance;
  if (GameObject* c = GameObject::FindWithTag("Core")) core = c->GetComponent<Core>();
  rb = GetComponent<Rigidbody>();
  mainCollider = GetComponent<Collider>();
  // The plane needs health, body and collider only. It never gets a canvas, audio source or
  // animator from here, so code shared with it must test those references. The bar is set up
  // before ResetHealth, which hides it through the canvas found there.
  if (unitWeapon == UnitWeapon::Plane01) {
    SetUpHealthbar();
    ResetHealth();
    return;
  }
  underHealing = true;
  if (GameObject* w = GameObject::FindWithTag("CanvasWorld")) canvas3d = w->GetComponent<Canvas>();
  if (rangeImg) ResizeRangeCircle();
  audioSource = GetComponent<AudioSource>();
  SetUpHealthbar();
  ResetHealth();
  anim = GetComponent<Animator>();
  // While time stands still the unit must not collide yet; Update turns the collider on again when
  // its timer has added up 5 seconds.
  if (mainCollider && Time::timeScale() <= 0) mainCollider->setEnabled(false);
  // Keeps the rate as it was at the start, so OrgenalFireRate still gives it after `fireRate` has
  // been changed.
  orgenalFireRate = fireRate;
  FindMouseController();
  itemManager = FindObjectOfType<ItemManager>();
  waitForEnableCollider = 0;
  const bool keepDiscount =
      mouseController && ((unitWeapon == UnitWeapon::Bazooka && mouseController->bazookaDiscount == 2) ||
                          (unitWeapon == UnitWeapon::Charging && mouseController->bayonetDiscount == 2));
  if (!keepDiscount) unitPrice = ListPrice();
  if (unitWeapon == UnitWeapon::Shield) shieldController = gameObject()->GetComponent("ShieldController");
  // From here on only debug units continue: they count as placed from the start and get their
  // circle hidden, without going through the player's placement.
  if (!debugMode) return;
  SetPlaced(true);
  EnableRangeCollider(false);
  if (Component* marker = gameObject()->GetComponent("PlaceableBuilding")) marker->setEnabled(false);
  EnableRangeImg(false);
  if (!fullUpgraded || !mouseController) return;
  int index = 0;
  for (size_t i = 0; i < mouseController->units.size(); ++i) {
    GameObject* u = mouseController->units[i].get();
    Unit* tu = u ? u->GetComponent<Unit>() : nullptr;
    // The first entry of the same weapon kind gives the index under which the upgrade tiers 0 to 4
    // are then equipped.
    if (tu && tu->unitWeapon == unitWeapon) {
      index = static_cast<int>(i);
      break;
    }
  }
  if (itemManager) itemManager->AddToUpgrade(index);
  for (int tier = 0; tier < 5; ++tier) mouseController->EquipNewUpgrade(0, index, tier);
}

void Unit::Update() {
  const float dt = Time::deltaTime();
  if (anim && core) anim->setEnabled(!core->stopAnimation);
  // Becomes true once more than 2 seconds have passed since placement and is not reset here. The
  // armoured car waits for it before it looks for new upgrades.
  if (placed && !longPlaced) {
    placedTime += dt;
    if (placedTime > 2) longPlaced = true;
  }
  // A bar shown by a hit stays up only until this frame.
  if (healthBarCanvas && healthBarCanvas->enabled()) healthBarCanvas->setEnabled(false);
  if (targetMe) {
    // The test comes before the subtraction, so the claim ends one frame after the timer runs out:
    // from 3 with frames of 0.5 s, six frames bring it to 0 and the seventh clears it. A new
    // SetTargetMe starts again at 3.
    if (waitToRemoveTargetme <= 0) targetMe = nullptr;
    else waitToRemoveTargetme -= dt;
  }
  // Planes stop here, so the debug keys, the range circle and the collider timer below don't apply
  // to them.
  if (unitWeapon == UnitWeapon::Plane01) return;
  // Debug keys of the field test builds: O hurts every unit, U shows the bars.
  if (Input::GetKeyDown(KeyCode::O))
    TakeDamage(200, 0, Vec3(0), "Explosion", 50, transform()->position());
  // Until placement the circle follows the unit, raised by 2.5. It takes over only the unit's turn
  // about the vertical axis and keeps its own x and z angles, so it stays flat when the unit
  // tilts.
  if (!placed && rangeImg) {
    Transform* circle = rangeImg->transform();
    circle->setPosition(transform()->position() + Vec3(-0.1f, 2.5f, 0));
    Vec3 own = circle->eulerAngles();
    circle->setEulerAngles(Vec3(own.x, transform()->eulerAngles().y, own.z));
  }
  // Must come after the hiding step above, or the bar would vanish in the frame it was asked for.
  if (Input::GetKeyDown(KeyCode::U) && healthBarCanvas) healthBarCanvas->setEnabled(core && core->healthUIEnable);
  // The timer runs for a collider disabled for whatever reason, so code that wants it off for
  // longer than 5 seconds has to disable it again.
  if (mainCollider && !mainCollider->enabled()) {
    waitForEnableCollider += dt;
    if (waitForEnableCollider >= 5) {
      mainCollider->setEnabled(true);
      waitForEnableCollider = 0;
    }
  }
}

void Unit::OnTriggerEnter(Collider& other) {
  if (other.gameObject()->CompareTag("SandBags")) behindSandBags = true;
}

void Unit::OnTriggerExit(Collider& other) {
  if (other.gameObject()->CompareTag("SandBags")) behindSandBags = false;
}

Transform* Unit::Target() const { return target.get(); }
AudioSource* Unit::GetAudioSource() const { return audioSource.get(); }
EnemyUnit* Unit::TargetMe() const { return targetMe.get(); }

// Sets the count and does not add to it, so rounds left over are lost. A value of 20 gives 40 with
// `doubleMag`.
void Unit::FillMag(int value) { magazine = doubleMag ? value * 2 : value; }
// There is no lower bound, which is why the controllers test for zero or less when they look for
// an empty magazine.
void Unit::SubMag(int value) { magazine -= value; }

// Duplicates are accepted, and RemoveEnemy erases only the first match, so each add needs its own
// remove.
void Unit::AddEnemy(GameObject* value) { enemies.emplace_back(value); }

void Unit::RemoveEnemy(GameObject* value) {
  auto it = std::find(enemies.begin(), enemies.end(), value);
  if (it != enemies.end()) enemies.erase(it);
}

void Unit::RemoveEnemyAt(int value) {
  // Erasing moves the later entries down by one; an index held from before then points at another
  // enemy. An index outside the list is ignored.
  if (value >= 0 && value < EnemiesCount()) enemies.erase(enemies.begin() + value);
}

void Unit::AddEnemyPlane(GameObject* value) { planes.emplace_back(value); }

void Unit::RemovePlane(GameObject* value) {
  auto it = std::find(planes.begin(), planes.end(), value);
  if (it != planes.end()) planes.erase(it);
}

GameObject* Unit::GetEnemy(int value) const {
  if (value >= 0 && value < EnemiesCount()) return enemies[value].get();
  return enemies.size() == 1 ? enemies[0].get() : nullptr;
}

void Unit::SetTargetMe(EnemyUnit* e) {
  targetMe = e;
  waitToRemoveTargetme = 3;
}

bool Unit::Targeted() const { return static_cast<bool>(targetMe); }

void Unit::SetHealer(Component* value) {
  // Null is ignored, so a healer can be cleared only through RemoveHealer.
  if (value) healer = value;
}

// Casts a ray between points 3 units above both positions, which keeps low ground out of the way.
// The first object hit decides: a block, metal or concrete tag means hidden, anything else means
// visible, even if it isn't the target itself. No hit within the layer mask counts as not visible.
bool Unit::TargetVisible(Transform* targetPos) const {
  if (!targetPos) return false;
  Vec3 from = transform()->position() + Vec3(0, 3, 0);
  Vec3 to = targetPos->position() + Vec3(0, 3, 0);
  RaycastHit hit;
  if (!Physics::Raycast(from, to - from, hit, 1000, enemyLayerMask)) return false;
  GameObject* g = hit.gameObject();
  return g && !g->CompareTag("Block") && !g->CompareTag("HitMetal") && !g->CompareTag("HitConcrete");
}

void Unit::SetAudioClip(const std::string& value) {
  if (audioSource) audioSource->clip = value;
}

void Unit::ResetHealth() {
  // Health follows the current `maxHealth`, so a bonus to the maximum has to be applied before
  // this call to count.
  health = static_cast<float>(maxHealth);
  if (healthbar) {
    healthbar->fillAmount = 1;
    if (healthBarCanvas) healthBarCanvas->setEnabled(false);
  }
}

void Unit::EnableRangeImg(bool value) {
  if (rangeImg) rangeImg->gameObject()->SetActive(value);
}

void Unit::OnDestroy() {
  // Stands before the kind test because planes have to leave the count too, and they would return
  // on the next line.
  LeaveSpitfireCount();
  if (unitWeapon != UnitWeapon::Tank) return;
  // Also runs when the scene unloads, when the partners may be gone already.
  if (core) core->haveTank = false;
  if (deathFire) deathFire->SetActive(false);
}
