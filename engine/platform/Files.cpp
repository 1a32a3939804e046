/*
 * Finds the data and content folders and does the file work on them, with the paths and the
 * instance lock held in one process-wide state. WriteAtomic writes a temporary file beside the
 * target and renames it into place; Copy goes through it, and RemoveStaleTemporaryFiles recognises
 * its leftovers by the process id in their names. LockPersistentDataPath has persistentDataPath
 * create the data folder before it locks a file there.
 */
#include "engine/platform/Files.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/platform/Log.h"

#ifndef FRONTLINE_CONTENT_DIR
#define FRONTLINE_CONTENT_DIR "content"
#endif

namespace engine {

namespace {

// An empty path means unset. createdDataPath and failedDataPath remember the last folder made and
// the last that could not be made. lockFd is -1 until a lock is held, and must stay open for as
// long as the lock is wanted.
struct FilesState {
  std::string dataPath;
  std::string createdDataPath;
  std::string failedDataPath;
  std::string contentPath;
  std::function<void()> beforeRename;
  std::string lockedPath;
  int lockFd = -1;
};

FilesState& state() {
  static FilesState s;
  return s;
}

// A lone "/" is kept, while "/data//" becomes "/data".
std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string DefaultDataPath() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is ignored, as the XDG base directory specification asks.
  if (xdg && xdg[0] == '/') return WithoutTrailingSlash(xdg) + "/frontline";
  const char* home = std::getenv("HOME");
  std::string homePath = home && home[0] ? home : "";
  if (homePath.empty()) {
    if (const passwd* entry = getpwuid(getuid())) homePath = entry->pw_dir;
  }
  return WithoutTrailingSlash(homePath) + "/.local/share/frontline";
}

std::string ErrnoText() { return std::strerror(errno); }

const char kTempMark[] = ".tmp-";

// The process id of a name WriteAtomic gives its temporary files, or 0.
pid_t TemporaryFileOwner(const std::string& name) {
  // In "save.json.tmp-1234" the mark is at 9 and the digits start at 14. The last mark counts, so
  // a target whose own name holds ".tmp-" still works.
  const size_t mark = name.rfind(kTempMark);
  if (mark == std::string::npos || mark == 0) return 0;
  const std::string digits = name.substr(mark + sizeof kTempMark - 1);
  // Nine digits at most keep the number within a 32-bit pid_t.
  if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
  return static_cast<pid_t>(std::stol(digits));
}

// Signal 0 sends nothing and only checks that the process exists; EPERM means that it does, but
// may not be signalled from here.
bool ProcessRuns(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

// write may take only part of the data, so each round goes on from where the last one stopped. On
// failure errno is left for the caller to report.
bool WriteFully(int fd, std::string_view content) {
  const char* data = content.data();
  size_t left = content.size();
  while (left > 0) {
    ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    left -= static_cast<size_t>(written);
  }
  return true;
}

}  // namespace

std::string Files::persistentDataPath() {
  FilesState& s = state();
  std::string path = s.dataPath.empty() ? DefaultDataPath() : s.dataPath;
  // Once made, a folder is not created again while the path stays the same; a path that failed is
  // tried again on each call.
  if (path != s.createdDataPath) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) {
      // Said once; every later save in it reports its own failure.
      if (path != s.failedDataPath) Log::Error("cannot create the data folder " + path + ": " + error.message());
      s.failedDataPath = path;
    } else {
      s.createdDataPath = path;
    }
  }
  return path;
}

void Files::SetPersistentDataPath(std::string path) {
  state().dataPath = WithoutTrailingSlash(std::move(path));
}

std::string Files::contentPath() {
  FilesState& s = state();
  if (!s.contentPath.empty()) return s.contentPath;
  const char* fromEnvironment = std::getenv("FRONTLINE_CONTENT");
  if (fromEnvironment && fromEnvironment[0]) return WithoutTrailingSlash(fromEnvironment);
  return FRONTLINE_CONTENT_DIR;
}

void Files::SetContentPath(std::string path) {
  state().contentPath = WithoutTrailingSlash(std::move(path));
}

bool Files::Exists(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0;
}

std::optional<std::string> Files::ReadAll(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return std::nullopt;
  std::string content;
  char buffer[65536];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) content.append(buffer, got);
  // fread returns 0 both at the end and on an error. A folder, for one, can be opened here but not
  // read, and gives nullopt through this test.
  const bool failed = std::ferror(file);
  std::fclose(file);
  if (failed) return std::nullopt;
  return content;
}

