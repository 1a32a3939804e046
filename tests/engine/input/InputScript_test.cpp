/*
 * Reads input scripts, text lines that give a frame number, an event name and its arguments, and
 * replays them through the Runtime. Load and Parse are checked on their own first, for the entries
 * they yield and for the LoadError a bad line causes. The replay test passes the same script in
 * RuntimeOptions and reads Input after each Step, so its checks must keep pace with the script's
 * frame numbers.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/platform/LoadError.h"

using namespace engine;

namespace {

const std::string kPlay = std::string(FRONTLINE_FIXTURES_DIR) + "/input/play.txt";

TEST(InputScriptTest, ParsesEveryEventKind) {
  auto entries = InputScript::Load(kPlay);
  // Fatal on a mismatch, because the checks below index entries up to 10.
  ASSERT_EQ(entries.size(), 11u);
  using T = InputEvent::Type;
  struct Expect {
    uint64_t frame;
    T type;
  };
  // Entries are expected in the order of the script, also where two share a frame.
  const Expect kinds[] = {{1, T::MouseMove}, {1, T::MouseDown},  {2, T::MouseUp},    {3, T::KeyDown},
                          {3, T::KeyDown},   {4, T::KeyUp},      {4, T::Text},       {5, T::TouchBegan},
                          {6, T::TouchMoved}, {7, T::TouchEnded}, {8, T::Wheel}};
  for (size_t i = 0; i < std::size(kinds); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(entries[i].frame, kinds[i].frame);
    EXPECT_EQ(entries[i].event.type, kinds[i].type);
  }
  EXPECT_EQ(entries[0].event.position, Vec2(640, 360));
  EXPECT_EQ(entries[2].event.button, 0);
  EXPECT_EQ(entries[4].event.key, KeyCode::Alpha2);
  EXPECT_EQ(entries[6].event.text, "Ivan Петров");
  EXPECT_EQ(entries[7].event.fingerId, 2);
  EXPECT_EQ(entries[7].event.position, Vec2(10.5f, 20));
  EXPECT_EQ(entries[10].event.wheel, -1);
}

TEST(InputScriptTest, BadLinesNameTheFileAndLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"1 key_down Space\n2 key_down Spcae\n", "pad.txt:2: unknown key \"Spcae\""},
      {"# fine\n\n1 jump\n", "pad.txt:3: unknown event \"jump\""},
      {"0 key_down A\n", "pad.txt:1: frame 0 must be 1 or more"},
      {"x key_down A\n", "pad.txt:1: frame \"x\" is not a whole number"},
      {"1 mouse_move 10\n", "pad.txt:1: expected \"mouse_move X Y\""},
      {"1 mouse_move 10 up\n", "pad.txt:1: Y \"up\" is not a number"},
      {"1 mouse_down 4\n", "pad.txt:1: unknown mouse button \"4\""},
      {"1 touch_began -1 0 0\n", "pad.txt:1: finger id must be 0 or more"},
      {"1\n", "pad.txt:1: expected \"<frame> <event> <arguments>\""},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      InputScript::Parse(c.text, "pad.txt");
      ADD_FAILURE() << "no error";
    } catch (const LoadError& e) {
      // Finding the text at position 0 means the message starts with it; more may follow.
      EXPECT_EQ(std::string(e.what()).rfind(c.error, 0), 0u) << e.what();
    }
  }
}

TEST(InputScriptTest, AMissingFileIsALoadError) {
  EXPECT_THROW(InputScript::Load("/nonexistent/script.txt"), LoadError);
}

TEST(InputScriptTest, TheRuntimeReplaysTheScriptFrameByFrame) {
  RuntimeOptions o;
  o.inputScript = kPlay;
  Runtime rt(o);
  rt.Step();  // frame 1
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), Vec3(640, 360, 0));
  rt.Step();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  rt.Step();
  EXPECT_TRUE(Input::GetKey(KeyCode::LeftShift) && Input::GetKeyDown(KeyCode::Alpha2));
  rt.Step();
  EXPECT_EQ(Input::inputString(), "Ivan Петров");
  rt.Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
  // Runs frames 6 to 8. The wheel event belongs to frame 8, so it must be read right after this,
  // before another frame clears it.
  rt.Run(3);
  EXPECT_EQ(Input::mouseScrollDelta().y, -1);
  // By now all eleven entries have been handed out.
  EXPECT_EQ(InputScript::pendingCount(), 0u);
}

}  // namespace
