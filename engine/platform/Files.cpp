#include "engine/platform/Files.h"

#include <fcntl.h>
#include <pwd.h>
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

struct FilesState {
  std::string dataPath;
  std::string createdDataPath;
  std::string contentPath;
  std::function<void()> beforeRename;
};

FilesState& state() {
  static FilesState s;
  return s;
}

std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string DefaultDataPath() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return WithoutTrailingSlash(xdg) + "/frontline";
  const char* home = std::getenv("HOME");
  std::string homePath = home && home[0] ? home : "";
  if (homePath.empty()) {
    if (const passwd* entry = getpwuid(getuid())) homePath = entry->pw_dir;
  }
  return WithoutTrailingSlash(homePath) + "/.local/share/frontline";
}

std::string ErrnoText() { return std::strerror(errno); }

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
  if (path != s.createdDataPath) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) {
      Log::Error("cannot create the data folder " + path + ": " + error.message());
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
  const bool failed = std::ferror(file);
  std::fclose(file);
  if (failed) return std::nullopt;
  return content;
}

bool Files::WriteAtomic(const std::string& path, std::string_view content) {
  const std::string temp = path + ".tmp-" + std::to_string(::getpid());
  auto fail = [&](const std::string& what) {
    Log::Error("cannot write " + path + ": " + what + ": " + ErrnoText());
    ::unlink(temp.c_str());
    return false;
  };
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail("cannot create " + temp);
  if (!WriteFully(fd, content)) {
    int saved = errno;
    ::close(fd);
    errno = saved;
    return fail("write failed");
  }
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

}  // namespace engine
