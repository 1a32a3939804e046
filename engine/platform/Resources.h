#pragma once

#include <optional>
#include <string>

namespace engine {

// Text resources of the content folder, looked up by name without extension.
class Resources {
 public:
  // The content of contentPath()/<name>.csv, .txt or .json, the first that
  // exists. Names with ".." or a leading "/" are refused with an Error.
  static std::optional<std::string> LoadText(const std::string& name);
};

}  // namespace engine
