#pragma once
// Appends every engine log message except warnings to "LogFile.txt" in the
// persistent data folder, one line each, prefixed with the local date and
// time, so that what happened on a device can be read afterwards.
#include <string>

#include "engine/core/Component.h"
#include "engine/platform/Log.h"

class WriteDebugToFile : public engine::Component {
 public:
  std::string fileName;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Log(engine::LogKind type, const std::string& logstring);

  // "[" + local date and time + "]" + message
  static std::string FormatLine(const std::string& message);

 private:
  int hook_ = 0;
  bool writing_ = false;  // a failed write logs an error, which must not come back here
};
