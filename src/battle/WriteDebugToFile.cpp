#include "battle/WriteDebugToFile.h"

#include <ctime>
#include <iomanip>
#include <locale>
#include <sstream>

#include "engine/platform/AppendWriter.h"
#include "engine/platform/Files.h"

ENGINE_REGISTER_COMPONENT(WriteDebugToFile);

void WriteDebugToFile::OnEnable() {
  if (hook_) return;
  hook_ = engine::Log::AddHook([this](engine::LogKind k, const std::string& m) { Log(k, m); });
}

void WriteDebugToFile::OnDisable() {
  if (hook_) engine::Log::RemoveHook(hook_);
  hook_ = 0;
}

void WriteDebugToFile::Start() {
  fileName = engine::Files::persistentDataPath() + "/LogFile.txt";
  engine::Log::Info("New Scene Play! " + std::string(91, '-'));
}

namespace {
// The user's locale, looked up once: building it reads the system's locale
// data, and a busy battle writes many lines.
const std::locale& UserLocale() {
  static const std::locale locale = [] {
    try {
      return std::locale("");
    } catch (const std::exception&) {
      return std::locale::classic();
    }
  }();
  return locale;
}
}  // namespace

std::string WriteDebugToFile::FormatLine(const std::string& message) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::ostringstream out;
  out.imbue(UserLocale());
  out << "[" << std::put_time(&local, "%x %X") << "]" << message;
  return out.str();
}

void WriteDebugToFile::Log(engine::LogKind type, const std::string& logstring) {
  if (type == engine::LogKind::Warning || fileName.empty() || writing_) return;
  // The writer reports its own failures through the log, which calls back here.
  writing_ = true;
  engine::AppendWriter writer(fileName);
  if (writer.ok()) writer.WriteLine(FormatLine(logstring));
  writing_ = false;
}
