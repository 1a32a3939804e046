#pragma once
// The simulation behind the physics module. Keeps a Bullet world in step with
// the colliders and rigid bodies of active objects, steps it, works out which
// contacts began and ended, delivers them, and answers queries.
//
// Every static or trigger collider is a Bullet collision object of its own;
// the solid colliders of a rigid body form one compound shape on a Bullet
// rigid body. A kinematic body with only triggers needs no Bullet body at all.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/ContactPoint.h"
#include "engine/physics/PairMap.h"

namespace engine {

class Collider;
class LayerBroadphase;
struct StepWorld;
class Rigidbody;
class Transform;
class GameObject;
struct RaycastHit;

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Components join while active and enabled.
  void AddCollider(Collider* c);
  // `dying`: the collider is being destroyed, not switched off, so nothing of
  // it is kept for its return.
  void RemoveCollider(Collider* c, bool dying = false);
  // Lets go of whatever is kept of a collider that is going away.
  void DropParked(const Collider* c);
  void Touch(Collider* c);  // a setter changed a field
  void AddBody(Rigidbody* rb);
  void RemoveBody(Rigidbody* rb);
  Rigidbody* BodyOf(const Collider* c) const;

  // One fixed step: transforms and fields in, simulate, poses out, contacts.
  void Step(float dt);
  void SyncTransforms();
  // Forgets what the unloaded scene left; frees Bullet once nothing is left.
  void SceneUnloaded();
  uint64_t stepCount() const { return steps_; }

