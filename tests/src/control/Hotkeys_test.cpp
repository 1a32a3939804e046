// The battle's keys on the unit bar (slot picks, hold-the-line's mega key,
// the ability keys' drop of the hand), the plane button with its cooldown,
// and the count of planes up.
#include "src/control/BarFixture.h"
#include "engine/input/InputScript.h"
#include "forces/SniperController.h"

using namespace engine;

namespace {

struct Hotkeys : BarFixture {
  // Presses `keys` together for one frame, then lets them go.
  void Press(std::vector<KeyCode> keys) {
    // All the key-downs are queued before the frame runs, so keys pressed together arrive in the
    // same frame. The key-ups get a run of their own, which leaves no key held when the next Press
    // begins.
    for (KeyCode k : keys) InputScript::Push(0, InputEvent::KeyDown(k));
    Frames();
    for (KeyCode k : keys) InputScript::Push(0, InputEvent::KeyUp(k));
    Frames();
  }
  std::string HandName() const { return Hand() ? Hand()->gameObject()->name : "none"; }
};

TEST_F(Hotkeys, SlotKeysPickByUnitSlotNumber) {
  // The argument is an index into the unit list, and a new unit takes the next free slot after the
  // two the bar starts with. Unit 2 lands in slot 3, which key 3 picks.
  mc->EquipNewUnit(2);  // slot 3: the sniper
  mc->EquipNewUnit(3);  // slot 4: the gunner
  struct Case {
    const char* what;
    std::vector<KeyCode> keys;
    std::string hand;
  };
  // The second row queues key 2 before key 1 and still expects slot 1's rifleman: the lower slot
  // wins, not the earlier press. The Shift row comes last because nothing here sets the game speed
  // back.
  const std::vector<Case> cases = {
      {"a key past the four slots", {KeyCode::Alpha5}, "none"},
      {"two keys at once: the first", {KeyCode::Alpha2, KeyCode::Alpha1}, "Rifleman(Clone)"},
      {"slot 4", {KeyCode::Alpha4}, "Gunner(Clone)"},
      {"Shift sets the game speed instead", {KeyCode::LeftShift, KeyCode::Alpha2}, "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Empties the hand left by the row before; otherwise the rifleman of the second row could pass
    // for a pick made by the third.
    mc->CancelUnit();
    Frames();
    Press(c.keys);
    EXPECT_EQ(HandName(), c.hand);
    EXPECT_EQ(PutMenu()->activeSelf(), c.hand != "none") << "the put menu shows with a unit in hand";
  }
}

TEST_F(Hotkeys, HoldTheLineKeyThreePicksTheMegaUnitUnlessSlotThreeReplacesIt) {
  core->gameMode = Core::GameMode::HoldTheLine;
  mc->EquipMegaUnit(12);
  // Meets the mega unit's need for gunners in the field by setting the count alone; no gunner is
  // placed.
  mc->smgInField = mc->smgMegaReplaceNumber;
  Press({KeyCode::Alpha3});
  EXPECT_EQ(HandName(), "MegaGunman(Clone)") << "with two unit slots the mega unit stays in hand";
  mc->CancelUnit();
  // The sniper fills slot 3 while the mode is still HoldTheLine and the mega unit is still
  // equipped, so the result below shows that a filled slot takes key 3 over.
  mc->EquipNewUnit(2);
  Frames();
  Press({KeyCode::Alpha3});
  EXPECT_EQ(HandName(), "Sniper(Clone)");
  mc->CancelUnit();
  core->gameMode = Core::GameMode::Normal;
  Frames();
  mc->EquipNewUnit(3);
  Press({KeyCode::Alpha3});
  EXPECT_EQ(HandName(), "Sniper(Clone)");
}

TEST_F(Hotkeys, AbilityKeysDropTheHandEvenWhenRefusedAndBWantsNoTankUp) {
  Press({KeyCode::Alpha1});
  ASSERT_TRUE(Hand());
  // With no points the mine cannot be bought, so an empty hand afterwards shows that the drop does
  // not depend on the purchase.
  core->commanderPoints = 0;
  Press({KeyCode::Z});
  EXPECT_FALSE(Hand()) << "the mine is refused, the hand is dropped all the same";

  core->lightTank = engine::Templates::Get("Tank");
  // Plenty for the tank, which leaves haveTank as the one reason for the first refusal. Clearing
  // that flag below makes the same key press succeed.
  core->commanderPoints = 5000;
  core->haveTank = true;
  Press({KeyCode::B});
  EXPECT_FALSE(mc->tank) << "a tank is up";
  core->haveTank = false;
  Press({KeyCode::B});
  EXPECT_TRUE(mc->tank);
}

// A stand-in plane: the anti-aircraft gun's template serves, as the button
// only copies it where it stands and places the copy.
struct PlaneButton : Hotkeys {
  void SetUp() override {
    Hotkeys::SetUp();
    mc->planes = {engine::Templates::Get("AAGun")};
    GameObject* g = GameObject::Create("Cooldown");
    fill = g->AddComponent<Image>();
    mc->cooldownImages = {fill};
    mc->cooldownTimes = {10};
    // The lengths are taken at the start: a fresh controller reads them.
    GameObject* other = GameObject::Create("MouseController2");
    auto* fresh = other->AddComponent<MouseController>();
    // These fields must be filled before Frames() below runs the controller's start, which reads
    // the cooldown lengths from them.
    fresh->planes = mc->planes;
    fresh->cooldownImages = mc->cooldownImages;
    fresh->cooldownTimes = {10};
    // Switches the fixture's controller off so that two do not answer the same input, then points
    // mc at the fresh one, which the tests use from here on.
    mc->gameObject()->SetActive(false);
    mc = fresh;
    Frames();
    // The stored lengths have five entries whatever the size of the list given: the single 10 goes
    // first and the entry after it reads 0.
    ASSERT_EQ(mc->CooldownTimesStatic().size(), 5u);
    EXPECT_EQ(mc->CooldownTimesStatic()[0], 10);
    EXPECT_EQ(mc->CooldownTimesStatic()[1], 0);
  }
  int Planes() const {
    int n = 0;
    // The template is named without "(Clone)" and so is not counted, nor is a copy that has not
    // been placed.
    for (Unit* u : FindObjectsOfType<Unit>())
      if (u->gameObject()->name == "AAGun(Clone)" && u->IsPlaced()) ++n;
    return n;
  }
  Image* fill = nullptr;
};

TEST_F(PlaneButton, RefusesUntilReadyThenBuysAndCountsDown) {
  const int price = Template("AAGun")->unitPrice;
  mc->InstantiatePlane(0);
  EXPECT_EQ(Planes(), 0) << "the first cooldown runs from the start";
  // Ends the starting cooldown by hand, so that each refusal below can come only from the cause
  // its row sets.
  mc->cooldownTimes[0] = 0;
  struct Refusal {
    const char* what;
    std::function<void()> set, undo;
  };
  // Each undo must restore the ready state, or the next row would be refused for the wrong reason.
  // The last one also sets the money to the 1000 that the purchase below is reckoned from.
  const std::vector<Refusal> refusals = {
      {"paused", [&] { core->gameIsPause = true; }, [&] { core->gameIsPause = false; }},
      {"a unit in hand", [&] { mc->InstantiateUnit(Template("Rifleman")); }, [&] { mc->CancelUnit(); }},
      {"time stopped", [] { Time::setTimeScale(0); }, [] { Time::setTimeScale(1); }},
      {"too little money", [&] { SetMoney(price - 1); }, [&] { SetMoney(1000); }},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.what);
    r.set();
    mc->InstantiatePlane(0);
    EXPECT_EQ(Planes(), 0);
    r.undo();
  }
  mc->InstantiatePlane(1);
  EXPECT_EQ(Planes(), 0) << "only plane 0 is served";

  mc->InstantiatePlane(0);
  EXPECT_EQ(Planes(), 1);
  EXPECT_EQ(money->money, 1000 - price);
  EXPECT_EQ(mc->spitfireCounter, 1) << "the button's plane is counted";
  EXPECT_EQ(mc->cooldownTimes[0], 10);
  Frames();
  EXPECT_NEAR(fill->fillAmount, 1, 0.01f);
  mc->InstantiatePlane(0);
  EXPECT_EQ(Planes(), 1) << "cooling down";
  // Ten seconds are 600 steps of a sixtieth. With the frame already run above this makes 599,
  // leaving about 0.017 s: the fill is nearly 0 but the cooldown is not over. The two further
  // frames carry it past zero.
  for (int i = 0; i < 598; ++i) rt.Step();
  EXPECT_NEAR(fill->fillAmount, 0, 0.01f);
  EXPECT_GT(mc->cooldownTimes[0], 0);
  Frames(2);
  EXPECT_LE(mc->cooldownTimes[0], 0);
  mc->InstantiatePlane(0);
  EXPECT_EQ(Planes(), 2);
}

TEST_F(Hotkeys, TheCooldownWalkStopsAtTheFirstFinishedEntry) {
  GameObject* g = GameObject::Create("Fills");
  Image* a = g->AddComponent<Image>();
  Image* b = GameObject::Create("Fill2")->AddComponent<Image>();
  mc->cooldownImages = {a, b};
  // Entry 0 is already below zero. Were entry 1 counted down, ten frames would take about 0.17 off
  // its 5, so the exact comparison below shows that it was not touched.
  mc->cooldownTimes = {-0.01f, 5};
  Frames(10);
  EXPECT_EQ(mc->cooldownTimes[1], 5) << "entry 1 waits behind the finished entry 0";
}

// The snipers' artillery that "SniperI0" brings, on game time.
struct Artillery : Hotkeys {
  GameObject* shell = nullptr;
  SniperController* first = nullptr;
  SniperController* second = nullptr;
  GameObject* target = nullptr;
  void SetUp() override {
    Hotkeys::SetUp();
    shell = GameObject::Create("Shell");
    shell->tag = "Shell";
    target = GameObject::Create("Target");
    target->transform()->setPosition(Vec3(-15, 0, 4));
    // The order of sniperUnits decides who is asked first for a target, so first must be added
    // before second.
    for (SniperController** sc : {&first, &second}) {
      GameObject* g = GameObject::Create("SniperStandIn");
      mc->sniperUnits.emplace_back(g->AddComponent<Unit>());
      *sc = g->AddComponent<SniperController>();
      (*sc)->artilleryBomb = shell;
      (*sc)->setEnabled(false);  // keeps the target it is given
    }
    upgrades()->upgradesDic["SniperI0"] = true;
  }
  UpgradesManager* upgrades() const { return mc->upgradesManager.get(); }
  void Seconds(float s) {
    // Adding a half rounds to the nearest frame; a product such as 19.9 * 60 that falls just below
    // 1194 would otherwise lose a step.
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) rt.Step();
  }
  // The first shell of a strike falls from 80 above the target.
  bool Struck() const {
    // The template shell is a bare object with nothing on it to make it fall, so a copy can still
    // be found at its starting height some frames after the strike.
    for (GameObject* g : GameObject::FindGameObjectsWithTag("Shell"))
      if (g->name == "Shell(Clone)" &&
          math::Distance(g->transform()->position(), target->transform()->position() + Vec3(0, 80, 0)) < 0.01f)
        return true;
    return false;
  }
  void Forget() const {
    // Renaming is enough, since Struck() looks for "Shell(Clone)". The template keeps its name
    // because later copies take theirs from it.
    for (GameObject* g : GameObject::FindGameObjectsWithTag("Shell"))
      if (g != shell) g->name = "Old";
  }
};

