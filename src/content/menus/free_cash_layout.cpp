/*
 * Builds the free cash feature: three buttons at the right of the home screen and three panels on
 * the first overlay layer, for free cash, the daily bonus and rating. The icons are drawn into the
 * sprite atlas first, then the manager component is created, and each builder stores pointers to
 * its widgets in the manager's fields. Clicks travel the other way, through OnClick, which looks
 * the manager up when the button is pressed. Several tables and loops depend on order, since their
 * indices are also the indices of the manager's arrays.
 */
#include <cmath>
#include <string>

#include "content/currency_icons.h"
#include "content/menus/menu_layouts.h"
#include "core/utility.h"
#include "menus/free_cash/daily_bonus_ladder.h"
#include "engine/ui/sprite_atlas.h"
#include "menus/free_cash/menu_free_cash_manager.h"
#include "menus/panel_rotator.h"

namespace ls::content::menu {

using engine::GameObject;
using FreeCash = MenuFreeCashManager;

namespace {

constexpr Color kRedDot{0.9f, 0.18f, 0.14f, 1};
constexpr Color kTick{0.3f, 0.85f, 0.4f, 1};

// The tiles' icons, drawn once into the atlas.
void AddFreeCashSprites(engine::Engine& e) {
  ui::SpriteAtlas& atlas = ui::SpriteAtlas::For(e);
  // IconGift stands for the whole set, so building the menu again skips all four drawings. An icon
  // added to this function is covered by the same check.
  if (atlas.Find("IconGift")) return;
  const glm::vec4 none{0};
  // The painters get the corner of their cell in x and y and must add it to each coordinate, as
  // the image they draw into is shared. Rows count upwards: the box is at 6 to 40, the lid above
  // it and the two circles of the bow on top.
  atlas.Add("IconGift", 64, 64, none, [](engine::Image& im, int x, int y, int, int) {
    ui::paint::FillRoundedRect(im, x + 8, y + 6, 48, 34, 4);
    ui::paint::FillRoundedRect(im, x + 4, y + 40, 56, 12, 3);
    // The ribbon is cut out of the box.
    for (int j = 6; j < 52; ++j)
      for (int i = 29; i < 35; ++i) im.SetPixel(x + i, y + j, 255, 255, 255, 0);
    ui::paint::FillCircle(im, x + 24.f, y + 56.f, 6);
    ui::paint::FillCircle(im, x + 40.f, y + 56.f, 6);
  });
  atlas.Add("IconNews", 64, 64, none, [](engine::Image& im, int x, int y, int, int) {
    ui::paint::FillRoundedRect(im, x + 10, y + 6, 44, 52, 5);
    // Cuts four lines of text out of the page, 4 pixels thick and 10 apart, going down from row
    // 44. The first is 30 pixels wide like a headline, the others 23.
    for (int row = 0; row < 4; ++row)
      for (int j = 0; j < 4; ++j)
        for (int i = 17; i < (row == 0 ? 47 : 40); ++i) im.SetPixel(x + i, y + 44 - row * 10 + j, 255, 255, 255, 0);
  });
  atlas.Add("IconCamera", 64, 64, none, [](engine::Image& im, int x, int y, int, int) {
    ui::paint::FillRoundedRect(im, x + 4, y + 10, 56, 38, 8);
    ui::paint::FillRoundedRect(im, x + 20, y + 44, 24, 10, 3);
    for (int j = 0; j < 64; ++j)
      for (int i = 0; i < 64; ++i) {
        // Distance from the pixel's centre to (32, 29), the middle of the camera body. Clearing
        // the band between 7 and 12 leaves a solid lens inside a ring, and the ring's top at 41
        // stays below the hump that starts at 44.
        const float d = std::hypot(i + 0.5f - 32.f, j + 0.5f - 29.f);
        if (d < 12 && d > 7) im.SetPixel(x + i, y + j, 255, 255, 255, 0);
      }
  });
  atlas.Add("IconPlay", 64, 64, none, [](engine::Image& im, int x, int y, int, int) {
    ui::paint::FillRoundedRect(im, x + 2, y + 10, 60, 44, 12);
    const glm::vec2 tri[3] = {{x + 25.f, y + 20.f}, {x + 25.f, y + 44.f}, {x + 45.f, y + 32.f}};
    for (int j = 0; j < 64; ++j)
      for (int i = 0; i < 64; ++i) {
        const glm::vec2 p{x + i + 0.5f, y + j + 0.5f};
        // The cross product is positive when q lies to the left of the line from a to b. The
        // corners are visited 0, 2, 1, which is anticlockwise with y up, so an inside point is
        // left of all three edges: (30, 32) in the cell gives 180, 180 and 120. Visiting them the
        // other way round would make inside points negative and cut nothing.
        auto side = [](glm::vec2 a, glm::vec2 b, glm::vec2 q) { return (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x); };
        if (side(tri[0], tri[2], p) > 0 && side(tri[2], tri[1], p) > 0 && side(tri[1], tri[0], p) > 0)
          im.SetPixel(x + i, y + j, 255, 255, 255, 0);
      }
  });
}

// A button with a click that goes to the free cash screen (the menu's handlers take MenuManager).
template <typename F>
void OnClick(ui::Button& b, F&& f) {
  // The member pointer is copied into the callback, but the manager is not: Instance() is called
  // on each click, so it must be valid then.
  b.onClick.Subscribe([f] { (FreeCash::Instance().*f)(); });
}

// size must be the card's own size, since the corner is measured from its centre: a 900 by 460
// card puts the button at (420, 200).
ui::Button& CloseButton(WidgetBuilder& b, Transform& card, glm::vec2 size, void (FreeCash::*handler)()) {
  auto& close = b.Button("btnClose", card, {52, 52}, {size.x / 2 - 30, size.y / 2 - 30}, Color(0.85f, 0.2f, 0.16f, 1));
  b.Text("X", close.transform(), "X", 24, {40, 40}, {0, 1});
  OnClick(close, handler);
  return close;
}

// A red dot at a button's corner, with an optional count.
GameObject& RedDot(WidgetBuilder& b, Transform& button, glm::vec2 corner, ui::Label** count) {
  // count is an optional output. With null no number label is made and the dot stays plain;
  // otherwise the caller's pointer is set to the new label.
  auto& dot = b.Sprite("imgRedDot", button, "circle", {30, 30}, corner, kRedDot);
  dot.depth = 3;
  if (count) *count = &b.Text("lblCount", dot.transform(), "0", 17, {28, 26}, {0, 1}, kText);
  return dot.gameObject();
}

// The home screen's sliding buttons, down the right edge under the store button (the store's
// offers slide in on the left).
void BuildSideButtons(MenuRoot& r, FreeCash& fc) {
  WidgetBuilder& b = r.b;
  // The last two fields are pointers to members, which let one loop fill a different mover and red
  // dot field of the manager for each button.
  struct Side {
    const char* name;
    const char* icon;
    std::string_view key;
    void (FreeCash::*onClick)();
    MenuItemMover* FreeCash::*mover;
    GameObject* FreeCash::*redDot;
  };
  static constexpr Side kSide[] = {
      {"btnFreeCash", kCashIcon, "FreeCash", &FreeCash::OnFreeCashButtonClicked, &FreeCash::btnFreeCashMover,
       &FreeCash::imgFreeCashRedDot},
      {"btnDailyBonus", "IconGift", "DailyBonus", &FreeCash::OnDailyBonusButtonClicked, &FreeCash::btnDailyBonusMover,
       &FreeCash::imgDailyBonusRedDot},
      {"btnRateMe", "star", "RateNow", &FreeCash::OnRateMeButtonClicked, &FreeCash::btnRateMeMover,
       &FreeCash::imgRateMeRedDot},
  };
  constexpr glm::vec2 kSize{104, 92};
  for (size_t i = 0; i < std::size(kSide); ++i) {
    const Side& s = kSide[i];
    auto& btn = b.IconButton(s.name, r.main.transform(), s.icon, s.key, kSize, {0, 0}, kPanelLight);
    btn.gameObject().GetComponent<ui::Widget>()->anchor = ui::anchor::kTopRight;
    // Offsets from the screen's top right corner, so the column follows that corner. The centres
    // are at -160, -268 and -376; with a height of 92 the step of 108 leaves gaps of 16.
    btn.transform().localPosition = {-90, -160 - 108.f * static_cast<float>(i), 0};
    // Wrapping one side in string_view compares the characters, not the addresses of the two
    // names. The lookup relies on IconButton naming its picture "Icon".
    if (s.icon == std::string_view(kCashIcon)) btn.transform().Find("Icon")->gameObject().GetComponent<ui::Sprite>()->color = kCashTint;
    OnClick(btn, s.onClick);
    fc.*s.mover = &Mover(btn.gameObject(), ScreenOrientation::Right, {300, 0, 0});
    // The dot sits near the top left corner, at (-46, 40). Only entry 0 gets a count label, and
    // below it also gets the rotator, so the free cash button has to stay first in kSide.
    fc.*s.redDot = &RedDot(b, btn.transform(), {-kSize.x / 2 + 6, kSize.y / 2 - 6}, i == 0 ? &fc.lblFreeCashCount : nullptr);
    if (i == 0) fc.btnFreeCashRotator = &btn.gameObject().AddComponent<PanelRotator>();
  }
}

// Free cash: a tile per community page and one for the video.
void BuildFreeCashPanel(MenuRoot& r, FreeCash& fc) {
  WidgetBuilder& b = r.b;
  GameObject& panel = b.Group("panelFreeCash", r.overlays1.transform());
  const glm::vec2 size{900, 460};
  auto& card = r.Card("Card", panel.transform(), "FreeCash", size, {0, 0});
  CloseButton(b, card.transform(), size, &FreeCash::OnFreeCashPanelCloseClicked);
  struct Tile {
    const char* name;
    const char* icon;
    Color color;
    void (FreeCash::*onClick)();
  };
  // The order is part of the contract with the manager: position i here is the index in btnItems
  // and lblItemDescriptions, and the video tile must stand at FreeCash::Video.
  static const Tile kTiles[] = {
      {"btnFacebook", "IconNews", Color(0.23f, 0.36f, 0.65f, 1), &FreeCash::OnFacebookClicked},
      {"btnInstagram", "IconCamera", Color(0.62f, 0.25f, 0.55f, 1), &FreeCash::OnInstagramClicked},
      {"btnYoutube", "IconPlay", Color(0.75f, 0.2f, 0.18f, 1), &FreeCash::OnYoutubeClicked},
      {"btnVideo", "IconPlay", Color(0.2f, 0.55f, 0.32f, 1), &FreeCash::OnVideoClicked},
  };
  constexpr glm::vec2 kTile{196, 300};
  for (size_t i = 0; i < std::size(kTiles); ++i) {
    const Tile& t = kTiles[i];
    // Centres at -318, -106, 106 and 318. Tiles are 196 wide, so 16 units remain between
    // neighbours and the row ends at 416, inside the card's half width of 450.
    const float x = -318 + 212.f * static_cast<float>(i);
    // The highlights are children of the card, not of the tile, so they repeat the tile's x and
    // its -24; moving the tile means moving these too. The glow is 16 larger than the tile in both
    // directions and shows as a rim of 8 units.
    if (i == FreeCash::Video)
      for (size_t h = 0; h < 2; ++h) {
        // The daily gold's highlight: a glow round the tile and a star on its corner.
        auto& glow = h == 0 ? b.Sprite("imgDailyGlow", card.transform(), "button", kTile + glm::vec2(16, 16),
                                       {x, -24}, Color(1, 0.78f, 0.2f, 0.85f))
                            : b.Sprite("imgDailyStar", card.transform(), "star", {46, 46},
                                       {x + kTile.x / 2 - 10, -24 + kTile.y / 2 - 10}, kGold);
        // Depth orders the overlapping pieces: the glow at 0 lies behind the tile at 1, and the
        // star at 4 in front of it.
        glow.depth = h == 0 ? 0 : 4;
        fc.dailyRewardHighlights[h] = &glow.gameObject();
      }
    auto& tile = b.Button(t.name, card.transform(), kTile, {x, -24}, t.color);
    tile.gameObject().GetComponent<ui::Widget>()->depth = 1;
    b.Sprite("Icon", tile.transform(), t.icon, {72, 72}, {0, 86}, kText);
    auto& desc = b.Text("lblDescription", tile.transform(), "", 19, {kTile.x - 24, 150}, {0, -46}, kText);
    desc.SetWrapWidth(kTile.x - 24);
    OnClick(tile, t.onClick);
    fc.btnItems[i] = &tile;
    fc.lblItemDescriptions[i] = &desc;
    // The tick array may be shorter than the tile table, so tiles past its end get no tick.
    if (i < fc.imgItemTicks.size()) {
      auto& tick = b.Sprite("imgTick", tile.transform(), "check", {40, 40}, {kTile.x / 2 - 26, kTile.y / 2 - 26}, kTick);
      tick.depth = 2;
      fc.imgItemTicks[i] = &tick.gameObject();
    }
  }
  fc.panelFreeCashTweener = &Tweener(panel, ScreenOrientation::Top, true, 1200);
}

// Daily bonus: five days of the streak, what each pays, and a take button or a countdown.
void BuildDailyBonusPanel(MenuRoot& r, FreeCash& fc) {
  WidgetBuilder& b = r.b;
  GameObject& panel = b.Group("panelDailyBonus", r.overlays1.transform());
  const glm::vec2 size{940, 440};
  auto& card = r.Card("Card", panel.transform(), "DailyBonus", size, {0, 0});
  CloseButton(b, card.transform(), size, &FreeCash::OnDailyBonusCloseClicked);
  constexpr glm::vec2 kSlot{160, 290};
  // Slots are numbered from 1 for the reward ladder, while the manager's arrays start at 0, hence
  // i = k - 1.
  for (int32_t k = 1; k <= DailyBonusLadder::kSlots; ++k) {
    const size_t i = static_cast<size_t>(k - 1);
    // Spaced so that five slots are centred: -352, -176, 0, 176, 352. Another number of slots
    // needs a new start value, and the check for k == 5, which gives the last slot its warmer
    // colour, changed with it.
    const float x = -352 + 176.f * static_cast<float>(i);
    auto& slot = b.Sprite("Slot", card.transform(), "panel", kSlot, {x, -30}, k == 5 ? Color(0.32f, 0.24f, 0.1f, 1)
                                                                                    : kPanelLight);
    auto& day = b.Text("lblDay", slot.transform(), "", 21, {kSlot.x - 16, 30}, {0, 116}, kText);
    day.effect = ui::TextEffect::Shadow;
    fc.lblDailyBonusDay[i] = &day;
    // The amounts are read once and printed while the menu is built; unlike the day labels, they
    // are not handed to the manager.
    const DailyBonusReward reward = DailyBonusLadder::RewardOfSlot(k);
    // The height of the next reward line. A slot that pays cash puts it at 64 and moves the gold
    // down to 24; without cash the gold takes 64 itself, leaving no hole.
    float y = 64;
    if (reward.cash > 0) {
      b.Sprite("IconCash", slot.transform(), kCashIcon, {34, 30}, {-44, y}, kCashTint);
      auto& v = b.Text("lblCash", slot.transform(), Utility::IntToStr(reward.cash), 21, {90, 30}, {14, y}, kText);
      v.align = ui::TextAlign::Left;
      y -= 40;
    }
    b.Sprite("IconGold", slot.transform(), kGoldIcon, {30, 30}, {-44, y}, kGoldTint);
    auto& g = b.Text("lblGold", slot.transform(), std::to_string(reward.gold), 21, {90, 30}, {14, y}, kText);
    g.align = ui::TextAlign::Left;
    auto& take = b.Button("btnTake", slot.transform(), {136, 52}, {0, -108}, kGreen, "Take", 21);
    // All the take buttons share one handler that is not told the slot, so the manager must know
    // by itself which day is being claimed.
    OnClick(take, &FreeCash::OnDailyBonusTakeClicked);
    fc.btnDailyBonusTake[i] = &take;
    // Placed exactly where the take button is, so each slot should show one of the two.
    fc.lblDailyBonusCountdown[i] = &b.Text("lblCountdown", slot.transform(), "", 20, {kSlot.x - 12, 40}, {0, -108}, kDim);
    // Guards against a tick array with fewer entries than there are slots; a slot beyond it simply
    // has no tick.
    if (i < fc.imgDailyBonusTick.size()) {
      auto& tick = b.Sprite("imgTick", slot.transform(), "check", {64, 64}, {0, -40}, kTick);
      tick.depth = 2;
      fc.imgDailyBonusTick[i] = &tick.gameObject();
    }
  }
  fc.panelDailyBonusTweener = &Tweener(panel, ScreenOrientation::Top, true, 1200);
}

// Unlike the other two panels this one has no corner cross, so "Later" is its way to decline and
// carries the close handler. The five stars are plain decoration without clicks, centred by
// running from -120 to 120 in steps of 60.
void BuildRateMePanel(MenuRoot& r, FreeCash& fc) {
  WidgetBuilder& b = r.b;
  GameObject& panel = b.Group("panelRateMe", r.overlays1.transform());
  const glm::vec2 size{600, 320};
  auto& card = r.Card("Card", panel.transform(), "", size, {0, 0});
  for (int i = 0; i < 5; ++i)
    b.Sprite("Star", card.transform(), "star", {48, 48}, {-120 + 60.f * i, 92}, kGold);
  auto& text = b.Keyed("lblRateMe", card.transform(), "RateMe", 25, {size.x - 60, 90}, {0, 10}, kText);
  text.SetWrapWidth(size.x - 60);
  auto& later = b.Button("btnRateMeLater", card.transform(), {220, 62}, {-125, -100}, Color(0.36f, 0.38f, 0.44f, 1),
                         "Later", 22);
  OnClick(later, &FreeCash::OnRateMeCloseClicked);
  auto& now = b.Button("btnRateNow", card.transform(), {220, 62}, {125, -100}, kGreen, "RateNow", 22);
  OnClick(now, &FreeCash::OnRateMeRateNowClicked);
  fc.panelRateMeTweener = &Tweener(panel, ScreenOrientation::Top, true, 1200);
}

}  // namespace

// The free cash screen: its sliding buttons on the home screen and its three panels.
void BuildFreeCashLayout(MenuRoot& r) {
  // Runs before the builders because their buttons and tiles refer to these icons by name.
  AddFreeCashSprites(r.e);
  FreeCash& fc = r.e.CreateObject("MenuFreeCashManager").AddComponent<MenuFreeCashManager>();
  BuildSideButtons(r, fc);
  BuildFreeCashPanel(r, fc);
  BuildDailyBonusPanel(r, fc);
  BuildRateMePanel(r, fc);
}

}  // namespace ls::content::menu
