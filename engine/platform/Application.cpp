/*
 * Keeps a process-wide quit flag, passes checked web links to an opener and reports facts about
 * the machine. OpenURL checks the link before it looks for an opener, so a replacement set by
 * SetUrlOpener receives accepted links only. With no replacement, SystemOpen starts xdg-open
 * through two forks.
 */
#include "engine/platform/Application.h"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/platform/Log.h"

namespace engine {

namespace {

std::atomic<bool> quitFlag{false};

std::function<bool(const std::string&)>& urlOpener() {
  static std::function<bool(const std::string&)> opener;
  return opener;
}

bool IsAcceptedUrl(const std::string& url) {
  size_t schemeLength;
  if (url.rfind("http://", 0) == 0) {
    schemeLength = 7;
  } else if (url.rfind("https://", 0) == 0) {
    schemeLength = 8;
  } else {
    return false;
  }
  if (url.size() == schemeLength) return false;
  for (unsigned char c : url) {
    // Read as unsigned, bytes from 0x80 up (UTF-8) pass; as signed chars they would be negative
    // and fail the first test.
    if (c <= 0x20 || c == 0x7f) return false;
  }
  return true;
}

// Hands the link to xdg-open. The intermediate child exits at once and is
// reaped here, so the opener is adopted by init and never becomes a zombie.
bool SystemOpen(const std::string& url) {
  char program[] = "xdg-open";
  char* argv[] = {program, const_cast<char*>(url.c_str()), nullptr};
  pid_t child = ::fork();
  if (child < 0) {
    Log::Error(std::string("OpenURL: cannot start xdg-open: ") + std::strerror(errno));
    return false;
  }
  if (child == 0) {
    pid_t opener = ::fork();
    if (opener == 0) {
      ::execvp(program, argv);
      ::_exit(127);
    }
    ::_exit(opener < 0 ? 1 : 0);
  }
  int status = 0;
  // A signal can interrupt the wait; without the retry the child could stay unreaped.
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // Zero means that the second fork worked; how xdg-open itself ends is not seen here.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string Printable(const std::string& text) {
  std::string out = text;
  for (char& c : out) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  }
  return out;
}

}  // namespace

void Application::Quit() { quitFlag = true; }
bool Application::quitRequested() { return quitFlag; }
void Application::ResetQuit() { quitFlag = false; }

bool Application::OpenURL(const std::string& url) {
  if (!IsAcceptedUrl(url)) {
    Log::Warning("OpenURL refused \"" + Printable(url) + "\": only http and https links are opened");
    return false;
  }
  if (auto& opener = urlOpener()) return opener(url);
  return SystemOpen(url);
}

void Application::SetUrlOpener(std::function<bool(const std::string&)> opener) {
  urlOpener() = std::move(opener);
}

namespace {
int processorOverride = 0;
}

void Application::SetProcessorCount(int count) { processorOverride = count; }

int Application::processorCount() {
  if (processorOverride > 0) return processorOverride;
  unsigned count = std::thread::hardware_concurrency();
  // hardware_concurrency gives 0 when the count is unknown; callers get at least 1.
  return count > 0 ? static_cast<int>(count) : 1;
}

std::string Application::platformName() { return "Linux"; }

}  // namespace engine
