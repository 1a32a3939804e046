#pragma once
// The save files on disk. Every write is atomic; the progress file keeps the
// good file that the run's first write replaces as NAME.bak; a file that
// cannot be used is renamed to NAME.corrupt (NAME.corrupt-2, -3, ... when
// that is taken) instead of being overwritten later, and the backup is tried.
// Nothing here ever deletes a file the player's progress may be in.
#include <optional>
#include <string>

#include "progression/SaveObject.h"

class ProgressFile {
 public:
  // The record in `path`, or nothing when there is none to use. A file that
  // does not parse, is no JSON object or holds a key of the wrong type is set
  // aside; with `backup`, path + ".bak" is then tried (also when `path` is
  // missing). Without a usable backup, a set-aside object is still read with
  // its wrongly typed keys as missing. Each recovery is logged as an error.
  static std::optional<SaveObject> Read(const std::string& path, bool backup);
  // Writes `save` over `path`; with `backup`, at the first such write of
  // `path` in this process, a good file there is first copied to
  // path + ".bak". False (after the helper's error) on failure.
  static bool Write(const std::string& path, const SaveObject& save, bool backup);
};
