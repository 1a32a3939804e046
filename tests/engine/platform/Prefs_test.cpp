/*
 * Checks settings that are kept in a prefs.json file in the persistent data folder. Prefs and the
 * folder path are shared by the whole process, so the fixture points the path at a temporary
 * folder and reloads before and after each test. The tests then move between the typed getters,
 * the exact file text and a reload, to show that memory and disk agree.
 */
#include "engine/platform/Prefs.h"

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "support/TempFolder.h"
#include "engine/platform/Files.h"

using engine::Files;
using engine::Prefs;

namespace {

class PrefsTest : public testing::Test {
 protected:
  void SetUp() override {
    Files::SetPersistentDataPath(folder.path());
    // Reloading comes after the path change, so that the values come from the new folder and not
    // from an earlier test.
    Prefs::Reload();
  }
  void TearDown() override {
    Files::SetPersistentDataPath("");
    Prefs::Reload();
  }
  std::string prefsFile() const { return folder / "prefs.json"; }

  TempFolder folder;
};

}  // namespace

TEST_F(PrefsTest, AbsentKeysGiveDefaults) {
  EXPECT_FALSE(Prefs::HasKey("missing"));
  EXPECT_EQ(Prefs::GetInt("missing"), 0);
  EXPECT_EQ(Prefs::GetFloat("missing"), 0.0f);
  EXPECT_EQ(Prefs::GetString("missing"), "");
  EXPECT_EQ(Prefs::GetInt("missing", 7), 7);
  EXPECT_EQ(Prefs::GetFloat("missing", 1.5f), 1.5f);
  EXPECT_EQ(Prefs::GetString("missing", "none"), "none");
  EXPECT_FALSE(Files::Exists(prefsFile()));  // reading writes nothing
}

TEST_F(PrefsTest, AKeyHoldsOneTypeAndOtherTypesReadAsDefault) {
  Prefs::SetInt("k", 5);
  EXPECT_EQ(Prefs::GetInt("k"), 5);
  // The stored 5 is not converted to 5.0: a getter of another type acts as if the key were absent.
  EXPECT_EQ(Prefs::GetFloat("k", -1.f), -1.f);
  EXPECT_EQ(Prefs::GetString("k", "d"), "d");

  Prefs::SetFloat("k", 2.5f);
  EXPECT_EQ(Prefs::GetFloat("k"), 2.5f);
  EXPECT_EQ(Prefs::GetInt("k", -1), -1);

  Prefs::SetString("k", "text");
  EXPECT_EQ(Prefs::GetString("k"), "text");
  EXPECT_EQ(Prefs::GetInt("k"), 0);
  EXPECT_TRUE(Prefs::HasKey("k"));

  Prefs::DeleteKey("k");
  EXPECT_FALSE(Prefs::HasKey("k"));
  EXPECT_EQ(Prefs::GetString("k"), "");
}

TEST_F(PrefsTest, EveryChangeIsOnDiskAndSurvivesReload) {
  Prefs::SetInt("Level", 3);
  Prefs::SetFloat("Volume", 0.1f);
  Prefs::SetFloat("Whole", 10.f);
  Prefs::SetString("Name", "Иван \"5\"");
  // Keys stand in the order they were first set. Whole is written as 10.0 so that it is still a
  // float after the reload; as 10 it would come back as an int.
  EXPECT_EQ(Files::ReadAll(prefsFile()).value_or(""),
            R"({"Level":3,"Volume":0.1,"Whole":10.0,"Name":"Иван \"5\""})");

  Prefs::Reload();
  EXPECT_EQ(Prefs::GetInt("Level"), 3);
  EXPECT_EQ(Prefs::GetFloat("Volume"), 0.1f);
  EXPECT_EQ(Prefs::GetFloat("Whole"), 10.f);
  EXPECT_EQ(Prefs::GetString("Name"), "Иван \"5\"");

  Prefs::DeleteAll();
  Prefs::Reload();
  EXPECT_FALSE(Prefs::HasKey("Level"));
  // DeleteAll leaves a file with an empty object rather than removing the file.
  EXPECT_EQ(Files::ReadAll(prefsFile()).value_or(""), "{}");
}

TEST_F(PrefsTest, ChangingTheDataFolderReadsThatFoldersSettings) {
  Prefs::SetInt("Coins", 10);
  TempFolder other;
  Files::SetPersistentDataPath(other.path());
  // No Reload is called here: the change of path alone must make Prefs drop the 10 it holds in
  // memory.
  EXPECT_FALSE(Prefs::HasKey("Coins"));
  Prefs::SetInt("Coins", 99);
  Files::SetPersistentDataPath(folder.path());
  EXPECT_EQ(Prefs::GetInt("Coins"), 10);
}

TEST_F(PrefsTest, CorruptFileIsMovedAsideAndTreatedAsEmpty) {
  // The inputs are cut-off JSON, valid JSON that is not an object, and an empty file.
  for (const char* corrupt : {"{\"Level\": 3,", "[1, 2]", ""}) {
    ASSERT_TRUE(Files::WriteAtomic(prefsFile(), corrupt));
    // Created before Reload, because that is the call that logs the error.
    LogCapture log;
    Prefs::Reload();
    EXPECT_FALSE(Prefs::HasKey("Level")) << corrupt;
    EXPECT_TRUE(log.Has(engine::LogKind::Error, prefsFile())) << corrupt;
    EXPECT_FALSE(Files::Exists(prefsFile())) << corrupt;
    // The fallback text tells a missing copy from an empty one, which the third input needs. Each
    // round uses the same name, so a later copy has to replace the earlier one.
    EXPECT_EQ(Files::ReadAll(prefsFile() + ".corrupt").value_or("(missing)"), corrupt);

    Prefs::SetInt("Level", 4);
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("Level"), 4) << corrupt;
    Prefs::DeleteAll();
  }
}
