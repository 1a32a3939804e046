// The commander in the first battle of the game's own content: aim mode by
// keys, the weapon swap, the magazines and the portrait, the streaks and
// their special shots, the gates on firing, and the shots fired by the
// animation clips' events that kill and are credited to his kind.
#include <gtest/gtest.h>

#include <functional>

#include "battle/Core.h"
#include "battle/ObjectPooler.h"
#include "control/CommanderSpriteFallBack.h"
#include "control/MouseController.h"
#include "control/NewCommanderController.h"
#include "enemies/EnemyUnit.h"
#include "enemies/WaveSpawner.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "forces/SniperBullet.h"
#include "forces/USBazBullet.h"
#include "forces/Unit.h"
#include "menus/Dialogue.h"
#include "menus/DialogueManager.h"
#include "progression/ItemManager.h"
#include "support/Pointer.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

// Plays scene 1 of the real content and hands each test a commander with a quiet battle around
// him. Tests either drive him through scripted input or call his fire methods directly, which
// skips the wait for the animation clip.
struct CommanderTest : ::testing::Test {
  TempFolder data;
  Runtime rt{[this] {
    RuntimeOptions o;
    o.dataDir = data.path();
    o.contentDir = FRONTLINE_CONTENT_DIR;
    // A fixed seed makes the random choices of the battle the same on every run.
    o.seed = 3;
    return o;
  }()};
  NewCommanderController* cc = nullptr;
  Animator* anim = nullptr;
  Core* core = nullptr;

  // SetUp stores this value before it loads the scene, so a derived fixture changes the mode of
  // the whole battle by overriding it.
  virtual const char* Tutorial() const { return "false"; }

  void SetUp() override {
    Prefs::SetString("Tutorial", Tutorial());
    // This and the next few settings are static and may carry a value from an earlier test, so
    // they are set before the scene loads.
    ItemManager::difficulty = 1;
    WaveSpawner::enemyNumberFactor = 0.7f;
    Time::setTimeScale(1);
    Input::simulateTouchWithMouse = true;
    rt.LoadScene(1);
    // Three seconds of play pass before the scene's objects are looked up.
    Frames(180);
    cc = FindObjectOfType<NewCommanderController>();
    ASSERT_TRUE(cc);
    anim = cc->GetComponent<Animator>();
    core = Core::instance;
    // The director stays quiet: the tests bring their own enemies.
    GameObject::FindWithTag("WaveSpawner")->GetComponent<WaveSpawner>()->setEnabled(false);
    // Leaves the pointer on the road, so that aiming has a known point on the ground from the
    // start.
    InputScript::Push(0, InputEvent::MouseMove(Aim()));
    Frames(1);
  }
  void TearDown() override { Time::setTimeScale(1); }

  // The events all belong to the first of the n steps; the remaining steps run with whatever is
  // still held down.
  void Frames(int n, std::vector<InputEvent> first = {}) {
    for (auto& e : first) InputScript::Push(0, e);
    for (int i = 0; i < n; ++i) rt.Step(1.f / 60.f);
  }
  // Down and up go into separate frames, so the press and the release are each seen by one.
  void Press(KeyCode k) {
    Frames(1, {InputEvent::KeyDown(k)});
    Frames(1, {InputEvent::KeyUp(k)});
  }
  // A point on the middle road, well in view.
  static Vec3 Target() { return Vec3(-10, 2, 3); }
  // Computed anew on each call, because the screen position depends on where the camera stands at
  // that moment.
  static Vec2 Aim() { return Pointer::Screen(Target()); }
  void Tap(Vec2 at) {
    Frames(1, {InputEvent::TouchBegan(0, at)});
    Frames(1, {InputEvent::TouchEnded(0, at)});
  }
  bool Start() { return anim->GetBool("Start"); }
  bool Bazooka() { return anim->GetBool("Bazooka"); }
  // Pooled projectiles of template `name` in flight.
  int Active(const std::string& name) {
    int n = 0;
    auto count = [&](Component* c) {
      GameObject* g = c->gameObject();
      // Accepts the name with or without the clone suffix, and skips pooled objects that are
      // inactive and waiting for reuse.
      n += (g->name == name || g->name == name + "(Clone)") && g->activeInHierarchy();
    };
    for (auto* b : FindObjectsOfType<SniperBullet>()) count(b);
    for (auto* b : FindObjectsOfType<USBazBullet>()) count(b);
    return n;
  }
  // Sets both magazines and then refreshes the ammunition state, so that the texts match the new
  // counts.
  void Load(int sniper, int bazooka) {
    cc->SetCommanderMags(sniper, bazooka);
    cc->UpdateAmmo();
  }
};

