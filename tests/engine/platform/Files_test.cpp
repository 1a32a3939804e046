/*
 * Runs the file helpers against a real disk, each test in a TempFolder of its own. A save goes
 * first to a sibling named after the target plus ".tmp-" and the writer's process id, then is
 * renamed over the target; the tests build that name themselves to look for leftovers. Several
 * failure tests check both the result and the logged error, so their LogCapture has to exist
 * before the failing call.
 */
#include "engine/platform/Files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "LogCapture.h"
#include "support/TempFolder.h"
#include "engine/platform/AppendWriter.h"

using engine::Files;

namespace {

// A file that can't be read gives "(missing)", so a comparison fails with readable text instead of
// an exception from an empty optional.
std::string Read(const std::string& path) { return Files::ReadAll(path).value_or("(missing)"); }

}  // namespace

TEST(WriteAtomic, ReplacesTheFileAndLeavesNoTemporary) {
  TempFolder folder;
  const std::string path = folder / "save.txt";
  ASSERT_TRUE(Files::WriteAtomic(path, "first"));
  // The length 7 counts the zero byte in the middle; built without it, the string would end at
  // "sec" and the test would not cover binary content.
  ASSERT_TRUE(Files::WriteAtomic(path, std::string("sec\0ond", 7)));
  EXPECT_EQ(Read(path), std::string("sec\0ond", 7));
  // The one entry is save.txt itself; a leftover temporary would make it two.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

// A process killed after the new content is written but before the rename
// leaves the old file whole.
TEST(WriteAtomic, KillBeforeRenameKeepsTheOldFile) {
  TempFolder folder;
  const std::string path = folder / "save.txt";
  ASSERT_TRUE(Files::WriteAtomic(path, "old content"));

  // The kill has to end a whole process, so the save runs in a child and the test runner survives
  // to look at the disk.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Set only in the child's copy of memory, so the parent's later saves run without it. SIGKILL
    // can't be caught, so no cleanup code gets to run.
    Files::beforeRenameHook() = [] { raise(SIGKILL); };
    Files::WriteAtomic(path, "new content that never lands");
    // Reached only if the hook never fired; the parent then sees a normal exit and WIFSIGNALED
    // fails. _exit keeps the child from running the test program's exit handlers.
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGKILL);

  EXPECT_EQ(Read(path), "old content");
  // The temporary bears the child's process id, not the parent's, which is why the parent's next
  // save does not collide with it.
  const std::string temp = path + ".tmp-" + std::to_string(child);
  EXPECT_EQ(Read(temp), "new content that never lands");

  // The next save still goes through.
  ASSERT_TRUE(Files::WriteAtomic(path, "newer"));
  EXPECT_EQ(Read(path), "newer");

  // The next start clears the dead process's file, and only files of that
  // form whose process no longer runs.
  const std::string own = path + ".tmp-" + std::to_string(getpid());
  const std::string running = path + ".tmp-1";  // init runs as long as the machine
  ASSERT_TRUE(Files::WriteAtomic(own, "mine, being written"));
  ASSERT_TRUE(Files::WriteAtomic(running, "another's"));
  // Near misses of the form: no digits after the dash, a letter after the digits, no dot before
  // "tmp", and no dash or number at all.
  for (const char* other : {"notes.tmp-", "notes.tmp-12a", "tmp-5", "photo.tmp"})
    ASSERT_TRUE(Files::WriteAtomic(folder / other, "kept"));
  LogCapture log;
  // Only the child's file goes. waitpid has already reaped the child, so not even a zombie holds
  // its id.
  EXPECT_EQ(Files::RemoveStaleTemporaryFiles(folder.path()), 1);
  EXPECT_FALSE(Files::Exists(temp));
  EXPECT_TRUE(log.Has(engine::LogKind::Info, temp));
  for (const std::string& kept : {own, running, path, folder / "notes.tmp-", folder / "notes.tmp-12a",
                                  folder / "tmp-5", folder / "photo.tmp"})
    EXPECT_TRUE(Files::Exists(kept)) << kept;
}

TEST(Files, RenameAsideNeverReplacesAFileSetAsideBefore) {
  TempFolder folder;
  const std::string path = folder / "save.txt";
  for (const char* damaged : {"first", "second", "third"}) {
    ASSERT_TRUE(Files::WriteAtomic(path, damaged));
    // The first round takes the plain name; the second finds it in use and gets "-2", the third
    // "-3", so the oldest damaged copy keeps its place.
    ASSERT_TRUE(Files::RenameAside(path, path + ".corrupt"));
  }
  EXPECT_FALSE(Files::Exists(path));
  EXPECT_EQ(Read(path + ".corrupt"), "first");
  EXPECT_EQ(Read(path + ".corrupt-2"), "second");
  EXPECT_EQ(Read(path + ".corrupt-3"), "third");

  LogCapture log;
  EXPECT_EQ(Files::RenameAside(folder / "missing", folder / "aside"), std::nullopt);
  EXPECT_TRUE(log.Has(engine::LogKind::Error, folder / "missing"));
}

