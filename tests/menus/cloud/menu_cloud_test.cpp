// The cloud screen over the desktop's local game service: save, load, delete, restore, and a
// damaged snapshot that changes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include <unistd.h>

#include "bike/motor_manager.h"
#include "bike/motor_properties.h"
#include "core/records.h"
#include "engine/platform/game_services.h"
#include "core/utility.h"
#include "engine/ui/label.h"
#include "localization/language_helper.h"
#include "mainmenu/menu_world.h"
#include "menus/cloud/menu_achievements_panel.h"
#include "menus/cloud/menu_cloud_manager.h"
#include "menus/garage/menu_garage_manager.h"
#include "menus/menu_message_manager.h"
#include "persistence/cloud_payload.h"
#include "persistence/profile_backup.h"
#include "rewards/achievements.h"
#include "rewards/ad_facades.h"

namespace ls {
namespace {

namespace fs = std::filesystem;
using test::MenuWorld;

// Drives the cloud screen through its click handlers against a local game service that keeps
// snapshots as files in a temporary folder, so results can be checked in the records, on the
// labels and on disk. A transfer takes the same path each time: open the screen, which signs in
// and lists the snapshots, choose an action, confirm it on the info panel, then read the message
// box. The service is attached to a static facade by raw pointer, so it has to be detached or
// replaced before it is destroyed.
class CloudScreen : public testing::Test {
 protected:
  void SetUp() override {
    // The test name and the process id keep tests that run at the same time out of each other's
    // folders.
    folder = fs::temp_directory_path() /
             ("ls_cloud_screen_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
              std::to_string(::getpid()));
    // Clears what an interrupted run with the same name and process id may have left, since a
    // stray snapshot would show up in the list.
    fs::remove_all(folder);
    fs::create_directories(folder);
    w = std::make_unique<MenuWorld>();
    service = engine::CreateLocalGameService(folder / "cloud", "local");
    TPGameServicesManager::AttachService(service.get());
    // A static setting, so the backup written by a load lands in the test's folder; TearDown
    // clears it for the next test.
    MenuCloudManager::profileFolder = folder;
  }
  // The facade lets go of the service first, then the menu goes, and the folder last.
  // ANewerLocalProfileAndAnOlderCloudSaveAreTheRidersChoice also calls this by hand between its
  // cases, so it must leave the fixture ready for another SetUp.
  void TearDown() override {
    TPGameServicesManager::AttachService(nullptr);
    MenuCloudManager::profileFolder.clear();
    w.reset();
    fs::remove_all(folder);
  }
  MenuCloudManager& cloud() { return MenuCloudManager::Instance(); }
  MenuMessageManager& box() { return MenuMessageManager::Instance(); }
  // Calls the handler and runs half a second of frames, so the checks that follow see a settled
  // screen.
  void Do(void (MenuCloudManager::*handler)()) {
    (cloud().*handler)();
    w->Seconds(0.5);
  }
  void CloseBox() {
    box().HideMessageBox();
    w->Seconds(0.5);
  }
  // Gives an empty string when the box has no label, so a comparison fails with a message instead
  // of crashing.
  std::string BoxText() { return box().lblMessage ? std::string(box().lblMessage->text()) : std::string(); }
  // at() throws on an index outside the list instead of reading past its end.
  MotorProperties& Bike(int i) { return *MotorManager::Instance().motorProperties.at(i); }

