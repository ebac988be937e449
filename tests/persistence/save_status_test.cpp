// What the player is told about the profile: a checkpoint that did not reach the disk says
// why in the language in force until one succeeds; the opening notices say where a damaged
// file went; an entry that cannot be read back is counted and takes its default.
#include <gtest/gtest.h>

#include <memory>

#include "engine/store/key_value_store.h"
#include "localization/localization.h"
#include "localization/text_keys.h"
#include "persistence/save_constants.h"
#include "persistence/save_manager.h"
#include "persistence/save_status.h"
#include "persistence/string_encryptor.h"
#include "profile_fixture.h"

namespace ls {
namespace {

using SC = SaveConstants;

// A store whose flushes fail with a chosen fault while `fault` is set.
class FaultingStore final : public engine::KeyValueStore {
 public:
  // Read at each Flush, so a test can break and repair the store between two checkpoints. The
  // other calls reach the memory store whatever the fault, so entries can still be written and
  // read while flushing fails.
  engine::StoreFault fault = engine::StoreFault::None;
  void Set(std::string_view k, std::string_view v) override { inner_->Set(k, v); }
  std::optional<std::string> Get(std::string_view k) const override { return inner_->Get(k); }
  bool Has(std::string_view k) const override { return inner_->Has(k); }
  void Erase(std::string_view k) override { inner_->Erase(k); }
  void EraseAll() override { inner_->EraseAll(); }
  Result<void> Flush() override {
    // Recorded before the early return and also when it is None, so lastFault describes the latest
    // flush and a success clears the older cause.
    last_ = fault;
    if (fault != engine::StoreFault::None) return Error{"store: failing on purpose"};
    return inner_->Flush();
  }
  engine::StoreFault lastFault() const override { return last_; }