TEST(WriteAtomic, FailureLogsAndLeavesTargetAndNoTemporary) {
  TempFolder folder;
  LogCapture log;
  // The target is a folder: the temporary file is written, the rename fails.
  const std::string blocked = folder / "blocked";
  std::filesystem::create_directory(blocked);
  // Something inside the target shows that the failed save left its content alone, not just its
  // name.
  std::filesystem::create_directory(blocked + "/inside");
  EXPECT_FALSE(Files::WriteAtomic(blocked, "data"));
  EXPECT_TRUE(std::filesystem::is_directory(blocked + "/inside"));
  EXPECT_TRUE(log.Has(engine::LogKind::Error, blocked));
  EXPECT_FALSE(Files::Exists(blocked + ".tmp-" + std::to_string(getpid())));

  // This fails earlier than the case above: with no parent folder, the temporary itself can't be
  // created.
  const std::string noFolder = folder / "nowhere/save.txt";
  EXPECT_FALSE(Files::WriteAtomic(noFolder, "data"));
  EXPECT_TRUE(log.Has(engine::LogKind::Error, noFolder));
  EXPECT_TRUE(log.Has(engine::LogKind::Error, "No such file or directory"));
}

TEST(Files, CopyRenameRemove) {
  TempFolder folder;
  const std::string a = folder / "a", b = folder / "b", c = folder / "c";
  ASSERT_TRUE(Files::WriteAtomic(a, "payload"));
  EXPECT_TRUE(Files::Copy(a, b));
  EXPECT_EQ(Read(b), "payload");
  EXPECT_TRUE(Files::Rename(b, c));
  EXPECT_FALSE(Files::Exists(b));
  EXPECT_EQ(Read(c), "payload");
  EXPECT_TRUE(Files::Remove(c));
  EXPECT_FALSE(Files::Remove(c));

  LogCapture log;
  EXPECT_FALSE(Files::Copy(folder / "missing", b));
  // b was renamed away earlier, so finding it here would mean the failed copy had left a partial
  // file.
  EXPECT_FALSE(Files::Exists(b));
  EXPECT_TRUE(log.Has(engine::LogKind::Error, folder / "missing"));
}

TEST(Files, PersistentDataPathIsCreatedWithoutTrailingSlash) {
  TempFolder folder;
  Files::SetPersistentDataPath(folder / "deep/data/");
  EXPECT_EQ(Files::persistentDataPath(), folder / "deep/data");
  EXPECT_TRUE(std::filesystem::is_directory(folder / "deep/data"));

  Files::SetPersistentDataPath("");
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  // Copied into a string because the setenv below may invalidate the pointer getenv returned.
  const std::string saved = oldXdg ? oldXdg : "";
  setenv("XDG_DATA_HOME", (folder / "xdg").c_str(), 1);
  EXPECT_EQ(Files::persistentDataPath(), folder / "xdg/frontline");
  EXPECT_TRUE(std::filesystem::is_directory(folder / "xdg/frontline"));
  // The environment belongs to the whole process, so it is put back; a variable that was unset is
  // unset again rather than left empty.
  if (oldXdg) {
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
  } else {
    unsetenv("XDG_DATA_HOME");
  }
}

TEST(AppendWriter, AppendsFlushedLines) {
  TempFolder folder;
  const std::string path = folder / "log.txt";
  ASSERT_TRUE(Files::WriteAtomic(path, "kept\n"));
  {
    engine::AppendWriter writer(path);
    ASSERT_TRUE(writer.ok());
    EXPECT_TRUE(writer.WriteLine("one"));
    EXPECT_EQ(Read(path), "kept\none\n");  // on disk before the writer closes
    EXPECT_TRUE(writer.WriteLine(""));
  }
  // Opening the file a second time continues at its end, so the lines from the first writer stay.
  engine::AppendWriter again(path);
  EXPECT_TRUE(again.WriteLine("two"));
  EXPECT_EQ(Read(path), "kept\none\n\ntwo\n");

  LogCapture log;
  // A failed open does not throw; it shows in ok(), and later writes return false.
  engine::AppendWriter broken(folder / "nowhere/log.txt");
  EXPECT_FALSE(broken.ok());
  EXPECT_FALSE(broken.WriteLine("lost"));
  EXPECT_TRUE(log.Has(engine::LogKind::Error, folder / "nowhere/log.txt"));
}
