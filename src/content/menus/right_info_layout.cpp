#include "content/menus/menu_layouts.h"

#include "menus/garage/menu_right_info_panel_manager.h"

namespace ls::content::menu {

using engine::GameObject;

namespace {

// The column, right-aligned with the play button; heights from the screen's middle.
constexpr float kColumnX = -(kRightPanelWidth / 2) - 8;
constexpr float kCardWidth = 300;
constexpr float kNameY = 190;
constexpr float kPictureY = 98;
constexpr glm::vec2 kPictureCard{kCardWidth, 132};
constexpr glm::vec2 kPicture{250, 122};
// Slots from the top: game mode, location, time of day, then the direction, which many
// rides go without (Career, or before it unlocks), so its absence leaves no gap.
constexpr float kSlotTop = 2, kSlotStep = 58;
constexpr glm::vec2 kChoiceCard{kCardWidth, 50};
constexpr float kSlideOut = 420;  // off the right edge

struct ChoiceCard {
  std::string_view key;  // the choice's name, as its option button says it
  std::string_view icon;
  int slot;
  MenuItemMover* MenuRightInfoPanelManager::*mover;
};
using M = MenuRightInfoPanelManager;
constexpr ChoiceCard kCards[] = {
    {"Career", "star", 0, &M::panelRightInfoGameModeCareerMover},
    {"Endless", "arrow", 0, &M::panelRightInfoGameModeEndlessMover},
    {"TimeTrial", "ring", 0, &M::panelRightInfoGameModeTimeTrialMover},
    {"Relax", "circle", 0, &M::panelRightInfoGameModeRelaxMover},
    {"OneWay", "arrow", 3, &M::panelRightInfoDifficultyOneWayMover},
    {"TwoWay", "arrow", 3, &M::panelRightInfoDifficultyTwoWayMover},
    {"Highway", "RoadStripe", 1, &M::panelRightInfoLocationHighwayMover},
    {"Desert", "circle", 1, &M::panelRightInfoLocationDesertMover},
    {"City", "IconGrid", 1, &M::panelRightInfoLocationCityMover},
    {"Winter", "star", 1, &M::panelRightInfoLocationWinterMover},
    {"Noon", "circle", 2, &M::panelRightInfoTimeOfDayNoonMover},
    {"Evening", "ring", 2, &M::panelRightInfoTimeOfDayEveningMover},
    {"Night", "star", 2, &M::panelRightInfoTimeOfDayNightMover},
};
// One stripe colour per slot, so the four kinds of choice read apart at a glance.
constexpr Color kSlotColors[4] = {kAccent, kGold, kDim, kGreen};

}  // namespace

// The right info column of the choice screens: the bike's name and picture over a framed
// background, and the thirteen choice cards that slide in and out beside them.
void BuildRightInfoPanels(MenuRoot& r) {
  WidgetBuilder& b = r.b;
  MenuManager& m = r.m;
  engine::Engine& e = r.e;
  GameObject& main = r.main;
  auto& info = e.CreateObject("MenuRightInfoPanelManager").AddComponent<MenuRightInfoPanelManager>();

  GameObject& nameGroup = b.Group("RightInfoName", main.transform());
  auto& nameCard = b.Sprite("Card", nameGroup.transform(), "panel", {kCardWidth, 44}, {kColumnX, kNameY}, kPanelLight,
                            ui::anchor::kRight);
  info.lblInfoBikeName = &b.Text("lblInfoBikeName", nameCard.transform(), "", 26, {kCardWidth - 20, 40}, {0, 0}, kText);
  info.lblInfoBikeName->effect = ui::TextEffect::Shadow;

  GameObject& imageGroup = b.Group("RightInfoImage", main.transform());
  auto& pictureCard = b.Sprite("Card", imageGroup.transform(), "panel", kPictureCard, {kColumnX, kPictureY},
                               Color(0.16f, 0.18f, 0.23f, 1), ui::anchor::kRight);
  auto& picture = e.CreateObject("imgInfoBikeThumbnail", &pictureCard.transform()).AddComponent<ui::UiTexture>();
  picture.size = kPicture;
  picture.depth = 1;
  info.imgInfoBikeThumbnail = &picture;

  // The frame takes the play button's colour (MenuManager::UpdatePlayButtonColor).
  GameObject& borderGroup = b.Group("RightInfoBorder", main.transform());
  borderGroup.GetComponent<ui::Widget>()->depth = -6;  // behind the cards
  const float top = kNameY + 32, bottom = kSlotTop - 3 * kSlotStep - kChoiceCard.y / 2 - 12;
  auto& border = b.Sprite("Border", borderGroup.transform(), "panel", {kCardWidth + 24, top - bottom},
                          {kColumnX, (top + bottom) / 2}, kAccent, ui::anchor::kRight);
  b.Sprite("Background", border.transform(), "panel", {kCardWidth + 18, top - bottom - 6}, {0, 0},
           Color(0.06f, 0.07f, 0.09f, 0.94f));
  m.imgInfoBackgroundBorder = &border;

  GameObject* groups[3] = {&nameGroup, &imageGroup, &borderGroup};
  for (size_t i = 0; i < 3; ++i) m.rightInfoPanels[i] = &Tweener(*groups[i], ScreenOrientation::Right, true, 700);

  for (const ChoiceCard& row : kCards) {
    const float y = kSlotTop - kSlotStep * static_cast<float>(row.slot);
    auto& card = b.Sprite(std::string(row.key).c_str(), main.transform(), "panel", kChoiceCard, {kColumnX, y}, kPanel,
                          ui::anchor::kRight);
    card.depth = 1;
    b.Sprite("Stripe", card.transform(), "bar", {6, kChoiceCard.y - 16}, {-kCardWidth / 2 + 12, 0},
             kSlotColors[row.slot]);
    b.Sprite("Icon", card.transform(), row.icon, {26, 26}, {-kCardWidth / 2 + 40, 0}, kSlotColors[row.slot]);
    auto& label = b.Keyed("Label", card.transform(), row.key, 22, {kCardWidth - 80, 34}, {28, 0}, kText);
    label.align = ui::TextAlign::Left;
    info.*row.mover = &Mover(card.gameObject(), ScreenOrientation::Right, {kSlideOut, 0, 0});
  }
}

}  // namespace ls::content::menu