bool Files::WriteAtomic(const std::string& path, std::string_view content) {
  const std::string temp = path + kTempMark + std::to_string(::getpid());
  // Reports errno before the unlink, which may change it.
  auto fail = [&](const std::string& what) {
    Log::Error("cannot write " + path + ": " + what + ": " + ErrnoText());
    ::unlink(temp.c_str());
    return false;
  };
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail("cannot create " + temp);
  if (!WriteFully(fd, content)) {
    // close may overwrite errno, which fail is about to report.
    int saved = errno;
    ::close(fd);
    errno = saved;
    return fail("write failed");
  }
  // Synced before the rename: otherwise a crash could leave the final name on a file whose data
  // never reached the disk.
  if (::fsync(fd) != 0) {
    int saved = errno;
    ::close(fd);
    errno = saved;
    return fail("sync failed");
  }
  if (::close(fd) != 0) return fail("close failed");
  if (auto& hook = beforeRenameHook()) hook();
  if (::rename(temp.c_str(), path.c_str()) != 0) return fail("rename failed");
  return true;
}

std::function<void()>& Files::beforeRenameHook() { return state().beforeRename; }

bool Files::Remove(const std::string& path) { return ::unlink(path.c_str()) == 0; }

bool Files::Rename(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) == 0) return true;
  Log::Error("cannot rename " + from + " to " + to + ": " + ErrnoText());
  return false;
}

bool Files::Copy(const std::string& from, const std::string& to) {
  auto content = ReadAll(from);
  if (!content) {
    Log::Error("cannot copy " + from + " to " + to + ": cannot read " + from);
    return false;
  }
  return WriteAtomic(to, *content);
}

std::optional<std::string> Files::RenameAside(const std::string& from, const std::string& to) {
  for (int n = 1; n < 100000; ++n) {
    // With "old" and "old-2" taken, the third try is "old-3".
    const std::string name = n == 1 ? to : to + "-" + std::to_string(n);
    // A hard link fails on an existing name, where rename would replace it.
    if (::link(from.c_str(), name.c_str()) == 0) {
      // Both names now stand for the same file. If the first cannot be removed, the new one is
      // taken away again, so that the file is not left under two names.
      if (::unlink(from.c_str()) != 0) {
        Log::Error("cannot rename " + from + " to " + name + ": " + ErrnoText());
        ::unlink(name.c_str());
        return std::nullopt;
      }
      return name;
    }
    if (errno == EEXIST) continue;
    // Folders without hard links: the same, with a gap between test and rename.
    if (errno == EPERM || errno == EOPNOTSUPP || errno == EXDEV || errno == EMLINK) {
      if (Exists(name)) continue;
      if (Rename(from, name)) return name;
      return std::nullopt;
    }
    Log::Error("cannot rename " + from + " to " + name + ": " + ErrnoText());
    return std::nullopt;
  }
  Log::Error("cannot rename " + from + ": every name from " + to + " on is taken");
  return std::nullopt;
}

int Files::RemoveStaleTemporaryFiles(const std::string& folder) {
  int removed = 0;
  std::error_code error;
  std::filesystem::directory_iterator it(folder, error), end;
  for (; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    const pid_t owner = TemporaryFileOwner(name);
    // Skips names without a process id, this process's own files, and those of a running process,
    // which may still be about to rename them.
    if (owner <= 0 || owner == ::getpid() || ProcessRuns(owner)) continue;
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    if (Remove(it->path().string())) {
      Log::Info("removed " + it->path().string() + ", left by a save that never finished");
      ++removed;
    } else {
      Log::Warning("cannot remove " + it->path().string() + ": " + ErrnoText());
    }
  }
  return removed;
}

bool Files::LockPersistentDataPath(std::string& problem) {
  FilesState& s = state();
  const std::string folder = persistentDataPath();
  // An flock belongs to the opened file, not to the process, so opening the file again and locking
  // it would clash with the lock already held here.
  if (s.lockFd >= 0 && s.lockedPath == folder) return true;
  const std::string path = folder + "/instance.lock";
  // Opened without O_TRUNC, so that a process which fails to get the lock does not wipe the
  // holder's id.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log::Error("cannot lock the data folder " + folder + ": cannot open " + path + ": " + ErrnoText());
    return true;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const bool held = errno == EWOULDBLOCK;
    if (!held) Log::Error("cannot lock the data folder " + folder + ": " + ErrnoText());
    char buffer[32] = {};
    const ssize_t got = ::read(fd, buffer, sizeof buffer - 1);
    ::close(fd);
    if (!held) return true;
    std::string owner = got > 0 ? std::string(buffer, static_cast<size_t>(got)) : "";
    while (!owner.empty() && (owner.back() == '\n' || owner.back() == ' ')) owner.pop_back();
    problem = "the data folder " + folder + " is in use by another running copy of the program" +
              (owner.empty() ? "" : " (process " + owner + ")");
    return false;
  }
  const std::string pid = std::to_string(::getpid()) + "\n";
  // Only the holder of the lock gets here, so the id in the file is its own. A failed note costs
  // no more than the process number in another copy's message.
  if (::ftruncate(fd, 0) != 0 || !WriteFully(fd, pid)) {
    Log::Warning("cannot note the process in " + path + ": " + ErrnoText());
  }
  // The lock on an earlier folder is let go only once the new one is held.
  if (s.lockFd >= 0) ::close(s.lockFd);
  s.lockFd = fd;
  s.lockedPath = folder;
  return true;
}

}  // namespace engine
