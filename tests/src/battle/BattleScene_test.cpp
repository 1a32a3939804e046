#include <gtest/gtest.h>

#include <algorithm>

#include "battle/Core.h"
#include "battle/ObjectPooler.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

// The first battle scene of the game's own content starts cleanly: its pools
// are built one per 0.02 s of game time, so the list's length sets when.
TEST(FirstBattleScene, StartsBuildsItsPoolsWithinASecondAndLogsNoError) {
  TempFolder data;
  RuntimeOptions o;
  o.dataDir = data.path();
  Runtime rt(o);
  rt.LoadScene(1);
  ASSERT_NE(ObjectPooler::Instance, nullptr);
  double doneAt = -1;
  for (int f = 0; f < 600; ++f) {
    rt.Step(1.f / 60.f);
    if (doneAt < 0 && ObjectPooler::Instance->done) doneAt = Time::timeAsDouble();
  }
  EXPECT_GE(doneAt, 0);
  const double entries = double(ObjectPooler::Instance->pools.size());
  // A wait ends at the first frame past it: one frame (0.025 s of game time
  // at x1.5) per entry here.
  const double frame = 1.5 / 60.0;
  EXPECT_LE(doneAt, entries * std::max(0.02, frame) + 2 * frame) << entries << " pools";
  EXPECT_LE(entries, 75) << "a long list delays the first wave's pools";
  EXPECT_EQ(rt.CountLog(LogKind::Error), 0);
  for (auto& l : rt.log())
    if (l.kind == LogKind::Error) ADD_FAILURE() << l.message;
  ASSERT_NE(Core::instance, nullptr);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.5f);
  EXPECT_FALSE(Core::instance->gameEnded);
  // Ten waypoints on each of the three paths.
  for (int i = 1; i <= 3; ++i) {
    GameObject* path = GameObject::FindWithTag("Path" + std::to_string(i));
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->transform()->childCount(), 10);
  }
}

}  // namespace
