/*
 * Runs the local game service against a throwaway folder and checks both its answers and the files
 * it leaves behind. The fixture gives each test its own root and a service that is already signed
 * in. Save and Load turn the callback calls into plain return values, which works only because the
 * service calls back before the call returns. On top of these the tests cover round trips, refused
 * names, a failed write, damaged files and a second service reading what the first one kept. The
 * last test needs no folder: it checks a service that fails with a fixed reason.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/platform/game_services.h"

namespace ls::engine {
namespace {

namespace fs = std::filesystem;

class LocalService : public testing::Test {
 protected:
  void SetUp() override {
    // The test name and process id keep tests that run side by side apart. An id can come round
    // again, so leftovers under the same path are removed first.
    root = fs::temp_directory_path() / ("ls_game_services_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) +
                                         "_" + std::to_string(::getpid()));
    fs::remove_all(root);
    // Not created here, and neither are its parents, so the first save has to make the whole path.
    // Sitting two levels below root, it also lets a count under root catch a file written outside
    // the folder.
    folder = root / "profile" / "cloud";
    service = CreateLocalGameService(folder, "local");
    // Later calls depend on this, because a signed-out service refuses to save.
    service->SignIn(false, [](Result<void> r) { ASSERT_TRUE(r.ok()); });
  }
  void TearDown() override { fs::remove_all(root); }

  Result<void> Save(std::string_view name, std::string_view bytes, std::string_view description = "d") {
    // Starts as an error, so a callback that is not called reads as a failure. The lambda holds
    // out by reference and must have run before this function returns.
    Result<void> out = Error{"no answer"};
    service->SaveSnapshot(name, bytes, description, [&](Result<void> r) { out = r; });
    return out;
  }
  Result<std::string> Load(std::string_view name) {
    Result<std::string> out = Error{"no answer"};
    service->LoadSnapshot(name, [&](Result<std::string> r) { out = std::move(r); });
    return out;
  }
  size_t FilesUnder(const fs::path& dir) {
    size_t n = 0;
    // Folders are walked but add 0, as is_regular_file is false for them. The iterator throws if
    // dir does not exist.
    for (auto it = fs::recursive_directory_iterator(dir); it != fs::recursive_directory_iterator(); ++it)
      n += it->is_regular_file();
    return n;
  }

  fs::path root, folder;
  std::unique_ptr<GameService> service;
};

TEST_F(LocalService, SnapshotsRoundTripListAndDelete) {
  // The length 5 is spelled out because the data holds a zero byte; taken as a plain C string it
  // would end after the a.
  ASSERT_TRUE(Save("first", std::string("a\0b\nc", 5), "cash: 5\nbikes: 1").ok());
  ASSERT_TRUE(Save("second_2-x", "two").ok());
  auto loaded = Load("first");
  ASSERT_TRUE(loaded.ok()) << loaded.error().message;
  EXPECT_EQ(*loaded, std::string("a\0b\nc", 5));
  std::vector<SnapshotInfo> list;
  service->ListSnapshots([&](Result<std::vector<SnapshotInfo>> r) { list = r.value(); });
  ASSERT_EQ(list.size(), 2u);
  // The entry is looked up by name, so the test does not depend on the order of the list.
  for (const SnapshotInfo& s : list) {
    if (s.name == "first") EXPECT_EQ(s.description, "cash: 5 bikes: 1");  // one line in the file
  }
  Result<void> deleted = Error{"no answer"};
  service->DeleteSnapshot("first", [&](Result<void> r) { deleted = r; });
  EXPECT_TRUE(deleted.ok());
  EXPECT_FALSE(Load("first").ok());
  // deleted still holds the success of the first call, so the check below passes only if the
  // callback runs again and reports an error.
  service->DeleteSnapshot("first", [&](Result<void> r) { deleted = r; });
  EXPECT_FALSE(deleted.ok());
}

TEST_F(LocalService, NamesThatCouldLeaveTheFolderAreRefusedEverywhere) {
  // Path steps are only part of the table. It also has the empty name, dots, a space, a backslash,
  // a name one character too long, an embedded zero byte (hence the explicit length 3) and a
  // character outside ASCII.
  const std::string names[] = {"", "../x", "a/b", "a\\b", "..", ".", "/etc/passwd", "snap.snap", "a b",
                               std::string(kMaxSnapshotNameLength + 1, 'a'), std::string("a\0b", 3), "caf\xc3\xa9"};
  for (const std::string& name : names) {
    EXPECT_FALSE(Save(name, "x").ok()) << name;
    EXPECT_FALSE(Load(name).ok()) << name;
    // Starts as success, the reverse of the helpers, so a callback that is not called cannot pass
    // for a refusal.
    Result<void> deleted = Ok();
    service->DeleteSnapshot(name, [&](Result<void> r) { deleted = r; });
    EXPECT_FALSE(deleted.ok()) << name;
    EXPECT_FALSE(service->UnlockAchievement(name).ok()) << name;
    EXPECT_FALSE(service->PostScore(name, 1).ok()) << name;
  }
  // The limit is inclusive: a name of exactly kMaxSnapshotNameLength characters is accepted.
  EXPECT_TRUE(Save(std::string(kMaxSnapshotNameLength, 'a'), "x").ok());
  // Nothing was written anywhere but the one good snapshot in the folder.
  EXPECT_EQ(FilesUnder(root), 1u);
  EXPECT_TRUE(fs::exists(folder / (std::string(kMaxSnapshotNameLength, 'a') + ".snap")));
}

TEST_F(LocalService, AFailedWriteLeavesTheOldSnapshotWhole) {
  ASSERT_TRUE(Save("slot", "old data").ok());
  // The temporary file cannot be made: a folder stands where it would go.
  fs::create_directories(folder / "slot.snap.tmp");
  // The data goes to slot.snap.tmp first, so a save that fails there has not yet touched
  // slot.snap.
  EXPECT_FALSE(Save("slot", "new data").ok());
  fs::remove_all(folder / "slot.snap.tmp");
  EXPECT_EQ(Load("slot").value(), "old data");
  EXPECT_TRUE(Save("slot", "new data").ok());
  EXPECT_EQ(Load("slot").value(), "new data");
  EXPECT_FALSE(fs::exists(folder / "slot.snap.tmp"));
}

TEST_F(LocalService, DamagedOversizedAndForeignFilesAreRefused) {
  // Nothing has been saved yet, so the folder does not exist, and ofstream would not create it.
  fs::create_directories(folder);
  std::ofstream(folder / "plain.snap") << "not a snapshot";
  {
    std::ofstream big(folder / "big.snap", std::ios::binary);
    // Unlike plain.snap, this one has a first line and a description ahead of its data, so its
    // size, 4096 bytes over the limit, is the point being tested.
    big << "LSNAP1\nd\n" << std::string(kMaxSnapshotBytes + 4096, 'A');
  }
  EXPECT_FALSE(Load("plain").ok());
  EXPECT_FALSE(Load("big").ok());
  EXPECT_FALSE(Save("huge", std::string(kMaxSnapshotBytes + 1, 'A')).ok());
  // The sentinel shows that the callback ran: the list ends up empty only if the answer replaced
  // it.
  std::vector<SnapshotInfo> list{SnapshotInfo{"sentinel", "", 0}};
  service->ListSnapshots([&](Result<std::vector<SnapshotInfo>> r) { list = r.value(); });
  EXPECT_TRUE(list.empty());
}

TEST_F(LocalService, SignedOutCallsFailAndAchievementsAndBestScoresPersist) {
  ASSERT_TRUE(service->UnlockAchievement("first_ride").ok());
  ASSERT_TRUE(service->PostScore("endless_one_way", 500).ok());
  // A lower score after a higher one is accepted but does not replace it, so the best stays 500.
  ASSERT_TRUE(service->PostScore("endless_one_way", 300).ok());
  EXPECT_FALSE(service->PlayerName().empty());
  service->SignOut();
  EXPECT_FALSE(service->IsSignedIn());
  EXPECT_FALSE(Save("x", "y").ok());
  EXPECT_FALSE(service->BestScore("endless_one_way").ok());
  // A new run of the game reads what the last one kept.
  auto again = CreateLocalGameService(folder, "local");
  // This service shares nothing with the first but the folder, so the score and the achievement it
  // reports must come from disk.
  again->SignIn(true, [](Result<void>) {});
  EXPECT_EQ(again->BestScore("endless_one_way").value(), 500);
  EXPECT_EQ(again->Achievements().value(), std::vector<std::string>{"first_ride"});
}

TEST(FailingService, EveryCallFailsWithItsReason) {
  auto service = CreateFailingGameService("local", "offline");
  std::string reason;
  service->SignIn(false, [&](Result<void> r) { reason = r.error().message; });
  EXPECT_EQ(reason, "offline");
  EXPECT_FALSE(service->IsSignedIn());
  bool failed = false;
  service->SaveSnapshot("a", "b", "c", [&](Result<void> r) { failed = !r.ok(); });
  EXPECT_TRUE(failed);
  service->LoadSnapshot("a", [&](Result<std::string> r) { failed = !r.ok(); });
  EXPECT_TRUE(failed);
  EXPECT_FALSE(service->PostScore("a", 1).ok());
}

}  // namespace
}  // namespace ls::engine
