// The ability aircraft: the bomber, the paratrooper transport and the heavy
// bomb plane.
#include <gtest/gtest.h>

#include "battle/Bomb.h"
#include "battle/BomberPlane.h"
#include "battle/LandingUnit.h"
#include "battle/TsarBomb.h"
#include "battle/TsarPlane.h"
#include "forces/Unit.h"
#include "src/battle/AbilityFixture.h"

using namespace engine;

namespace {

struct AbilityAircraft : AbilityFixture {
  template <class T>
  T* Plane(const char* templ, Vec3 at) {
    // Quat takes w first, so this is the identity: the plane starts unturned.
    return Instantiate(Templates::Get(templ), at, Quat(1, 0, 0, 0))->GetComponent<T>();
  }
  // Counts messages equal to the whole text, so a longer line that merely contains it is left out.
  int Logged(const std::string& text) const {
    int n = 0;
    for (auto& l : rt.log())
      if (l.message == text) ++n;
    return n;
  }
};

// ---- capture ---------------------------------------------------------------------

struct CaptureCase {
  float scale;
  // Sideways distance along x between the plane and the point it should capture.
  float off;
  bool captured;
};
// Named by its index alone in test lists.
void PrintTo(const CaptureCase&, std::ostream* os) { *os << "case"; }
class CaptureTest : public AbilityAircraft, public ::testing::WithParamInterface<CaptureCase> {};

// The squared distance must stay below 0.2 x the game speed: 0.447 at x1, 0.707 at x2.5.
TEST_P(CaptureTest, TheCaptureRadiusGrowsWithTheGameSpeed) {
  const CaptureCase c = GetParam();
  const Vec3 leg(0, 10, 0);
  for (bool transport : {false, true}) {
    Component* plane;
    if (transport) {
      auto* p = Plane<LandingUnit>("AbTransport", leg + Vec3(0, 30, 0) + Vec3(c.off, 0, 0));
      p->dropPosition = leg;
      // Standing still, the plane keeps its offset, so the capture radius alone decides the
      // result.
      p->speed = 0;
      plane = p;
    } else {
      auto* p = Plane<BomberPlane>("AbBomber", leg + Vec3(0, 30, 0) + Vec3(c.off, 0, 0));
      p->dropPosition = leg;
      p->speed = 0;
      plane = p;
    }
    Time::setTimeScale(c.scale);
    Frames(4);
    const bool dropped = transport ? static_cast<LandingUnit*>(plane)->droped() : static_cast<BomberPlane*>(plane)->droped();
    EXPECT_EQ(dropped, c.captured) << c.scale << " " << c.off << (transport ? " transport" : " bomber");
    // Removed and stepped away before the transport pass, so the two planes never share the field.
    Destroy(plane->gameObject());
    Frames();
  }
}
INSTANTIATE_TEST_SUITE_P(Table, CaptureTest,
                         ::testing::Values(CaptureCase{1, 0.44f, true}, CaptureCase{1, 0.45f, false},
                                           CaptureCase{2.5f, 0.70f, true}, CaptureCase{2.5f, 0.71f, false}));

TEST_F(AbilityAircraft, APlaneNeverPassesItsPointAndKeepsItsHeadingThere) {
  // 40 a second at x2.5 in 0.02 s steps is 2 a step: a hop across the point
  // would never come within the capture radius.
  Time::setTimeScale(2.5f);
  // The point is 60 ahead, about 30 steps of 2, so the 40 frames below leave a few to spare.
  auto* p = Plane<BomberPlane>("AbBomber", Vec3(0.7f, 40, -60));
  p->dropPosition = Vec3(0, 10, 0);
  p->lastDrop = Vec3(0, 10, 30);
  Frames(40);
  EXPECT_TRUE(p->droped());
}

// ---- the bomber -------------------------------------------------------------------------

struct StickCase {
  // Game speed set once the first bomb is out; 0 pauses the game while the bombs must keep coming.
  float scaleAfterCapture;
};
// Named by its index alone in test lists.
void PrintTo(const StickCase&, std::ostream* os) { *os << "case"; }
class StickTest : public AbilityAircraft, public ::testing::WithParamInterface<StickCase> {};

TEST_P(StickTest, ThreeBombsHalfASecondOfRealTimeApartWhateverTheSpeed) {
  // High enough that no bomb lands while they are counted.
  auto* p = Plane<BomberPlane>("AbBomber", Vec3(0, 200, 0));
  // The plane starts right above its point, so it captures it and drops the first bomb within two
  // frames.
  p->dropPosition = Vec3(0, 170, 0);
  p->lastDrop = Vec3(0, 170, 30);
  p->unitCount = 3;
  Frames(2);
  ASSERT_TRUE(p->droped());
  ASSERT_EQ(Count<Bomb>(), 1);
  // After the first bomb the plane steers for the last drop point, and for dropEnd once the stick
  // is finished.
  EXPECT_EQ(p->dropPosition, Vec3(0, 170, 30));
  Time::setTimeScale(GetParam().scaleAfterCapture);
  std::vector<int> counts;
  for (int i = 0; i < 5; ++i) {
    // A quarter of a second of real time per reading, whatever the time scale.
    rt.RunFor(0.25f, 1.f / 50.f);
    counts.push_back(Count<Bomb>());
  }
  // Readings at 0.25, 0.5, 0.75, 1 and 1.25 s: the second bomb shows at 0.5 and the third at 1.
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 2, 3, 3}));
  EXPECT_EQ(p->dropPosition, p->dropEnd);
  // A falling bomb's forward axis points straight up.
  EXPECT_NEAR(math::Distance(FindObjectsOfType<Bomb>()[0]->transform()->forward(), Vec3(0, 1, 0)), 0, 1e-4f);
}
INSTANTIATE_TEST_SUITE_P(Table, StickTest, ::testing::Values(StickCase{1}, StickCase{2.5f}, StickCase{0}));