 private:
  std::unique_ptr<engine::KeyValueStore> inner_ = engine::CreateMemoryStore();
  engine::StoreFault last_ = engine::StoreFault::None;
};

class SaveStatusTest : public testing::Test {
 protected:
  // The status is shared by the whole process, so it is cleared on both sides of a test. The
  // language is put back afterwards because tests here switch it.
  void SetUp() override { SaveStatus::ResetToDefaults(); }
  void TearDown() override {
    SaveStatus::ResetToDefaults();
    Localization::ResetToDefaults();
  }
};

struct ProblemCase {
  engine::StoreFault fault;
  const char* english;
  const char* german;
};

TEST_F(SaveStatusTest, AFailedCheckpointIsToldInThePlayersLanguageUntilOneSucceeds) {
  const ProblemCase cases[] = {
      {engine::StoreFault::ReadOnly, "Progress not saved: the profile is read-only. Retrying at the next save.",
       "Fortschritt nicht gespeichert: Das Profil ist schreibgeschützt. Neuer Versuch beim nächsten Speichern."},
      {engine::StoreFault::DiskFull, "Progress not saved: the disk is full. Retrying at the next save.",
       "Fortschritt nicht gespeichert: Der Speicher ist voll. Neuer Versuch beim nächsten Speichern."},
      {engine::StoreFault::Locked,
       "Progress not saved: the profile is in use by another program. Retrying at the next save.",
       "Fortschritt nicht gespeichert: Das Profil wird von einem anderen Programm benutzt. Neuer Versuch beim "
       "nächsten Speichern."},
      {engine::StoreFault::Other, "Progress not saved: the profile could not be written. Retrying at the next save.",
       "Fortschritt nicht gespeichert: Das Profil konnte nicht geschrieben werden. Neuer Versuch beim nächsten "
       "Speichern."},
  };
  for (const ProblemCase& c : cases) {
    FaultingStore store;
    // Declared after the store and therefore destroyed before it, so storeless calls are not left
    // pointing at a dead store between rounds.
    SaveHelper::ScopedStore scope(store);
    PlayerStats::totalCash = 4321;
    // Writes the entries before the fault is set. The lookup of 4321 at the end of the round shows
    // that failed checkpoints lose nothing already written.
    SaveManager::SavePlayerStats();
    store.fault = c.fault;
    SaveManager::SaveAllGameData();
    ASSERT_TRUE(SaveStatus::LastSaveFailed());
    ASSERT_TRUE(Localization::SetLanguage("English"));
    // The text is made when asked for: one failure is read in two languages with no save in
    // between, so the status has to keep the cause rather than a finished sentence.
    EXPECT_EQ(SaveStatus::SaveProblemText(), c.english);
    ASSERT_TRUE(Localization::SetLanguage("German"));
    EXPECT_EQ(SaveStatus::SaveProblemText(), c.german);
    // The next checkpoint retries; once the cause is gone the notice goes with it.
    SaveManager::SaveAllGameData();
    // Counts the failures since the last success. The next round expects 2 again with no reset in
    // between, so the successful checkpoint below has to bring the count back to zero.
    EXPECT_EQ(SaveStatus::failedCheckpoints, 2);
    store.fault = engine::StoreFault::None;
    SaveManager::SaveAllGameData();
    EXPECT_FALSE(SaveStatus::LastSaveFailed());
    EXPECT_EQ(SaveStatus::SaveProblemText(), "");
    EXPECT_EQ(SaveHelper::LoadInt(store, SC::totalCash, 0), 4321);
  }
}

// Each RecordOpen replaces the earlier notice, so three reports can be checked in a row without a
// reset. A read-only profile leaves no opening notice and appears as a save problem instead.
TEST_F(SaveStatusTest, OpeningNoticesSayWhatHappenedToTheProfile) {
  ASSERT_TRUE(Localization::SetLanguage("English"));
  engine::SqliteOpenReport damaged;
  damaged.setAsideAs = "/home/rider/.local/share/lanesplit/profile.db.corrupt-20261224T101500Z";
  SaveStatus::RecordOpen(damaged, true);
  EXPECT_EQ(SaveStatus::openNotice, ProfileOpenNotice::DamagedSetAside);
  EXPECT_EQ(SaveStatus::OpenNoticeText(),
            "Your saved progress could not be read, so a new profile was started. The damaged file is kept at: "
            "/home/rider/.local/share/lanesplit/profile.db.corrupt-20261224T101500Z");

  engine::SqliteOpenReport newer;
  newer.isNewerVersion = true;
  SaveStatus::RecordOpen(newer, false);
  EXPECT_EQ(SaveStatus::openNotice, ProfileOpenNotice::NewerVersion);
  ASSERT_TRUE(Localization::SetLanguage("Japanese"));
  EXPECT_EQ(SaveStatus::OpenNoticeText(),
            "このプロフィールは新しいバージョンの Lanesplit で保存されました。そのまま保持され、今回の進行状況は保存されません。");

  engine::SqliteOpenReport readOnly;
  readOnly.writeFault = engine::StoreFault::ReadOnly;
  SaveStatus::RecordOpen(readOnly, true);
  EXPECT_EQ(SaveStatus::openNotice, ProfileOpenNotice::None);
  EXPECT_TRUE(SaveStatus::LastSaveFailed());  // told at once, before the first checkpoint
}

TEST_F(SaveStatusTest, EveryNoticeHasARealTextInEveryLanguage) {
  // Languages and keys come from the game's own tables, so an addition to either is checked
  // without a change here. A text equal to its key counts as missing.
  for (std::string_view language : Localization::kLanguages) {
    ASSERT_TRUE(Localization::SetLanguage(language));
    for (std::string_view key : text_keys::kProfileNoticeKeys) {
      const std::string text(Localization::Text(key));
      EXPECT_NE(text, key) << language;
      EXPECT_FALSE(text.empty()) << language << " " << key;
    }
  }
}

TEST_F(SaveStatusTest, AGarbledEntryIsCountedAndTakesItsDefault) {
  test::ProfileWorld world;
  PlayerStats::totalCash = 900;
  PlayerStats::totalGold = 12;
  SaveManager::SavePlayerStats();
  // One copy of one entry no longer agrees with the other.
  world.store().Set(StringEncryptor::EncryptStrControl(SC::totalGold), StringEncryptor::EncryptStrControl("13"));
  // The records still hold 900 and 12 in memory. Resetting them shows that the 900 seen afterwards
  // was loaded, and zeroing the counter limits it to this one load.
  PlayerStats::ResetToDefaults();
  SaveStatus::unreadableEntries = 0;
  SaveManager::LoadPlayerStats();
  EXPECT_EQ(PlayerStats::totalGold, 0);
  EXPECT_EQ(PlayerStats::totalCash, 900);
  // An entry with two disagreeing copies counts once. The main copy still says 12 and the control
  // copy 13, but neither is preferred, so gold becomes 0.
  EXPECT_EQ(SaveStatus::unreadableEntries, 1);
}

}  // namespace
}  // namespace ls
