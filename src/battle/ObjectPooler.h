#pragma once
// The battle scene's pool of prebuilt inactive objects: projectiles, enemies,
// effects, reward labels and sound sources, built from the scene's pool list
// one entry per 0.02 s of game time and handed out round robin by tag.
#include <array>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class AudioSource;
class Rigidbody;
}  // namespace engine
class EnemyUnit;

class ObjectPooler : public engine::Component {
 public:
  // The component each pool kind stores; kind 3 (effects) builds nothing.
  enum class Pooltype {
    GameObject = 0,
    AudioSource = 1,
    EnemyUnit = 2,
    Fx = 3,
    EnemyM1Bullet = 4,
    EnemyArmoredBullet = 5,
    EnemyBazookaBullet = 6,
    UnitArmoredBullet = 7,
    UnitBazookaBullet = 8,
    UnitM1Bullet = 9,
    UnitMGBullet = 10,
    UnitSniperBullet = 11,
    UnitM2MortarBullet = 12,
    UnitPlane01Bullet = 13,
    UnitBofors40MMBullet = 14,
    UnitCanonBullet = 15,
    FlamethrowerBullet = 16,
    EnemyPlaneAttackBullet = 17,
    RigidBody = 18,
    TankBullet = 19,
    EnemySniperBullet = 20,
  };
  static constexpr int kPoolKinds = 21;

  // One entry of the scene's pool list.
  struct Pool {
    std::string tag;
    engine::Ref<engine::GameObject> prefab;
    Pooltype type = Pooltype::GameObject;
    int size = 1;
    static void Reflect(engine::TypeBuilder<Pool>& t);
  };

  static inline ObjectPooler* Instance = nullptr;

  std::vector<Pool> pools;
  bool done = false;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  engine::GameObject* SpawnFromPool(const std::string& tag, const engine::Vec3& position,
                                    const engine::Quat& rotation);
  engine::AudioSource* SpawnAudioFromPool(const std::string& tag, const engine::Vec3& position,
                                          const engine::Quat& rotation);
  EnemyUnit* SpawnEnemyUnitFromPool(const std::string& tag, const engine::Vec3& position,
                                    const engine::Quat& rotation, int pathCounter);
  engine::Rigidbody* SpawnUnitM1GrenadeFromPool(const std::string& tag, const engine::Vec3& position,
                                                const engine::Quat& rotation);
  // The typed spawn of kind `type`: returns the stored component, or nullptr
  // (after the warning) when that kind has no pool of the tag. The named
  // typed spawns of the projectile classes are thin wrappers over this.
  engine::Component* SpawnTyped(Pooltype type, const std::string& tag, const engine::Vec3& position,
                                const engine::Quat& rotation);
  template <class T>
  T* SpawnAs(Pooltype type, const std::string& tag, const engine::Vec3& position, const engine::Quat& rotation) {
    return dynamic_cast<T*>(SpawnTyped(type, tag, position, rotation));
  }

  // Name of the component type a kind stores ("" for plain objects and Fx).
  static const char* StoredTypeName(Pooltype type);

  static void Reflect(engine::TypeBuilder<ObjectPooler>& t);

 private:
  engine::Routine Pooling();
  void BuildEntry(const Pool& entry, size_t index);
  engine::Object* Take(Pooltype type, const std::string& tag, const engine::Vec3& position,
                       const engine::Quat& rotation, int pathCounter, bool setPath);

  // One tag-to-queue map per kind. Plain objects are kept as their transform.
  std::array<std::unordered_map<std::string, std::deque<engine::Ref<engine::Object>>>, kPoolKinds> maps_;
};

const engine::EnumTable& EnumNames(ObjectPooler::Pooltype);