TEST_F(AbilityAircraft, TheBomberIsGoneTenSecondsAfterItsFirstBomb) {
  auto* p = Plane<BomberPlane>("AbBomber", Vec3(0, 40, 0));
  p->dropPosition = Vec3(0, 10, 0);
  // A Ref turns false once its object is destroyed, where the raw pointer would dangle.
  Ref<BomberPlane> plane(p);
  Frames(2);
  // The two readings, at about 9.8 and 10.1 s, bracket the ten-second limit.
  rt.RunFor(9.8f, 1.f / 50.f);
  EXPECT_TRUE(static_cast<bool>(plane));
  rt.RunFor(0.3f, 1.f / 50.f);
  EXPECT_FALSE(static_cast<bool>(plane));
}

// ---- the transport -------------------------------------------------------------------------

TEST_F(AbilityAircraft, SoldiersDropHalfASecondApartAndCountAtOnce) {
  auto* p = Plane<LandingUnit>("AbTransport", Vec3(0, 40, 0));
  p->dropPosition = Vec3(0, 10, 0);
  p->minDrop = Vec3(0, 10, 15);
  p->lastDrop = Vec3(0, 10, 30);
  p->unitCount = 3;
  Frames(2);
  ASSERT_TRUE(p->droped());
  // The soldier counts from the moment he leaves the plane; the landing flags checked at the end
  // show that all three are still coming down.
  EXPECT_EQ(mc->battlefieldUnitNumb, 1);
  // Unlike the bomber, the transport heads for minDrop after its first drop, not for lastDrop.
  EXPECT_EQ(p->dropPosition, p->minDrop);
  std::vector<int> counts;
  for (int i = 0; i < 5; ++i) {
    rt.RunFor(0.25f, 1.f / 50.f);
    counts.push_back(mc->battlefieldUnitNumb);
  }
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 2, 3, 3}));
  EXPECT_EQ(p->dropPosition, p->dropEnd);
  auto soldiers = FindObjectsOfType<Unit>();
  ASSERT_EQ(soldiers.size(), 3u);
  for (Unit* u : soldiers) EXPECT_TRUE(u->landing);
}

