// Files that once broke a reader, each read through the reader's real entry
// point: each must now end in its clear error.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Runtime.h"
#include "engine/platform/LoadError.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

enum class Reader { Scene, InputScript };

struct Finding {
  const char* file;  // under tests/fixtures/fuzz
  Reader reader;
  const char* error;  // part of the error
};

const Finding kFindings[] = {
    // The builder recursed once per level and ran out of stack.
    {"DeepChildren.json", Reader::Scene, "objects nested more than 100 levels deep"},
    // Numbers past the range of their field: wrapped round to layer 1, converted
    // with undefined behaviour, narrowed to infinity.
    {"LayerPastInt.json", Reader::Scene, "Wraps: layer: layer must be 0 to 31"},
    {"WholeNumberPastInt.json", Reader::Scene, "coreHealth: whole number out of range"},
    {"NumberPastFloat.json", Reader::Scene, "position: number out of range"},
    // Wrapped round to finger 0, the finger the mouse drives.
    {"BigFingerId.txt", Reader::InputScript, "BigFingerId.txt:2: finger id 4294967296 is too large"},
};

std::string ErrorOf(const Finding& f, const TempFolder& data) {
  const std::string path = std::string(FRONTLINE_FIXTURES_DIR) + "/fuzz/" + f.file;
  RuntimeOptions o;
  o.dataDir = data.path();
  o.contentDir = FRONTLINE_CONTENT_DIR;
  try {
    if (f.reader == Reader::InputScript) o.inputScript = path;
    Runtime rt(o);
    if (f.reader == Reader::Scene) rt.LoadSceneFile(path);
    rt.Run(3);
  } catch (const LoadError& e) {
    return e.what();
  }
  return "(no error)";
}

TEST(LoaderFindings, EachEndsInItsClearError) {
  for (const Finding& f : kFindings) {
    TempFolder data;
    std::string error = ErrorOf(f, data);
    EXPECT_NE(error.find(f.error), std::string::npos) << f.file << ": " << error;
    EXPECT_NE(error.find(f.file), std::string::npos) << "the error names the file: " << error;
  }
}

}  // namespace
