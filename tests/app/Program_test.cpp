// The program `frontline` as a user starts it: its command line, what it
// tells the terminal, and its claim on the data folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/platform/Prefs.h"
#include "support/TempFolder.h"

using engine::Files;

namespace {

struct Outcome {
  int status = -1;
  std::string out, err;
};

bool HasDisplay() { return std::getenv("DISPLAY") != nullptr; }

// Runs the program with `args` (shell words) in `dir`'s data folder unless
// the arguments name one; `prefix` goes before it (an env call).
Outcome Start(const TempFolder& dir, const std::string& args, const std::string& prefix = "") {
  std::string cmd = prefix + FRONTLINE_BINARY + std::string(" ") + args;
  if (args.find("--data-dir") == std::string::npos) cmd += " --data-dir " + dir.path();
  cmd += " > " + (dir / "out.txt") + " 2> " + (dir / "err.txt");
  Outcome r;
  const int raw = std::system(cmd.c_str());
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = Files::ReadAll(dir / "out.txt").value_or("");
  r.err = Files::ReadAll(dir / "err.txt").value_or("");
  return r;
}

struct Case {
  const char* args;
  int status;
  const char* message;  // part of standard error
  bool window = false;  // needs a display
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.args; }

class CommandLine : public ::testing::TestWithParam<Case> {};

TEST_P(CommandLine, EndsWithTheStatusAndSaysWhy) {
  const Case& c = GetParam();
  if (c.window && !HasDisplay()) GTEST_SKIP() << "needs a display (scripts/test starts Xvfb)";
  TempFolder dir;
  // TMP stands for the test's own folder.
  auto expand = [&](std::string text) {
    for (size_t at; (at = text.find("TMP")) != std::string::npos;) text.replace(at, 3, dir.path());
    return text;
  };
  const Outcome r = Start(dir, expand(c.args));
  EXPECT_EQ(r.status, c.status) << r.err;
  EXPECT_NE(r.err.find(expand(c.message)), std::string::npos) << r.err;
  EXPECT_FALSE(Files::Exists(dir / "shot.png"));
}

INSTANTIATE_TEST_SUITE_P(
    Values, CommandLine,
    ::testing::Values(
        Case{"--headless --frames 3000000000", 2, "--frames needs a whole number from 0 to 2147483647"},
        Case{"--headless --frames -1", 2, "--frames needs a whole number"},
        Case{"--headless --frames 5x", 2, "--frames needs a whole number"},
        Case{"--headless --scene 4294967297", 2, "--scene needs a build index from 0 to 2147483647"},
        Case{"--headless --scene -1", 2, "--scene needs a build index"},
        Case{"--headless --scene 99 --frames 1", 1, "no scene at build index 99"},
        Case{"--headless --seed 4294967296", 2, "--seed needs a whole number from 0 to 4294967295"},
        Case{"--headless --width 0", 2, "--width needs a whole number from 1"},
        Case{"--headless --height 99999999999", 2, "--height needs a whole number from 1"},
        Case{"--headless --dt inf", 2, "--dt needs a positive number of seconds"},
        Case{"--headless --dt 0", 2, "--dt needs a positive number of seconds"},
        Case{"--headless --data-dir ''", 2, "--data-dir needs a folder"},
        Case{"--headless --content ''", 2, "--content needs a folder"},
        Case{"--headless --content /nonexistent", 2, "--content /nonexistent: there is no such folder"},
        Case{"--headless --frames", 2, "--frames needs a whole number"},
        Case{"--headless --speed 2", 2, "unknown option --speed"},
        Case{"--headless --screenshot TMP/shot.png", 2, "--screenshot needs a window"},
        Case{"--screenshot TMP/missing/shot.png --frames 1", 2, "there is no folder TMP/missing"},
        // A picture that cannot be written (here over a folder) fails the run.
        Case{"--screenshot TMP --frames 1 --width 320 --height 240", 1, "the screenshot could not be written", true}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(Program, WithoutADisplayAWindowedRunSaysSoAndEnds) {
  TempFolder dir;
  const Outcome r = Start(dir, "--scene 0 --frames 0", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ");
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("frontline: no window can be opened"), std::string::npos) << r.err;
}

TEST(Program, HelpExplainsEveryOption) {
  TempFolder dir;
  const Outcome r = Start(dir, "--help");
  ASSERT_EQ(r.status, 0);
  for (const char* option : {"--headless", "--scene ", "--scene-file", "--frames", "--dt", "--seed", "--data-dir",
                             "--content", "--input", "--width", "--height", "--fullscreen", "--screenshot", "-h, --help"}) {
    // Each option starts a line of its own, followed by what it does.
    const size_t at = r.out.find("\n  " + std::string(option));
    ASSERT_NE(at, std::string::npos) << option << "\n" << r.out;
    const std::string line = r.out.substr(at + 1, r.out.find('\n', at + 1) - at - 1);
    EXPECT_GT(line.size(), std::string(option).size() + 12) << line;
  }
}

// In a window the log is not printed, but its warnings and errors are.
TEST(Program, InAWindowWarningsAndErrorsReachStandardError) {
  if (!HasDisplay()) GTEST_SKIP() << "needs a display (scripts/test starts Xvfb)";
  TempFolder dir;
  std::ofstream(dir / "file") << "not a folder";
  const Outcome r = Start(dir, "--scene 0 --frames 2 --width 320 --height 240 --data-dir " + (dir / "file"));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("[Error] cannot create the data folder " + (dir / "file")), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("[Error] cannot write " + (dir / "file") + "/save.txt"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("[Info]"), std::string::npos) << r.err;
  EXPECT_EQ(r.out.find("[Info]"), std::string::npos) << r.out;
}

std::string StoredTutorial(const TempFolder& dir) {
  Files::SetPersistentDataPath(dir.path());
  engine::Prefs::Reload();
  std::string value = engine::Prefs::HasKey("Tutorial") ? engine::Prefs::GetString("Tutorial") : "(unset)";
  Files::SetPersistentDataPath("");
  engine::Prefs::Reload();
  return value;
}

// A level opened from the command line plays as it would from the menu.
TEST(Program, ALevelStartedByIndexOrNameGetsTheMenusTutorialSetting) {
  {
    TempFolder dir;
    ASSERT_EQ(Start(dir, "--headless --frames 1 --scene Level1").status, 0);
    EXPECT_EQ(StoredTutorial(dir), "false");
  }
  // Build indexes 0 to 7 as empty scenes: 7 is the tutorial level, and the
  // menu (0) sets the setting itself.
  TempFolder content;
  std::filesystem::create_directories(content / "scenes");
  std::ofstream(content / "scenes/Empty.json") << R"({"objects":[]})";
  std::string build = R"({"scenes":[)";
  for (int i = 0; i < 8; ++i) build += std::string(i ? "," : "") + R"("scenes/Empty.json")";
  std::ofstream(content / "build.json") << build << "]}";
  for (auto [scene, expected] : {std::pair{"3", "false"}, {"7", "true"}, {"0", "(unset)"}}) {
    TempFolder dir;
    const Outcome r = Start(dir, std::string("--headless --frames 1 --content ") + content.path() + " --scene " + scene);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(StoredTutorial(dir), expected) << scene;
  }
  // A stored setting is the player's or the test's own, and stays.
  TempFolder dir;
  Files::SetPersistentDataPath(dir.path());
  engine::Prefs::SetString("Tutorial", "true");
  Files::SetPersistentDataPath("");
  ASSERT_EQ(Start(dir, "--headless --frames 1 --scene 1").status, 0);
  EXPECT_EQ(StoredTutorial(dir), "true");
}

// A first start played from the menu by scripted input: the prompt is
// answered No, the Tutorial button opens the tutorial level through the
// loading screen, and the dialogue's steps follow the player's touches,
// Next presses, placed units, taken cards, keys and mines to the end and
// back to the menu, with nothing logged as an error on the way.
TEST(Program, TheTutorialRouteFromAFirstStartPlaysTheDialogue) {
  TempFolder dir;
  const Outcome r = Start(dir, std::string("--headless --scene 0 --frames 4500 --seed 7 --dt 0.0333333 --input ") +
                                   FRONTLINE_FIXTURES_DIR + "/menus/tutorial_route.txt");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Loaded scene 'Tutorial' (build index 7)"), std::string::npos) << r.out;
  // The frame of each step as the script was written; a step that comes
  // later or never shows what broke the route.
  for (auto [step, frame] : {std::pair{1, 470}, {2, 561}, {4, 961}, {5, 1057}, {7, 1181}, {8, 1307}, {10, 1641},
                             {11, 1707}, {13, 2101}, {14, 2101}, {15, 2141}, {16, 2462}, {17, 2641}, {18, 2801},
                             {19, 2900}, {20, 2900}, {21, 3000}, {23, 3001}, {24, 3262}, {25, 3300},
                             {26, 3321}, {27, 3521}, {28, 3521}, {29, 3522}, {30, 3623}, {31, 3821},
                             {32, 3971}, {33, 4121}, {34, 4271}, {35, 4421}}) {
    const std::string line = "Tutorial step " + std::to_string(step) + " at frame " + std::to_string(frame);
    EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
  }
  // The last Next ends the dialogue and goes back to the menu, which turns
  // the tutorial off.
  const size_t tutorial = r.out.find("Loaded scene 'Tutorial' (build index 7)");
  EXPECT_NE(r.out.find("Loaded scene 'MainMenu' (build index 0)", tutorial), std::string::npos) << r.out;
  EXPECT_EQ((r.out + r.err).find("[Error]"), std::string::npos) << r.out << r.err;
  EXPECT_EQ(StoredTutorial(dir), "false");
  Files::SetPersistentDataPath(dir.path());
  engine::Prefs::Reload();
  EXPECT_EQ(engine::Prefs::GetInt("tips"), 2);
  Files::SetPersistentDataPath("");
  engine::Prefs::Reload();
  EXPECT_NE(Files::ReadAll(dir / "save.txt").value_or("").find("\"tutorial\":true"), std::string::npos);
}

// A second copy on the same data folder would lose one battle's progress:
// it refuses to start while the first runs, however the first one ends.
TEST(Program, ASecondCopyOnTheSameDataFolderRefusesToStart) {
  TempFolder dir;
  const pid_t first = fork();
  ASSERT_GE(first, 0);
  if (first == 0) {
    const std::string out = dir / "first.txt";
    if (!std::freopen(out.c_str(), "w", stdout)) _exit(126);
    execl(FRONTLINE_BINARY, FRONTLINE_BINARY, "--headless", "--frames", "0", "--data-dir", dir.path().c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  // The lock file names the process that holds it.
  const std::string lock = dir / "instance.lock";
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (Files::ReadAll(lock).value_or("") != std::to_string(first) + "\n" &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));

  const Outcome second = Start(dir, "--headless --frames 1");
  kill(first, SIGKILL);
  int status = 0;
  waitpid(first, &status, 0);
  EXPECT_EQ(second.status, 1) << second.err;
  EXPECT_NE(second.err.find("the data folder " + dir.path() + " is in use by another running copy of the program (process " +
                            std::to_string(first) + ")"),
            std::string::npos)
      << second.err;

  // Killed, the first copy has left a temporary file of a save it never
  // finished; the next start clears it and runs.
  std::ofstream(dir / ("save.txt.tmp-" + std::to_string(first))) << "half a save";
  const Outcome third = Start(dir, "--headless --frames 1");
  EXPECT_EQ(third.status, 0) << third.err;
  EXPECT_FALSE(Files::Exists(dir / ("save.txt.tmp-" + std::to_string(first))));
  EXPECT_NE(third.out.find("left by a save that never finished"), std::string::npos) << third.out;
}

}  // namespace
