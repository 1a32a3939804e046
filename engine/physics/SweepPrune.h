#pragma once
// Sweep and prune over the quantised ends of boxes on three axes, in place of
// Bullet's 32-bit axis sweep: the same handles (ids taken from the same free
// list), the same quantising, the same moves of the same ends with ties broken
// alike, and so the same calls to the pair cache in the same order. What
// differs is memory: each end carries its box's ends on the other two axes and
// its filter, so that the overlap test of an end passed reads the array being
// scanned, and the place of each end is kept in small arrays by handle.
//
// The pair cache must not defer removals, and must turn away at once, with no
// other effect, a pair whose filters do not meet (group of each in the mask of
// the other): the sweep makes no such call. A proxy's filter is fixed while it
// lives.
#include <btBulletCollisionCommon.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cstdint>
#include <vector>

namespace engine {

class SweepPrune : public btBroadphaseInterface {
 public:
  // Quantises within the box from `worldMin` to `worldMax`; holds `room`
  // proxies. The pair cache stays the caller's.
  SweepPrune(const btVector3& worldMin, const btVector3& worldMax, unsigned room, btOverlappingPairCache* pairCache);
  ~SweepPrune() override = default;

  btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                 int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher) override;
  void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
               btDispatcher* dispatcher) override;
  // The box last given to setAabb.
  void getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const override;
  // Every proxy in the order of its upper end on the first axis; aabbTest
  // keeps those whose last setAabb box touches the one given.
  void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
               const btVector3& aabbMin = btVector3(0, 0, 0), const btVector3& aabbMax = btVector3(0, 0, 0)) override;
  void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) override;
  // Pairs are kept up to date as boxes move.
  void calculateOverlappingPairs(btDispatcher*) override {}
  btOverlappingPairCache* getOverlappingPairCache() override { return pairCache_; }
  const btOverlappingPairCache* getOverlappingPairCache() const override { return pairCache_; }
  void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
  // With no proxy left, ids are handed out from the first again.
  void resetPool(btDispatcher* dispatcher) override;
  void printStats() override {}

 protected:
  // Named as Bullet's sweep names them.
  btVector3 m_worldAabbMin;
  btVector3 m_worldAabbMax;

 private:
  // One end of a box on one axis, sorted by `pos` (even for a lower end, odd
  // for an upper one). `lo`/`hi` are the box's ends on the next two axes.
  struct End {
    uint32_t pos;
    uint32_t handle;
    uint32_t lo[2];
    uint32_t hi[2];
    int group;
    int mask;
  };

  void Quantize(uint32_t* out, const btVector3& point, uint32_t isMax) const;
  // The handle's ends on `axis` have moved: the copies on the other axes follow.
  void CopyBounds(uint32_t handle, int axis);
  // Moves the end at `at` (an upper end when kMax) into place, down or up;
  // kPairs: starting or ending pairs on the way.
  template <bool kUp, bool kMax, bool kPairs>
  void Pass(int axis, uint32_t at, btDispatcher* dispatcher);
  template <bool kPairs>
  void MinDown(int axis, uint32_t at) { Pass<false, false, kPairs>(axis, at, nullptr); }
  template <bool kPairs>
  void MinUp(int axis, uint32_t at, btDispatcher* dispatcher) { Pass<true, false, kPairs>(axis, at, dispatcher); }
  template <bool kPairs>
  void MaxDown(int axis, uint32_t at, btDispatcher* dispatcher) { Pass<false, true, kPairs>(axis, at, dispatcher); }
  template <bool kPairs>
  void MaxUp(int axis, uint32_t at) { Pass<true, true, kPairs>(axis, at, nullptr); }
  // The moving end, laid out to test the ends it passes: 1 when the other
  // end's box overlaps its own on the other two axes and their filters meet.
  struct Probe {
#if defined(__SSE2__)
    explicit Probe(const End& e)
        : bounds(_mm_set_epi32(-int(e.lo[1]), -int(e.lo[0]), int(e.hi[1]), int(e.hi[0]))),
          filter(_mm_set_epi32(0, 0, e.group, e.mask)) {}
    uint32_t Hit(const End& other) const {
      // Ends are below 2^31, so they compare as signed; the lower ends of
      // this box against the upper ends of the other turn round by negating.
      const __m128i flip = _mm_set_epi32(-1, -1, 0, 0);
      __m128i ends = _mm_loadu_si128(reinterpret_cast<const __m128i*>(other.lo));
      ends = _mm_sub_epi32(_mm_xor_si128(ends, flip), flip);
      const int apart = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpgt_epi32(ends, bounds)));
      const __m128i layers = _mm_and_si128(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&other.group)), filter);
      const int miss = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(layers, _mm_setzero_si128()))) & 3;
      return uint32_t((apart | miss) == 0);
    }
    __m128i bounds;  // the upper ends, then the lower ones negated
    __m128i filter;  // the mask, then the group
#else
    explicit Probe(const End& e) : end(e) {}
    uint32_t Hit(const End& b) const {
      const End& a = end;
      return uint32_t(a.hi[0] >= b.lo[0]) & uint32_t(b.hi[0] >= a.lo[0]) & uint32_t(a.hi[1] >= b.lo[1]) &
             uint32_t(b.hi[1] >= a.lo[1]) & uint32_t((a.group & b.mask) != 0) & uint32_t((b.group & a.mask) != 0);
    }
    End end;
#endif
  };

  btVector3 quantize_;
  uint32_t handles_ = 0;     // in use
  uint32_t maxHandles_ = 0;  // the sentinel handle 0 included
  uint32_t firstFree_ = 1;
  std::vector<btBroadphaseProxy> proxies_;
  std::vector<uint32_t> nextFree_;
  // By axis: the ends, with a sentinel at each side, and the place of each
  // handle's ends (2 * handle for the lower, + 1 for the upper).
  std::vector<End> ends_[3];
  std::vector<uint32_t> at_[3];
  btOverlappingPairCache* pairCache_;
};

}  // namespace engine
