/*
 * Builds the career screen's widgets once and hands pointers to them to a MenuCareerManager, whose
 * handlers answer many of the clicks. For each world it takes the mission list, lets PlanCareerMap
 * lay out a road, puts one pin button per mission on it and then moves the plan into a
 * CareerMapPainter, which paints the picture later. The ring and the info bubble follow the maps
 * because they are first hung on world 0's map. Tabs, info strip, warning and help panel come
 * after that. The missions and m.btnPlayMover have to be in place before this runs, since both are
 * read here once.
 */
#include "content/menus/menu_layouts.h"

// Index:
//   --- the map frame, both worlds' maps and their pins
//   --- the selected pin's ring, bubble and power advice
//   --- world tabs, help and garage shortcuts, the locked-world note
//   --- the info strip, the warning in Play's place, the help panel

#include <string>

#include "career/mission_manager.h"
#include "content/currency_icons.h"
#include "content/menus/career_map.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/widget.h"
#include "menus/career/menu_career_manager.h"
#include "menus/menu_item_alpha.h"

namespace ls::content::menu {

using engine::GameObject;

namespace {

// The map takes the screen's left part: the right info column and the play button keep
// theirs, the avatar its corner under the info strip.
constexpr glm::vec2 kViewSize{900, 476};
// The view's left edge lands at 480 - 450 = 30 and its top edge at 352 - 238 = 114 below the
// screen's top. The ink panel behind it is larger by kFrame on each side.
constexpr glm::vec2 kViewCentreFromTopLeft{480, -352};
constexpr float kFrame = 6;
constexpr glm::vec2 kPinSize{48, 64};
constexpr glm::vec2 kStripSize{600, 104};
constexpr glm::vec2 kStripFromBottom{10, 64};
constexpr glm::vec2 kWarningSize{300, 116};  // under the right info column, in Play's place
constexpr glm::vec2 kHelpSize{720, 460};

using CareerHandler = void (MenuCareerManager::*)();
// The closure holds the career pointer and the handler by value, because the parameters are gone
// when a click arrives. The career manager itself must live as long as the button can be clicked.
void BindCareer(ui::Button& button, MenuCareerManager& career, CareerHandler handler) {
  MenuCareerManager* c = &career;
  button.onClick.Subscribe([c, handler] { (c->*handler)(); });
}

ui::Label& Left(ui::Label& l) {
  l.align = ui::TextAlign::Left;
  return l;
}

// The legend of the help panel: a pin look and what it means.
struct LegendRow {
  const char* sprite;
  const char* textKey;
};
// The sprite names have to match those AddCareerSprites registers. LockedNormal stands for the
// three locked looks, which differ only in the colour of their rim.
constexpr LegendRow kLegend[] = {{"ReadyEasy", "PinEasy"},       {"ReadyNormal", "PinNormal"},
                                 {"ReadyHard", "PinHard"},       {"LockedNormal", "PinLocked"},
                                 {"Completed", "PinCompleted"}, {"CompletedWithStar", "PinStar"}};

}  // namespace

void BuildCareerLayout(MenuRoot& r) {
  WidgetBuilder& b = r.b;
  MenuManager& m = r.m;
  engine::Engine& e = r.e;
  // Comes first, so that the pin and ring pictures are in the atlas before the sprites below ask
  // for them by name.
  AddCareerSprites(e);
  GameObject& screen = b.Group("panelCareer", r.main.transform());
  MenuCareerManager& career = e.CreateObject("MenuCareerManager").AddComponent<MenuCareerManager>();
  MissionManager& missions = MissionManager::Instance();

  // ---------------------------------------------------------------------------------------
  // the map frame, both worlds' maps and their pins
  b.Panel("MapFrame", screen.transform(), kViewSize + glm::vec2(2 * kFrame), kViewCentreFromTopLeft, kInk,
          ui::anchor::kTopLeft);
  ui::Widget& container = b.Area("scrollViewContainer", screen.transform(), kViewSize, kViewCentreFromTopLeft,
                                 ui::anchor::kTopLeft);
  // Without clipping, a scrolled map would draw over the columns beside the view.
  container.clipsChildren = true;
  career.scrollViewContainer = &container;
  // World 0 fills one set of career's fields and any other index fills the second set, so this
  // body suits exactly two worlds. The tab loop further down counts to two as well.
  for (int32_t world = 0; world < MissionManager::kWorldCount; ++world) {
    const std::string suffix = std::to_string(world);
    GameObject& viewObject = e.CreateObject(("scrollViewPanelW" + suffix).c_str(), &container.transform());
    auto& view = viewObject.AddComponent<ui::ScrollView>();
    view.fillParent = true;
    view.horizontal = view.vertical = true;
    // The wheel scrolls sideways by 140, half the 280 that the planner gives to one sweep of the
    // road.
    view.wheelStep = {140, 0};
    // A world without a list gets an empty span. PlanCareerMap still returns a road with one pin
    // place for it, but the pin loop is also bounded by list.size() and then makes no button.
    const std::span<const Mission> list =
        static_cast<size_t>(world) < missions.missionList.size() ? std::span<const Mission>(missions.missionList[static_cast<size_t>(world)])
                                                                 : std::span<const Mission>();
    CareerMapPlan plan = PlanCareerMap(world, list);
    GameObject& mapObject = e.CreateObject(("world" + suffix + "Map").c_str(), &viewObject.transform());
    auto& map = mapObject.AddComponent<ui::UiTexture>();
    map.size = plan.size;
    map.color = Color(1, 1, 1, 1);
    view.content = &map;
    auto& painter = mapObject.AddComponent<CareerMapPainter>();
    painter.target = &map;

    // The countries' names, then the pins over them.
    for (const CareerMapPlan::CountryLabel& label : plan.labels) {
      // Indexed by the numeric value of Location, so the order has to follow that enum. A new
      // country needs its key here, or the lookup runs past the end.
      static constexpr const char* kKeys[] = {"Highway", "Desert", "City", "Winter"};
      auto& name = b.Keyed("CountryName", mapObject.transform(), kKeys[static_cast<size_t>(label.country)], 22, CareerMapPlan::kLabelSize,
                           label.at, Color(1, 1, 1, 0.92f));
      name.effect = ui::TextEffect::Outline;
      name.effectColor = Color(0.05f, 0.06f, 0.08f, 0.8f);
      // Depths on the map: names and the selection ring 1, pins 2, the info bubble 6.
      name.depth = 1;
    }
    std::vector<ui::Button*>& pins = world == 0 ? career.missionPins_World0 : career.missionPins_World1;
    for (size_t i = 0; i < plan.pins.size() && i < list.size(); ++i) {
      // The object's name counts from 1 within its own world, so both worlds have pins of the same
      // name. The number painted on the pin comes from CareerNumber, which also takes the world
      // into account.
      const std::string name = std::string(MenuCareerManager::kPinPrefix) + std::to_string(i + 1);
      auto& look = b.Sprite(name.c_str(), mapObject.transform(), MissionStateName(list[i].missionState), kPinSize,
                            plan.pins[i]);
      // With the pivot at the bottom centre, the painted tip of the pin stands on the road point
      // rather than the pin's middle.
      look.pivot = {0.5f, 0};
      look.depth = 2;
      auto& pin = look.gameObject().AddComponent<ui::Button>();
      pin.pressedColor = Color(0.8f, 0.8f, 0.8f, 1);
      // PaintPin centres the head 40 up in the 64-high pin, which is 8 above the pin's middle,
      // hence the offset of 8.
      auto& number = b.Text("Number", look.transform(),
                            std::to_string(MenuCareerManager::CareerNumber(world, static_cast<int32_t>(i))), 17,
                            {40, 24}, {0, 8}, kText);
      number.effect = ui::TextEffect::Outline;
      number.effectColor = Color(0, 0, 0, 0.55f);
      auto& star = b.Sprite("Star", look.transform(), "star", {22, 22}, {17, 24}, kGold);
      star.gameObject().SetActive(false);
      // The handler is given the button that was clicked, so one method serves the pins of both
      // worlds.
      ui::Button* p = &pin;
      MenuCareerManager* c = &career;
      pin.onClick.Subscribe([c, p] { c->OnMissionPinClicked(*p); });
      // Pushed in list order: entry i of this vector belongs to mission i of the world.
      pins.push_back(&pin);
    }
    // Moved only now, because the size, the names and the pins above are still read from the plan.
    // The painter needs its own copy, as it paints after this function has returned.
    painter.plan = std::move(plan);
    if (world == 0) {
      career.scrollViewPanelW0 = &view;
      career.world0Map = &map;
    } else {
      career.scrollViewPanelW1 = &view;
      career.world1Map = &map;
      // World 0 is the one shown at first. The second map is built completely but starts inactive.
      viewObject.SetActive(false);
    }
  }

  // ---------------------------------------------------------------------------------------
  // the selected pin's ring, bubble and power advice (moved onto the selected world's map)
  auto& ring = b.Sprite("pinBg", career.world0Map->transform(), "PinRing", {68, 68}, {0, 0}, Color(1, 1, 1, 1));
  ring.depth = 1;
  career.pinBg = &ring;
  career.pinBgTrans = &ring.transform();

  // An area without size serves as a movable point. The bubble and the power advice are its
  // children, so moving this one transform carries both along.
  ui::Widget& info = b.Area("panelMissionInfo", career.world0Map->transform(), {0, 0}, {0, 0});
  info.depth = 6;
  career.panelMissionInfoTrans = &info.transform();
  auto& bubble = b.Sprite("imgMissionInfoBg", info.transform(), "panel", {210, 90}, {0, 0}, Color(0.09f, 0.10f, 0.13f, 0.96f));
  bubble.type = ui::SpriteType::Sliced;
  // The pivot at the top edge makes the bubble hang below its point and grow downwards if its
  // height changes.
  bubble.pivot = {0.5f, 1};
  career.imgMissionInfoBg = &bubble;
  // Fixes a label to the bubble's top edge, with y measured down to the label's middle, so the
  // rows keep their places when the bubble's height changes. It replaces the {0, 0} position given
  // at creation.
  auto topRow = [&](ui::Label& l, float y) -> ui::Label& {
    l.anchor = ui::anchor::kTop;
    l.transform().localPosition = {0, y, 0};
    return l;
  };
  career.lblMissionInfoHeader = &topRow(b.Text("lblMissionInfoHeader", bubble.transform(), "", 21, {196, 28}, {0, 0}, kText), -20);
  auto& separator = b.Sprite("imgMissionImfoSeparator", bubble.transform(), "bar", {170, 3}, {0, -40}, Color(1, 1, 1, 0.18f));
  separator.anchor = ui::anchor::kTop;
  career.imgMissionImfoSeparator = &separator;
  career.lblMissionInfoHighestScoreHeader =
      &topRow(b.Keyed("lblMissionInfoHighestScoreHeader", bubble.transform(), "BestScore", 15, {196, 20}, {0, 0}, kDim), -54);
  career.lblMissionInfoHighestScoreValue =
      &topRow(b.Text("lblMissionInfoHighestScoreValue", bubble.transform(), "-", 20, {196, 24}, {0, 0}, kGold), -74);

  ui::Widget& power = b.Area("panelPowerInfo", info.transform(), {0, 0}, {0, 0});
  career.panelPowerInfoObj = &power.gameObject();
  career.panelPowerInfoTrans = &power.transform();
  auto& powerBg = b.Sprite("imgPowerInfoBg", power.transform(), "badge", {200, 30}, {0, 0}, Color(0.06f, 0.07f, 0.09f, 0.94f));
  powerBg.pivot = {0.5f, 1};
  career.imgPowerInfoBg = &powerBg;
  career.lblPowerInfo = &b.Text("lblPowerInfo", powerBg.transform(), "", 16, {300, 26}, {0, 0}, kText);
  // The label's box is 300 wide on a badge of 200, and its text keeps the size 16 instead of being
  // squeezed.
  career.lblPowerInfo->shrinkToFit = false;

  // ---------------------------------------------------------------------------------------
  // world tabs, help and garage shortcuts, the locked-world note
  Transform& over = container.transform();
  // The tabs hang on the container and not on a scroll view, so they neither scroll with a map nor
  // disappear with the inactive one. Their centres are x = 14 + 75 = 89 and 249, which leaves a
  // gap of 10 between two tabs 150 wide.
  for (int32_t world = 0; world < 2; ++world) {
    const std::string name = "btnWorld" + std::to_string(world);
    auto& tab = b.Button(name.c_str(), over, {150, 42}, {14 + 75 + 160.f * static_cast<float>(world), -12 - 21},
                         Color(0.07f, 0.08f, 0.10f, 0.96f), {}, 20, ui::anchor::kTopLeft);
    tab.gameObject().GetComponent<ui::Widget>()->depth = 8;
    auto& mark = b.Sprite(("imgWorld" + std::to_string(world) + "Selection").c_str(), tab.transform(), "button",
                          {150, 42}, {0, 0}, kAccent);
    mark.depth = -1;
    // Relies on Button creating a child called Caption with a label on it, even for the empty
    // caption passed here. The text itself is left to the career manager's lblWorld0 and
    // lblWorld1.
    ui::Label* caption = tab.transform().Find("Caption")->gameObject().GetComponent<ui::Label>();
    caption->size = {120, 34};
    BindCareer(tab, career, world == 0 ? &MenuCareerManager::OnWorld0Clicked : &MenuCareerManager::OnWorld1Clicked);
    if (world == 0) {
      career.imgWorld0Selection = &mark.gameObject();
      career.lblWorld0 = caption;
    } else {
      career.imgWorld1Selection = &mark.gameObject();
      career.lblWorld1 = caption;
      // Makes room for the lock: the 120-wide caption now ends at -8 + 60 = 52, and the 15-wide
      // lock at x = 60 begins at 52.5.
      caption->transform().localPosition = {-8, 1, 0};
      auto& lock = b.Sprite("imgWorld1Lock", tab.transform(), "lock", {15, 20}, {60, 1}, kText);
      career.imgWorld1Lock = &lock.gameObject();
    }
  }
  auto& help = b.Button("btnCareerHelp", over, {46, 46}, {-14 - 23, -12 - 23}, Color(0.07f, 0.08f, 0.10f, 0.96f), {}, 20,
                        ui::anchor::kTopRight);
  help.gameObject().GetComponent<ui::Widget>()->depth = 8;
  b.Text("Mark", help.transform(), "?", 28, {40, 40}, {0, 1}, kText);
  BindCareer(help, career, &MenuCareerManager::OnCareerHelpButtonClicked);
  career.btnCareerHelpMover = &Mover(help.gameObject(), ScreenOrientation::Top, {0, 140, 0});
  // Sits left of the help button: margin 14, that button's 46, a gap of 10 and half its own width
  // put the centre at -93.
  auto& toGarage = b.Button("btnInfoToGarage", over, {46, 46}, {-14 - 46 - 10 - 23, -12 - 23},
                            Color(0.07f, 0.08f, 0.10f, 0.96f), {}, 20, ui::anchor::kTopRight);
  toGarage.gameObject().GetComponent<ui::Widget>()->depth = 8;
  b.Sprite("Icon", toGarage.transform(), "IconWrench", {28, 28}, {0, 0}, kText);
  Bind(toGarage, m, &MenuManager::GoToGarageFromCareerMenuForUpgrade);
  career.btnInfoToGarageMover = &Mover(toGarage.gameObject(), ScreenOrientation::Top, {0, 140, 0});

  // The centre is 52 below that of the tabs, at -85, so the 40-high note starts 11 under their
  // lower edge.
  auto& locked = b.Sprite("panelWorldLocked", over, "badge", {560, 40}, {0, -12 - 21 - 52}, Color(0.05f, 0.06f, 0.08f, 0.9f),
                          ui::anchor::kTop);
  locked.type = ui::SpriteType::Sliced;
  locked.depth = 7;
  b.Sprite("Lock", locked.transform(), "lock", {15, 20}, {-260, 0}, kGold);
  career.lblWorldLocked = &b.Text("lblWorldLocked", locked.transform(), "", 17, {500, 30}, {10, 0}, kText);
  career.panelWorldLocked = &locked.gameObject();
  locked.gameObject().SetActive(false);

  // ---------------------------------------------------------------------------------------
  // the info strip: where and when, the objective and its cash, the star bonus and its gold
  auto& strip = b.Sprite("panelCareerInfo", screen.transform(), "panel", kStripSize, kStripFromBottom, kPanel,
                         ui::anchor::kBottom);
  strip.type = ui::SpriteType::Sliced;
  auto& stripAlpha = strip.gameObject().AddComponent<MenuItemAlpha>();
  stripAlpha.startInvisible = true;
  career.panelCareerInfoAlpha = &stripAlpha;
  Transform& st = strip.transform();
  career.lblCareerInfoRide = &Left(b.Text("lblCareerInfoRide", st, "", 15, {560, 20}, {-10, 34}, kDim));
  // The two rows share their columns: text on the left, icon at x = 190 and value centred at 250.
  // A value label reaches 250 + 42 = 292, just inside the strip's half width of 300.
  career.lblCareerInfoCashMission = &Left(b.Text("lblCareerInfoCashMission", st, "", 17, {440, 30}, {-62, 6}, kText));
  auto& cash = b.Sprite("imgCash", st, kCashIcon, {24, 24}, {190, 6}, kCashTint);
  career.imgCashTrans = &cash.transform();
  career.lblCareerInfoCashValue = &Left(b.Text("lblCareerInfoCashValue", st, "", 19, {84, 26}, {250, 6}, kText));
  auto& glow = b.Sprite("bonusGlow", st, "circle", {30, 30}, {-272, -28}, Color(1, 0.8f, 0.2f, 0.28f));
  career.bonusGlow = &glow;
  b.Sprite("imgStar", st, "star", {20, 20}, {-272, -28}, kGold);
  career.lblCareerInfoGoldMission = &Left(b.Text("lblCareerInfoGoldMission", st, "", 16, {410, 28}, {-52, -28}, kText));
  career.imgGold = &b.Sprite("imgGold", st, kGoldIcon, {22, 22}, {190, -28}, kGoldTint);
  career.lblCareerInfoGoldValue = &Left(b.Text("lblCareerInfoGoldValue", st, "", 19, {84, 26}, {250, -28}, kText));
  // Both lines lie at the height of the bonus row, -28, so they run across its text and its gold
  // value. Career gets the pointers to place and show them with the tick.
  career.imgLine1 = &b.Sprite("imgLine1", st, "bar", {100, 3}, {0, -28}, Color(0.85f, 0.87f, 0.9f, 0.9f));
  career.imgLine2 = &b.Sprite("imgLine2", st, "bar", {60, 3}, {250, -28}, Color(0.85f, 0.87f, 0.9f, 0.9f));
  auto& tick = b.Sprite("imgTick", st, "check", {22, 22}, {0, -28}, kGreen);
  career.imgTick = &tick;
  career.imgTickTrans = &tick.transform();

  // ---------------------------------------------------------------------------------------
  // the warning in Play's place, for a mission the bike is weak for
  auto& warning = b.Panel("panelMissionWarning", screen.transform(), kWarningSize,
                          {-12 - kWarningSize.x / 2, 8 + kWarningSize.y / 2}, kPanel, ui::anchor::kBottomRight);
  warning.depth = 4;
  Transform& wt = warning.transform();
  career.panelMissionWarning = &warning.gameObject();
  // Both managers keep a pointer to the same panel, so either can show or hide it.
  m.missionWarning = &warning.gameObject();
  // Takes the value m holds at this moment; a mover assigned to m later would not reach career.
  career.btnPlayMover = m.btnPlayMover;
  career.lblMissionWarningOrange = &b.Keyed("lblMissionWarningOrange", wt, "MissionTough", 18, {276, 22}, {0, 41},
                                            Color(1, 0.6f, 0.15f, 1));
  // The orange and the red headline occupy the same place, and so do the Upgrade and Garage
  // buttons below. One of each pair has to be hidden before the panel appears; here only the panel
  // as a whole is switched off.
  career.lblMissionWarningRed = &b.Keyed("lblMissionWarningRed", wt, "MissionTooHard", 18, {276, 22}, {0, 41},
                                         Color(1, 0.32f, 0.26f, 1));
  auto& description = b.Text("lblMissionWarningDescription", wt, "", 14, {284, 36}, {0, 13}, kText);
  description.SetWrapWidth(284);
  career.lblMissionWarningDescription = &description;
  auto& upgrade = b.Button("btnMissionWarningUpgrade", wt, {134, 40}, {-70, -33}, kAccent, "Upgrade", 18);
  Bind(upgrade, m, &MenuManager::GoToGarageFromCareerMenuForUpgrade);
  career.btnMissionWarningUpgrade = &upgrade;
  auto& garage = b.Button("btnMissionWarningGarage", wt, {134, 40}, {-70, -33}, kPanelLight, "Garage", 18);
  Bind(garage, m, &MenuManager::GoToGarageFromCareerMenuForNewBike);
  career.btnMissionWarningGarage = &garage;
  auto& next = b.Button("btnMissionWarningNext", wt, {134, 40}, {70, -33}, kGreen, "Play", 18);
  BindCareer(next, career, &MenuCareerManager::OnMissionWarningNextClicked);
  career.btnMissionWarningNext = &next;
  warning.gameObject().SetActive(false);

  // ---------------------------------------------------------------------------------------
  // the help panel: how the map reads
  GameObject& helpPanel = b.Group("panelCareerHelp", r.overlays1.transform());
  // The help card hangs under overlays1 and not under the career screen, so it has a tweener of
  // its own and does not slide with the screen.
  auto& card = r.Card("Card", helpPanel.transform(), "Career", kHelpSize, {0, 0});
  auto& close = b.Button("btnClose", card.transform(), {52, 52}, {kHelpSize.x / 2 - 30, kHelpSize.y / 2 - 30},
                         Color(0.85f, 0.2f, 0.16f, 1));
  b.Text("X", close.transform(), "X", 24, {40, 40}, {0, 1});
  BindCareer(close, career, &MenuCareerManager::OnCareerHelpCloseClicked);
  auto& helpText = b.Keyed("lblCareerHelp", card.transform(), "CareerHelp", 20, {640, 56}, {0, 118}, kText);
  helpText.SetWrapWidth(640);
  for (size_t i = 0; i < std::size(kLegend); ++i) {
    // Two columns, filled row by row: entry 3 goes to x = 30 and y = 40 - 78 = -38. Its 36-wide
    // pin covers 30 to 66 and its text starts at 30 + 52 = 82.
    const float x = i % 2 == 0 ? -310.f : 30.f;
    const float y = 40 - 78 * static_cast<float>(i / 2);
    auto& pinLook = b.Sprite("LegendPin", card.transform(), kLegend[i].sprite, {36, 48}, {x + 18, y}, Color::White());
    (void)pinLook;
    auto& text = Left(b.Keyed("LegendText", card.transform(), kLegend[i].textKey, 17, {236, 56}, {x + 52 + 118, y}, kText));
    text.SetWrapWidth(236);
  }
  career.panelCareerHelpTweener = &Tweener(helpPanel, ScreenOrientation::Top, true, 1200);

  m.panelCareerTweener = &Tweener(screen, ScreenOrientation::Left, true, 1400);
}

}  // namespace ls::content::menu
