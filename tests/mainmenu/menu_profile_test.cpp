// The profile panel: average speed, grade bands and the unit texts; the social panel's
// sign-in messages.
#include <gtest/gtest.h>

#include <string>

#include "core/utility.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "localization/language_helper.h"
#include "localization/localization.h"
#include "mainmenu/menu_world.h"
#include "menus/menu_message_manager.h"
#include "rewards/ad_facades.h"

namespace ls {
namespace {

using test::MenuWorld;

// Checks what the profile, social and side panels show, by driving the real menu and reading its
// labels back. The tests write the static player records first, then open a panel through its
// click handler, and close and reopen it when a record changes so that the texts are built from
// the new values. Grades are also checked directly through MenuManager::GradeFor, which needs no
// menu.
struct GradeCase {
  int32_t playCount;
  float averageKmh;
  const char* grade;
};

class Grades : public testing::TestWithParam<GradeCase> {};

TEST_P(Grades, FollowTheAverageSpeedBands) {
  EXPECT_EQ(MenuManager::GradeFor(GetParam().playCount, GetParam().averageKmh), GetParam().grade);
}

// Each band leaves out its lower edge: 260.01 is A+ but exactly 260 is A, and 61 is D- while 60 is
// F. With fewer than three rides there is no grade at all, so two rides at 300 still give "-".
INSTANTIATE_TEST_SUITE_P(
    Bands, Grades,
    testing::Values(GradeCase{2, 300, "-"}, GradeCase{3, 260.01f, "A+"}, GradeCase{3, 260, "A"},
                    GradeCase{9, 240.5f, "A"}, GradeCase{9, 221, "A-"}, GradeCase{9, 200.5f, "B+"},
                    GradeCase{9, 181, "B"}, GradeCase{9, 161, "B-"}, GradeCase{9, 141, "C+"},
                    GradeCase{9, 126, "C"}, GradeCase{9, 111, "C-"}, GradeCase{9, 91, "D+"},
                    GradeCase{9, 76, "D"}, GradeCase{9, 61, "D-"}, GradeCase{9, 60, "F"},
                    GradeCase{3, 0, "F"}));

class Profile : public testing::Test {
 protected:
  // The ASSERT only leaves this helper, so a failed opening is reported but the calling test
  // carries on.
  void Open() {
    w.Press(&MenuManager::OnProfileButtonClicked);
    ASSERT_TRUE(MenuGlobals::isProfileActive);
  }
  std::string Text(ui::Label* l) { return l->text(); }
  // Built before each test body runs, so the menu is already up when the body writes the records.
  MenuWorld w;
};

// By the plain formula, 5 km in a play time of 10 would be 2.5 * 1000 * 5 / 10 = 1250 km/h and an
// A+. The expected 0.00 shows that too short a play time overrides it.
TEST_F(Profile, ShortPlayTimeGivesZeroAverageAndGradeFOnceThreeRidesCount) {
  PlayerStats::lifetimePlayCount = 2;
  PlayerStats::lifetimePlayTime = 10;
  PlayerStats::lifetimeDistanceTraveled = 5;
  Open();
  MenuManager& m = w.menu();
  EXPECT_EQ(Text(m.lblProfileGradeValue), "-");
  EXPECT_EQ(Text(m.lblProfileAverageSpeedValue), "0.00 KMH");
  w.Press(&MenuManager::OnProfileCloseClicked);
  // Only the ride count changes. The average stays 0, which now counts as a grade and lands in the
  // lowest band.
  PlayerStats::lifetimePlayCount = 3;
  Open();
  EXPECT_EQ(Text(m.lblProfileGradeValue), "F");
  EXPECT_TRUE(PlayerStats::everOpenedProfileMenu);
}

TEST_F(Profile, ShowsFiguresInKilometresOrMilesWithThePlayTimeUnaffected) {
  PlayerStats::lifetimePlayCount = 1234;
  PlayerStats::lifetimePlayTime = 1000;
  PlayerStats::lifetimeDistanceTraveled = 80;  // 2.5 * 1000 * 80 / 1000 = 200 km/h
  PlayerStats::lifetimeMaxSpeed = 250;
  PlayerStats::lifetimeOpposingLaneTimer = 3725.9f;
  PlayerStats::lifetimeWheelieTimer = 61;
  PlayerStats::lifetimeCash = 1500000;
  PlayerStats::level = 7;
  MenuManager& m = w.menu();
  Open();
  EXPECT_EQ(Text(m.lblProfilePlayCountValue), "1,234");
  EXPECT_EQ(Text(m.lblProfilePlayTimeValue), "00:24:00");  // 1000 x 3.6 x 0.4 s
  // This timer is plain seconds, without the scaling of the play time: 3725.9 is 3600 + 2 * 60 +
  // 5.9, and the fraction is dropped rather than rounded up to 06.
  EXPECT_EQ(Text(m.lblProfileOpposingLaneValue), "01:02:05");
  EXPECT_EQ(Text(m.lblProfileWheelieValue), "00:01:01");
  EXPECT_EQ(Text(m.lblProfileTotalDistanceValue), "80.00 KM");
  EXPECT_EQ(Text(m.lblProfileMaxSpeedValue), "250.00 KMH");
  EXPECT_EQ(Text(m.lblProfileAverageSpeedValue), "200.00 KMH");
  // 200 sits right on the edge between B+ and B, and the edge belongs to the lower band.
  EXPECT_EQ(Text(m.lblProfileGradeValue), "B");
  EXPECT_EQ(Text(m.lblProfileCashCollectedValue), "1,500,000");
  EXPECT_EQ(Text(m.lblProfileLevelValue), "7");

  w.Press(&MenuManager::OnProfileCloseClicked);
  // The unit is switched while the panel is closed, and the stored figures stay in kilometres;
  // only the texts are converted, as in 80 km to 49.71 miles.
  Globals::speedUnit = SpeedUnit::Mph;
  Open();
  EXPECT_EQ(Text(m.lblProfileTotalDistanceValue), "49.71 MI.");
  EXPECT_EQ(Text(m.lblProfileMaxSpeedValue), "155.34 MPH");
  EXPECT_EQ(Text(m.lblProfileAverageSpeedValue), "124.27 MPH");
  EXPECT_EQ(Text(m.lblProfilePlayTimeValue), "00:24:00");
}

TEST_F(Profile, LevelBarsShowTheShareOfTheNextLevel) {
  PlayerStats::level = 3;
  // A quarter of what level 4 asks for, since the player is at level 3; both bars should then
  // stand at 0.25, with a little room for rounding.
  PlayerStats::experience = Utility::CalculateExpToNextLevel(4) / 4;
  Open();
  EXPECT_NEAR(w.menu().sldProfileLevelLeft->value(), 0.25f, 1e-3f);
  EXPECT_NEAR(w.menu().sldProfileLevelRight->value(), 0.25f, 1e-3f);
}

TEST_F(Profile, GuestHidesTheNameAndASignedInPlayerShowsIt) {
  Open();
  EXPECT_FALSE(w.menu().lblProfileName->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(w.menu().profileHeader->localPosition.y, 170);
  w.Press(&MenuManager::OnProfileCloseClicked);
  // The facade's fields are set directly, so no sign-in runs; the panel has to pick them up when
  // it is opened again. The header sits 10 units higher once there is a name to show.
  TPGameServicesManager::isAvatarGuest = false;
  TPGameServicesManager::avatarName = "Nadia";
  Open();
  EXPECT_EQ(Text(w.menu().lblProfileName), "- Nadia -");
  EXPECT_FLOAT_EQ(w.menu().profileHeader->localPosition.y, 180);
}

TEST(Social, SignInFailureAfterPressingSignInShowsTheLongMessageOnce) {
  MenuWorld w;
  MenuMessageManager& box = MenuMessageManager::Instance();
  w.Press(&MenuManager::OnMainSocialButtonClicked);
  EXPECT_TRUE(w.menu().btnGooglePlaySignIn->activeSelf());
  EXPECT_FALSE(w.menu().btnGooglePlaySignOut->activeSelf());
  // No service is attached in this test, so the press ends in a failure.
  w.Press(&MenuManager::OnGooglePlaySignInClicked);
  EXPECT_TRUE(box.IsActive());
  EXPECT_EQ(box.messageBoxType, static_cast<int32_t>(MessageBoxType::GPGS));
  // The popup flag is down again once the long message is up, so the failures raised below get
  // either silence or the short Info message.
  EXPECT_FALSE(MenuGlobals::showGooglePlayServicesPopup);
  EXPECT_FALSE(PlayerStats::tryToConnectGPGSAtStart);
  // Closed first, so that the IsActive checks below speak only for the later failures.
  box.HideMessageBox();
  w.Seconds(0.5);
  // A later silent failure: the short message only when it mentions cancelling.
  TPGameServicesManager::gpgsAuthFail.Raise("  Network ERROR ");
  EXPECT_FALSE(box.IsActive());
  // The word is found in spite of the capitals, the padding and the text around it.
  TPGameServicesManager::gpgsAuthFail.Raise("  Sign-in CANCELLED by user ");
  EXPECT_TRUE(box.IsActive());
  EXPECT_EQ(box.messageBoxType, static_cast<int32_t>(MessageBoxType::Info));
}

TEST(Social, SignInSuccessShowsSignOutAndTheAvatar) {
  MenuWorld w;
  // This flag alone lets the sign-in succeed here, which also sets tryToConnectGPGSAtStart; the
  // failed attempt in the test above leaves that false.
  TPGameServicesManager::serviceAttached = true;
  w.Press(&MenuManager::OnMainSocialButtonClicked);
  w.Press(&MenuManager::OnGooglePlaySignInClicked);
  EXPECT_FALSE(w.menu().btnGooglePlaySignIn->activeSelf());
  EXPECT_TRUE(w.menu().btnGooglePlaySignOut->activeSelf());
  EXPECT_TRUE(PlayerStats::tryToConnectGPGSAtStart);
  EXPECT_EQ(w.menu().lblAvatarName->text(), TPGameServicesManager::avatarName);
  w.Press(&MenuManager::OnGooglePlaySignOutClicked);
  EXPECT_TRUE(w.menu().btnGooglePlaySignIn->activeSelf());
  EXPECT_TRUE(TPGameServicesManager::isAvatarGuest);
}

TEST(SidePanels, LinksGoThroughThePlatform) {
  MenuWorld w;
  w.menu().OnDownloadKestrun();
  w.menu().OnDownloadMorvalo();
  w.menu().OnGooglePlayGameServicesInspectClicked();
  // Checked with ASSERT because the entries are indexed next.
  ASSERT_EQ(w.platform->openedLinks().size(), 3u);
  EXPECT_EQ(w.platform->openedLinks()[0], Globals::googlePlayLinkKestrun);
  EXPECT_EQ(w.platform->openedLinks()[1], Globals::googlePlayLinkMorvalo);
  w.Press(&MenuManager::OnMainMoreGamesButtonClicked);
  w.Press(&MenuManager::OnMainPrivacyButtonClicked);
  EXPECT_EQ(Sdk::moreGamesCount, 1);
  EXPECT_EQ(Sdk::privacyCount, 1);
}

TEST(SidePanels, GuestIsNamedInTheLanguageTheMenuOpensIn) {
  MenuWorld w;  // the loading screen has switched the texts from English
  // In English a name taken before the switch would match as well, and the check below would prove
  // nothing.
  ASSERT_NE(Localization::CurrentLanguage(), "English");
  EXPECT_EQ(w.menu().lblAvatarName->text(), LanguageHelper::GetGuestText());
}

TEST(SidePanels, LanguageChangeRefreshesPlayLabelAndGuestName) {
  MenuWorld w;
  Localization::SetLanguage("German");
  // The handler is called by hand after the language is set; it must rewrite the stored guest name
  // as well as the labels.
  w.menu().OnChangeLanguage();
  EXPECT_EQ(w.menu().lblPlay->text(), LanguageHelper::GetNextText());
  EXPECT_EQ(TPGameServicesManager::avatarName, LanguageHelper::GetGuestText());
  EXPECT_EQ(w.menu().lblAvatarName->text(), LanguageHelper::GetGuestText());
}

}  // namespace
}  // namespace ls
