// Rigid bodies: forces, gravity, drag, kinematic switches, and how many
// physics steps a frame holds.
#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsWorld.h"

using namespace physics_test;

namespace {

// The contact log is shared by all tests in the program, so it is emptied before each one.
class Bodies : public ::testing::Test {
 protected:
  void SetUp() override { ContactLog::lines().clear(); }
  Runtime rt;

  // Makes a dynamic sphere of radius 0.5 at height 10. Mass is set after the body is created and
  // must be taken up by the next step.
  Rigidbody* Ball(float mass) {
    GameObject* go = Sphere("Ball", {0, 10, 0}, 0.5f, false, Body::Dynamic);
    auto* rb = go->GetComponent<Rigidbody>();
    rb->mass = mass;
    return rb;
  }
};

struct PushCase {
  ForceMode mode;
  float expected;  // velocity after one step of 0.02 s, for 10 units on mass 2
};

TEST_F(Bodies, ForceModesChangeTheVelocityOfOneStep) {
  // Force is divided by mass and spread over the step: 10 / 2 * 0.02 = 0.1. Acceleration leaves
  // out the mass, 10 * 0.02 = 0.2. Impulse leaves out the time, 10 / 2 = 5, and VelocityChange
  // leaves out both.
  std::vector<PushCase> cases = {
      {ForceMode::Force, 0.1f},
      {ForceMode::Acceleration, 0.2f},
      {ForceMode::Impulse, 5},
      {ForceMode::VelocityChange, 10},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(EnumToString(c.mode));
    Rigidbody* rb = Ball(2);
    StepOnce(rt);
    rb->AddForce({10, 0, 0}, c.mode);
    StepOnce(rt);
    EXPECT_NEAR(rb->velocity().x, c.expected, 1e-4);
    // The body moves with the velocity it has after the push, so an impulse giving 5 carries it 5
    // * 0.02 = 0.1 in the same step.
    EXPECT_NEAR(rb->transform()->position().x, c.expected * 0.02f, 1e-4);
    // A force lasts one step only.
    StepOnce(rt);
    EXPECT_NEAR(rb->velocity().x, c.expected, 1e-4);
    // Every case puts its ball in the same place, so the old one is removed, and a step run,
    // before the next appears.
    Destroy(rb->gameObject());
    StepOnce(rt);
  }
}

struct FallCase {
  bool gravity;
  float drag;
  Vec3 start;
  Vec3 expected;  // velocity after one step
};

TEST_F(Bodies, GravityAndDragActEachStep) {
  // Drag divides the velocity by 1 + drag * 0.02 in each step: drag 10 turns 10 into 10 / 1.2,
  // about 8.33.
  std::vector<FallCase> cases = {
      {true, 0, {0, 0, 0}, {0, -9.81f * 0.02f, 0}},
      {true, 0, {3, 0, 0}, {3, -9.81f * 0.02f, 0}},
      {false, 1, {10, 0, 0}, {10 / 1.02f, 0, 0}},
      {false, 10, {10, 0, 0}, {10 / 1.2f, 0, 0}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.drag);
    Rigidbody* rb = Ball(1);
    rb->useGravity = c.gravity;
    rb->drag = c.drag;
    rb->setVelocity(c.start);
    StepOnce(rt);
    EXPECT_NEAR(glm::distance(rb->velocity(), c.expected), 0, 1e-4);
    Destroy(rb->gameObject());
    StepOnce(rt);
  }
}

// The game's pattern: a kinematic body made dynamic and pushed in one go.
TEST_F(Bodies, AKinematicBodyMadeDynamicTakesThePushOfTheSameFrame) {
  Rigidbody* rb = Ball(4);
  rb->isKinematic = true;
  rb->AddForce({0, 0, 8}, ForceMode::Impulse);  // ignored while kinematic
  StepOnce(rt);
  EXPECT_EQ(rb->velocity(), Vec3(0));
  rb->isKinematic = false;
  rb->AddForce({0, 0, 8}, ForceMode::Impulse);
  StepOnce(rt);
  // 8 / 4 = 2 from the second push alone. Had the first been stored up while kinematic, this would
  // be 4.
  EXPECT_NEAR(rb->velocity().z, 2, 1e-4);
}

TEST_F(Bodies, APushOffCentreSpinsTheBody) {
  Rigidbody* rb = Ball(1);
  StepOnce(rt);
  rb->AddForceAtPosition({0, 0, 1}, rb->transform()->position() + Vec3(0.5f, 0, 0), ForceMode::Impulse);
  StepOnce(rt);
  EXPECT_NEAR(rb->velocity().z, 1, 1e-4);
  EXPECT_LT(rb->angularVelocity().y, -0.1f);  // (0.5, 0, 0) x (0, 0, 1) = (0, -0.5, 0)
}

TEST_F(Bodies, MovePositionCarriesAKinematicBodyWithinTheStep) {
  GameObject* mover = Sphere("Mover", {0, 0, 0}, 0.5f, true, Body::Kinematic);
  Box("Gate", {5, 0, 0}, {1, 1, 1}, true, Body::None);
  StepOnce(rt);
  mover->GetComponent<Rigidbody>()->MovePosition({5, 0, 0});
  // MovePosition only sets a target; the transform stays where it is until the next physics step.
  EXPECT_EQ(mover->transform()->position(), Vec3(0));
  StepOnce(rt);
  EXPECT_EQ(mover->transform()->position(), Vec3(5, 0, 0));
  EXPECT_EQ(ContactLog::Joined(), "Mover enters Gate, Gate enters Mover");
}

// steps is the total over all the frames; the last two fields bound what a single frame may hold.
struct ClockCase {
  float timeScale;
  int frames;
  int steps;
  int fewestPerFrame, mostPerFrame;
};

TEST_F(Bodies, StepsFollowTheScaledClock) {
  PhysicsWorld& world = World::instance().module<PhysicsModule>()->world();
  Rigidbody* rb = Ball(1);
  rb->useGravity = true;
  // 60 frames of 1/60 s make one second: 50 steps of 0.02 s at scale 1, and 125 at scale 2.5.
  for (auto& c : std::vector<ClockCase>{{0, 30, 0, 0, 0}, {1, 60, 50, 0, 1}, {2.5f, 60, 125, 2, 3}}) {
    SCOPED_TRACE(c.timeScale);
    Time::setTimeScale(c.timeScale);
    float y = rb->transform()->position().y;
    uint64_t start = world.stepCount();
    // 99 lies above any count expected here, so the first frame replaces it.
    int fewest = 99, most = 0;
    for (int f = 0; f < c.frames; ++f) {
      uint64_t before = world.stepCount();
      rt.Step(1.f / 60);
      int n = static_cast<int>(world.stepCount() - before);
      fewest = std::min(fewest, n);
      most = std::max(most, n);
    }
    EXPECT_EQ(static_cast<int>(world.stepCount() - start), c.steps);
    EXPECT_EQ(fewest, c.fewestPerFrame);
    EXPECT_EQ(most, c.mostPerFrame);
    // Without a physics step gravity can't act, so the height must be exactly the same.
    if (c.steps == 0) {
      EXPECT_EQ(rb->transform()->position().y, y);
    }
  }
  Time::setTimeScale(1);
}

}  // namespace
