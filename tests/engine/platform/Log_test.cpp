/*
 * Checks how log messages are handed to hooks and echoed to standard output. Hooks belong to the
 * whole process, so the fixture notes each id and removes them after the test. Most tests let
 * their hooks append to one shared list, whose final order shows who was called, when, and with
 * what.
 */
#include "engine/platform/Log.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using engine::Log;
using engine::LogKind;

namespace {

// Removes the hooks a test added, even when it fails half-way.
class LogTest : public testing::Test {
 protected:
  // Returns the hook's id as well as storing it, for tests that remove a hook themselves.
  int Add(Log::Hook hook) { return ids.emplace_back(Log::AddHook(std::move(hook))); }
  void TearDown() override {
    // Some ids were already removed by the test body, so RemoveHook has to accept an id that is
    // gone.
    for (int id : ids) Log::RemoveHook(id);
  }
  std::vector<int> ids;
};

}  // namespace

TEST_F(LogTest, HooksGetEveryMessageWithItsKindInOrderAdded) {
  std::vector<std::string> seen;
  Add([&](LogKind kind, const std::string& text) { seen.push_back(std::string("a:") + Log::KindName(kind) + ":" + text); });
  Add([&](LogKind kind, const std::string& text) { seen.push_back(std::string("b:") + Log::KindName(kind) + ":" + text); });
  Log::Info("one");
  Log::Warning("two");
  Log::Error("three");
  Log::Write(LogKind::Warning, "four");
  EXPECT_EQ(seen, (std::vector<std::string>{"a:Info:one", "b:Info:one", "a:Warning:two", "b:Warning:two",
                                            "a:Error:three", "b:Error:three", "a:Warning:four", "b:Warning:four"}));
}

TEST_F(LogTest, RemovingHooksFromInsideAHook) {
  std::vector<std::string> seen;
  int second = 0;
  int self = 0;
  // The lambda captures self by reference because the id is known only once Add has returned,
  // before the first message is logged.
  self = Add([&](LogKind, const std::string& text) {
    seen.push_back("self:" + text);
    Log::RemoveHook(self);
  });
  Add([&](LogKind, const std::string& text) {
    seen.push_back("remover:" + text);
    // This runs during the delivery of x, before the last hook's turn, so that hook does not get
    // even x. On y the same id is removed a second time.
    Log::RemoveHook(second);
  });
  second = Add([&](LogKind, const std::string& text) { seen.push_back("second:" + text); });
  Log::Info("x");
  Log::Info("y");
  EXPECT_EQ(seen, (std::vector<std::string>{"self:x", "remover:x", "remover:y"}));
}

TEST_F(LogTest, AThrowingHookDoesNotStopTheOthers) {
  std::vector<std::string> seen;
  Add([](LogKind, const std::string&) { throw std::runtime_error("broken hook"); });
  // An int is not a std::exception, so catching that type alone would let this one through.
  Add([](LogKind, const std::string&) { throw 42; });
  Add([&](LogKind, const std::string& text) { seen.push_back(text); });
  EXPECT_NO_THROW(Log::Error("still delivered"));
  EXPECT_EQ(seen, (std::vector<std::string>{"still delivered"}));
}

TEST_F(LogTest, AHookMayLogAndTheNestedMessageReachesEveryHook) {
  std::vector<std::string> seen;
  bool inside = false;
  Add([&](LogKind, const std::string& text) {
    seen.push_back("first:" + text);
    // Without this guard the hook would answer its own nested message with another one, without
    // end.
    if (inside) return;
    inside = true;
    Log::Warning("nested");
    inside = false;
  });
  Add([&](LogKind, const std::string& text) { seen.push_back("second:" + text); });
  Log::Info("outer");
  // The nested message is delivered in full inside the first hook's call, so the second hook sees
  // nested before outer.
  EXPECT_EQ(seen, (std::vector<std::string>{"first:outer", "first:nested", "second:nested", "second:outer"}));
}

TEST_F(LogTest, EchoPrintsKindAndMessage) {
  testing::internal::CaptureStdout();
  Log::SetEcho(true);
  Log::Info("ready");
  Log::Error("X1.5");
  Log::SetEcho(false);
  Log::Warning("quiet");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "[Info] ready\n[Error] X1.5\n");
}
