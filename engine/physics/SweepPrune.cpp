#include "engine/physics/SweepPrune.h"

namespace engine {

namespace {

// Bullet's 32-bit sweep quantises to even values below this, and an upper
// end sets the low bit.
constexpr uint32_t kMask = 0xfffffffeu;
constexpr uint32_t kSentinel = 0x7fffffffu;

}  // namespace

SweepPrune::SweepPrune(const btVector3& worldMin, const btVector3& worldMax, unsigned room,
                       btOverlappingPairCache* pairCache)
    : m_worldAabbMin(worldMin), m_worldAabbMax(worldMax), maxHandles_(room + 1), pairCache_(pairCache) {
  btAssert(!pairCache->hasDeferredRemoval());
  const btVector3 size = m_worldAabbMax - m_worldAabbMin;
  quantize_ = btVector3(btScalar(kSentinel), btScalar(kSentinel), btScalar(kSentinel)) / size;
  proxies_.resize(maxHandles_);
  for (btBroadphaseProxy& proxy : proxies_) proxy.m_aabbMin = proxy.m_aabbMax = btVector3(0, 0, 0);
  nextFree_.resize(maxHandles_);
  resetPool(nullptr);
  for (int axis = 0; axis < 3; ++axis) {
    ends_[axis].assign(2 * size_t(maxHandles_), End{});
    at_[axis].assign(2 * size_t(maxHandles_), 0);
    ends_[axis][0].pos = 0;
    ends_[axis][1].pos = kSentinel;
  }
}

void SweepPrune::Quantize(uint32_t* out, const btVector3& point, uint32_t isMax) const {
  const btVector3 v = (point - m_worldAabbMin) * quantize_;
  for (int i = 0; i < 3; ++i)
    out[i] = v[i] <= 0 ? isMax
             : v[i] >= btScalar(kSentinel) ? ((kSentinel & kMask) | isMax)
                                 : ((static_cast<uint32_t>(v[i]) & kMask) | isMax);
}

btBroadphaseProxy* SweepPrune::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int, void* userPtr,
                                           int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher) {
  uint32_t lo[3], hi[3];
  Quantize(lo, aabbMin, 0);
  Quantize(hi, aabbMax, 1);
  btAssert(firstFree_);
  const uint32_t handle = firstFree_;
  firstFree_ = nextFree_[handle];
  ++handles_;
  btBroadphaseProxy& proxy = proxies_[handle];
  proxy.m_uniqueId = static_cast<int>(handle);
  proxy.m_clientObject = userPtr;
  proxy.m_collisionFilterGroup = collisionFilterGroup;
  proxy.m_collisionFilterMask = collisionFilterMask;

  // The new ends go in just below the upper sentinel, and sort down from there.
  const uint32_t limit = handles_ * 2;
  for (int axis = 0; axis < 3; ++axis) {
    std::vector<End>& ends = ends_[axis];
    const int a1 = (axis + 1) % 3, a2 = (axis + 2) % 3;
    ends[limit + 1] = ends[limit - 1];
    End end{lo[axis], handle, {lo[a1], lo[a2]}, {hi[a1], hi[a2]}, collisionFilterGroup, collisionFilterMask};
    ends[limit - 1] = end;
    end.pos = hi[axis];
    ends[limit] = end;
    at_[axis][2 * handle] = limit - 1;
    at_[axis][2 * handle + 1] = limit;
  }
  // Pairs are made on the last axis only, when the other two are in place.
  for (int axis = 0; axis < 2; ++axis) {
    MinDown<false>(axis, at_[axis][2 * handle]);
    MaxDown<false>(axis, at_[axis][2 * handle + 1], dispatcher);
  }
  MinDown<true>(2, at_[2][2 * handle]);
  MaxDown<true>(2, at_[2][2 * handle + 1], dispatcher);
  return &proxy;
}

void SweepPrune::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  const uint32_t handle = static_cast<uint32_t>(proxy->m_uniqueId);
  pairCache_->removeOverlappingPairsContainingProxy(proxy, dispatcher);
  // The ends sort up to the top, where the upper sentinel takes the place of
  // the lowest of them.
  const uint32_t limit = handles_ * 2;
  for (int axis = 0; axis < 3; ++axis) {
    std::vector<End>& ends = ends_[axis];
    const uint32_t max = at_[axis][2 * handle + 1];
    ends[max].pos = kSentinel;
    MaxUp<false>(axis, max);
    const uint32_t min = at_[axis][2 * handle];
    ends[min].pos = kSentinel;
    MinUp<false>(axis, min, dispatcher);
    ends[limit - 1].handle = 0;
    ends[limit - 1].pos = kSentinel;
  }
  nextFree_[handle] = firstFree_;
  firstFree_ = handle;
  --handles_;
}

