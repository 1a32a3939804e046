/*
 * Finds a text resource by trying three extensions in turn under the content folder.
 */
#include "engine/platform/Resources.h"

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace engine {

std::optional<std::string> Resources::LoadText(const std::string& name) {
  // Two dots anywhere refuse the name, even within a word as in "a..b".
  if (name.empty() || name.front() == '/' || name.find("..") != std::string::npos) {
    Log::Error("refused resource name \"" + name + "\": it must stay inside the content folder");
    return std::nullopt;
  }
  const std::string base = Files::contentPath() + "/" + name;
  for (const char* extension : {".csv", ".txt", ".json"}) {
    const std::string path = base + extension;
    // With both x.txt and x.json present, x.txt wins.
    if (Files::Exists(path)) return Files::ReadAll(path);
  }
  return std::nullopt;
}

}  // namespace engine
