// When trigger and collision events are sent, to whom, and in which order.
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsScene.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/Physics.h"

using namespace physics_test;

ENGINE_REGISTER_COMPONENT(ContactLog);

namespace {

class Contacts : public ::testing::Test {
 protected:
  void SetUp() override { ContactLog::lines().clear(); }
  Runtime rt;
};

struct BeginCase {
  const char* name;
  std::function<void(GameObject* target)> before;  // leaves the two apart
  std::function<void(GameObject* target)> change;  // makes them overlap
};

// A kinematic mover and a static target that start apart; one change makes
// them overlap, and enter follows at the next step, once.
TEST_F(Contacts, EnterFollowsWhateverMadeTheOverlapBegin) {
  std::vector<BeginCase> cases = {
      {"teleport", [](GameObject* t) { t->transform()->setPosition({5, 0, 0}); },
       [](GameObject* t) { t->transform()->setPosition({0.8f, 0, 0}); }},
      // Synced for queries between steps, its box already moved.
      {"teleport synced early", [](GameObject* t) { t->transform()->setPosition({5, 0, 0}); },
       [](GameObject* t) {
         t->transform()->setPosition({0.8f, 0, 0});
         Physics::SyncTransforms();
       }},
      {"activation", [](GameObject* t) { t->SetActive(false); }, [](GameObject* t) { t->SetActive(true); }},
      {"resize", [](GameObject* t) { t->transform()->setPosition({3, 0, 0}); },
       [](GameObject* t) { t->GetComponent<BoxCollider>()->size = {6, 1, 1}; }},
      {"enable", [](GameObject* t) { t->GetComponent<BoxCollider>()->setEnabled(false); },
       [](GameObject* t) { t->GetComponent<BoxCollider>()->setEnabled(true); }},
      // A kinematic solid and a static solid do not touch; a trigger does.
      {"trigger flag", [](GameObject* t) { t->GetComponent<BoxCollider>()->isTrigger = false; },
       [](GameObject* t) { t->GetComponent<BoxCollider>()->setTrigger(true); }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* mover = Sphere("Mover", {0, 0, 0}, 0.5f, false, Body::Kinematic);
    GameObject* target = Box("Target", {0.8f, 0, 0}, {1, 1, 1}, true, Body::None);
    c.before(target);
    StepOnce(rt);
    StepOnce(rt);
    EXPECT_EQ(ContactLog::Joined(), "");
    c.change(target);
    EXPECT_EQ(ContactLog::Joined(), "");
    StepOnce(rt);
    EXPECT_EQ(ContactLog::Joined(), "Mover enters Target, Target enters Mover");
    StepOnce(rt);
    EXPECT_EQ(ContactLog::lines().size(), 2u);
    Destroy(mover);
    Destroy(target);
    StepOnce(rt);
    ContactLog::lines().clear();
  }
}

// A trigger sphere resized every step, as a charging enemy's ring is: it
// enters what it grows over and leaves what it shrinks off, once each, both
// against another trigger and against a body's solid.
TEST_F(Contacts, ResizedSphereEntersAndLeavesAsItGrowsAndShrinks) {
  const std::string enter = "Ring enters Other, Other enters Ring", leave = "Ring leaves Other, Other leaves Ring";
  // The two touch from a radius of 2.5 on.
  const std::vector<std::pair<float, std::string>> steps = {
      {1, ""}, {2, ""},  {2.4f, ""}, {3, enter},  {4, ""}, {3, ""},
      {2.6f, ""}, {2.4f, leave}, {1, ""}, {0, ""}, {3, enter}, {2.55f, ""},
  };
  for (bool trigger : {true, false}) {
    SCOPED_TRACE(trigger ? "trigger" : "solid");
    GameObject* ring = Sphere("Ring", {0, 0, 0}, 0.5f, true, Body::None);
    GameObject* other = Sphere("Other", {3, 0, 0}, 0.5f, trigger, Body::Kinematic);
    StepOnce(rt);
    for (auto& [radius, expected] : steps) {
      SCOPED_TRACE(radius);
      ring->GetComponent<SphereCollider>()->setRadius(radius);
      StepOnce(rt);
      EXPECT_EQ(ContactLog::Joined(), expected);
      ContactLog::lines().clear();
    }
    Destroy(ring);
    Destroy(other);
    StepOnce(rt);
    ContactLog::lines().clear();
  }
}

struct EndCase {
  const char* name;
  std::function<void(GameObject* target)> end;
  std::function<void(GameObject* target)> back;  // nullptr when there is no way back
};

TEST_F(Contacts, LeavingWithoutAnExitAndComingBackWithAFreshEnter) {
  std::vector<EndCase> cases = {
      {"deactivate", [](GameObject* t) { t->SetActive(false); }, [](GameObject* t) { t->SetActive(true); }},
      {"disable", [](GameObject* t) { t->GetComponent<SphereCollider>()->setEnabled(false); },
       [](GameObject* t) { t->GetComponent<SphereCollider>()->setEnabled(true); }},
      {"destroy", [](GameObject* t) { Destroy(t); }, nullptr},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* mover = Sphere("Mover", {0, 0, 0}, 0.5f, true, Body::Kinematic);
    GameObject* target = Sphere("Target", {0.5f, 0, 0}, 0.5f, true, Body::None);
    StepOnce(rt);
    ContactLog::lines().clear();
    c.end(target);
    StepOnce(rt);
    StepOnce(rt);
    EXPECT_EQ(ContactLog::Joined(), "");
    if (c.back) {
      c.back(target);
      StepOnce(rt);
      EXPECT_EQ(ContactLog::Joined(), "Mover enters Target, Target enters Mover");
      Destroy(target);
    }
    Destroy(mover);
    StepOnce(rt);
    ContactLog::lines().clear();
  }
}

struct RuleCase {
  Body bodyA;
  bool triggerA;
  Body bodyB;
  bool triggerB;
  const char* layerB;
  const char* expected;
};

// Two overlapping spheres of every kind.
TEST_F(Contacts, WhichPairsReport) {
  std::vector<RuleCase> cases = {
      {Body::None, true, Body::None, true, "Default", ""},
      {Body::None, false, Body::None, true, "Default", ""},
      {Body::None, false, Body::None, false, "Default", ""},
      {Body::Kinematic, true, Body::None, true, "Default", "A enters B, B enters A"},
      {Body::Kinematic, true, Body::None, false, "Default", "A enters B, B enters A"},
      {Body::Kinematic, true, Body::Kinematic, true, "Default", "A enters B, B enters A"},
      {Body::Kinematic, false, Body::None, false, "Default", ""},
      {Body::Kinematic, false, Body::Kinematic, false, "Default", ""},
      {Body::Dynamic, false, Body::None, false, "Default", "A hits B, B hits A"},
      {Body::Dynamic, false, Body::Kinematic, false, "Default", "A hits B, B hits A"},
      {Body::Dynamic, false, Body::None, true, "Default", "A enters B, B enters A"},
      // The layer file keeps range triggers off the ground.
      {Body::Kinematic, true, Body::None, false, "Ground", "A enters B, B enters A"},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    auto& c = cases[i];
    SCOPED_TRACE("case " + std::to_string(i));
    GameObject* a = Sphere("A", {0, 0, 0}, 0.5f, c.triggerA, c.bodyA);
    GameObject* b = Sphere("B", {0.6f, 0, 0}, 0.5f, c.triggerB, c.bodyB);
    b->layer = LayerMask::NameToLayer(c.layerB);
    StepOnce(rt);
    EXPECT_EQ(ContactLog::Joined(), c.expected);
    Destroy(a);
    Destroy(b);
    StepOnce(rt);
    ContactLog::lines().clear();
  }
  GameObject* range = Sphere("Range", {0, 0, 0}, 0.5f, true, Body::Kinematic);
  GameObject* ground = Sphere("Ground", {0.6f, 0, 0}, 0.5f, false, Body::None);
  range->layer = LayerMask::NameToLayer("UnitRange");
  ground->layer = LayerMask::NameToLayer("Ground");
  StepOnce(rt);
  EXPECT_EQ(ContactLog::Joined(), "");
}

TEST_F(Contacts, TriggersEnterAndLeaveAsTheyPass) {
  GameObject* shot = Sphere("Shot", {-3, 0, 0}, 0.25f, true, Body::Kinematic);
  Box("Zone", {0, 0, 0}, {2, 2, 2}, true, Body::None);
  std::vector<std::string> seen;
  for (float x : {-2.f, -1.f, 0.f, 1.f, 1.2f, 3.f}) {
    shot->transform()->setPosition({x, 0, 0});
    StepOnce(rt);
    seen.push_back(ContactLog::Joined());
    ContactLog::lines().clear();
  }
  std::vector<std::string> expected = {"", "Shot enters Zone, Zone enters Shot", "", "", "",
                                       "Shot leaves Zone, Zone leaves Shot"};
  EXPECT_EQ(seen, expected);
}

// A switched-off trigger keeps its place in the broadphase for its return
// (pooled projectiles come and go all the time); while away it is seen by
// nothing, and it comes back as it is now, wherever it is sent.
TEST_F(Contacts, ATriggerSwitchedOffAndOnComesBackAsItIsNow) {
  GameObject* shot = Sphere("Shot", {0, 0, 0}, 0.5f, true, Body::Kinematic);
  Sphere("Near", {0, 0, 0}, 0.5f, true, Body::None);
  Sphere("Far", {20, 0, 0}, 0.5f, true, Body::None);
  Sphere("Beside", {21.8f, 0, 0}, 0.5f, true, Body::None);
  StepOnce(rt);
  EXPECT_EQ(ContactLog::Joined(), "Shot enters Near, Near enters Shot");

  auto names = [](const std::vector<Collider*>& found) {
    std::string s;
    for (Collider* c : found) s += (s.empty() ? "" : " ") + c->gameObject()->name;
    return s;
  };
  ContactLog::lines().clear();
  shot->SetActive(false);
  StepOnce(rt);
  EXPECT_EQ(ContactLog::Joined(), "");
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 0.1f)), "Near");

  // Sent far off and brought back: it meets what is there now, only.
  shot->transform()->setPosition({20, 0, 0});
  shot->SetActive(true);
  StepOnce(rt);
  EXPECT_EQ(ContactLog::Joined(), "Shot enters Far, Far enters Shot");

  // Away again, made larger, and back: the larger shape counts.
  ContactLog::lines().clear();
  shot->SetActive(false);
  StepOnce(rt);
  shot->GetComponent<SphereCollider>()->radius = 1.5f;
  shot->SetActive(true);
  StepOnce(rt);
  EXPECT_EQ(ContactLog::Joined(), "Shot enters Far, Far enters Shot, Shot enters Beside, Beside enters Shot");
  EXPECT_EQ(names(Physics::OverlapSphere({21.2f, 0, 0}, 0.1f)), "Shot Beside");

  // Destroyed while away.
  ContactLog::lines().clear();
  shot->SetActive(false);
  StepOnce(rt);
  Destroy(shot);
  StepOnce(rt);
  EXPECT_EQ(ContactLog::Joined(), "");
  EXPECT_EQ(names(Physics::OverlapSphere({20, 0, 0}, 0.1f)), "Far");
}