void SweepPrune::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                         btDispatcher* dispatcher) {
  proxy->m_aabbMin = aabbMin;
  proxy->m_aabbMax = aabbMax;
  const uint32_t handle = static_cast<uint32_t>(proxy->m_uniqueId);
  uint32_t lo[3], hi[3];
  Quantize(lo, aabbMin, 0);
  Quantize(hi, aabbMax, 1);
  for (int axis = 0; axis < 3; ++axis) {
    std::vector<End>& ends = ends_[axis];
    const uint32_t emin = at_[axis][2 * handle], emax = at_[axis][2 * handle + 1];
    const int dmin = static_cast<int>(lo[axis]) - static_cast<int>(ends[emin].pos);
    const int dmax = static_cast<int>(hi[axis]) - static_cast<int>(ends[emax].pos);
    if (!dmin && !dmax) continue;
    ends[emin].pos = lo[axis];
    ends[emax].pos = hi[axis];
    CopyBounds(handle, axis);
    // Growing only adds pairs, shrinking only removes them.
    if (dmin < 0) MinDown<true>(axis, emin);
    if (dmax > 0) MaxUp<true>(axis, emax);
    if (dmin > 0) MinUp<true>(axis, emin, dispatcher);
    if (dmax < 0) MaxDown<true>(axis, emax, dispatcher);
  }
}

void SweepPrune::CopyBounds(uint32_t handle, int axis) {
  for (int other = 0; other < 3; ++other) {
    if (other == axis) continue;
    const int slot = (axis - other + 3) % 3 - 1;
    std::vector<End>& ends = ends_[other];
    End& low = ends[at_[other][2 * handle]];
    End& high = ends[at_[other][2 * handle + 1]];
    const uint32_t lo = ends_[axis][at_[axis][2 * handle]].pos, hi = ends_[axis][at_[axis][2 * handle + 1]].pos;
    low.lo[slot] = high.lo[slot] = lo;
    low.hi[slot] = high.hi[slot] = hi;
  }
}

// The four moves of one end past its neighbours. An end passed changes place
// by one; a lower end passing an upper one down, or an upper one passing a
// lower one up, may start a pair, and the reverse may end one. The tests run
// without branches: which way they fall is hard to guess.

template <bool kUp, bool kMax, bool kPairs>
void SweepPrune::Pass(int axis, uint32_t at, btDispatcher* dispatcher) {
  End* const ends = ends_[axis].data();
  uint32_t* const place = at_[axis].data();
  const End moving = ends[at];
  const Probe probe(moving);
  // A lower end going down or an upper end going up starts pairs, the other
  // two moves end them; a lower end meets upper ends, and the reverse.
  constexpr bool kStarts = kUp == kMax;
  constexpr uint32_t kMeets = kMax ? 0 : 1;
  End* e = ends + at;
  while (kUp ? (e[1].handle && moving.pos >= e[1].pos) : (moving.pos < e[-1].pos)) {
    const End& passed = kUp ? e[1] : e[-1];
    const uint32_t isMax = passed.pos & 1;
    if (kPairs && (uint32_t(isMax == kMeets) & probe.Hit(passed))) {
      if constexpr (kStarts)
        pairCache_->addOverlappingPair(&proxies_[moving.handle], &proxies_[passed.handle]);
      else
        pairCache_->removeOverlappingPair(&proxies_[moving.handle], &proxies_[passed.handle], dispatcher);
    }
    if constexpr (kUp) {
      --place[2 * passed.handle + isMax];
      *e = passed;
      ++e;
    } else {
      ++place[2 * passed.handle + isMax];
      *e = passed;
      --e;
    }
  }
  *e = moving;
  place[2 * moving.handle + (kMax ? 1 : 0)] = static_cast<uint32_t>(e - ends);
}

void SweepPrune::getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const {
  aabbMin = proxy->m_aabbMin;
  aabbMax = proxy->m_aabbMax;
}

void SweepPrune::rayTest(const btVector3&, const btVector3&, btBroadphaseRayCallback& rayCallback, const btVector3&,
                         const btVector3&) {
  const std::vector<End>& ends = ends_[0];
  for (uint32_t i = 1; i < handles_ * 2 + 1; ++i)
    if (ends[i].pos & 1) rayCallback.process(&proxies_[ends[i].handle]);
}

void SweepPrune::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) {
  const std::vector<End>& ends = ends_[0];
  for (uint32_t i = 1; i < handles_ * 2 + 1; ++i) {
    if (!(ends[i].pos & 1)) continue;
    btBroadphaseProxy& proxy = proxies_[ends[i].handle];
    if (TestAabbAgainstAabb2(aabbMin, aabbMax, proxy.m_aabbMin, proxy.m_aabbMax)) callback.process(&proxy);
  }
}

void SweepPrune::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
  aabbMin = m_worldAabbMin;
  aabbMax = m_worldAabbMax;
}

void SweepPrune::resetPool(btDispatcher*) {
  if (handles_) return;
  firstFree_ = 1;
  for (uint32_t i = 1; i < maxHandles_; ++i) nextFree_[i] = i + 1;
  nextFree_[maxHandles_ - 1] = 0;
}

}  // namespace engine