  // Queries; `direction` is of unit length, `length` finite.
  bool Raycast(const Vec3& origin, const Vec3& direction, float length, uint32_t mask, bool triggers,
               RaycastHit* nearest, std::vector<RaycastHit>* all);
  bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, float length, uint32_t mask,
                  bool triggers, RaycastHit& hit);
  std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, uint32_t mask, bool triggers);

  // Hears of every contact message as it is delivered, before the side's
  // components: 0 trigger exit, 1 trigger enter, 2 collision enter (with its
  // contact points as `self` sees them). For tests that compare whole
  // streams of contacts.
  using Watch = std::function<void(int kind, const Collider& self, const Collider& other,
                                   const std::vector<ContactPoint>& points)>;
  Watch watch;

  // What the broadphase and the compound pair filter ask (see the .cpp).
  struct Tag {
    uint32_t layerBits = 0;    // layers of the colliders in this object
    uint32_t collideMask = 0;  // layers they may touch
    int body = -1;             // owning body slot, -1 for static
    int slot = -1;             // collider slot, or body slot for a body
    bool isBody = false;       // a body's compound of solid colliders
    bool trigger = false;
    bool dynamic = false;      // a simulated (non-kinematic) body
    bool hears = true;         // its object has a component that handles trigger messages
    // How far any point of an own-object collider may have moved since it was
    // built, summed over its placements (see PlaceObject), and how far its
    // points lie from its centre when it turns.
    double travel = 0;
    btScalar reach = 0;
    // The travel with every resizing counted as a fresh shape: how far its
    // points may have come closer to anything, for pairs found apart.
    double approach = 0;
    // Copies of the collider's own, so that a pair of own-object triggers can
    // be renewed from the two tags alone.
    bool primitive = false;  // a box, sphere or capsule
    uint32_t serial = 0;
    uint64_t order = 0;
    // The step whose pairs must make their Bullet algorithms afresh, as the
    // shape was resized in place before it (see Reshape).
    uint64_t reshapedFor = 0;
  };

 private:
  // The transforms from an object up to the root, with their versions, as
  // last seen: tells a moved or re-parented object from one left alone.
  struct ChainKey {
    static constexpr int kMax = 8;
    const Transform* t[kMax] = {};
    uint32_t v[kMax] = {};
    int n = -1;
    enum Change { Same, Moved, Reparented };
    Change Compare(const Transform* tr) const;
    void Take(const Transform* tr);
  };

  // A switched-off own-object trigger's Bullet object, left in the world
  // (paired with nothing) for the collider's return: a pooled projectile
  // comes and goes many times a second, and taking an object out of the
  // pair sweep and putting it back costs far more than moving it.
  struct Parked {
    std::unique_ptr<btCollisionObject> object;
    std::unique_ptr<btCollisionShape> shape;
    Tag tag;  // a copy with no slot: the filters and queries pass it over
    int layer = 0;
    uint32_t layersVersion = 0;
  };

  struct ColliderSlot {
    Collider* collider = nullptr;  // nullptr while the slot is free
    GameObject* go = nullptr;
    Transform* tr = nullptr;
    uint32_t serial = 0;  // a fresh number on every registration and trigger switch
    uint64_t order = 0;   // the collider's creation order
    Tag tag;
    int body = -1;
    bool built = false;
    bool ownerDirty = true;
    bool touched = false;
    int layer = 0;
    bool trigger = false;
    uint32_t componentsVersion = 0;  // of its object, when `tag.hears` was last worked out
    Vec3 center{0, 0, 0};
    Vec3 scale{1, 1, 1};
    ChainKey key;
    Quat placedRotation{1, 0, 0, 0};  // of the own object, as last placed
    // The origin of the own object's pose, a copy kept here: a step's
    // placements then compare with it without reading the Bullet object.
    btVector3 placedOrigin{0, 0, 0};
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // static and trigger colliders
    btTransform local = btTransform::getIdentity();  // in the body's frame (solid colliders of a body)
  };

  struct BodySlot {
    Rigidbody* rb = nullptr;  // nullptr while the slot is free
    GameObject* go = nullptr;
    Transform* tr = nullptr;
    uint32_t serial = 0;
    Tag tag;
    std::vector<int> solids;   // collider slots in the compound, by creation order
    std::vector<int> members;  // every collider slot that belongs to it
    bool dirty = true;         // compound or configuration to rebuild
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    bool inWorld = false;
    bool kinematic = true, gravity = true;
    float mass = 0, drag = 0, dampingStep = 0;
    ChainKey key;
    Vec3 preVelocity{0, 0, 0};  // at the start of the step, for collisions
    bool warnedMass = false;
  };

  // A touching pair. Its stamp (the last step that found it) and what its
  // renewal reads are kept in arrays of their own beside the records (see
  // Renewal), so that the pass over a crowd's pairs reads little memory.
  struct Pair {
    int a = -1, b = -1;  // collider slots, a the older collider
    uint32_t serialA = 0, serialB = 0;
    bool trigger = false;
    int event = -1;  // its enter event, in the step that made it
  };

  // A trigger pair of two primitives found overlapping by `slack` or more
  // when the two had travelled `travelAt` together overlaps for sure until
  // they have travelled `slack` further: while their travel is below
  // `limit` (see Limit). The serials are the record's, or 0 for a solid
  // pair, which is never renewed so.
  struct Renewal {
    double limit = 0;
    uint32_t serialA = 0, serialB = 0;
  };

  // What the pass over the pairs reads of a proxy's owner, by proxy id (its
  // approach, read for pairs found apart alone, is kept apart): how far it
  // has travelled, a serial to renew its trigger pairs by (0: none), whether
  // it is a collider's own object (which never merges simulation islands)
  // rather than a body, and whether it is parked (pairs with nothing).
  struct ProxyKeys {
    double travel = 0;
    uint32_t serial = 0;
    bool own = false;
    bool parked = false;
  };

  // A trigger pair of two primitives found apart by `gap` when the two had
  // come `approachAt` closer together: it stays apart until they have come
  // `gap` further. Kept for one step; the broadphase pair points at it.
  struct Apart {
    double approachAt = 0;
    btScalar gap = 0;
    uint32_t serial0 = 0, serial1 = 0;  // of the broadphase pair's two proxies
  };

  struct Event {
    enum Kind { TriggerExit, TriggerEnter, CollisionEnter };
    Kind kind;
    int a, b;
    uint32_t serialA, serialB;
    uint64_t orderA, orderB;
    std::vector<ContactPoint> points;  // as a sees them
  };

  struct Candidate {
    int slot;
    btCollisionObject* object;
    btTransform pose;
  };

  // Two colliders of their own Bullet objects found overlapping in a step,
  // and the broadphase pair that remembers where their record is.
  // Kept by its two proxies: adding pairs later in the step (a dynamic
  // body's colliders following it) may move the pair cache's entries.
  struct Overlap {
    int a, b;
    btBroadphaseProxy* proxy0;
    btBroadphaseProxy* proxy1;
  };

  void EnsureBullet();
  void DestroyBullet();
  std::unique_ptr<LayerBroadphase> MakeBroadphase(unsigned room) const;
  void MakeRoom();
  void Flush();
  void RebuildDirtyBodies();
  void Sync(float dt, bool stepping);
  void UpdateCollider(int i, bool checkPose);
  void Build(int i);
  bool Reshape(int i, const Vec3& scale);
  void Detach(int i, bool keep = false);
  bool Unpark(int i);
  void Refilter(int i);
  void AddToWorld(ColliderSlot& s);
  void TakeKeys(ColliderSlot& s);
  void PlaceObject(ColliderSlot& s);
  btTransform LocalPose(const ColliderSlot& s) const;
  int FindOwner(const Collider* c) const;
  void RebuildBody(int b);
  void ConfigureBody(BodySlot& b, float dt);
  bool NeedsBulletBody(const BodySlot& b) const;
  void SyncBody(int b, float dt, bool stepping);
  void MoveRequested(BodySlot& b);
  void WriteBack();
  static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
  void DispatchPairs(btBroadphasePairArray& pairs, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
  void PrimitivePair(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, uint32_t id0, uint32_t id1);
  static double Limit(double travelAt, double slack);
  void SetKeys(const btBroadphaseProxy* proxy, const ProxyKeys& keys, double approach);
  void SetTravel(const btBroadphaseProxy* proxy, double travel, double approach) {
    proxyKeys_[proxy->getUid()].travel = travel;
    approaches_[proxy->getUid()] = approach;
  }
  void FindContacts();
  Pair* KnownTriggerPair(const Tag& a, const Tag& b, const btBroadphasePair& pair);
  void Consider(int sa, int sb, btScalar nearest, const btPersistentManifold* m, int first, int count,
                btBroadphasePair* broadphasePair = nullptr);
  void ForgetPair(size_t i);
  void OrderPairs();
  void Deliver();
  bool Live(int slot, uint32_t serial) const;
  bool Usable(int slot, uint32_t serial) const;
  void ForgetBodyMembers(int b);
  void RefilterAll();
  bool Accepts(const ColliderSlot& s, uint32_t mask, bool triggers) const;
  void Candidates(btCollisionObject* object, std::vector<Candidate>& out) const;
  // The slots touching the sphere, once each, by creation order (or, with
  // `byOrder` false, by slot, for a lookup).
  // `trees`: the layers whose broadphase trees are searched (the shared one
  // always is).
  std::vector<int> OverlapSlots(const Vec3& center, float radius, uint32_t mask, bool triggers, bool byOrder = true,
                                uint32_t trees = ~0u);
  RaycastHit MakeHit(int slot, const Vec3& point, const Vec3& normal, float distance) const;

  friend struct PhysicsFilter;
  friend struct PairDispatcher;
  friend struct PairIslands;
  friend struct RayGather;
  friend struct SweepGather;

  std::vector<std::unique_ptr<ColliderSlot>> colliders_;
  std::vector<int> freeColliders_;
  std::vector<std::unique_ptr<BodySlot>> bodies_;
  std::vector<int> freeBodies_;
  std::vector<int> touched_;
  bool bodiesDirty_ = false;  // some body waits for its rebuild
  uint32_t nextSerial_ = 1;

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::vector<Overlap> overlaps_;  // this step's trigger pairs of primitives
  // The places in the pair cache of this step's pairs of two bodies, as the
  // pass over the pairs found them (see PairIslands); `islandPairsReady_`
  // from that pass to the islands that follow it in the step.
  std::vector<int> islandPairs_;
  bool islandPairsReady_ = false;
  std::unique_ptr<LayerBroadphase> broadphase_;
  std::unordered_map<const Collider*, Parked> parked_;
  unsigned broadphaseRoom_ = 0;  // proxies the broadphase was made for
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<StepWorld> world_;
  std::unique_ptr<btOverlapFilterCallback> filter_;
  btEmptyShape emptyShape_;
  uint32_t layersVersion_ = 0;
  bool stepping_ = false;  // syncing for a step, which updates bounding boxes itself
  Vec3 gravity_{0, 0, 0};
  float lastDt_ = 0;

  std::vector<Apart> apart_, apartBefore_;  // this step's and the last step's
  std::vector<Pair> pairs_;         // the touching pairs
  std::vector<Renewal> renewals_;   // beside them
  // Beside them: the last step that found each. A record is stamped in
  // every step it lives through or forgotten at that step's end, so the low
  // half of the step's stamp tells it from any a record holds.
  std::vector<uint32_t> stamps_;
  std::vector<ProxyKeys> proxyKeys_;  // by proxy id
  std::vector<double> approaches_;    // by proxy id
  PairMap<uint32_t> pairIndex_;     // their places in pairs_ by serials
  std::vector<Event> events_;
  size_t firstNewPair_ = 0;  // the first record made in this step's search
  uint64_t stamp_ = 0;
  uint64_t steps_ = 0;
};

}  // namespace engine
