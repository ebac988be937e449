/*
 * Checks the JSON backup of a profile: what ExportProfile writes, what ImportProfile accepts, and
 * that a refused file leaves the stored profile as it was. Tests fill and save a ProfileWorld,
 * export it, change or replace the JSON file and import it into the same store. A relaunch then
 * clears the records in memory, so that a following load shows what the store really holds. The
 * refusal test works on an SQLite file instead of the memory store, so that it can compare bytes
 * on disk.
 */
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "persistence/profile_backup.h"
#include "persistence/save_constants.h"
#include "profile_fixture.h"

namespace ls {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Gives an empty string for a file that cannot be opened, so callers that compare contents must
// first rule that out.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
// The temporary stream is destroyed at the end of the statement, which closes the file before
// anyone reads it.
void WriteFile(const fs::path& path, std::string_view text) {
  std::ofstream(path, std::ios::binary) << text;
}

class ProfileBackupTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep tests running at the same time apart. The name of a
    // parameterised test contains a slash, which makes a nested directory, so create_directories
    // is needed.
    dir = fs::path(testing::TempDir()) / ("ls_backup_" + std::to_string(::getpid()) + "_" +
                                          testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // A saved, flushed profile in an SQLite file, the store closed again.
  fs::path MakeSqliteProfile(int32_t generation) {
    const fs::path db = dir / "profile.db";
    auto opened = engine::OpenSqliteStore(db);
    EXPECT_TRUE(opened.ok());
    // The world only borrows the store. Declared after it, the world is destroyed first, and the
    // store closes last.
    test::ProfileWorld world(opened.value().get());
    world.LoadEverything();
    test::FillProfile(world, generation);
    world.SaveEverything();
    return db;
  }

  fs::path dir;
};

TEST_F(ProfileBackupTest, EditedCashIsImportedAndNothingElseMoves) {
  test::ProfileWorld world;
  world.LoadEverything();
  test::FillProfile(world, 4);
  world.SaveEverything();

  ASSERT_TRUE(ExportProfile(world.store(), dir / "a.json"));
  Json a = Json::parse(ReadFile(dir / "a.json"));
  // Generation 4 gives cash 1000 + 4, level 1 + 4 and, being even, music that is not muted.
  // Mission 35 of world 1 gets state (35 + 1 + 4) % 8 = 0.
  EXPECT_EQ(a["totalCash"], 1004);
  EXPECT_EQ(a["level"], 5);
  EXPECT_EQ(a["musicMute"], false);
  EXPECT_EQ(a["mission_1_35"], (35 + 1 + 4) % 8);
  EXPECT_TRUE(a["lifetimeMaxSpeed"].is_number_float());
  EXPECT_TRUE(a["language"].is_string());
  EXPECT_TRUE(a["nextDailyBonusTime"].is_string());
  EXPECT_EQ(a.count("motorIsOwned7"), 1u);
  // The key ends in the bike id 12 followed by the component 2.
  EXPECT_EQ(a.count("motorSelectedColorThumbPosition122"), 1u);

  Json edited = a;
  edited["totalCash"] = 987654;
  WriteFile(dir / "b.json", edited.dump());
  auto imported = ImportProfile(world.store(), dir / "b.json");
  ASSERT_TRUE(imported) << imported.error().message;
  ASSERT_TRUE(ExportProfile(world.store(), dir / "c.json"));
  Json c = Json::parse(ReadFile(dir / "c.json"));
  EXPECT_EQ(c["totalCash"], 987654);
  // With the old cash put back, a single comparison of both documents finds any other value that
  // moved.
  c["totalCash"] = a["totalCash"];
  EXPECT_EQ(c, a);

  world.Relaunch();
  world.LoadEverything();
  EXPECT_EQ(PlayerStats::totalCash, 987654);
  EXPECT_EQ(PlayerStats::level, 5);
}

TEST_F(ProfileBackupTest, DatesKeepTheirInstant) {
  test::ProfileWorld world;
  // The quarter second checks that fractions of a second survive; it has an exact binary value, so
  // the comparison can be strict.
  PlayerStats::nextDailyBonusTime = DateTime::FromCivil(2031, 3, 4, 5, 6, 7).AddSeconds(0.25);
  SaveManager::SavePlayerActions();
  ASSERT_TRUE(ExportProfile(world.store(), dir / "a.json"));
  Json a = Json::parse(ReadFile(dir / "a.json"));
  WriteFile(dir / "a.json", a.dump());
  SaveManager::ResetGameData();
  ASSERT_TRUE(ImportProfile(world.store(), dir / "a.json"));
  // Cleared so that the value checked below can only come from the store.
  PlayerStats::nextDailyBonusTime = {};
  SaveManager::LoadPlayerActions();
  EXPECT_EQ(PlayerStats::nextDailyBonusTime, DateTime::FromCivil(2031, 3, 4, 5, 6, 7).AddSeconds(0.25));
}

// Profiles written before the bike statistics were renamed hold the same stored key: the
// count loads, and the backup calls it by its present name.
TEST_F(ProfileBackupTest, OldStoredKeyOfTheTouringCountLoadsAndExportsUnderItsName) {
  test::ProfileWorld world;
  SaveHelper::SaveInt(world.store(), "oabvmltstr", 41);
  ASSERT_TRUE(world.store().Flush());
  world.Relaunch();
  world.LoadEverything();
  EXPECT_EQ(PlayerStats::lifetimePlayCountAboveNomadTourer, 41);
  ASSERT_TRUE(ExportProfile(world.store(), dir / "a.json"));
  const Json a = Json::parse(ReadFile(dir / "a.json"));
  EXPECT_EQ(a["lifetimePlayCountAboveNomadTourer"], 41);
}

struct HostileCase {
  const char* label;
  std::string content;
  // Text that the error message must contain, in most cases the offending key.
  const char* errorMentions;
};

// 4294967296 is 2^32 and would become 0 if cut to 32 bits. The "Fran...ais" literal is split
// because the hex escape would otherwise swallow the following "a". The control character in a key
// must appear as "?" in the message. The file that is too large is valid JSON padded with spaces,
// so only its size is wrong. For the member given twice, a plain parse would silently keep the
// last value, 900000.
std::vector<HostileCase> HostileFiles() {
  return {
      {"truncated", R"({"totalCash": 5, )", "JSON"},
      {"not an object", R"([{"totalCash": 5}])", "object"},
      {"unknown key", R"({"totalCash": 5, "totalCashh": 6})", "totalCashh"},
      {"bike id past the range", R"({"motorIsOwned100": true})", "motorIsOwned100"},
      {"string for int", R"({"totalCash": "5"})", "totalCash"},
      {"number for bool", R"({"level": 3, "musicMute": 1})", "musicMute"},
      {"fraction for int", R"({"totalGold": 1.5})", "totalGold"},
      {"int past 32 bits", R"({"totalGold": 4294967296})", "totalGold"},
      {"below range", R"({"level": 0})", "level"},
      {"volume above 1", R"({"musicVolume": 1.01})", "musicVolume"},
      {"float overflow", R"({"lifetimeMaxSpeed": 1e300})", "lifetimeMaxSpeed"},
      {"mission state", R"({"mission_0_0": 8})", "mission_0_0"},
      {"unknown language", R"({"language": "Elvish"})", "language"},
      {"non-ASCII text", "{\"language\": \"Fran\xc3\xa7" "ais\"}", "language"},
      {"huge text", R"({"language": ")" + std::string(1 << 20, 'A') + R"("})", "language"},
      {"bad date", R"({"nextDailyBonusTime": "2026-02-30T00:00:00Z"})", "nextDailyBonusTime"},
      {"date without zone", R"({"nextDailyBonusTime": "2026-02-03T00:00:00"})", "nextDailyBonusTime"},
      {"null value", R"({"totalCash": null})", "totalCash"},
      {"control characters in a key", std::string("{\"tot\\u0001al\": 1}"), "tot?al"},
      {"too large", "{\"totalCash\": 1" + std::string(5 << 20, ' ') + "}", "large"},
      {"a member given twice", R"({"totalCash": 5, "level": 2, "totalCash": 900000})", "totalCash"},
  };
}

TEST_F(ProfileBackupTest, FailingFilesLeaveTheProfileByteForByte) {
  const fs::path db = MakeSqliteProfile(2);
  const std::string before = ReadFile(db);
  // Two empty strings would compare equal and prove nothing.
  ASSERT_FALSE(before.empty());
  for (const HostileCase& c : HostileFiles()) {
    WriteFile(dir / "in.json", c.content);
    {
      // Opened in its own block, so that the store is closed again before the file is compared.
      auto opened = engine::OpenSqliteStore(db);
      ASSERT_TRUE(opened.ok());
      auto result = ImportProfile(*opened.value(), dir / "in.json");
      ASSERT_FALSE(result.ok()) << c.label;
      EXPECT_NE(result.error().message.find(c.errorMentions), std::string::npos)
          << c.label << ": " << result.error().message;
      // The message has to stay short even for the language text of one megabyte, so it cannot
      // quote the value in full.
      EXPECT_LT(result.error().message.size(), 200u) << c.label;
    }
    // Comparing bytes is stricter than comparing exports: a file rewritten with the same values
    // could fail too.
    ASSERT_EQ(ReadFile(db), before) << c.label;
  }
  // A missing file too.
  auto opened = engine::OpenSqliteStore(db);
  ASSERT_TRUE(opened.ok());
  EXPECT_FALSE(ImportProfile(*opened.value(), dir / "missing.json").ok());
}

struct ModeCase {
  const char* name;
  ImportMode mode;
  int32_t level;  // after importing a backup that holds only the cash
  int32_t gold;
};

class ImportModes : public ProfileBackupTest, public testing::WithParamInterface<ModeCase> {};

TEST_P(ImportModes, ReplaceTakesTheBackupAsTheWholeProfileMergeWritesOverIt) {
  test::ProfileWorld world;
  // All three values differ from those of a fresh profile, so the two modes give different results
  // for level and gold.
  PlayerStats::totalCash = 5000;
  PlayerStats::totalGold = 40;
  PlayerStats::level = 7;
  SaveManager::SavePlayerStats();
  SaveManager::SaveAllGameData();
  WriteFile(dir / "cash.json", R"({"totalCash": 10})");
  auto imported = ImportProfile(world.store(), dir / "cash.json", GetParam().mode);
  ASSERT_TRUE(imported) << imported.error().message;
  world.Relaunch();
  world.LoadEverything();
  EXPECT_EQ(PlayerStats::totalCash, 10);
  // The backup does not name level or gold. Replace drops the stored ones, so the defaults 1 and 0
  // show after the relaunch; Merge keeps 7 and 40.
  EXPECT_EQ(PlayerStats::level, GetParam().level);
  EXPECT_EQ(PlayerStats::totalGold, GetParam().gold);
}

// The last argument turns each case's name into the test's suffix, so names must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Modes, ImportModes,
                         testing::Values(ModeCase{"Replace", ImportMode::Replace, 1, 0},
                                         ModeCase{"Merge", ImportMode::Merge, 7, 40}),
                         [](const testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ls
