/*
 * Keeps the hooks and echo flags in one shared state behind a mutex and delivers messages through
 * Write, to which Info, Warning and Error forward. Write copies the state under the lock, prints
 * if asked, then runs the hooks with the lock released, so a hook may log or change the hook list
 * without deadlocking on the non-recursive mutex.
 */
#include "engine/platform/Log.h"

#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

namespace {

struct HookEntry {
  int id;
  Log::Hook hook;
  // Atomic because Write reads it outside the mutex, while RemoveHook may set it from another
  // thread or from inside a running hook.
  std::atomic<bool> removed{false};
};

struct LogState {
  std::mutex mutex;
  std::vector<std::shared_ptr<HookEntry>> hooks;
  int nextId = 1;
  bool echo = false;
  bool problemEcho = false;
};

// Never destroyed, so that destructors of other statics may still log at exit.
LogState& state() {
  static LogState* s = new LogState;
  return *s;
}

}  // namespace

void Log::Info(std::string_view message) { Write(LogKind::Info, message); }
void Log::Warning(std::string_view message) { Write(LogKind::Warning, message); }
void Log::Error(std::string_view message) { Write(LogKind::Error, message); }

void Log::Write(LogKind kind, std::string_view message) {
  LogState& s = state();
  std::vector<std::shared_ptr<HookEntry>> hooks;
  bool echo;
  bool problemEcho;
  {
    std::lock_guard lock(s.mutex);
    hooks = s.hooks;
    echo = s.echo;
    problemEcho = s.problemEcho;
  }
  const std::string text(message);
  if (echo || (problemEcho && kind != LogKind::Info)) {
    std::string line = std::string("[") + KindName(kind) + "] " + text + "\n";
    // With both echoes on, an error goes to stdout alone, so it is printed once.
    std::FILE* out = echo ? stdout : stderr;
    std::fwrite(line.data(), 1, line.size(), out);
    std::fflush(out);
  }
  // Runs on a copy of the list, so hooks may add or remove hooks meanwhile.
  for (const auto& entry : hooks) {
    if (entry->removed) continue;
    try {
      entry->hook(kind, text);
    } catch (...) {
      // Goes straight to stderr: reporting it through Write would call the throwing hook again.
      std::fputs("log: a log hook threw an exception; ignored\n", stderr);
    }
  }
}

int Log::AddHook(Hook hook) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  auto entry = std::make_shared<HookEntry>();
  entry->id = s.nextId++;
  entry->hook = std::move(hook);
  s.hooks.push_back(entry);
  return entry->id;
}

void Log::RemoveHook(int id) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  for (auto it = s.hooks.begin(); it != s.hooks.end(); ++it) {
    if ((*it)->id == id) {
      (*it)->removed = true;
      // Erasing drops only the list's share of the entry; a Write in progress still holds it
      // through its copy and sees the flag.
      s.hooks.erase(it);
      return;
    }
  }
}

const char* Log::KindName(LogKind kind) {
  switch (kind) {
    case LogKind::Info: return "Info";
    case LogKind::Warning: return "Warning";
    case LogKind::Error: return "Error";
  }
  return "Info";
}

void Log::SetEcho(bool toStdout) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  s.echo = toStdout;
}

void Log::SetProblemEcho(bool toStderr) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  s.problemEcho = toStderr;
}

}  // namespace engine
