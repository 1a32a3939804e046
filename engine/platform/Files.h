#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The folders the game reads from and writes to, and the file operations on
// them. Every file the game writes goes through WriteAtomic, so that a crash
// or a full disk leaves either the old file or the new one, never half of one.
class Files {
 public:
  // $XDG_DATA_HOME/frontline, else $HOME/.local/share/frontline, unless set.
  // Created when first asked for; no trailing slash.
  static std::string persistentDataPath();
  // An empty path goes back to the default.
  static void SetPersistentDataPath(std::string path);

  // FRONTLINE_CONTENT from the environment, else the folder the build names.
  static std::string contentPath();
  // An empty path goes back to the default.
  static void SetContentPath(std::string path);

  static bool Exists(const std::string& path);
  static std::optional<std::string> ReadAll(const std::string& path);
  // Writes path + ".tmp-<pid>", syncs it, then renames it over path. On
  // failure logs an Error, removes the temporary file and returns false.
  static bool WriteAtomic(const std::string& path, std::string_view content);
  // Called after the temporary file is synced and closed, before the rename.
  static std::function<void()>& beforeRenameHook();

  static bool Remove(const std::string& path);
  static bool Rename(const std::string& from, const std::string& to);
  static bool Copy(const std::string& from, const std::string& to);
  // Renames `from` to `to`, or to `to` + "-2", "-3", ... when that name is
  // taken, never over an existing file. The name used, or nothing (after an
  // Error) on failure.
  static std::optional<std::string> RenameAside(const std::string& from, const std::string& to);

  // Removes the temporary files that WriteAtomic left in `folder` when its
  // process died before the rename: NAME.tmp-PID where no process PID runs.
  // Returns how many were removed.
  static int RemoveStaleTemporaryFiles(const std::string& folder);

  // Takes the lock file "instance.lock" of the data folder for the rest of the
  // process; the system lets it go when the process ends, however it ends.
  // False when another process holds it, with `problem` saying so. A folder
  // where no lock can be made at all (missing, unwritable) is logged and
  // counts as taken: the saves there fail and report on their own.
  static bool LockPersistentDataPath(std::string& problem);
};

}  // namespace engine
