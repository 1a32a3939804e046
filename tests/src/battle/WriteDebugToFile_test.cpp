/*
 * Runs the log writer inside a real Runtime whose data folder is temporary, then reads the text
 * file back line by line. One test follows two writers in turn over the same file and checks which
 * messages land there. The other points the writer at a folder that does not exist and counts the
 * errors that come back.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "battle/WriteDebugToFile.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

std::vector<std::string> Lines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> out;
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

// Strips the "[date time]" prefix of a line.
std::string Message(const std::string& line) {
  size_t close = line.find(']');
  EXPECT_EQ(line[0], '[') << line;
  return close == std::string::npos ? line : line.substr(close + 1);
}

TEST(WriteDebugToFile, AppendsEveryMessageButWarningsAfterItsSceneStartLine) {
  TempFolder data;
  RuntimeOptions o;
  o.dataDir = data.path();
  Runtime rt(o);
  auto* w = GameObject::Create("log")->AddComponent<WriteDebugToFile>();
  Log::Info("before start is lost");
  // The writer starts listening during this step, so the message logged above it has no line in
  // the file.
  rt.Step();
  Log::Info("a");
  Log::Warning("not written");
  Log::Error("b");
  auto lines = Lines(data / "LogFile.txt");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(Message(lines[0]), "New Scene Play! " + std::string(91, '-'));
  EXPECT_EQ(Message(lines[1]), "a");
  EXPECT_EQ(Message(lines[2]), "b");
  EXPECT_EQ(w->fileName, data / "LogFile.txt");

  // A second writer (the next scene's) appends below, with its own start line.
  Destroy(w->gameObject());
  rt.Step();
  GameObject::Create("log2")->AddComponent<WriteDebugToFile>();
  rt.Step();
  Log::Info("c");
  lines = Lines(data / "LogFile.txt");
  // Three old lines, the new start line and a single "c": a destroyed writer that still listened
  // would add a second "c".
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(Message(lines[3]), "New Scene Play! " + std::string(91, '-'));
  EXPECT_EQ(Message(lines[4]), "c");
}

TEST(WriteDebugToFile, AFailingWriteReportsOnceAndDoesNotLoop) {
  TempFolder data;
  RuntimeOptions o;
  o.dataDir = data.path();
  Runtime rt(o);
  auto* w = GameObject::Create("log")->AddComponent<WriteDebugToFile>();
  rt.Step();
  w->fileName = data.path() + "/missing-folder/LogFile.txt";
  rt.ClearLog();
  Log::Info("x");
  // The report is itself a log message, so it could come back to the writer and fail again;
  // exactly one error shows that the circle is broken.
  EXPECT_EQ(rt.CountLog(LogKind::Error), 1);
  EXPECT_TRUE(rt.LogContains("missing-folder/LogFile.txt"));
}

}  // namespace
