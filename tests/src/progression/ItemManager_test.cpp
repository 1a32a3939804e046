/*
 * Checks how player progress is written, read back, merged and recovered from damage. Each test
 * builds stores with MakeStore, whose first argument is true for a battle scene and false for the
 * menu; the menu saves at the end of its creation, while a battle only reads. Three files matter:
 * the default file, the progress file laid over it, and the backup beside the progress file. The
 * language is static and shared by the stores, so tests set it before saving or clear it before
 * loading. InAnEarlierRun separates one run from the next, which decides when the backup is taken.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/Json.h"
#include "progression/ProgressFile.h"
#include "src/progression/ProgressFixture.h"

using namespace engine;
using Language = LocalisationSystem::Language;

namespace {

// ---- the file format --------------------------------------------------------------

TEST_F(ProgressFixture, WritesTheProgressFileCompactWithKeysInFieldOrder) {
  // Each value changed below appears in the expected text, except the special one, which is not
  // part of the format. The upgrade pairs come from the catalogue: [0,1] is entry 0, upgrade 1.
  auto items = Catalogue(2, 2);
  items[0].status = true;
  items[0].allKills = 12;
  items[0].special = "never saved";
  items[0].secondaryItems[0].status = true;
  items[0].secondaryItems[1].available = true;
  items[0].secondaryItems[1].honorPoints = 50;
  items[1].available = true;
  ItemManager* store = MakeStore(false, items);
  store->mainHonorPoints = 1234;
  ItemManager::language = Language::English;
  store->playTutorial = true;
  store->camera_Sen = 0.35f;
  // Four parallel lists: keys, values, counters and goals. The file writes them in that order.
  store->achievements = {{"first"}, {false}, {0}, {10}};
  store->SaveItems(store->items);

  const std::string expected =
      R"({"infos":[{"name":"Unit 0","description":"Unit 0 des","status":true,"available":false,"honorPoints":0,)"
      R"("allKills":12,"secondaryInformation":[{"name":"Up0","description":"","status":true,"available":false,)"
      R"("honorPoints":0,"tooAdd":[0,0]},{"name":"Up1","description":"","status":false,"available":true,)"
      R"("honorPoints":50,"tooAdd":[0,1]}]},{"name":"Unit 1","description":"Unit 1 des","status":false,)"
      R"("available":true,"honorPoints":100,"allKills":0,"secondaryInformation":[{"name":"Up0","description":"",)"
      R"("status":false,"available":false,"honorPoints":0,"tooAdd":[1,0]},{"name":"Up1","description":"",)"
      R"("status":false,"available":false,"honorPoints":0,"tooAdd":[1,1]}]}],"mainHonorPoints":1234,)"
      R"("language":1,"tutorial":true,"cameraSen":0.35,"achievements":{"keys":["first"],"values":[false],)"
      R"("counters":[0],"goals":[10]}})";
  // Compares the bytes, so a change in key order, spacing or number format fails here even if the
  // file would still load.
  EXPECT_EQ(Read(SavePath()), expected);
}

TEST_F(ProgressFixture, ABattleSceneReadsBackWhatTheMenuSaved) {
  ItemManager* menu = MakeStore(false, Catalogue(3, 5));
  menu->items[2].name = "Field Gun";
  menu->items[2].allKills = 77;
  menu->items[2].status = true;
  menu->items[2].secondaryItems[4].status = true;
  menu->items[1].secondaryItems[3].honorPoints = 40;
  menu->mainHonorPoints = 900;
  menu->playTutorial = true;
  menu->camera_Sen = 2.5f;
  ItemManager::language = Language::Russia;
  menu->SaveItems(menu->items);
  const std::string saved = Read(SavePath());

  // The language is static and still holds what the menu set. Clearing it makes sure that the
  // value checked below was read from the file.
  ItemManager::language = Language::None;
  ItemManager* battle = MakeStore(true, Catalogue(3, 5));
  // The store created last becomes the shared instance.
  EXPECT_EQ(ItemManager::Instance, battle);
  EXPECT_EQ(battle->items[2].allKills, 77);
  EXPECT_TRUE(battle->items[2].status);
  EXPECT_TRUE(battle->items[2].secondaryItems[4].status);
  EXPECT_EQ(battle->items[1].secondaryItems[3].honorPoints, 40);
  EXPECT_EQ(battle->mainHonorPoints, 900);
  EXPECT_TRUE(battle->playTutorial);
  EXPECT_FLOAT_EQ(battle->camera_Sen, 2.5f);
  EXPECT_EQ(ItemManager::language, Language::Russia);
  // A battle scene carries the saved names, normalised, and does not save at creation.
  EXPECT_EQ(battle->items[2].name, "fieldgun");
  EXPECT_EQ(battle->items[0].name, "unit0");
  EXPECT_EQ(Read(SavePath()), saved);

  // The menu keeps its editor names and ends its creation with a save.
  Files::Remove(SavePath());
  Write(SavePath(), saved);
  ItemManager* again = MakeStore(false, Catalogue(3, 5));
  EXPECT_EQ(again->items[2].name, "Unit 2");
  EXPECT_EQ(again->items[2].allKills, 77);
  auto j = ParseJson(Read(SavePath()), "save.txt");
  // The save at creation has replaced the saved "Field Gun" with the editor's name and kept the
  // kills.
  EXPECT_EQ(j["infos"][2]["name"], "Unit 2");
  EXPECT_EQ(j["infos"][2]["allKills"], 77);
}

// ---- the merge ---------------------------------------------------------------------------

// Default file entry i holds 100 + i kills, progress entry i 200 + i, and meta
// upgrade j of progress entry i the price 300 + 10 i + j; the catalogue's own
// entries hold 0. Every copy stays within the lengths of both sides.
struct MergeCase {
  const char* name;
  int catalogue, catalogueMetas;
  int defaults, defaultMetas;  // defaults < 0: no default file
  int progress, progressMetas;
  // The store is given no entries at all and takes both its length and its upgrades from the
  // default file.
  bool emptyCatalogue = false;
};

// Googletest finds this by its name and prints the case's name instead of its raw bytes.
void PrintTo(const MergeCase& c, std::ostream* os) { *os << c.name; }

class Merge : public ProgressFixture, public ::testing::WithParamInterface<MergeCase> {};

// Prices are written for the progress file only, so a price other than 0 in the result shows where
// it came from.
SaveObject Record(int entries, int metas, int killsBase, bool withPrices) {
  SaveObject s;
  s.infos.resize(entries);
  for (int i = 0; i < entries; ++i) {
    s.infos[i].name = "Saved " + std::to_string(i);
    s.infos[i].allKills = killsBase + i;
    s.infos[i].secondaryInformation.resize(metas);
    for (int j = 0; j < metas; ++j)
      if (withPrices) s.infos[i].secondaryInformation[j].honorPoints = 300 + 10 * i + j;
  }
  return s;
}

TEST_P(Merge, LaysTheProgressFileOverTheDefaultFileEntryByEntry) {
  const MergeCase& c = GetParam();
  // A negative count leaves the file out. The store below is made without unlock buttons, so it
  // does not write a default file of its own.
  if (c.defaults >= 0) ProgressFile::Write(DefaultPath(), Record(c.defaults, c.defaultMetas, 100, false), false);
  ProgressFile::Write(SavePath(), Record(c.progress, c.progressMetas, 200, true), false);
  ItemManager* store =
      MakeStore(true, c.emptyCatalogue ? std::vector<MainItem>{} : Catalogue(c.catalogue, c.catalogueMetas), false);

  // The default file, if there is one, fixes how many entries the merge has, and progress beyond
  // that is dropped. The store still keeps the catalogue's length unless the catalogue is empty.
  const int merged = c.defaults >= 0 ? c.defaults : c.catalogue;
  const int entries = c.emptyCatalogue ? c.defaults : c.catalogue;
  ASSERT_EQ(static_cast<int>(store->items.size()), entries);
  for (int i = 0; i < entries; ++i) {
    const MainItem& item = store->items[i];
    int expected = 0;
    // In ProgressShorter (four defaults, two progress entries) entry 1 expects 201 and entry 3
    // falls back to 103. In CatalogueLongerThanFiles entry 5 lies past the merge and stays 0.
    if (i < merged) expected = i < c.progress ? 200 + i : (c.defaults >= 0 ? 100 + i : 0);
    EXPECT_EQ(item.allKills, expected) << "entry " << i;
    const int mergedMetas = c.defaults >= 0 ? c.defaultMetas : c.catalogueMetas;
    for (int j = 0; j < static_cast<int>(item.secondaryItems.size()); ++j) {
      // An upgrade's price needs both its entry and its own index within both sides. In
      // ProgressShorter, with three upgrades per progress entry, upgrade 2 of entry 1 expects 312
      // and upgrade 3 expects 0.
      const bool fromProgress = i < merged && i < c.progress && j < mergedMetas && j < c.progressMetas;
      EXPECT_EQ(item.secondaryItems[j].honorPoints, fromProgress ? 300 + 10 * i + j : 0)
          << "entry " << i << " meta " << j;
      if (!c.emptyCatalogue) {
        // The catalogue gives each upgrade its own pair of indices. With an empty catalogue there
        // are no editor values to compare.
        const std::vector<int> editor{i, j};
        EXPECT_EQ(item.secondaryItems[j].tooAdd, editor);  // never taken from a file
      }
    }
  }
  EXPECT_EQ(rt.CountLog(LogKind::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Merge,
    ::testing::Values(MergeCase{"SameLengths", 4, 5, 4, 5, 4, 5},
                      MergeCase{"NoDefaultFile", 4, 5, -1, 0, 4, 5},
                      MergeCase{"ProgressLongerThanDefault", 3, 5, 3, 5, 6, 7},
                      MergeCase{"ProgressShorter", 4, 5, 4, 5, 2, 3},
                      MergeCase{"CatalogueLongerThanFiles", 6, 6, 4, 5, 4, 5},
                      MergeCase{"CatalogueShorterThanFiles", 2, 3, 4, 5, 4, 5},
                      MergeCase{"EmptyCatalogueTakesTheDefaultShape", 0, 0, 3, 2, 3, 2, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the default file ------------------------------------------------------------------------

TEST_F(ProgressFixture, TheMenuWritesTheDefaultFileOnceAndRewritesItWithTheLanguage) {
  configure = [](ItemManager& s) { s.defaultLanguage = Language::English; };
  MakeStore(false, Catalogue(2, 2));
  auto first = ParseJson(Read(DefaultPath()), "DefaultSave.txt");
  EXPECT_EQ(first["language"], 1);
  // The first version of the file leaves these lists empty. The rewrite further down fills them
  // from the store.
  EXPECT_EQ(first["infos"][1]["secondaryInformation"][1]["tooAdd"], Json::array());

  // Later stores only read its language.
  configure = [](ItemManager& s) { s.defaultLanguage = Language::Chinese; };
  ItemManager* store = MakeStore(false, Catalogue(2, 2));
  // The language in the existing file wins over the one configured for this store.
  EXPECT_EQ(store->defaultLanguage, Language::English);
  ItemManager::language = Language::Russia;
  store->UpdateDefaultLanguage();
  auto second = ParseJson(Read(DefaultPath()), "DefaultSave.txt");
  EXPECT_EQ(second["language"], 3);
  EXPECT_EQ(second["infos"][1]["secondaryInformation"][1]["tooAdd"], Json::parse("[1,1]"));

  // A store whose first entry has no unlock button never writes it.
  Files::Remove(DefaultPath());
  // The last argument, false, makes the catalogue without unlock buttons.
  ItemManager* battle = MakeStore(true, Catalogue(2, 2), false);
  battle->UpdateDefaultLanguage();
  EXPECT_FALSE(Files::Exists(DefaultPath()));
}

TEST_F(ProgressFixture, WithoutAProgressFileTheCatalogueKeepsItsEditorValues) {
  auto items = Catalogue(2, 2);
  items[1].allKills = 5;
  // With no file to load, the kills and the name stay as the editor set them, and the name is not
  // normalised. The battle store also creates no progress file until it is told to save.
  ItemManager* store = MakeStore(true, items);
  EXPECT_EQ(store->items[1].allKills, 5);
  EXPECT_EQ(store->items[1].name, "Unit 1");
  EXPECT_EQ(ItemManager::language, Language::None);
  EXPECT_FALSE(Files::Exists(SavePath()));
  EXPECT_EQ(rt.CountLog(LogKind::Error), 0);
  store->SaveItems(store->items);
  EXPECT_TRUE(Files::Exists(SavePath()));
}

// ---- damaged files ---------------------------------------------------------------------------

// A run that starts from the older progress and saves the newer leaves the
// newer in save.txt and the older in save.txt.bak.
struct Damage {
  const char* name;
  // Receives the intact text and returns what to put in its place. As an empty result means no
  // file, the "Empty" case returns a single space.
  std::function<std::string(const std::string& good)> make;  // "" removes the file
};

void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

class DamagedProgress : public ProgressFixture, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedProgress, LoadsTheLastGoodProgressAndOverwritesNothing) {
  // The older progress has to come from another run. The next run's first save, made when the menu
  // store is created, then moves it to the backup, and later saves of that run leave it there.
  InAnEarlierRun([&] {
    ItemManager* earlier = MakeStore(false, Catalogue(3, 2));
    earlier->items[1].allKills = 5;
    earlier->mainHonorPoints = 50;
    earlier->SaveItems(earlier->items);
  });
  const std::string older = Read(SavePath());
  ItemManager* menu = MakeStore(false, Catalogue(3, 2));
  menu->items[1].allKills = 9;
  menu->mainHonorPoints = 90;
  menu->SaveItems(menu->items);
  const std::string newer = Read(SavePath());
  // The rest of the test depends on this: 5 kills and 50 points in the backup, 9 and 90 in the
  // file about to be damaged.
  ASSERT_EQ(Read(SavePath() + ".bak"), older);

  const std::string damaged = GetParam().make(newer);
  Files::Remove(SavePath());
  if (!damaged.empty()) Write(SavePath(), damaged);
  rt.ClearLog();

  ItemManager* battle = MakeStore(true, Catalogue(3, 2));
  // The result is the backup's 5 and not the 9 of the damaged file, even in the cases where most
  // of that file could still be read.
  EXPECT_EQ(battle->items[1].allKills, 5);
  EXPECT_EQ(battle->mainHonorPoints, 50);
  EXPECT_GE(rt.CountLog(LogKind::Error), 1);
  EXPECT_TRUE(rt.LogContains("progress restored from " + SavePath() + ".bak"));
  EXPECT_EQ(Read(SavePath() + ".bak"), older);
  if (!damaged.empty()) {
    // The damaged file was moved aside, not copied, and the battle store wrote no new one.
    EXPECT_FALSE(Files::Exists(SavePath()));
    EXPECT_EQ(Read(SavePath() + ".corrupt"), damaged);
  }

  // The menu saves at creation: it writes the recovered progress and still
  // keeps the backup and the damaged file.
  ItemManager* again = MakeStore(false, Catalogue(3, 2));
  EXPECT_EQ(again->items[1].allKills, 5);
  // Recovery loses nothing: saving the recovered progress gives the older file again, byte for
  // byte.
  EXPECT_EQ(Read(SavePath()), older);
  EXPECT_EQ(Read(SavePath() + ".bak"), older);
  if (!damaged.empty()) {
    EXPECT_EQ(Read(SavePath() + ".corrupt"), damaged);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedProgress,
    ::testing::Values(Damage{"Missing", [](const std::string&) { return std::string(); }},
                      Damage{"Truncated", [](const std::string& g) { return g.substr(0, g.size() / 2); }},
                      Damage{"Empty", [](const std::string&) { return std::string(" "); }},
                      Damage{"NotAnObject", [](const std::string&) { return std::string("[1,2,3]"); }},
                      Damage{"WronglyTypedKills",
                             [](const std::string& g) {
                               // Still valid JSON, with one number turned into text. While there
                               // is a backup, that is enough to reject the whole file.
                               auto j = Json::parse(g);
                               j["infos"][1]["allKills"] = "nine";
                               return DumpCompact(j);
                             }},
                      Damage{"WronglyTypedList",
                             [](const std::string& g) {
                               // Here the whole list of entries has the wrong type.
                               auto j = Json::parse(g);
                               j["infos"] = 3;
                               return DumpCompact(j);
                             }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgressFixture, WithoutABackupAWronglyTypedFileGivesWhatItHoldsOfTheRightType) {
  auto bad = Json::parse(R"({"infos":[{"name":"a","allKills":4},{"name":"b","allKills":4.5,"status":true}],)"
                         R"("mainHonorPoints":"many","language":2,"tutorial":1,"cameraSen":3})");
  // With no backup to turn to, each value is judged by itself. The 4.5 kills, the points given as
  // text and the tutorial flag given as 1 count as missing, while the status beside the bad kills
  // is kept and the whole number 3 is accepted as a sensitivity.
  Write(SavePath(), DumpCompact(bad));
  ItemManager* store = MakeStore(true, Catalogue(2, 0));
  EXPECT_EQ(store->items[0].allKills, 4);
  EXPECT_EQ(store->items[1].allKills, 0);
  EXPECT_TRUE(store->items[1].status);
  EXPECT_EQ(store->mainHonorPoints, 0);
  EXPECT_FALSE(store->playTutorial);
  EXPECT_EQ(ItemManager::language, Language::Chinese);
  EXPECT_FLOAT_EQ(store->camera_Sen, 3);
  // The log names the full path of each rejected key.
  EXPECT_TRUE(rt.LogContains("infos[1].allKills"));
  EXPECT_TRUE(rt.LogContains("mainHonorPoints"));
  EXPECT_EQ(Read(SavePath() + ".corrupt"), DumpCompact(bad));

  // A file that is no JSON at all and has no backup loads nothing, and stays aside.
  Files::Remove(SavePath() + ".corrupt");
  Write(SavePath(), "{\"infos\":[");
  ItemManager* next = MakeStore(true, Catalogue(2, 0));
  EXPECT_EQ(next->items[0].allKills, 0);
  // Saving after the failed load writes a new progress file and does not touch the one set aside.
  next->SaveItems(next->items);
  EXPECT_EQ(Read(SavePath() + ".corrupt"), "{\"infos\":[");
}

// However often a run saves, and whatever it saves, the backup stays the
// progress the run started from: one bad run can always be undone.
TEST_F(ProgressFixture, TheBackupStaysTheProgressTheRunStartedFrom) {
  InAnEarlierRun([&] {
    ItemManager* earlier = MakeStore(false, Catalogue(2, 1));
    earlier->items[1].allKills = 40;
    earlier->mainHonorPoints = 700;
    earlier->SaveItems(earlier->items);
  });
  const std::string start = Read(SavePath());
  MakeStore(false, Catalogue(2, 1));  // the menu saves at creation
  // The save at creation was the first of this run, so it is the one that made the backup.
  EXPECT_EQ(Read(SavePath() + ".bak"), start);

  // A progress file that parses but holds nothing, saved and saved again.
  Write(SavePath(), "{}");
  ItemManager* menu = MakeStore(false, Catalogue(2, 1));
  EXPECT_EQ(menu->mainHonorPoints, 0);
  menu->SaveItems(menu->items);
  // Two more saves of the empty progress have not pushed the good one out of the backup.
  EXPECT_EQ(Read(SavePath() + ".bak"), start);

  // Putting the backup back undoes the run.
  Files::Rename(SavePath() + ".bak", SavePath());
  ItemManager* restored = MakeStore(true, Catalogue(2, 1));
  EXPECT_EQ(restored->items[1].allKills, 40);
  EXPECT_EQ(restored->mainHonorPoints, 700);
}

TEST_F(ProgressFixture, EveryDamagedProgressFileIsKeptUnderItsOwnName) {
  // One of each kind: text that breaks off, JSON that is not an object, and an object with a
  // wrongly typed value.
  const std::vector<std::string> damaged = {"{\"infos\":[", "[1]", R"({"mainHonorPoints":"all"})"};
  for (const std::string& text : damaged) {
    Write(SavePath(), text);
    rt.ClearLog();
    MakeStore(true, Catalogue(1, 0));
    // Moved aside on every round, which leaves the name free for the next damaged text.
    EXPECT_FALSE(Files::Exists(SavePath())) << text;
  }
  EXPECT_EQ(Read(SavePath() + ".corrupt"), damaged[0]);
  // The first keeps the plain name and later ones are numbered from 2, so no damaged file replaces
  // another.
  EXPECT_EQ(Read(SavePath() + ".corrupt-2"), damaged[1]);
  EXPECT_EQ(Read(SavePath() + ".corrupt-3"), damaged[2]);
  EXPECT_TRUE(rt.LogContains("set aside as " + SavePath() + ".corrupt-3"));
  // Without a backup the third file is still used after the move, read from its new name.
  EXPECT_TRUE(rt.LogContains("reading " + SavePath() + ".corrupt-3 with its wrongly typed keys as missing"));
}

TEST_F(ProgressFixture, ADamagedDefaultFileNeverCostsTheProgress) {
  for (const char* damaged : {"{\"infos\":", R"({"infos":[{"allKills":"x"}],"language":1})"}) {
    // Cleared so that the second damaged text gets the same name as the first.
    Files::Remove(DefaultPath() + ".corrupt");
    Write(DefaultPath(), damaged);
    SaveObject progress;
    progress.infos.resize(2);
    progress.infos[1].allKills = 31;
    ProgressFile::Write(SavePath(), progress, false);
    ItemManager* store = MakeStore(true, Catalogue(2, 1));
    // The progress is loaded both with a default file that does not parse and with one that holds
    // a wrong type.
    EXPECT_EQ(store->items[1].allKills, 31) << damaged;
    EXPECT_EQ(Read(DefaultPath() + ".corrupt"), damaged);
  }
}

TEST_F(ProgressFixture, ALanguageOutsideTheFourAndAnEndlessSensitivityFallBack) {
  Write(DefaultPath(), R"({"infos":[],"language":9})");
  // 1e300 is a valid number in JSON but too large for a float, where it would become infinite.
  Write(SavePath(), R"({"infos":[],"mainHonorPoints":7,"language":-1,"cameraSen":1e300})");
  configure = [](ItemManager& s) {
    s.defaultLanguage = Language::English;
    s.camera_Sen = 0.8f;
  };
  ItemManager* store = MakeStore(true, Catalogue(1, 0));
  EXPECT_EQ(store->defaultLanguage, Language::English);
  EXPECT_EQ(ItemManager::language, Language::None);
  EXPECT_FLOAT_EQ(store->camera_Sen, 0.8f);
  // The points beside the rejected values are still loaded, so such a value costs only itself.
  EXPECT_EQ(store->mainHonorPoints, 7);
  // One error each for the default file's language, the progress file's language and the
  // sensitivity.
  EXPECT_EQ(rt.CountLog(LogKind::Error), 3);
  EXPECT_TRUE(rt.LogContains("\"cameraSen\" is not a finite number"));
}

TEST_F(ProgressFixture, AProcessKilledBetweenWriteAndRenameLeavesTheOldFileWhole) {
  InAnEarlierRun([&] {
    ItemManager* earlier = MakeStore(false, Catalogue(2, 1));
    earlier->items[0].allKills = 3;
    earlier->SaveItems(earlier->items);
  });
  // The earlier run's file is kept for comparison, as the next store's first save turns it into
  // the backup.
  const std::string backup = Read(SavePath());
  ItemManager* store = MakeStore(false, Catalogue(2, 1));
  store->items[0].allKills = 4;
  store->SaveItems(store->items);
  const std::string before = Read(SavePath());
  ASSERT_EQ(Read(SavePath() + ".bak"), backup);

  // The child gets a copy of the store and works on the same folder, so only its file operations
  // can be seen by the parent.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The temporary file's name contains the process id, so it has to be built in the child.
    const std::string temp = SavePath() + ".tmp-" + std::to_string(getpid());
    Files::beforeRenameHook() = [temp] {
      // The hook can also run before other renames. It ends the process only once the new content
      // is on disk, and the code 7 tells the parent that this point was reached.
      if (Files::Exists(temp)) _exit(7);  // dies just before save.txt is replaced
    };
    store->items[0].allKills = 99;
    store->SaveItems(store->items);
    // Reached only if the hook never fired, which the parent then sees as 0 instead of 7. Leaving
    // with _exit skips the destructors and the rest of the test program in the child.
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 7);
  EXPECT_EQ(Read(SavePath()), before);
  EXPECT_EQ(Read(SavePath() + ".bak"), backup);
  // If the two files were equal, the checks above could not tell them apart.
  EXPECT_NE(backup, before);
  ItemManager* battle = MakeStore(true, Catalogue(2, 1));
  // The child's 99 never reached the progress file, so a new store reads the last completed save.
  EXPECT_EQ(battle->items[0].allKills, 4);
}

// ---- the per-battle record -------------------------------------------------------------------

TEST_F(ProgressFixture, BuildsOneSoldierRecordPerEntryAndCountsOwnedUpgrades) {
  auto items = Catalogue(3, 5);
  items[2].secondaryItems[1].status = true;
  items[2].secondaryItems[3].status = true;
  ItemManager* store = MakeStore(true, items);
  // The records are checked only after a step has run, not straight after creation.
  rt.Step();
  ASSERT_EQ(store->soldierUpgradeEquiped.size(), 3u);
  EXPECT_EQ(store->soldierUpgradeEquiped[2].name, "Unit 2");
  ASSERT_EQ(store->soldierUpgradeEquiped[2].soldierUpgrade.size(), 5u);
  EXPECT_EQ(store->soldierUpgradeEquiped[2].soldierUpgrade[4].name, "Up4");
  // The upgrade is owned, but its battle record starts as not equipped.
  EXPECT_FALSE(store->soldierUpgradeEquiped[2].soldierUpgrade[1].equiped);
  store->AddToUpgrade(2);
  store->AddToUpgrade(2);
  // Entry 2 owns two upgrades and each call adds them again, so two calls make 4. Index 7 is past
  // the three entries and adds nothing.
  store->AddToUpgrade(7);
  EXPECT_EQ(store->allAvaliabeUpgrade, 4);
}

}  // namespace