struct PartingCase {
  const char* name;
  // Moves the capsule (or changes the sphere) a little before step `i`.
  std::function<void(GameObject* rod, SphereCollider* zone, int i)> move;
};

// A deep overlap is not tested again until the two could have moved apart;
// that must never hold an exit back. A rod (a long trigger capsule on a
// kinematic body) starts inside a trigger sphere and parts from it slowly by
// sliding, by turning about its middle, or by the sphere shrinking; each step
// the exit must come exactly when the shapes no longer touch.
TEST_F(Contacts, SlowPartingsLeaveAtTheFirstStepApart) {
  std::vector<PartingCase> cases = {
      {"slides away", [](GameObject* rod, SphereCollider*, int i) {
         rod->transform()->setPosition({0.9f + 0.013f * static_cast<float>(i), -2, 0});
       }},
      {"turns its end out", [](GameObject* rod, SphereCollider*, int i) {
         rod->transform()->setRotation(glm::angleAxis(glm::radians(1.5f * static_cast<float>(i)), Vec3(0, 0, 1)));
       }},
      {"sphere shrinks", [](GameObject*, SphereCollider* zone, int i) {
         zone->radius = 1.2f - 0.004f * static_cast<float>(i);
       }},
      {"sphere shrinks once, then the rod slides", [](GameObject* rod, SphereCollider* zone, int i) {
         if (i == 4) zone->radius = 0.97f;  // after a few steps of trust in the deep overlap
         rod->transform()->setPosition({0.9f + 0.0024f * static_cast<float>(i), -2, 0});
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ContactLog::lines().clear();
    // The rod lies along y, its upper end 0.5 inside the sphere's side.
    GameObject* zoneObject = Sphere("Zone", {0, 0, 0}, 1.2f, true, Body::None);
    auto* zone = zoneObject->GetComponent<SphereCollider>();
    GameObject* rod = Prepare("Rod", {0.9f, -2, 0}, Body::Kinematic);
    auto* capsule = rod->AddComponent<CapsuleCollider>();
    capsule->radius = 0.1f;
    capsule->height = 3.2f;  // its segment reaches y = +-1.5
    capsule->isTrigger = true;
    StepOnce(rt);
    ASSERT_NE(ContactLog::Joined().find("Rod enters Zone"), std::string::npos);
    int left = -1, expected = -1;
    for (int i = 1; i < 400 && left < 0; ++i) {
      c.move(rod, zone, i);
      // The exact answer: the distance from the sphere's centre to the rod's
      // segment against the two radii.
      const Vec3 up = rod->transform()->rotation() * Vec3(0, 1.5f, 0);
      const Vec3 a = rod->transform()->position() - up, b = rod->transform()->position() + up;
      const Vec3 centre(0, 0, 0);
      const float t = std::clamp(glm::dot(centre - a, b - a) / glm::dot(b - a, b - a), 0.f, 1.f);
      const float gap = glm::length(centre - (a + t * (b - a))) - (zone->radius + capsule->radius);
      if (expected < 0 && gap > 0) {
        expected = i;
        ASSERT_GT(gap, 2e-4f) << "a step too near the touch to tell";
      }
      ContactLog::lines().clear();
      StepOnce(rt);
      if (ContactLog::Joined().find("Rod leaves Zone") != std::string::npos) left = i;
      else ASSERT_EQ(ContactLog::Joined(), "") << "step " << i;
    }
    EXPECT_GT(expected, 10);  // the parting takes many small steps
    EXPECT_EQ(left, expected);
    Destroy(zoneObject);
    Destroy(rod);
    StepOnce(rt);
  }
}

TEST_F(Contacts, SolidsReportTheirCollisionOnceToEachSide) {
  GameObject* ball = Sphere("Ball", {0, 2, 0}, 0.5f, false, Body::Dynamic);
  ball->GetComponent<Rigidbody>()->useGravity = true;
  GameObject* ground = Box("Ground", {0, -0.5f, 0}, {10, 1, 10}, false, Body::None);
  // Long enough for the ball to come to rest and fall asleep: still one report.
  for (int i = 0; i < 300; ++i) StepOnce(rt);
  EXPECT_EQ(ContactLog::Joined(), "Ball hits Ground, Ground hits Ball");

  const Collision& onBall = ball->GetComponent<ContactLog>()->lastCollision;
  EXPECT_EQ(onBall.gameObject(), ground);
  EXPECT_FALSE(onBall.rigidbody);
  ASSERT_FALSE(onBall.contacts.empty());
  EXPECT_NEAR(onBall.contacts[0].normal.y, 1, 1e-3);
  EXPECT_NEAR(onBall.contacts[0].point.y, 0, 0.05);
  EXPECT_GT(onBall.relativeVelocity.y, 4);  // fell 1.5: about 5.4 per second

  const Collision& onGround = ground->GetComponent<ContactLog>()->lastCollision;
  EXPECT_EQ(onGround.rigidbody.get(), ball->GetComponent<Rigidbody>());
  EXPECT_NEAR(onGround.contacts[0].normal.y, -1, 1e-3);
  EXPECT_NEAR(onGround.relativeVelocity.y, -onBall.relativeVelocity.y, 1e-4);
  EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.05f);
}

// A shell whose only collider is a trigger still falls, and its trigger
// follows the body.
TEST_F(Contacts, AFallingTriggerBodyEntersTheGround) {
  GameObject* shell = Sphere("Shell", {0, 3, 0}, 0.25f, true, Body::Dynamic);
  shell->GetComponent<Rigidbody>()->useGravity = true;
  Box("Ground", {0, -0.5f, 0}, {10, 1, 10}, false, Body::None);
  int steps = 0;
  while (ContactLog::lines().empty() && steps < 100) {
    StepOnce(rt);
    ++steps;
  }
  EXPECT_EQ(ContactLog::Joined(), "Shell enters Ground, Ground enters Shell");
  // Falling 2.75 takes about 0.75 s.
  EXPECT_NEAR(steps, 37, 2);
}

// Events go out by creation order of the pair's older side, then the other
// side, whatever order the objects joined the world in; an object switched
// off by an earlier callback of the same step neither hears of nor is spoken
// of in the rest.
TEST_F(Contacts, DeliveryIsOrderedAndSkipsWhatAnEarlierCallbackSwitchedOff) {
  GameObject* a = Sphere("A", {0, 0, 0}, 1, true, Body::Kinematic);
  GameObject* b = Sphere("B", {1, 0, 0}, 0.5f, true, Body::None);
  GameObject* c = Sphere("C", {0, 1, 0}, 0.5f, true, Body::None);
  GameObject* d = Sphere("D", {-1, 0, 0}, 0.5f, true, Body::None);
  for (GameObject* g : {b, c, d}) g->SetActive(false);
  StepOnce(rt);
  for (GameObject* g : {d, c, b}) g->SetActive(true);
  a->GetComponent<ContactLog>()->onEnter = [&](Collider& other) {
    if (other.gameObject() == b) c->SetActive(false);
  };
  StepOnce(rt);
  EXPECT_EQ(ContactLog::Joined(), "A enters B, B enters A, A enters D, D enters A");
  ContactLog::lines().clear();
  c->SetActive(true);
  StepOnce(rt);
  EXPECT_EQ(ContactLog::Joined(), "A enters C, C enters A");
}

// A child's collider moves with the body above it: the contact is reported to
// the child's own object, and the body's colliders never touch each other.
TEST_F(Contacts, ChildCollidersBelongToTheBodyAbove) {
  GameObject* unit = Box("Unit", {0, 0, 0}, {1, 1, 1}, false, Body::Kinematic);
  GameObject* range = Sphere("Range", {0, 0, 0}, 3, true, Body::None);
  range->transform()->SetParent(unit->transform());
  Box("Enemy", {2.5f, 0, 0}, {1, 1, 1}, false, Body::None);
  StepOnce(rt);
  EXPECT_EQ(ContactLog::Joined(), "Range enters Enemy, Enemy enters Range");
  ContactLog::lines().clear();
  // Moving the body moves the child's trigger away.
  unit->transform()->setPosition({-10, 0, 0});
  StepOnce(rt);
  EXPECT_EQ(ContactLog::Joined(), "Range leaves Enemy, Enemy leaves Range");
  ContactLog::lines().clear();

  // Two bodies meeting bumper first: the bumpers hear of it.
  GameObject* left = Box("Left", {0, 10, 0}, {1, 1, 1}, false, Body::Dynamic);
  Box("LeftBumper", {1, 10, 0}, {1, 1, 1}, false, Body::None)->transform()->SetParent(left->transform());
  GameObject* right = Box("Right", {4, 10, 0}, {1, 1, 1}, false, Body::Dynamic);
  Box("RightBumper", {3, 10, 0}, {1, 1, 1}, false, Body::None)->transform()->SetParent(right->transform());
  left->GetComponent<Rigidbody>()->setVelocity({2, 0, 0});
  right->GetComponent<Rigidbody>()->setVelocity({-2, 0, 0});
  for (int i = 0; i < 50; ++i) StepOnce(rt);
  EXPECT_EQ(ContactLog::Joined(), "LeftBumper hits RightBumper, RightBumper hits LeftBumper");
}

// A world that outgrows the broadphase's first size keeps what it had: the
// pair that touched goes on touching, and the newcomers collide and are hit.
TEST_F(Contacts, AWorldThatOutgrowsItsFirstSizeKeepsItsContacts) {
  GameObject* mover = Sphere("Mover", {0, 0, 0}, 0.5f, true, Body::Kinematic);
  Sphere("Target", {0.5f, 0, 0}, 0.5f, true, Body::None);
  StepOnce(rt);
  ContactLog::lines().clear();
  for (int i = 0; i < 5000; ++i) {
    GameObject* filler = GameObject::Create("Filler");
    filler->transform()->setPosition({10 + static_cast<float>(i % 100) * 3, 0, static_cast<float>(i / 100) * 3});
    filler->AddComponent<BoxCollider>();
  }
  Sphere("Late", {300, 50, 0}, 0.5f, true, Body::None);
  StepOnce(rt);
  EXPECT_EQ(ContactLog::Joined(), "");
  mover->transform()->setPosition({300, 50.5f, 0});
  StepOnce(rt);
  EXPECT_EQ(ContactLog::Joined(), "Mover leaves Target, Target leaves Mover, Mover enters Late, Late enters Mover");
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({307, 5, 147}, {0, -1, 0}, hit, 10));
  EXPECT_EQ(hit.gameObject()->name, "Filler");
}

// A trigger pair is followed only while one of its objects has a component
// that handles trigger messages: one added later hears the overlap begin at
// the next step, and leaving it as usual.
TEST_F(Contacts, APairNobodyHearsIsFollowedOnceAHandlerComes) {
  GameObject* mover = GameObject::Create("Mover");
  mover->AddComponent<Rigidbody>()->isKinematic = true;
  mover->AddComponent<SphereCollider>()->isTrigger = true;
  GameObject* zone = GameObject::Create("Zone");
  zone->transform()->setPosition({0.5f, 0, 0});
  zone->AddComponent<SphereCollider>()->isTrigger = true;
  StepOnce(rt);
  StepOnce(rt);
  EXPECT_EQ(ContactLog::Joined(), "");
  zone->AddComponent<ContactLog>();
  StepOnce(rt);
  EXPECT_EQ(ContactLog::Joined(), "Zone enters Mover");
  StepOnce(rt);
  mover->transform()->setPosition({5, 0, 0});
  StepOnce(rt);
  EXPECT_EQ(ContactLog::Joined(), "Zone enters Mover, Zone leaves Mover");
}

}  // namespace