TEST_F(CommanderTest, KeysEnterAndLeaveAimAndTheRightButtonSwapsOneWayAPress) {
  Load(3, 3);
  cc->ExitAiming();
  Frames(1);
  Press(KeyCode::LeftControl);
  EXPECT_TRUE(NewCommanderController::aim && Start());
  Press(KeyCode::Space);
  EXPECT_FALSE(NewCommanderController::aim || Start()) << "Space leaves aim";
  Press(KeyCode::Space);  // and freezes the battle: once more thaws it
  ASSERT_FALSE(core->gameIsPause);
  Time::setTimeScale(0);
  Press(KeyCode::LeftControl);
  EXPECT_FALSE(NewCommanderController::aim) << "not with the game stopped";
  // Time runs again, but aim is still off, so the right click that follows tests the gate on aim
  // alone.
  Time::setTimeScale(1);
  Frames(1, {InputEvent::MouseDown(1)});
  Frames(1, {InputEvent::MouseUp(1)});
  EXPECT_FALSE(Bazooka()) << "no swap outside aim";

  Press(KeyCode::LeftControl);
  Frames(1, {InputEvent::MouseDown(1)});
  EXPECT_TRUE(Bazooka());
  Frames(5);
  EXPECT_TRUE(Bazooka()) << "held: one swap a press";
  Frames(1, {InputEvent::MouseUp(1)});
  EXPECT_TRUE(NewCommanderController::aim) << "and aims again";
  // The animator flag changes with the press, but the weapon models are switched by the clip,
  // which gets half a second here.
  Frames(30);
  EXPECT_TRUE(cc->weapons[0]->activeSelf()) << "the swap clip shows the bazooka";
  EXPECT_FALSE(cc->weapons[1]->activeSelf());

  // A unit taken into the hand ends aim; a right click then swaps nothing.
  auto* mc = FindObjectOfType<MouseController>();
  mc->InstantiateUnit(mc->units[0]->GetComponent<Unit>());
  Frames(1);
  EXPECT_FALSE(NewCommanderController::aim);
  Frames(1, {InputEvent::MouseDown(1)});
  Frames(1, {InputEvent::MouseUp(1)});
  // Still the bazooka: had the click been accepted, the flag would have gone back to the rifle.
  EXPECT_TRUE(Bazooka());
  mc->CancelUnit();
  Frames(1);

  // A click on the portrait aims, outside the tutorial.
  Pointer pointer{[this] { Frames(1); }};
  pointer.Click(cc->commanderImage->gameObject());
  EXPECT_TRUE(NewCommanderController::aim);
}

