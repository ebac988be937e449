/*
 * Builds the pop-up panels that belong to MenuManager itself: traffic density, profile, social and
 * the exit question. They are groups under overlays1, and each group gets a Tweener whose pointer
 * is kept in MenuManager so the panel can be brought in and out. Inside, a card holds the
 * contents; clicks go to MenuManager handlers, except the cloud button, which goes to
 * MenuCloudManager. Widgets whose text, value or visibility changes later are stored in
 * MenuManager fields. The exit question is split into two groups with two tweeners, so both must
 * be driven to show or hide it.
 */
#include "content/menus/menu_layouts.h"

#include <iterator>

#include "engine/ui/slider.h"
#include "engine/ui/widget.h"
#include "menus/cloud/menu_cloud_manager.h"

namespace ls::content::menu {

using engine::GameObject;

namespace {

// The profile's lifetime figures, two to a line, left then right; the last line (grade and
// level) in gold.
struct ProfileRow {
  const char* textKey;
  ui::Label* MenuManager::*value;
};
// Read in pairs: an even index goes to the left column, the odd one after it to the right. Indices
// 12 and 13 are drawn in gold by BuildHomePanels, so a row added above them must move that limit
// as well.
constexpr ProfileRow kProfileRows[] = {
    {"PlayCount", &MenuManager::lblProfilePlayCountValue},       {"PlayTime", &MenuManager::lblProfilePlayTimeValue},
    {"TotalDistance", &MenuManager::lblProfileTotalDistanceValue}, {"MaxSpeed", &MenuManager::lblProfileMaxSpeedValue},
    {"AverageSpeed", &MenuManager::lblProfileAverageSpeedValue},   {"Overtakes", &MenuManager::lblProfileTotalOvertakesValue},
    {"OppositeLane", &MenuManager::lblProfileOpposingLaneValue},   {"WheelieTime", &MenuManager::lblProfileWheelieValue},
    {"TotalCrashes", &MenuManager::lblProfileTotalCrashesValue},   {"TotalContinues", &MenuManager::lblProfileTotalContinueValue},
    {"CashCollected", &MenuManager::lblProfileCashCollectedValue}, {"GoldCollected", &MenuManager::lblProfileGoldCollectedValue},
    {"Grade", &MenuManager::lblProfileGradeValue},                 {"Level", &MenuManager::lblProfileLevelValue}};

}  // namespace

// MenuManager's own level-1 panels: traffic density, profile, social, exit.
void BuildHomePanels(MenuRoot& r) {
  WidgetBuilder& b = r.b;
  MenuManager& m = r.m;
  GameObject& overlays1 = r.overlays1;
  Transform& o1 = overlays1.transform();
  GameObject& density = b.Group("panelTrafficDensity", o1);
  // Kept in a variable because the card and its close button must be given the same size.
  const glm::vec2 densitySize{600, 320};
  auto& densityCard = r.Card("Card", density.transform(), "TrafficDensity", densitySize, {0, 0});
  r.CloseButton(densityCard.transform(), densitySize, &MenuManager::OnTrafficDensityCloseClicked);
  // The slider is three sprites: this track carries the Slider component, and the fill and thumb
  // are its children. The track and fill have the same size, and the fill is FilledHorizontal so
  // that a value can show as part of the width.
  auto& sliderBack = b.Sprite("sldTrafficDensity", densityCard.transform(), "bar", {440, 22}, {0, 0},
                              Color(1, 1, 1, 0.15f));
  auto& sliderFill = b.Sprite("Fill", sliderBack.transform(), "bar", {440, 22}, {0, 0}, kAccent);
  sliderFill.type = ui::SpriteType::FilledHorizontal;
  auto& thumb = b.Sprite("Thumb", sliderBack.transform(), "circle", {44, 44}, {0, 0}, kText);
  auto& slider = sliderBack.gameObject().AddComponent<ui::Slider>();
  slider.foreground = &sliderFill;
  slider.thumb = &thumb;
  // Eleven stops, counting both ends, lie a tenth apart: 0%, 10%, 20% and so on to 100%.
  slider.numberOfSteps = 11;
  // The component sits on the track, so the track has to receive the pointer for taps and drags to
  // reach it.
  sliderBack.raycastTarget = true;
  // The new value is dropped because the handler takes no argument and has to get it from the
  // slider. The lambda keeps a reference to m, so MenuManager must outlive this slider.
  slider.onValueChanged.Subscribe([&m](float) { m.OnTrafficDensitySliderValueChanged(); });
  m.sldTrafficDensity = &slider;
  // The 30% is starting text only; no slider value is set here, so the two agree only once
  // MenuManager writes them.
  m.lblTrafficDensity = &b.Text("lblTrafficDensity", densityCard.transform(), "30%", 34, {200, 44}, {0, 56}, kGold);
  auto& densityPlay = b.Button("btnPlay", densityCard.transform(), {240, 64}, {0, -100}, kGreen, "Play", 26);
  Bind(densityPlay, m, &MenuManager::OnTrafficDensityPlayClicked);
  m.panelTrafficDensityTweener = &Tweener(density, ScreenOrientation::Top, true, 1200);

  // Profile: a header, a two-column grid of lifetime figures and the level bars.
  GameObject& profile = b.Group("panelProfile", o1);
  const glm::vec2 profileSize{860, 540};
  auto& profileCard = r.Card("Card", profile.transform(), "", profileSize, {0, -10});
  r.CloseButton(profileCard.transform(), profileSize, &MenuManager::OnProfileCloseClicked);
  // The header sits higher when the player's name is shown under it.
  GameObject& header = b.Group("Header", profileCard.transform(), {0, 170});
  auto& headerTitle = b.Keyed("Title", header.transform(), "Profile", 28, {500, 38}, {0, 4}, kText);
  headerTitle.effect = ui::TextEffect::Shadow;
  b.Sprite("TitleBar", header.transform(), "bar", {60, 5}, {0, -28}, kAccent);
  // Stored as a Transform because what changes is its position. It starts at y = 170, with the
  // name label at 134 below it.
  m.profileHeader = &header.transform();
  m.lblProfileName = &b.Text("lblProfileName", profileCard.transform(), "", 20, {500, 28}, {0, 134}, kDim);
  for (int i = 0; i < static_cast<int>(std::size(kProfileRows)); ++i) {
    const float x = i % 2 == 0 ? -205.f : 205.f;
    // The integer division puts two rows on one line: i = 5 gives x = 205 and y = 104 - 44 * 2 =
    // 16. The last pair, 12 and 13, lands at -160, which leaves room for the level bars at -226.
    const float y = 104 - 44.f * static_cast<float>(i / 2);
    auto& rowBack = b.Sprite("Row", profileCard.transform(), "badge", {390, 38}, {x, y}, Color(1, 1, 1, 0.05f));
    auto& caption = b.Keyed("Caption", rowBack.transform(), kProfileRows[i].textKey, 17, {220, 28}, {-70, 1}, kDim);
    caption.align = ui::TextAlign::Left;
    auto& value = b.Text("Value", rowBack.transform(), "", 19, {170, 28}, {100, 1},
                         i >= 12 ? kGold : kText);
    value.align = ui::TextAlign::Right;
    // Stores the label in the field named by the row, so MenuManager can fill in the figures
    // without knowing the grid.
    m.*kProfileRows[i].value = &value;
  }
  // Two level bars, one under each column of the grid. They differ in name, side, target field and
  // fill direction.
  for (int side = 0; side < 2; ++side) {
    auto& back = b.Sprite(side == 0 ? "sldProfileLevelLeft" : "sldProfileLevelRight", profileCard.transform(), "bar",
                          {380, 14}, {side == 0 ? -205.f : 205.f, -226}, Color(1, 1, 1, 0.12f));
    auto& fill = b.Sprite("Fill", back.transform(), "bar", {380, 14}, {0, 0}, kAccent);
    fill.type = ui::SpriteType::FilledHorizontal;
    // Reversing the right-hand fill makes the two bars mirror each other about the middle of the
    // card.
    if (side == 1) fill.fillReversed = true;
    auto& bar = back.gameObject().AddComponent<ui::ProgressBar>();
    bar.foreground = &fill;
    (side == 0 ? m.sldProfileLevelLeft : m.sldProfileLevelRight) = &bar;
  }
  m.panelProfileTweener = &Tweener(profile, ScreenOrientation::Top, true, 1200);

  // Social: leaderboards, achievements, sign in or out.
  GameObject& social = b.Group("panelSocial", o1);
  const glm::vec2 socialSize{560, 380};
  auto& socialCard = r.Card("Card", social.transform(), "Social", socialSize, {0, 0});
  r.CloseButton(socialCard.transform(), socialSize, &MenuManager::OnSocialCloseButtonClicked);
  auto& leaderboards = b.Button("btnLeaderboards", socialCard.transform(), {220, 110}, {-120, 20},
                                Color(0.18f, 0.55f, 0.3f, 1), {}, 20);
  b.Sprite("Icon", leaderboards.transform(), "IconTrophy", {46, 46}, {0, 16}, kText);
  b.Keyed("Caption", leaderboards.transform(), "Leaderboards", 17, {200, 24}, {0, -32}, kText);
  Bind(leaderboards, m, &MenuManager::OnGooglePlayLeaderboardsClicked);
  auto& achievements = b.Button("btnAchievements", socialCard.transform(), {220, 110}, {120, 20},
                                Color(0.2f, 0.42f, 0.7f, 1), {}, 20);
  b.Sprite("Icon", achievements.transform(), "star", {46, 46}, {0, 16}, kGold);
  b.Keyed("Caption", achievements.transform(), "Reward", 17, {200, 24}, {0, -32}, kText);
  Bind(achievements, m, &MenuManager::OnGooglePlayAchievementsClicked);
  // Sign in and sign out have the same size and position, so one must be hidden while the other
  // shows. Neither is hidden here; their GameObjects are stored below for that purpose.
  auto& signIn = b.Button("btnSignIn", socialCard.transform(), {240, 60}, {-130, -120}, kGreen, "SignIn", 22);
  Bind(signIn, m, &MenuManager::OnGooglePlaySignInClicked);
  auto& signOut = b.Button("btnSignOut", socialCard.transform(), {240, 60}, {-130, -120}, kPanelLight, "SignOut", 22);
  // The cloud saves of the same service.
  auto& cloud = b.Button("btnSocialCloud", socialCard.transform(), {240, 60}, {130, -120}, Color(0.2f, 0.42f, 0.7f, 1),
                         "Cloud", 22);
  // The manager is looked up at the click and not while building, so it need not exist yet when
  // this panel is made.
  cloud.onClick.Subscribe([] { MenuCloudManager::Instance().OnSettingsCloudButtonClicked(); });
  Bind(signOut, m, &MenuManager::OnGooglePlaySignOutClicked);
  m.btnGooglePlaySignIn = &signIn.gameObject();
  m.btnGooglePlaySignOut = &signOut.gameObject();
  m.panelSocialTweener = &Tweener(social, ScreenOrientation::Top, true, 1200);

  // Exit: the question slides down from the top, the answers up from the bottom.
  GameObject& exitTop = b.Group("panelExitTop", o1);
  // The question card spans y from -5 to 145 and the answer buttons -115 to -45, so the halves
  // meet without overlapping once both have slid in.
  auto& question = r.Card("Card", exitTop.transform(), "", {620, 150}, {0, 70});
  b.Sprite("Icon", question.transform(), "IconExit", {54, 54}, {-250, 0}, kAccent);
  auto& quitText = b.Keyed("lblQuit", question.transform(), "MessageQuit", 26, {460, 80}, {30, 0}, kText);
  // The wrap width equals the label's box width of 460, so a long translation breaks into lines
  // within the card; the two numbers should change together.
  quitText.SetWrapWidth(460);
  m.panelExitTopTweener = &Tweener(exitTop, ScreenOrientation::Top, true, 700);
  GameObject& exitBottom = b.Group("panelExitBottom", o1);
  auto& yes = b.Button("btnExitYes", exitBottom.transform(), {240, 70}, {-130, -80}, Color(0.85f, 0.2f, 0.16f, 1),
                       "Yes", 26);
  // Subscribed directly instead of through Bind; like the density slider's lambda, it refers to m
  // and needs it alive.
  yes.onClick.Subscribe([&m] { m.OnExitPanelYesClicked(); });
  auto& no = b.Button("btnExitNo", exitBottom.transform(), {240, 70}, {130, -80}, kGreen, "No", 26);
  Bind(no, m, &MenuManager::OnExitPanelNoClicked);
  m.panelExitBottomTweener = &Tweener(exitBottom, ScreenOrientation::Bottom, true, 700);
}

}  // namespace ls::content::menu
