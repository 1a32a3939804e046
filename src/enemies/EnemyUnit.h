#pragma once
// The component every enemy carries, whatever its kind: kind, stats, health,
// magazine and path state. It walks the path of ten waypoints towards the
// base with random lane changes, keeps the placed units its range trigger
// reports, chooses one as target and tests the line of sight, freezes with
// the battle, takes hits, dies once per life and pays the kill rewards, and
// resets itself when the pool hands the object out again. What differs by
// kind lives in a controller beside it. Split over files by concern:
// EnemyUnit.cpp (life, path, targets), EnemyUnitDamage.cpp (hits, death,
// rewards, speed effects).
#include <string>
#include <vector>

#include "enemies/EnemyType.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"

namespace engine {
class Animator;
class AudioSource;
class Canvas;
class Collider;
class Rigidbody;
}  // namespace engine
class Core;
class Healthbar;
class LandingPlane;
class ObjectPooler;
class Unit;
class WaveSpawner;

class EnemyUnit : public engine::Component {
 public:
  EnemyType enemyType = EnemyType::M1;
  // Sub-kind of an M1: "" for a rifleman, "Parachute", or "M1Car" for a car's passengers.
  std::string nameType;
  bool placed = false;
  float staticspeed = 0;
  float speed = 0;
  float speedTemp = 0;
  engine::Ref<engine::GameObject> mySpawnPoint;
  engine::Ref<engine::GameObject> path;
  int pathCount = 1;
  int pathSelecter = 1;
  std::vector<engine::Ref<engine::GameObject>> paths;
  engine::Ref<engine::GameObject> target;
  float damage = 0;
  int bulletSpeed = 0;
  int magazine = 0;
  int maxHealth = 100;
  engine::Ref<Healthbar> healthbar;
  engine::Ref<engine::Canvas> healthBarCanvas;
  bool dead = false;
  int moneyValue = 10;
  engine::Ref<LandingPlane> lp;
  bool landing = false;
  bool mainlanding = false;
  bool parachute = false;
  engine::Ref<engine::GameObject> parachuteGO;
  std::vector<engine::Ref<Unit>> units;
  engine::Ref<Core> core;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::Rigidbody> myRB;
  engine::Ref<engine::GameObject> awardText;
  float waitAfterDie = 5;
  engine::Ref<engine::GameObject> dust;
  engine::Ref<engine::Collider> cc;
  engine::Ref<WaveSpawner> waveSpawner;
  float stunTimerWait = 0;
  bool rotationBool = false;
  bool winTrigger = false;
  engine::Vec3 lastBulletPos{0, 0, 0};
  float lastBulletForce = 0;
  bool mega = false;
  bool mega2 = false;
  engine::Ref<engine::Animator> feedBack;
  std::vector<std::string> explosions;
  engine::LayerMask unitLayerMask = engine::LayerMask(~0);
  bool debugMode = false;
  int doDamageToMe = 0;
  engine::Ref<engine::Transform> deathFirePos;
  int armor = 0;
  int armorPenetration = 0;

  void Awake() override;
  void Start() override;
  void Update() override;

  // The reuse reset, run by the controller's spawn hook from the second spawn on.
  void Restart();
  // One movement step along the path; the controllers call it in physics steps.
  void GotoPointInPath();
  // Target choice and line of sight: true when the enemy should fire at `target` now.
  bool AimAndShoot();
  bool LastPointInPath() const;
  void SetPathCount(int value);
  engine::Routine StartSetPathCount(int value);
  void AddUnit(Unit* value);
  void RemoveUnit(Unit* value);
  void SetPlaced(bool value);
  // paths = the objects tagged "Path1" .. "Path" + count.
  void MakePaths(int count);
  // Takes the path of `pathSelecter` again, as the reuse reset takes it: for
  // an enemy whose lane is changed after its reset.
  void RetakePath();
  bool IsPlaced() const { return placed; }
  bool IsDead() const { return dead; }
  engine::GameObject* Target() const { return target.get(); }
  const std::string& GetTargetType() const { return targetType; }
  float Damage() const { return damage; }
  int BulletSpeed() const { return bulletSpeed; }
  float Magazine() const { return static_cast<float>(magazine); }
  void FillMag(int value) { magazine = value; }
  void SubMag(int value) { magazine -= value; }
  float GetRange() const { return rangeRadious; }
  void SetAudioClip(const std::string& value);
  engine::AudioSource* GetAudioSource() const;
  void SetAirDrop() { airdrop = true; }
  bool AirDrop() const { return airdrop; }
  float Health() const { return health; }
  void StartRotating();
  Unit* GetNearestUnit(float rad, EnemyType targetBy);
  void SlowSpeed(float prec) { speed *= prec; }
  void SetMGEffect(float value);
  // The path's entries: its root, then its active descendants depth first.
  const std::vector<engine::Ref<engine::GameObject>>& Targets() const { return targets; }

  // Hits, death and speed effects (EnemyUnitDamage.cpp).
  void TakeDamage(float value, float bulletForce, engine::Vec3 bulletPos, Unit* Attacker, int _armorPenetration,
                  bool money);
  void SlowEffect(float slow);
  void Stun(float _stunTimerWait);
  engine::Routine ResetSpeed();
  void DefaultSpeed();

  static void Reflect(engine::TypeBuilder<EnemyUnit>& t);

 private:
  void EnemyDead();
  void PayKill(Unit* attacker, bool money);
  void NextPointInPath();
  engine::Routine LookAt();
  engine::Routine EnableFeedBack();
  void StopAnimation();
  void StartAnimation();
  void ApplyDust();
  // path = Path + lane, targets = its entries; an error names a missing path.
  bool TakePath(int lane);
  engine::GameObject* RangeTrigger() const;
  void EnableRangeCollider();
  void LaneChangeProbe();

  std::vector<engine::Ref<engine::GameObject>> targets;
  std::string targetType;
  float health = 100;
  float distance = 0;
  bool airdrop = false;
  float imune = 0;
  engine::Ref<engine::Canvas> canvas3d;
  engine::Ref<engine::AudioSource> audioSource;
  bool wounded = false;
  float rangeRadious = 0;
  engine::Vec3 rayStartPos{0, 0, 0};
  int pc = 1;
  int turnCount = 0;
  engine::Ref<ObjectPooler> objectPooler;
  float stunTimer = 0;
  engine::Ref<engine::GameObject> deathFire;
  float rotateSpeed = 0.3f;
  engine::RoutineHandle lookCoroutine = 0;

  // The template's values, taken when the pool makes the object, so that a
  // reused enemy starts each life as the template made it.
  float templateSpeed = 0;
  int templateMoneyValue = 10;
  engine::Vec3 templateBoxSize{0, 0, 0};
  engine::Vec3 templateBoxCenter{0, 0, 0};
  bool hasTemplateBox = false;
};
