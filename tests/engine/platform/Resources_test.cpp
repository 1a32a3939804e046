/*
 * Checks that text is found by a name without extension inside the content folder, and that names
 * which could lead out of it are refused with a logged error. The fixture fills one temporary
 * folder as content and a second one as the outside.
 */
#include "engine/platform/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "LogCapture.h"
#include "support/TempFolder.h"
#include "engine/platform/Files.h"

using engine::Files;
using engine::Resources;

namespace {

class ResourcesTest : public testing::Test {
 protected:
  void SetUp() override {
    Files::SetContentPath(content.path());
    std::filesystem::create_directory(content / "sub");
    // The csv and txt files share a name, so the text that is returned shows which extension was
    // tried first.
    Files::WriteAtomic(content / "localisation.csv", "key,en\n");
    Files::WriteAtomic(content / "localisation.txt", "not this one");
    Files::WriteAtomic(content / "notes.txt", "notes");
    Files::WriteAtomic(content / "sub/data.json", "{}");
    Files::WriteAtomic(secret.path() + "/x.txt", "outside");
  }
  void TearDown() override { Files::SetContentPath(""); }

  TempFolder content;
  TempFolder secret;
};

}  // namespace

TEST_F(ResourcesTest, FindsByNameTryingCsvThenTxtThenJson) {
  EXPECT_EQ(Resources::LoadText("localisation").value_or("(none)"), "key,en\n");
  EXPECT_EQ(Resources::LoadText("notes").value_or("(none)"), "notes");
  EXPECT_EQ(Resources::LoadText("sub/data").value_or("(none)"), "{}");
  EXPECT_FALSE(Resources::LoadText("missing"));
  EXPECT_FALSE(Resources::LoadText("sub"));
}

TEST_F(ResourcesTest, RefusesNamesLeavingTheContentFolder) {
  // This leads to a real file when both temporary folders have the same parent, so an empty result
  // means refusal, not absence.
  const std::string escape = "../" + std::filesystem::path(secret.path()).filename().string() + "/x";
  // The second name would resolve to notes inside the folder, yet it is refused for its parent
  // step; the third is an absolute path.
  for (const std::string& name : {escape, std::string("sub/../notes"), secret.path() + "/x"}) {
    LogCapture log;
    EXPECT_FALSE(Resources::LoadText(name)) << name;
    EXPECT_TRUE(log.Has(engine::LogKind::Error, name)) << name;
  }
}