TEST_F(CommanderTest, MagazinesSwitchTheWeaponAndEmptyOnesEndAimWithTheEmptyPortrait) {
  Load(1, 1);
  EXPECT_EQ(cc->sniperAmmoText->text, "1");
  EXPECT_EQ(cc->bazookaAmmoText->text, "1");
  cc->SetAiming();
  Frames(2);
  // Called directly, so the shot happens at once and the counts can be checked without running the
  // clip.
  cc->SniperFire();
  EXPECT_EQ(cc->sniperMag, 0);
  EXPECT_TRUE(Bazooka() && NewCommanderController::aim) << "the last rifle shot turns to the bazooka";
  EXPECT_EQ(Active("CommanderSniperBullet"), 1);
  cc->BazookaFire();
  EXPECT_EQ(cc->bazookaMag, 0);
  // With the rifle empty too there is no weapon left to turn to, so this shot ends aim and changes
  // the portrait.
  EXPECT_FALSE(NewCommanderController::aim || Start());
  EXPECT_EQ(cc->commanderImage->sprite, cc->commanderImages[1]);
  Frames(2);
  // An event queued by a second tap finds the magazines empty: nothing flies.
  cc->SniperFire();
  cc->BazookaFire();
  EXPECT_EQ(cc->sniperMag, 0);
  EXPECT_EQ(cc->bazookaMag, 0);
  // Still the one bullet from the first shot. The two calls above neither launched another nor
  // took a magazine below zero.
  EXPECT_EQ(Active("CommanderSniperBullet"), 1);
  // Aim can still be entered, but nothing fires.
  Press(KeyCode::LeftControl);
  EXPECT_TRUE(NewCommanderController::aim);
  Tap(Aim());
  Frames(20);
  // One projectile of the earlier two shots is still counted; the tap must not have added another.
  EXPECT_EQ(Active("CommanderSniperBullet") + Active("UnitBazookaBullet"), 1);
}

TEST_F(CommanderTest, StreaksArmSpecialShotsThatKeepTheMagazine) {
  Load(2, 2);
  for (int i = 0; i < 3; ++i) {
    // The wait comes before the second and third hits only, which puts the hits one second apart,
    // well inside the 5 s window.
    if (i) Frames(60);
    cc->SniperKill();
  }
  Frames(1);
  EXPECT_TRUE(cc->specialSniper) << "three hits, each within 5 s";
  EXPECT_EQ(cc->sniperAmmoText->color, Color(1, 0, 0, 1));
  EXPECT_EQ(cc->sniperAmmo->color, Color(1, 0, 0, 1));
  bool ready = false;
  // The sound may come from any source in the scene, so it is recognised by its clip, its range
  // and by playing right now.
  for (AudioSource* a : FindObjectsOfType<AudioSource>())
    ready |= a->clip == "special_ready" && a->maxDistance == 650 && a->isPlaying();
  EXPECT_TRUE(ready) << "the ready sound";
  cc->SetAiming();
  Frames(1);
  cc->SniperFire();
  // The magazine stays at 2 and the flag is cleared, so the next rifle shot costs a round again.
  EXPECT_EQ(cc->sniperMag, 2) << "the special shot is free";
  EXPECT_FALSE(cc->specialSniper);
  EXPECT_EQ(Active("CommanderSniperBulletS"), 1);
  EXPECT_EQ(cc->sniperAmmoText->color, Color::white());

  // A gap of 5 s starts a new streak at 1.
  cc->SniperKill();
  // 320 frames are about 5.3 s, just over the window. The counter then reads 1, where a continued
  // streak would read 2.
  Frames(320);
  cc->SniperKill();
  Frames(1);
  EXPECT_EQ(cc->sniperHitCounter, 1);
  // One blast that catches three arms the bazooka's special shot at once.
  for (int i = 0; i < 3; ++i) cc->BazookaKill();
  Frames(1);
  EXPECT_TRUE(cc->specialBazooka);
  cc->BazookaFire();
  EXPECT_EQ(cc->bazookaMag, 2);
  EXPECT_EQ(Active("UnitBazookaBulletS"), 1);
}