  fs::path folder;
  // Held by pointer so that a test can drop the whole menu and build a fresh one.
  std::unique_ptr<MenuWorld> w;
  // The facade only borrows this object. Tests that attach a failing service put this one back
  // before their local one goes out of scope.
  std::unique_ptr<engine::GameService> service;
};

TEST_F(CloudScreen, OpeningSignsInAndShowsNoCloudSaveYet) {
  Do(&MenuCloudManager::OnSettingsCloudButtonClicked);
  EXPECT_FALSE(TPGameServicesManager::isAvatarGuest);
  EXPECT_TRUE(MenuGlobals::isCloudActive);
  // A dash stands for no data. With nothing to load or delete, those two buttons are hidden as
  // well.
  EXPECT_EQ(cloud().loadedDataTotalCash, "-");
  EXPECT_EQ(cloud().loadedDataDate, "-");
  EXPECT_FALSE(cloud().btnLoad->activeSelf());
  EXPECT_FALSE(cloud().btnDelete->activeSelf());
  EXPECT_TRUE(cloud().cloudButtonGroup->activeSelf());
  EXPECT_FALSE(cloud().lblPleaseWait->activeSelf());
  w->BackKey();
  EXPECT_FALSE(MenuGlobals::isCloudActive);
}

TEST_F(CloudScreen, SaveThenLoadBringsTheProfileBackAndKeepsABackup) {
  PlayerStats::totalCash = 4321;
  PlayerStats::totalGold = 17;
  Bike(1).isOwned = true;
  Globals::gloveOwningList[3] = true;
  Do(&MenuCloudManager::OnSettingsCloudButtonClicked);
  Do(&MenuCloudManager::OnCloudSaveClicked);
  EXPECT_TRUE(MenuGlobals::isCloudInfoActive);
  // The info panel is shared by the actions and shows only the confirm button of the one chosen.
  EXPECT_TRUE(cloud().btnInfoSave->activeSelf());
  EXPECT_FALSE(cloud().btnInfoLoad->activeSelf());
  Do(&MenuCloudManager::OnCloudInfoSaveClicked);
  EXPECT_TRUE(box().IsActive());
  EXPECT_TRUE(box().CanBeClosed());
  EXPECT_EQ(BoxText(), LanguageHelper::GetCloudSaveSuccessText());
  EXPECT_TRUE(PlayerStats::everSavedToCloud);
  CloseBox();
  // The name stays set after the save; it is also the stem of the snapshot's file name.
  const std::string saved = cloud().activeSaveGameName;
  ASSERT_TRUE(engine::IsValidSnapshotName(saved));
  EXPECT_TRUE(fs::exists(folder / "cloud" / (saved + ".snap")));

  // The player spends and loses things, then loads the cloud save back.
  PlayerStats::totalCash = 5;
  PlayerStats::totalGold = 0;
  Bike(1).isOwned = false;
  Globals::gloveOwningList[3] = false;
  // The ownership list is a plain array, so the garage panels have to be told after a direct
  // write.
  MenuGarageManager::Instance().RefreshGloves();
  Do(&MenuCloudManager::OnSettingsCloudButtonClicked);
  EXPECT_EQ(cloud().activeSaveGameName, saved);
  EXPECT_EQ(cloud().loadedDataTotalCash, Utility::IntToStr(4321));
  EXPECT_TRUE(cloud().btnLoad->activeSelf());
  Do(&MenuCloudManager::OnCloudLoadClicked);
  // On a load the left column is the cloud side, the one the values come from.
  EXPECT_EQ(cloud().left.cash->text(), LanguageHelper::GetCloudTotalCashText(Utility::IntToStr(4321)));
  Do(&MenuCloudManager::OnCloudInfoLoadClicked);
  EXPECT_EQ(PlayerStats::totalCash, 4321);
  EXPECT_EQ(PlayerStats::totalGold, 17);
  EXPECT_TRUE(Bike(1).isOwned);
  EXPECT_TRUE(Globals::gloveOwningList[3]);
  // Searched for rather than compared, because the box says more than the note about the backup.
  EXPECT_NE(BoxText().find(LanguageHelper::GetCloudBackupKeptText()), std::string::npos);
  CloseBox();

  // The profile before the load is in the backup, and Restore brings it back.
  ASSERT_TRUE(fs::exists(MenuCloudManager::BackupPath()));
  Do(&MenuCloudManager::OnSettingsCloudButtonClicked);
  EXPECT_TRUE(cloud().btnRestore->activeSelf());
  // Restore has no info panel in between: the click itself brings the profile back and shows the
  // result.
  Do(&MenuCloudManager::OnCloudRestoreClicked);
  EXPECT_EQ(BoxText(), LanguageHelper::GetCloudRestoreSuccessText());
  // The 5 from just before the load, not the 4321 from the cloud, shows that the backup was taken
  // before the records were overwritten.
  EXPECT_EQ(PlayerStats::totalCash, 5);
  EXPECT_FALSE(Bike(1).isOwned);
  EXPECT_FALSE(Globals::gloveOwningList[3]);
}

// A cloud save from days ago meets a device that has ridden on since. The screen never picks
// for the player: it shows both sides with their dates, the side that would be given up on
// the right, and whichever transfer the player confirms wins whole; backing off changes nothing.
TEST_F(CloudScreen, ANewerLocalProfileAndAnOlderCloudSaveAreTheRidersChoice) {
  struct Case {
    const char* what;
    bool load;     // the Load button, else Save
    bool confirm;  // the info panel's confirm button, else its close button
    // What the profile and the cloud save hold at the end. Only a confirmed load lowers the first
    // to kOld, and only a confirmed save raises the second to kNew.
    int32_t cashAfter, cloudCashAfter;
    bool bikeAfter;
  };
  constexpr int32_t kOld = 1500, kNew = 98000;
  const Case cases[] = {
      {"load confirmed: the older cloud save replaces the profile", true, true, kOld, kOld, false},
      {"load backed off", true, false, kNew, kOld, true},
      {"save confirmed: the newer profile replaces the cloud save", false, true, kNew, kNew, true},
      {"save backed off", false, false, kNew, kOld, true},
  };
  const std::string older = "2026-12-20 10:05", newer = "2026-12-24 18:30";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The fixture is already set up when the body starts, so it is torn down first. Each case then
    // begins with a fresh profile and an empty cloud folder; gtest's own TearDown cleans up after
    // the last one.
    TearDown();
    SetUp();
    // The device clock is fixed because the save is stamped with it and the date texts are
    // compared to the minute.
    w->platform->SetLocalNow({2026, 12, 20, 10, 5, 0});
    PlayerStats::totalCash = kOld;
    Do(&MenuCloudManager::OnSettingsCloudButtonClicked);
    Do(&MenuCloudManager::OnCloudSaveClicked);
    Do(&MenuCloudManager::OnCloudInfoSaveClicked);
    CloseBox();
    Do(&MenuCloudManager::OnCloudCloseClicked);
    // Four days of riding later.
    w->platform->SetLocalNow({2026, 12, 24, 18, 30, 0});
    PlayerStats::totalCash = kNew;
    // Bought after the cloud save was made. A confirmed load must take the bike away again, which
    // shows that the two profiles are not merged.
    Bike(1).isOwned = true;
    Do(&MenuCloudManager::OnSettingsCloudButtonClicked);
    EXPECT_EQ(cloud().loadedDataDate, older);
    EXPECT_EQ(cloud().localDate, newer);

    Do(c.load ? &MenuCloudManager::OnCloudLoadClicked : &MenuCloudManager::OnCloudSaveClicked);
    EXPECT_EQ(cloud().lblInfoHeader->text(), c.load ? LanguageHelper::GetLoadText() : LanguageHelper::GetSaveText());
    EXPECT_EQ(cloud().lblInfoWarning->text(),
              c.load ? LanguageHelper::GetCloudLoadWarningText() : LanguageHelper::GetCloudSaveWarningText());
    // Left is the side that is kept and copied from, right the side that is overwritten, so the
    // two swap their contents between load and save.
    MenuCloudManager::Column& from = cloud().left;
    MenuCloudManager::Column& to = cloud().right;
    EXPECT_EQ(from.title->text(), c.load ? LanguageHelper::GetCloudText() : LanguageHelper::GetLocalText());
    EXPECT_EQ(to.title->text(), c.load ? LanguageHelper::GetLocalText() : LanguageHelper::GetCloudText());
    EXPECT_EQ(from.date->text(), LanguageHelper::GetCloudDateText(c.load ? older : newer));
    EXPECT_EQ(to.date->text(), LanguageHelper::GetCloudDateText(c.load ? newer : older));
    EXPECT_EQ(from.cash->text(), LanguageHelper::GetCloudTotalCashText(Utility::IntToStr(c.load ? kOld : kNew)));
    EXPECT_EQ(to.cash->text(), LanguageHelper::GetCloudTotalCashText(Utility::IntToStr(c.load ? kNew : kOld)));
    EXPECT_TRUE(cloud().imgArrow->activeSelf());

    if (c.confirm) {
      Do(c.load ? &MenuCloudManager::OnCloudInfoLoadClicked : &MenuCloudManager::OnCloudInfoSaveClicked);
      // rfind with position 0 tests for a prefix: after a load the success text is followed by the
      // note about the backup.
      EXPECT_EQ(BoxText().rfind(c.load ? LanguageHelper::GetCloudLoadSuccessText() : LanguageHelper::GetCloudSaveSuccessText(), 0), 0u);
      CloseBox();
    } else {
      Do(&MenuCloudManager::OnCloudInfoCloseClicked);
      // Backing off returns to the cloud screen, which then has to be closed separately.
      EXPECT_TRUE(MenuGlobals::isCloudActive);
      Do(&MenuCloudManager::OnCloudCloseClicked);
    }
    // After a confirmed transfer the cloud screen is already gone once the box is closed; no close
    // button was pressed on that path.
    EXPECT_FALSE(MenuGlobals::isCloudActive || MenuGlobals::isCloudInfoActive);
    EXPECT_EQ(PlayerStats::totalCash, c.cashAfter);
    EXPECT_EQ(Bike(1).isOwned, c.bikeAfter);
    // Only a confirmed load keeps the newer profile aside, for Restore.
    EXPECT_EQ(fs::exists(MenuCloudManager::BackupPath()), c.load && c.confirm);
    // Reopened so that the figures come from the service again and not from what the screen showed
    // before.
    Do(&MenuCloudManager::OnSettingsCloudButtonClicked);
    EXPECT_EQ(cloud().loadedDataTotalCash, Utility::IntToStr(c.cloudCashAfter));
    EXPECT_EQ(cloud().loadedDataDate, c.cloudCashAfter == kNew ? newer : older);
    Do(&MenuCloudManager::OnCloudCloseClicked);
  }
}

TEST_F(CloudScreen, OlderSnapshotsAreAStepAwayAndTheOneInHandIsTheOneLoaded) {
  // Three saves on three days, each as a new snapshot: the step past the oldest.
  const int32_t cash[] = {100, 200, 300};
  for (int day = 0; day < 3; ++day) {
    w->platform->SetLocalNow({2026, 12, 20 + day, 9, 0, 0});
    PlayerStats::totalCash = cash[day];
    Do(&MenuCloudManager::OnSettingsCloudButtonClicked);
    // The screen opens on the newest snapshot, so it takes one step for each existing save to get
    // past the oldest: none on the first day, two on the third.
    for (int step = 0; step < day; ++step) Do(&MenuCloudManager::OnCloudSnapshotNextClicked);
    EXPECT_EQ(cloud().loadedDataTotalCash, "-") << "a new snapshot holds nothing yet";
    Do(&MenuCloudManager::OnCloudSaveClicked);
    Do(&MenuCloudManager::OnCloudInfoSaveClicked);
    CloseBox();
    Do(&MenuCloudManager::OnCloudCloseClicked);
  }
  PlayerStats::totalCash = 5;
  Do(&MenuCloudManager::OnSettingsCloudButtonClicked);
  ASSERT_EQ(cloud().snapshots.size(), 3u);
  EXPECT_TRUE(cloud().snapshotPicker->activeSelf());
  // The order is now 300, 200, 100 at indexes 0 to 2, with the empty new save at index 3.
  EXPECT_EQ(cloud().loadedDataTotalCash, Utility::IntToStr(300)) << "the newest first";
  // The label counts from 1, so index 0 reads as 1 / 3.
  EXPECT_EQ(cloud().lblSnapshotPick->text(), "2026-12-22 09:00   1 / 3");
  EXPECT_FALSE(cloud().btnSnapshotPrevious->activeSelf());
  Do(&MenuCloudManager::OnCloudSnapshotNextClicked);
  Do(&MenuCloudManager::OnCloudSnapshotNextClicked);
  EXPECT_EQ(cloud().loadedDataTotalCash, Utility::IntToStr(100));
  Do(&MenuCloudManager::OnCloudSnapshotNextClicked);
  Do(&MenuCloudManager::OnCloudSnapshotNextClicked);  // past the new one: stays
  // From index 2 the first click reaches 3 and the second has no effect. The highest index equals
  // snapshots.size(), so it must not be used to look into the list.
  EXPECT_EQ(cloud().snapshotIndex, 3u);
  EXPECT_EQ(cloud().lblSnapshotPick->text(), LanguageHelper::GetTextFromKey("CloudNewSave"));
  EXPECT_FALSE(cloud().btnLoad->activeSelf());
  EXPECT_FALSE(cloud().btnSnapshotNext->activeSelf());
  // Two steps back from 3 give index 1, the middle save, which is neither the newest nor the last
  // one looked at before the new slot.
  Do(&MenuCloudManager::OnCloudSnapshotPreviousClicked);
  Do(&MenuCloudManager::OnCloudSnapshotPreviousClicked);
  EXPECT_EQ(cloud().lblSnapshotPick->text(), "2026-12-21 09:00   2 / 3");
  Do(&MenuCloudManager::OnCloudLoadClicked);
  EXPECT_EQ(cloud().left.cash->text(), LanguageHelper::GetCloudTotalCashText(Utility::IntToStr(200)));
  Do(&MenuCloudManager::OnCloudInfoLoadClicked);
  EXPECT_EQ(PlayerStats::totalCash, 200);
  CloseBox();

  // Deleting the one in hand leaves the other two.
  Do(&MenuCloudManager::OnSettingsCloudButtonClicked);
  // Opening the screen starts at the newest again, so one step reaches the save with 200, and that
  // is the one deleted.
  Do(&MenuCloudManager::OnCloudSnapshotNextClicked);
  Do(&MenuCloudManager::OnCloudDeleteClicked);
  Do(&MenuCloudManager::OnCloudInfoDeleteClicked);
  CloseBox();
  Do(&MenuCloudManager::OnSettingsCloudButtonClicked);
  ASSERT_EQ(cloud().snapshots.size(), 2u);
  // With 300 and 100 left, a single step now lands on 100.
  Do(&MenuCloudManager::OnCloudSnapshotNextClicked);
  EXPECT_EQ(cloud().loadedDataTotalCash, Utility::IntToStr(100));
}

// The cloud save is made before the glove is owned, so loading it has to take the glove away.
TEST_F(CloudScreen, GlovesTheLoadTakesAwayShowTheirBuyPanelsAgain) {
  Do(&MenuCloudManager::OnSettingsCloudButtonClicked);
  Do(&MenuCloudManager::OnCloudSaveClicked);
  Do(&MenuCloudManager::OnCloudInfoSaveClicked);
  CloseBox();
  Globals::gloveOwningList[2] = true;
  MenuGarageManager& garage = MenuGarageManager::Instance();
  // Hides the buy panel of the glove just granted; otherwise the last check would hold without the
  // load doing anything.
  garage.RefreshGloves();
  ASSERT_GT(garage.gloveBuyPanels.size(), 2u);
  ASSERT_FALSE(garage.gloveBuyPanels[2]->activeSelf());
  Do(&MenuCloudManager::OnSettingsCloudButtonClicked);
  Do(&MenuCloudManager::OnCloudLoadClicked);
  Do(&MenuCloudManager::OnCloudInfoLoadClicked);
  EXPECT_FALSE(Globals::gloveOwningList[2]);
  // The test does not refresh the garage after the load, so the load itself must do it.
  EXPECT_TRUE(garage.gloveBuyPanels[2]->activeSelf());
}

TEST_F(CloudScreen, ADamagedSnapshotChangesNothingAndSaysSo) {
  ASSERT_TRUE(ExportProfile(*w->store, folder / "before.json").ok());
  // A value found in none of the damaged snapshots, so any partial load would show.
  PlayerStats::totalCash = 777;
  // The cases fail at different depths: text that is not base64, JSON that does not parse, a value
  // of the wrong kind, an unknown bike, and a number too large even for 64 bits.
  const std::string cases[] = {
      "not base64 at all!",
      cloud::Base64Encode("{\"1\": 5"),             // cut short
      cloud::Base64Encode("{\"1\": \"abc\"}"),      // a word for the cash
      cloud::Base64Encode("{\"28999\": \"True\"}"),  // a bike the game does not have
      cloud::Base64Encode("{\"1\": \"99999999999999999999\"}"),
  };
  for (const std::string& data : cases) {
    fs::create_directories(folder / "cloud");
    {
      // Written past the service, straight into its folder: two header lines, then the payload.
      // The same file is overwritten each round, so the screen meets one snapshot at a time.
      std::ofstream out(folder / "cloud" / "bad.snap", std::ios::binary);
      out << "LSNAP1\nbroken\n" << data;
    }
    Do(&MenuCloudManager::OnSettingsCloudButtonClicked);
    Do(&MenuCloudManager::OnCloudLoadClicked);
    Do(&MenuCloudManager::OnCloudInfoLoadClicked);
    EXPECT_EQ(BoxText(), LanguageHelper::GetCloudDamagedText()) << data;
    EXPECT_EQ(PlayerStats::totalCash, 777) << data;
    // The payload is refused before the load begins to replace anything, so no backup is made
    // either.
    EXPECT_FALSE(fs::exists(MenuCloudManager::BackupPath())) << data;
    CloseBox();
  }
}

TEST_F(CloudScreen, DeleteRemovesTheSnapshotAndAFailingServiceSaysSo) {
  Do(&MenuCloudManager::OnSettingsCloudButtonClicked);
  Do(&MenuCloudManager::OnCloudSaveClicked);
  Do(&MenuCloudManager::OnCloudInfoSaveClicked);
  CloseBox();
  Do(&MenuCloudManager::OnSettingsCloudButtonClicked);
  Do(&MenuCloudManager::OnCloudDeleteClicked);
  // A deletion has nothing to compare, so the snapshot stands alone in the middle column.
  EXPECT_TRUE(cloud().middle.root->activeSelf());
  EXPECT_FALSE(cloud().left.root->activeSelf());
  Do(&MenuCloudManager::OnCloudInfoDeleteClicked);
  EXPECT_EQ(BoxText(), LanguageHelper::GetCloudDeleteSuccessText());
  // Looks at the disk, because a snapshot that was merely dropped from the list would still leave
  // its file.
  EXPECT_TRUE(fs::is_empty(folder / "cloud"));
  CloseBox();

  auto failing = engine::CreateFailingGameService("local", "offline");
  TPGameServicesManager::AttachService(failing.get());
  // The player is still signed in from the saves above; as a guest, opening the screen has to sign
  // in again and meets the failing service.
  TPGameServicesManager::MarkAvatarAsGuest();
  std::string reason;
  // The subscription is held in a named variable so that it lasts until the test ends. It is
  // declared after the string it writes to, and so is released before it.
  [[maybe_unused]] auto sub = TPGameServicesManager::gpgsAuthFail.Subscribe([&](std::string_view r) { reason = r; });
  Do(&MenuCloudManager::OnSettingsCloudButtonClicked);
  EXPECT_EQ(reason, "offline");
  EXPECT_FALSE(MenuGlobals::isCloudActive);
  TPGameServicesManager::AttachService(service.get());
}

TEST_F(CloudScreen, TheSettingsCloudButtonOpensTheCloudOverThemOnlyWithAService) {
  w->Press(&MenuManager::OnMainSettingsButtonClicked);
  engine::GameObject* button = w->engine.Find("btnCloud");
  ASSERT_NE(button, nullptr);
  // Tap goes through hit testing, so this also proves that nothing on the settings panel covers
  // the button.
  ASSERT_TRUE(w->Tap(*button));
  EXPECT_TRUE(MenuGlobals::isCloudActive);
  w->BackKey();
  EXPECT_FALSE(MenuGlobals::isCloudActive);
  EXPECT_TRUE(MenuGlobals::isSettingsActive) << "the back key closes the cloud first";
  w->Press(&MenuManager::OnSettingsCloseButtonClicked);

  // The facade accepts null as having no service. The button is checked after the settings are
  // opened again, when its visibility is decided anew.
  TPGameServicesManager::AttachService(nullptr);
  w->Press(&MenuManager::OnMainSettingsButtonClicked);
  EXPECT_FALSE(button->activeInHierarchy()) << "no service, nowhere to save";
  TPGameServicesManager::AttachService(service.get());
}

TEST_F(CloudScreen, TheAchievementsPanelListsEveryMilestoneWithTheReachedOnesLit) {
  // Three rides and level 12 reach exactly two milestones, the first ride and level 10.
  PlayerStats::lifetimePlayCount = 3;
  PlayerStats::level = 12;
  w->Press(&MenuManager::OnMainSocialButtonClicked);
  w->Press(&MenuManager::OnGooglePlayAchievementsClicked);
  MenuAchievementsPanel& panel = MenuAchievementsPanel::Instance();
  ASSERT_TRUE(MenuAchievementsPanel::isActive) << "signed in on the way";
  EXPECT_EQ(panel.shownUnlocked, (std::vector<std::string>{"first_ride", "level_10"}));
  // The panel has a row for each milestone, reached or not. ASSERT guards the indexing below.
  ASSERT_EQ(panel.rows.size(), AllAchievements().size());
  EXPECT_EQ(panel.rows[0].text->text(), LanguageHelper::GetTextFromKey("AchFirstRide"));
  EXPECT_EQ(panel.lblCount->text(),
            LanguageHelper::FillPlaceholders(LanguageHelper::GetTextFromKey("AchievementsUnlocked"), "2",
                                             std::to_string(AllAchievements().size())));
  // Row 0 is the first ride, which is reached; row 1 stands for one that is not.
  EXPECT_NE(panel.rows[0].text->color, panel.rows[1].text->color) << "a reached row reads differently";
  w->BackKey();
  EXPECT_FALSE(MenuAchievementsPanel::isActive);
  EXPECT_TRUE(MenuGlobals::isSocialActive) << "the back key closes one panel at a time";

  // A service that turns the player away says so.
  auto failing = engine::CreateFailingGameService("local", "offline");
  TPGameServicesManager::AttachService(failing.get());
  // Without this the player would still count as signed in and the panel would open without asking
  // the service.
  TPGameServicesManager::MarkAvatarAsGuest();
  w->Press(&MenuManager::OnGooglePlayAchievementsClicked);
  EXPECT_FALSE(MenuAchievementsPanel::isActive);
  // The social panel is still open here, and a refused sign-in ends in the message box instead of
  // an empty list.
  EXPECT_EQ(BoxText(), LanguageHelper::GetCloudSignInFailText());
  TPGameServicesManager::AttachService(service.get());
}

}  // namespace
}  // namespace ls
