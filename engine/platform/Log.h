#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogKind { Info, Warning, Error };

// The process-wide log. Every message goes to the hooks, in the order they
// were added; with echo on it is also printed to stdout as "[Kind] message",
// and with problem echo on, warnings and errors are printed so to stderr.
// A hook may log itself: the nested message reaches every hook again, so a
// hook that logs must guard against its own recursion. A hook that throws is
// skipped, never stops the others.
class Log {
 public:
  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Write(LogKind kind, std::string_view message);

  using Hook = std::function<void(LogKind, const std::string&)>;
  static int AddHook(Hook hook);
  // Safe from inside a hook; a removed hook gets no further messages, not even
  // the rest of the one being delivered.
  static void RemoveHook(int id);

  static const char* KindName(LogKind kind);
  static void SetEcho(bool toStdout);
  static void SetProblemEcho(bool toStderr);
};

}  // namespace engine