TEST_F(CommanderTest, OnlyASingleLiftedTouchOffTheWidgetsFiresAndOnlyWithAShotLoaded) {
  // One reason not to fire: what sets it up, the input that is tried, and what puts things back.
  // The functions capture locals by reference and are called only inside this test.
  struct Gate {
    const char* what;
    std::function<void()> before, act, after;
  };
  const Vec2 field = Aim();
  auto tap = [&] { Tap(field); };
  const std::vector<Gate> gates = {
      {"two fingers lifted together", [] {},
       [&] {
         // Both fingers begin and end in the same frames, 40 pixels apart, so there is no moment
         // with just one touch.
         Frames(1, {InputEvent::TouchBegan(0, field), InputEvent::TouchBegan(1, field + Vec2(40, 0))});
         Frames(1, {InputEvent::TouchEnded(0, field), InputEvent::TouchEnded(1, field + Vec2(40, 0))});
       },
       [] {}},
      {"over a widget", [] {}, [&] { Tap(Pointer::Centre(cc->commanderImage->gameObject())); }, [] {}},
      {"fire held", [&] { core->stopFire = true; }, tap, [&] { core->stopFire = false; }},
      {"an empty magazine", [&] { cc->sniperMag = 0; cc->bazookaMag = 0; }, tap, [&] { Load(3, 3); }},
      {"a click with the mouse's touch off", [] { Input::simulateTouchWithMouse = false; },
       [&] {
         Frames(1, {InputEvent::MouseMove(field), InputEvent::MouseDown(0)});
         Frames(1, {InputEvent::MouseUp(0)});
       },
       [] { Input::simulateTouchWithMouse = true; }},
  };
  for (const Gate& g : gates) {
    SCOPED_TRACE(g.what);
    // Reloads and aims afresh for each case, so that the gate under test is the only thing that
    // can stop the shot.
    Load(3, 3);
    cc->SetAiming();
    Frames(1);
    g.before();
    // Counted after the setup, because the case with empty magazines changes the sum itself: it
    // must go from 0 to 0, not from 6.
    const int mags = cc->sniperMag + cc->bazookaMag;
    g.act();
    // A round is taken when the clip's event fires, some frames after the tap. A check made at
    // once would miss a shot.
    Frames(20);
    EXPECT_EQ(cc->sniperMag + cc->bazookaMag, mags);
    g.after();
  }
  // A tap and a click (the mouse drives touch 0) both fire.
  Load(3, 3);
  cc->SetAiming();
  Frames(1);
  Tap(field);
  Frames(20);
  EXPECT_EQ(cc->sniperMag, 2);
  Frames(1, {InputEvent::MouseMove(field), InputEvent::MouseDown(0)});
  Frames(1, {InputEvent::MouseUp(0)});
  Frames(20);
  // 3 to 2 by the tap, 2 to 1 by the click. These two shots show that the setup can fire, so the
  // cases above were really held back by their gates.
  EXPECT_EQ(cc->sniperMag, 1);
}

TEST_F(CommanderTest, AimingFacesThePointShowsTheLineAndFadesTheOverlayIn) {
  Load(3, 3);
  cc->SetAiming();
  Frames(60, {InputEvent::MouseMove(Aim())});
  EXPECT_NEAR(cc->CurrentPoint().x, Target().x, 0.5f);
  EXPECT_NEAR(cc->CurrentPoint().z, Target().z, 0.5f);
  Vec3 to = Target() - cc->transform()->position();
  // Drops the height, because the target lies at a different level and only the direction on the
  // ground is compared.
  to.y = 0;
  // A dot product above 0.99 means the two directions are within about 8 degrees.
  EXPECT_GT(glm::dot(math::Normalized(to), cc->transform()->forward()), 0.99f);
  // The aiming line sits on the commander's last child, so this lookup depends on the order of his
  // children.
  auto* line = cc->transform()->GetChild(cc->transform()->childCount() - 1)->gameObject()->GetComponent<LineRenderer>();
  EXPECT_TRUE(line->enabled());
  // The fade stops once it has reached 0.3. The upper bound leaves room for the last step to
  // overshoot a little.
  EXPECT_GE(cc->overly->color.a, 0.3f);
  EXPECT_LT(cc->overly->color.a, 0.32f);
  EXPECT_FALSE(cc->overly->raycastTarget) << "or no tap would fire";

  // With the pointer above the horizon the aim keeps its last state.
  Camera* cam = Camera::main();
  const Quat was = cam->transform()->rotation();
  // Tilts the camera upwards, so that the pointer's ray no longer meets the ground and gives no
  // new point.
  cam->transform()->setRotation(math::Euler(-30, 0, 0));
  const Vec3 point = cc->CurrentPoint();
  Frames(2, {InputEvent::MouseMove({640, 700})});
  EXPECT_EQ(cc->CurrentPoint(), point);
  cam->transform()->setRotation(was);

  cc->ExitAiming();
  Frames(120);
  EXPECT_FALSE(line->enabled());
  // At most 0 rather than exactly 0, since the last fade step may end slightly below it.
  EXPECT_LE(cc->overly->color.a, 0.f);
}

