// The first battle replayed by the program from a scripted input file with a
// fixed seed and a fixed step: the log file and the progress file it leaves
// must equal the copies kept beside the script, line for line (the time
// stamp at the start of each log line aside). Whatever changes the speed of
// the game must leave them as they are.
//
// A change of content or rules that changes the battle on purpose changes
// them too: run the test with FRONTLINE_REWRITE_FIXTURES=1 in the
// environment to write the new copies over the old ones, and look at their
// difference before committing it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "engine/platform/Files.h"
#include "support/TempFolder.h"

using engine::Files;

namespace {

const std::string kFixtures = std::string(FRONTLINE_FIXTURES_DIR) + "/replay/";

// The log without the time stamp each line starts with ("[12/29/26 21:52:01]").
std::string Masked(const std::string& log) {
  static const std::regex stamp(R"(^\[[^\]]*\])", std::regex::multiline);
  return std::regex_replace(log, stamp, "[time]");
}

void CompareOrRewrite(const std::string& fixture, const std::string& actual) {
  const std::string path = kFixtures + fixture;
  if (const char* rewrite = std::getenv("FRONTLINE_REWRITE_FIXTURES"); rewrite && std::string(rewrite) == "1") {
    std::ofstream(path, std::ios::binary) << actual;
    return;
  }
  const auto expected = Files::ReadAll(path);
  ASSERT_TRUE(expected) << "no " << path << " (FRONTLINE_REWRITE_FIXTURES=1 writes it)";
  if (*expected == actual) return;
  // The first line that differs says more than two whole files.
  std::istringstream a(*expected), b(actual);
  std::string la, lb;
  int line = 1;
  while (std::getline(a, la) && std::getline(b, lb) && la == lb) ++line;
  ADD_FAILURE() << fixture << " differs from line " << line << ":\n  kept:   " << la.substr(0, 300)
                << "\n  now:    " << lb.substr(0, 300);
}

TEST(Replay, TheFirstBattleEndsAsItDidWhenTheFixturesWereWritten) {
  TempFolder dir;
  const std::string cmd = std::string(FRONTLINE_BINARY) + " --headless --scene 1 --seed 11 --dt 0.0333333" +
                          " --frames 7000 --input " + kFixtures + "first_battle_input.txt --data-dir " +
                          dir.path() + " > " + (dir / "out.txt") + " 2>&1";
  const int raw = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << Files::ReadAll(dir / "out.txt").value_or("");

  const std::string log = Files::ReadAll(dir / "LogFile.txt").value_or("");
  // The battle is won; a replay that stopped short of that tests little.
  EXPECT_NE(log.find("]game win\n"), std::string::npos) << log;
  CompareOrRewrite("LogFile.txt", Masked(log));
  CompareOrRewrite("save.txt", Files::ReadAll(dir / "save.txt").value_or(""));
}

}  // namespace
