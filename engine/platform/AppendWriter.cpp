/*
 * Opens a file once and appends each line to it with a flush, logging the first failed write and
 * reporting later ones by the return value alone.
 */
#include "engine/platform/AppendWriter.h"

#include <cerrno>
#include <cstring>

#include "engine/platform/Log.h"

namespace engine {

AppendWriter::AppendWriter(const std::string& path) : path_(path) {
  file_ = std::fopen(path.c_str(), "ab");
  if (!file_) Log::Error("cannot open " + path + " for appending: " + std::strerror(errno));
}

AppendWriter::~AppendWriter() {
  if (file_) std::fclose(file_);
}

bool AppendWriter::WriteLine(std::string_view line) {
  if (!file_) return false;
  const bool written = std::fwrite(line.data(), 1, line.size(), file_) == line.size() &&
                       std::fputc('\n', file_) != EOF && std::fflush(file_) == 0;
  if (!written && !failed_) {
    Log::Error("cannot append to " + path_ + ": " + std::strerror(errno));
  }
  // Stays set once true, so ok() remains false even if a later line is written.
  failed_ = failed_ || !written;
  return written;
}

}  // namespace engine