TEST_F(CommanderTest, ShotsFiredByTheClipsKillAndAreCreditedToTheCommandersKind) {
  // The first wave's refill: fewer than 16 enemies give 1 and 1.
  core->unitsKills.clear();
  Load(1, 1);
  ObjectPooler* pooler = ObjectPooler::Instance;
  // Takes an enemy from the pool with a maximum health of 1, so that one hit is enough, and marks
  // it as placed.
  auto enemyAt = [&](Vec3 at) {
    EnemyUnit* e = pooler->SpawnEnemyUnitFromPool("M1", at, Quat(1, 0, 0, 0), 2);
    e->maxHealth = 1;
    e->SetPlaced(true);
    return e;
  };
  EnemyUnit* first = enemyAt(Vec3(-10, 0, 3));
  core->stopMove = true;  // they stand where they are aimed at
  Frames(2);
  Press(KeyCode::LeftControl);
  // Aims one unit above the enemy's origin and gives the commander ten frames to turn before the
  // click.
  Frames(10, {InputEvent::MouseMove(Pointer::Screen(first->transform()->position() + Vec3(0, 1, 0)))});
  Frames(1, {InputEvent::MouseDown(0)});
  Frames(1, {InputEvent::MouseUp(0)});
  EXPECT_EQ(cc->sniperMag, 1) << "the shot waits for the clip's event";
  // Stops as soon as the enemy is dead and gives up after two seconds, so a miss fails the checks
  // below without hanging.
  for (int i = 0; i < 120 && !first->IsDead(); ++i) Frames(1);
  EXPECT_EQ(cc->sniperMag, 0);
  EXPECT_TRUE(first->IsDead()) << "the bullet kills";
  EXPECT_EQ(Core::unitsKills["Sniper"], 1) << "credited to the commander's kind";
  // The rifle's only round is spent, so the commander has turned to the bazooka and keeps aiming
  // for the second enemy.
  EXPECT_TRUE(Bazooka() && NewCommanderController::aim);

  EnemyUnit* second = enemyAt(Vec3(-20, 0, -2));
  Frames(30, {InputEvent::MouseMove(Pointer::Screen(second->transform()->position()))});
  Frames(1, {InputEvent::MouseDown(0)});
  Frames(1, {InputEvent::MouseUp(0)});
  for (int i = 0; i < 240 && !second->IsDead(); ++i) Frames(1);
  EXPECT_TRUE(second->IsDead()) << "the bazooka's blast kills";
  // The bazooka kill is counted under the same key as the rifle kill, which makes 2.
  EXPECT_EQ(Core::unitsKills["Sniper"], 2);
  EXPECT_FALSE(NewCommanderController::aim || Start()) << "both empty: idle";
  EXPECT_EQ(cc->commanderImage->sprite, cc->commanderImages[1]);
}

