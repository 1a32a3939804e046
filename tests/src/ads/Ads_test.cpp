#include <gtest/gtest.h>

#include <thread>

#include "ads/AD_HpChoiceMenu.h"
#include "ads/AndroidAdLib.h"
#include "ads/AndroidCustomAPI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "engine/platform/JavaBridge.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "localisation/LocalisationSystem.h"
#include "progression/ItemManager.h"
#include "support/RuntimeIn.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

// The SDK's host class as a test sees it: the calls it got.
struct HostStandIn : JavaObject {
  // Not owned: it points at the fixture's list, so a test can read the calls without holding the
  // host.
  std::vector<std::string>* calls;
  explicit HostStandIn(std::vector<std::string>* c) : calls(c) {}
  void CallStatic(const std::string& m) override { calls->push_back(m); }
  void CallStatic(const std::string& m, const std::string& a) override { calls->push_back(m + " " + a); }
};

struct AdsTest : ::testing::Test {
  // Declared before the runtime, which is built from it, so the folder also outlives the runtime
  // on destruction.
  TempFolder data;
  Runtime rt{RuntimeIn(data)};
  std::vector<std::string> calls;

  // The registry is static and its factory captures this fixture, so an entry left behind would
  // point at a dead test.
  void TearDown() override { JavaBridge::ClearStandIns(); }

  void WithSdk() {
    JavaBridge::RegisterStandIn(AndroidAdLib::kHostClass, [this] { return std::make_shared<HostStandIn>(&calls); });
  }
  // The receiver with both ad components, as the scene's Options makes it.
  AndroidAdLib* Bridge() {
    GameObject* go = GameObject::Create("AndroidCustomAPI");
    auto* lib = go->AddComponent<AndroidAdLib>();
    go->AddComponent<AndroidCustomAPI>();
    // The step lets the new components start, so tests can check the SDK log line right away.
    rt.Step();
    return lib;
  }
  // Takes no step itself, so a caller can still set a starting balance before the store first
  // runs.
  ItemManager* Store() {
    GameObject* go = GameObject::Create("ItemManager");
    go->tag = "ItemManager";
    auto* im = go->AddComponent<ItemManager>();
    im->mainHonorPointsText = GameObject::Create("Balance")->AddComponent<Text>();
    return im;
  }
  AD_HpChoiceMenu* Panel() {
    GameObject* go = GameObject::Create("AdChoiceMenu");
    auto* p = go->AddComponent<AD_HpChoiceMenu>();
    p->tipsText = GameObject::Create("Tips")->AddComponent<Text>();
    p->yesButton = GameObject::Create("Yes")->AddComponent<Button>();
    return p;
  }
  // Posting alone delivers nothing the test can rely on; the step afterwards hands the message to
  // the receiver.
  void Post(const char* method) {
    JavaBridge::PostMessage("AndroidCustomAPI", method, "Hp");
    rt.Step();
  }
};

TEST_F(AdsTest, TwoRequestsWithinASecondReachTheSdkOnce) {
  WithSdk();
  AndroidAdLib* lib = Bridge();
  EXPECT_TRUE(rt.LogContains("安卓2.0sdk反射成功"));
  lib->AdShowReward("Hp");
  lib->AdShowReward("Hp");
  EXPECT_EQ(calls, (std::vector<std::string>{"showVideoAd Hp"}));
  // Just over the one-second lock, so the next request goes through.
  rt.RunFor(1.1f);
  lib->AdShowReward("Hp");
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(AdsTest, MessagesReachOnlyTheReceiversTableAndARewardPaysOnceToTheLiveStore) {
  WithSdk();
  Bridge();
  ItemManager* first = Store();
  rt.Step();
  // No callback pending: only the log line.
  Post("OnReward");
  EXPECT_TRUE(rt.LogContains("激励回调成功，可发放奖励，param：Hp"));
  EXPECT_EQ(first->mainHonorPoints, 0);

  // Yes twice (the second after the lock reopened) leaves one callback.
  AD_HpChoiceMenu* panel = Panel();
  rt.Step();
  panel->Ad_Yes();
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  rt.RunFor(1.1f);
  // A request that went out hides the panel, so it is shown again for the second Yes.
  panel->gameObject()->SetActive(true);
  panel->Ad_Yes();
  EXPECT_EQ(calls.size(), 2u);

  // A message outside the table, from another thread, is logged and dropped.
  std::thread([] { JavaBridge::PostMessage("AndroidCustomAPI", "OnDestroy", "x"); }).join();
  // The thread was joined first, so its message is already queued for this step.
  rt.Step();
  EXPECT_TRUE(rt.LogContains("not a message its components take"));

  // The player left the scene: the reward goes to the store that is live now.
  Destroy(panel->gameObject());
  Destroy(first->gameObject());
  rt.Step();
  ItemManager* next = Store();
  next->mainHonorPoints = 50;
  rt.Step();
  // With the old save gone, the file found at the end must come from the reward.
  Files::Remove(ItemManager::SavePath());
  Post("OnFailure");
  EXPECT_EQ(next->mainHonorPoints, 50);
  Post("OnReward");
  Post("OnReward");
  // 50 + 300 = 350: the failure paid nothing and left the callback pending, the first OnReward
  // used it up, and the second found none.
  EXPECT_EQ(next->mainHonorPoints, 350);
  EXPECT_EQ(next->mainHonorPointsText->text, "HP 350");
  EXPECT_TRUE(Files::Exists(ItemManager::SavePath()));
}

TEST_F(AdsTest, WithoutTheSdkYesSaysNoVideoGreysYesAndLeavesNothingPending) {
  LocalisationSystem::language = LocalisationSystem::Language::English;
  struct Case {
    // True has a receiver but no host class behind it; false has no receiver object at all.
    bool bridge;
  } cases[] = {{true}, {false}};
  for (const Case& c : cases) {
    rt.ClearLog();
    AndroidAdLib* lib = c.bridge ? Bridge() : nullptr;
    if (c.bridge) EXPECT_TRUE(rt.LogContains("安卓2.0sdk反射异常：no Java runtime on this platform"));
    ItemManager* store = Store();
    AD_HpChoiceMenu* panel = Panel();
    rt.Step();
    EXPECT_EQ(panel->tipsText->text, "Do you watch the ads to increase 300 honor points?");
    panel->Ad_Yes();
    rt.Step();
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_EQ(panel->tipsText->text, "No video is available now.");
    EXPECT_FALSE(panel->yesButton->interactable);
    if (lib) EXPECT_FALSE(static_cast<bool>(lib->action));
    Post("OnReward");
    EXPECT_EQ(store->mainHonorPoints, 0);
    // Cleared so that the next pass finds only its own objects by name and tag.
    for (GameObject* go : {panel->gameObject(), store->gameObject(), lib ? lib->gameObject() : nullptr})
      if (go) Destroy(go);
    rt.Step();
  }
  // The language is static and would carry over into later tests.
  LocalisationSystem::language = LocalisationSystem::Language::Chinese;
}

}  // namespace