TEST_F(Artillery, StrikesTheFirstSniperWithATargetEveryTwentySecondsOfGameTime) {
  // The first sniper has no target, so the strike has to pass over him to the second.
  first->myTarget = nullptr;
  second->myTarget = target->transform();
  Seconds(19.9f);
  EXPECT_FALSE(Struck());
  Seconds(0.2f);
  EXPECT_TRUE(Struck()) << "on the second sniper's target";
  EXPECT_LT(mc->ArtilleryElapsedTime(), 0.25f);
  Seconds(5);  // the strike's five shells
  Forget();
  // With the 5 s above and the moment between the strike and its check, about 19.8 s have passed
  // since the last strike. The 0.4 s that follow cross the twenty.
  Seconds(14.7f);
  EXPECT_FALSE(Struck()) << "the next comes 20 s later";
  Seconds(0.4f);
  EXPECT_TRUE(Struck());
}

TEST_F(Artillery, WaitsPastTwentySecondsForATargetAndNeedsTheUpgrade) {
  Seconds(25);
  EXPECT_FALSE(Struck());
  EXPECT_GT(mc->ArtilleryElapsedTime(), 24.9f) << "the time keeps growing";
  first->myTarget = target->transform();
  rt.Step();
  EXPECT_TRUE(Struck()) << "on the first frame one has a target";

  upgrades()->upgradesDic["SniperI0"] = false;
  // Lets the running strike drop its remaining shells before Forget(), or a late one could be
  // taken for a new strike.
  Seconds(5);
  Forget();
  // Well past twenty seconds with the target still set, so only the upgrade is lacking.
  Seconds(30);
  EXPECT_FALSE(Struck()) << "not without the upgrade";
}

TEST_F(Artillery, GameTimeDrivesItAndTheFreezeFlagsDoNot) {
  const float start = mc->ArtilleryElapsedTime();
  Time::setTimeScale(0);
  Seconds(2);
  // Exact equality holds because a time scale of 0 adds nothing in any of the 120 frames.
  EXPECT_EQ(mc->ArtilleryElapsedTime(), start) << "a stopped game";
  Time::setTimeScale(1);
  core->stopMove = core->stopFire = core->stopAnimation = true;
  Seconds(2);
  EXPECT_NEAR(mc->ArtilleryElapsedTime(), start + 2, 0.05f);
  core->stopMove = core->stopFire = core->stopAnimation = false;
}

}  // namespace