TEST_F(CommanderTest, AMissingPoolWarnsAtEveryShotAndTheMagazineStillDrops) {
  // A commander that starts beside a pooler without his pools.
  ObjectPooler* full = ObjectPooler::Instance;
  GameObject* empty = GameObject::Create("EmptyPooler");
  empty->AddComponent<ObjectPooler>();
  // The pools are looked up through this static pointer, so it has to be replaced before the copy
  // starts.
  ObjectPooler::Instance = empty->GetComponent<ObjectPooler>();
  // Copied while inactive, so the copy starts only when it is switched on below. The original
  // stays off and cannot fire or log.
  cc->gameObject()->SetActive(false);
  auto* other = Instantiate(cc->gameObject())->GetComponent<NewCommanderController>();
  other->gameObject()->SetActive(true);
  Frames(2);
  other->SetCommanderMags(3, 0);
  // Drops whatever was logged while the copy started, so that only the two shots are counted.
  rt.ClearLog();
  other->SniperFire();
  other->SniperFire();
  EXPECT_EQ(other->sniperMag, 1);
  int warnings = 0;
  // Each matching log line adds 1, since the comparison yields a bool.
  for (auto& l : rt.log()) warnings += l.message.find("CommanderSniperBullet") != std::string::npos;
  EXPECT_EQ(warnings, 2);
  // Puts the scene's own pooler back before the fixture is taken down.
  ObjectPooler::Instance = full;
}

TEST_F(CommanderTest, LeavingTheBattleWhileAimingFreesTheNextOnesPan) {
  cc->SetAiming();
  ASSERT_TRUE(NewCommanderController::aim);
  // Loads the scene again with aim still on. The flag is static and survives the load, and while
  // it is set the touch pan does nothing, so the new battle would start with a camera that cannot
  // be dragged.
  rt.LoadScene(1);
  Frames(2);
  EXPECT_FALSE(NewCommanderController::aim);
}

// The same battle loaded in tutorial mode, where a click on the portrait depends on the step of
// the dialogue.
struct PortraitInTutorial : CommanderTest {
  const char* Tutorial() const override { return "true"; }
};

TEST_F(PortraitInTutorial, AClickOnThePortraitAimsOnlyAtStepNineteen) {
  auto* dmObject = GameObject::Create("Dialogue");
  auto* dm = dmObject->AddComponent<DialogueManager>();
  GameObject* portrait = cc->commanderImage->gameObject();
  auto* fallBack = portrait->GetComponent<CommanderSpriteFallBack>();
  ASSERT_TRUE(fallBack);
  // A portrait made now finds the dialogue at its start.
  portrait->SetActive(false);
  portrait->SetActive(true);
  GameObject* other = GameObject::Create("Portrait2");
  auto* fresh = other->AddComponent<CommanderSpriteFallBack>();
  // Set before the first frame, so the component already has its commander when it starts.
  fresh->cc = cc;
  Frames(1);
  Dialogue script;
  // Forty lines are more than enough to reach step 20 without the dialogue running out.
  script.sentences.assign(40, "line");
  dm->StartDialogue(script);
  for (int step : {18, 19, 20}) {
    SCOPED_TRACE(step);
    cc->ExitAiming();
    // Moves forward to the wanted step, with a limit in case the counter stops. The click at step
    // 19 has already advanced it to 20, so the last round needs no call.
    for (int i = 0; i < 40 && dm->DialogCounter() < step; ++i) dm->DisplayNextSentence();
    ASSERT_EQ(dm->DialogCounter(), step);
    // Set by hand because the pointer is parked at (5, 5) and not over a portrait.
    fresh->mouseOn = true;
    Frames(1, {InputEvent::MouseMove({5, 5}), InputEvent::MouseDown(0)});
    Frames(1, {InputEvent::MouseUp(0)});
    EXPECT_EQ(NewCommanderController::aim, step == 19);
    EXPECT_EQ(dm->DialogCounter(), step + (step == 19 ? 1 : 0)) << "the dialogue advances";
  }
}

}  // namespace