TEST_F(AbilityAircraft, AFrozenTransportTurnsInPlaceAndStillDrops) {
  auto* p = Plane<LandingUnit>("AbTransport", Vec3(0, 40, -40));
  // Well off to the side, so that the plane has to turn towards it.
  p->dropPosition = Vec3(30, 10, 0);
  p->minDrop = Vec3(30, 10, 15);
  p->unitCount = 3;
  core->stopAnimation = true;
  const Vec3 at = p->transform()->position();
  const Quat heading = p->transform()->rotation();
  Frames(20);
  EXPECT_EQ(p->transform()->position(), at);
  // A quaternion and its negative are the same rotation, hence the abs; the difference is 0 for an
  // unchanged heading.
  EXPECT_GT(1 - std::abs(glm::dot(p->transform()->rotation(), heading)), 1e-4f);
  core->stopAnimation = false;
  rt.RunFor(3, 1.f / 50.f);
  ASSERT_TRUE(p->droped());
  core->stopAnimation = true;
  const Vec3 frozen = p->transform()->position();
  // Longer than the two half-second gaps that can still be left after the first soldier, so all
  // three are out even though the plane stands still.
  rt.RunFor(1.2f, 1.f / 50.f);
  EXPECT_EQ(mc->battlefieldUnitNumb, 3);
  EXPECT_EQ(p->transform()->position(), frozen);
}

struct TutorialAircraft : AbilityAircraft {
  // Text rather than a bool, matching how the Tutorial preference is stored.
  const char* Tutorial() const override { return "true"; }
};
TEST_F(TutorialAircraft, TheTutorialDropGoesJustShortOfTheBase) {
  auto* p = Plane<LandingUnit>("AbTransport", Vec3(0, 40, -40));
  p->dropPosition = Vec3(-20, 10, 0);
  p->minDrop = Vec3(-20, 10, 15);
  p->unitCount = 3;
  // Stops at the capture itself, so the soldier is measured before he has fallen far from the
  // plane's height of 40.
  for (int i = 0; i < 500 && !p->droped(); ++i) Frames();
  ASSERT_TRUE(p->droped());
  auto soldiers = FindObjectsOfType<Unit>();
  // One soldier is out at this moment, although unitCount is 3.
  ASSERT_EQ(soldiers.size(), 1u);
  // The drop is at x = 30, 10 short of 40, and not at the dropPosition of x = -20 given above.
  EXPECT_NEAR(math::Distance(soldiers[0]->transform()->position(), Vec3(40 - 10, 40, 0)), 0, 0.5f);
}

// ---- the heavy bomb plane ------------------------------------------------------------------

class TsarTest : public AbilityAircraft, public ::testing::WithParamInterface<float> {};
// No drop point is set here: the plane brings its own, so the same positions must come out at both
// game speeds.
TEST_P(TsarTest, DropsOneHeavyBombOverTheFixedPointAndHeadsForTheEnd) {
  Time::setTimeScale(GetParam());
  auto* p = Plane<TsarPlane>("AbTsar", Vec3(0, 30, -70));
  TsarBomb* bomb = nullptr;
  // Ends on the first frame with a bomb, so its position is still close to the release point.
  for (int i = 0; i < 600 && !bomb; ++i) {
    Frames();
    bomb = FindObjectOfType<TsarBomb>();
  }
  ASSERT_NE(bomb, nullptr);
  EXPECT_NEAR(math::Distance(bomb->transform()->position(), Vec3(0, 12, 7.5f)), 0, 0.2f);
  // Long enough to reach the end point and stay there, and to show that no second drop is logged
  // on the way.
  Frames(400);
  EXPECT_EQ(Logged("Droping"), 1);
  EXPECT_NEAR(math::Distance(p->transform()->position(), Vec3(0, 12, 90)), 0, 0.01f);
}
INSTANTIATE_TEST_SUITE_P(Speeds, TsarTest, ::testing::Values(1.f, 2.5f));

}  // namespace
