/*
 * Checks that MakeObject uses the factory registered for a class name and throws JavaError when
 * there is none.
 */
#include "engine/platform/JavaBridge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::JavaBridge;
using engine::JavaError;
using engine::JavaObject;

namespace {

// Notes calls as "Method" or "Method(arg)", so one list shows their order and arguments.
class RecordingObject : public JavaObject {
 public:
  void CallStatic(const std::string& method) override { calls.push_back(method); }
  void CallStatic(const std::string& method, const std::string& arg) override { calls.push_back(method + "(" + arg + ")"); }
  std::vector<std::string> calls;
};

}  // namespace

TEST(JavaBridge, WithoutAStandInMakingAnObjectFails) {
  try {
    JavaBridge::MakeObject("com.example.Ads");
    FAIL() << "made an object with no Java runtime";
  } catch (const JavaError& e) {
    EXPECT_STREQ(e.what(), "no Java runtime on this platform: com.example.Ads");
  }
}

TEST(JavaBridge, StandInsAreMadeUntilCleared) {
  auto made = std::make_shared<RecordingObject>();
  // The factory returns the same shared object each time, so calls made through the bridge can be
  // read from `made`.
  JavaBridge::RegisterStandIn("com.example.Ads", [made] { return made; });
  auto object = JavaBridge::MakeObject("com.example.Ads");
  object->CallStatic("Show");
  object->CallStatic("Load", "banner");
  EXPECT_EQ(made->calls, (std::vector<std::string>{"Show", "Load(banner)"}));
  EXPECT_THROW(JavaBridge::MakeObject("com.example.Other"), JavaError);

  JavaBridge::ClearStandIns();
  EXPECT_THROW(JavaBridge::MakeObject("com.example.Ads"), JavaError);
}
