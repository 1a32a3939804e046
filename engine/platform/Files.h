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
};

}  // namespace engine
