#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace engine {

// A file opened for appending lines (logs, records); every line is flushed at
// once so that nothing written is lost when the game stops abruptly.
class AppendWriter {
 public:
  explicit AppendWriter(const std::string& path);
  ~AppendWriter();
  AppendWriter(const AppendWriter&) = delete;
  AppendWriter& operator=(const AppendWriter&) = delete;

  // Writes line + "\n". False, with an Error logged once, when it fails.
  bool WriteLine(std::string_view line);
  bool ok() const { return file_ != nullptr && !failed_; }

 private:
  std::string path_;
  std::FILE* file_ = nullptr;
  bool failed_ = false;
};

}  // namespace engine
