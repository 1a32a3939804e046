#pragma once
// The component every player unit carries, whatever its kind: kind, price,
// combat stats, health and placement state, the two target lists that its
// range trigger fills, the line-of-sight test the weapon controllers use, and
// the claim by which enemies spread their fire over several units.
// Split over files by concern: Unit.cpp (start, frame, lists, small
// operations), UnitPlacement.cpp (SetPlaced and its bonuses), UnitDamage.cpp
// (damage, healing, death).
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "forces/UnitWeapon.h"

namespace engine {
class Animator;
class AudioSource;
class Canvas;
class Collider;
class Image;
class RectTransform;
class Rigidbody;
}  // namespace engine
class Core;
class EnemyUnit;
class Healthbar;
class ItemManager;
class MouseController;
class ObjectPooler;
class UpgradesManager;

class Unit : public engine::Component {
 public:
  UnitWeapon unitWeapon = UnitWeapon::M1;
  std::string unitType;
  bool placed = false;
  bool longPlaced = false;
  std::string unitName;
  int staticUnitPrice = 0;
  int unitPrice = 0;
  // Price multiplier outside the tutorial and the hold-the-line mode.
  static inline float unitPriceFactor = 2;
  engine::Ref<engine::RectTransform> rangeImg;
  engine::Ref<engine::Transform> target;
  int damage = 0;
  int bulletSpeed = 0;
  int magazine = 0;
  float fireRate = 1;
  int maxHealth = 100;
  float health = 100;
  engine::Ref<engine::Image> healthbar;
  engine::Ref<engine::GameObject> rangeObject;
  engine::Ref<engine::Collider> mainCollider;
  bool applyForce = false;
  bool landing = false;
  engine::Ref<engine::GameObject> parachuteGO;
  engine::Ref<Core> core;
  // The medic soldier now healing this unit.
  engine::Ref<engine::Component> healer;
  std::vector<engine::Ref<engine::GameObject>> enemies;
  std::vector<engine::Ref<engine::GameObject>> planes;
  engine::Ref<EnemyUnit> targetMe;
  engine::Ref<engine::AudioSource> audioSource;
  bool doubleMag = false;
  bool canSlow = false;
  float slowingSpeed = 0;
  engine::Ref<UpgradesManager> upgradesManager;
  engine::Ref<MouseController> mouseController;
  engine::Ref<engine::GameObject> artilleryBomb;
  bool behindSandBags = false;
  bool mega = false;
  engine::Ref<engine::Animator> toMegaAnim;
  engine::Ref<engine::GameObject> toMegaPartical;
  engine::Ref<engine::GameObject> explosionHitter;
  engine::Ref<engine::GameObject> blackSpot;
  engine::LayerMask enemyLayerMask;
  bool debugMode = false;
  bool fullUpgraded = false;
  engine::Ref<engine::Transform> deathFirePos;
  int armor = 0;
  int armorPenetration = 0;
  // Shown by the unit stats panel only.
  int rangeRad = 0;
  int speed = 0;
  bool haveExplosion = false;
  int explosionRad = 0;
  float fireRateTemp = 0;
  float reloadTime = 0;

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  int Price() const { return unitPrice; }
  engine::Transform* Target() const;
  int Damage() const { return damage; }
  int BulletSpeed() const { return bulletSpeed; }
  int Magazine() const { return magazine; }
  float OrgenalFireRate() const { return orgenalFireRate; }
  float FireRate() const { return fireRate; }
  bool IsPlaced() const { return placed; }
  bool IsDead() const { return dead; }
  int MaxHealth() const { return maxHealth; }
  float Health() const { return health; }
  engine::AudioSource* GetAudioSource() const;
  engine::Component* Healer() const { return healer.get(); }
  EnemyUnit* TargetMe() const;

  void FillMag(int value);
  void SubMag(int value);

  void AddEnemy(engine::GameObject* value);
  void RemoveEnemy(engine::GameObject* value);
  void RemoveEnemyAt(int value);
  int EnemiesCount() const { return static_cast<int>(enemies.size()); }
  void AddEnemyPlane(engine::GameObject* value);
  void RemovePlane(engine::GameObject* value);
  // The entry at `value`; past the end, the only entry of a one-entry list, else none.
  engine::GameObject* GetEnemy(int value) const;

  // The claim of an enemy that picked this unit; it lapses 3 s later unless renewed.
  void SetTargetMe(EnemyUnit* e);
  bool Targeted() const;

  void SetHealer(engine::Component* value);
  void RemoveHealer() { healer = nullptr; }
  void SetUnderHealing(bool value) { underHealing = value; }
  bool UnderHealing() const { return underHealing; }

  bool TargetVisible(engine::Transform* targetPos) const;
  void SetAudioClip(const std::string& value);
  void ResetHealth();
  void EnableRangeImg(bool value);
  // Kept for the placement code's call; the range trigger goes through rangeObject.
  void EnableRangeCollider(bool value) {}

  // Placement and its one-off bonuses (UnitPlacement.cpp).
  void SetPlaced(bool value);
  void AddFeedBackIcon(int index);
  engine::Routine SetPlaceStopTime();

  // Damage, healing and death (UnitDamage.cpp).
  void TakeDamage(float value, float bulletForce, engine::Vec3 bulletPos, const std::string& tag,
                  int _armorPenetration, engine::Vec3 firePos);
  void Heal(int value);
  engine::Routine AirStrike(engine::Vec3 pos);

  // Partners looked up where first needed: the armoured car's death drop
  // places a unit before that unit's own start call.
  MouseController* FindMouseController();
  UpgradesManager* FindUpgradesManager();
  // Whether the scene's upgrade set holds `key` as true; a missing key reads as not owned.
  bool Owned(std::string_view key);
  // A bought fighter plane counts in MouseController.spitfireCounter until
  // its end, death or crash, which takes it out once.
  void JoinSpitfireCount(MouseController* bar);
  void LeaveSpitfireCount();

  static void Reflect(engine::TypeBuilder<Unit>& t);

 private:
  // `staticUnitPrice` in the tutorial and the hold-the-line mode, else times
  // `unitPriceFactor`.
  int ListPrice() const;
  void KillThisUnit();
  void Die(float bulletForce, engine::Vec3 bulletPos, const std::string& tag);
  void DeathEffects(const std::string& tag);
  void SmgDeathStrike();
  void RemoveTent();
  void ThrowMines(std::initializer_list<float> yaws, float impulse, bool alongRight);
  void ThrowGrenades();
  void ScanNeighbours();
  bool CloseRule(Unit& n);
  bool FarRule(Unit& n);
  void SetUpHealthbar();
  void ResizeRangeCircle();

  float placedTime = 0;
  float orgenalFireRate = 0;
  engine::Ref<Healthbar> healthbarScript;
  engine::Ref<engine::Canvas> healthBarCanvas;
  bool underHealing = false;
  bool dead = false;
  engine::Ref<engine::Canvas> canvas3d;
  float waitToRemoveTargetme = 0;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::Rigidbody> rb;
  engine::Ref<ObjectPooler> objectPooler;
  float waitForEnableCollider = 0;
  engine::Ref<engine::GameObject> flamethrowerDiFire;
  engine::Ref<ItemManager> itemManager;
  engine::Ref<engine::GameObject> deathFire;
  engine::Ref<engine::Component> shieldController;
  float oldHeallth = 0;
  // The bar whose spitfireCounter holds this plane, or none.
  engine::Ref<MouseController> spitfireBar;
};
