/*
 * Builds the store screen and its timed offers as widget trees, then leaves the running of them to
 * a MenuStoreManager component. BuildStoreLayout paints the icons first, creates the store object,
 * fills a card with the purse and a grid of tiles, and ends with the offer buttons and panels. Two
 * constant tables drive the repeated parts: their rows carry pointers to the store's methods,
 * which the click handlers call, and in some rows pointers to the fields that receive the finished
 * widgets. Widgets whose text or visibility changes later are stored in the manager as raw
 * pointers, so the two must live together.
 */
#include "content/menus/menu_layouts.h"

#include <string>

#include "bike/motor_manager.h"
#include "bike/motor_properties.h"
#include "core/utility.h"
#include "engine/ui/sprite_atlas.h"
#include "menus/menu_item_mover.h"
#include "menus/menu_message_manager.h"
#include "menus/store/menu_store_manager.h"
#include "rewards/tp_iap_manager.h"

namespace ls::content::menu {

using engine::GameObject;

namespace {

using Store = MenuStoreManager;
using M = TPIAPManager;

// The card is laid out around its centre, so its edges are at plus and minus 590 across and 320 up
// and down. Six tiles with five gaps take 6 * 176 + 5 * 10 = 1106 units, which fits the 1140 wide
// list; a wider tile or a seventh column would not.
constexpr glm::vec2 kStoreSize{1180, 640};
constexpr glm::vec2 kTileSize{176, 160};
constexpr float kTileGap = 10;
constexpr int kColumns = 6;
constexpr Color kCashTint{0.20f, 0.42f, 0.22f, 0.95f};
constexpr Color kGoldTint{0.45f, 0.33f, 0.08f, 0.95f};
constexpr Color kPerkTint{0.18f, 0.24f, 0.40f, 0.95f};
constexpr Color kBikeTint{0.36f, 0.16f, 0.30f, 0.95f};

// One tile of the grid: what it shows and what its video pays for.
struct Tile {
  const char* name;
  const char* picture;       // a message-box picture or a menu icon
  std::string_view titleKey;  // empty: the amount is the title
  int32_t amount;            // 0: none shown
  Color tint;
  // Member pointers keep the table constexpr: it is written before any store exists, and the build
  // loop binds each row to the real object.
  void (Store::*onClick)();
  // Null where the store needs no handle on the widget. The rows that set it also set the owned
  // label, so the store can reach both.
  ui::Button* Store::*button;  // kept by the screen (owned-state items)
  ui::Label* Store::*owned;
};

// Row order is grid order, filled left to right. The fourteen rows take indices 0 to 13, so the
// bikes start at index 14, the third place of the third row. Adding rows here pushes the bikes
// along, and more than eighteen tiles in all would start a fourth row below the list area.
constexpr Tile kTiles[] = {
    {"Cash1", "PILE OF CASH", {}, 20000, kCashTint, &Store::OnStoreCash1Clicked, nullptr, nullptr},
    {"Cash2", "BAG OF CASH", {}, 60000, kCashTint, &Store::OnStoreCash2Clicked, nullptr, nullptr},
    {"Cash3", "TRUCK OF CASH", {}, 250000, kCashTint, &Store::OnStoreCash3Clicked, nullptr, nullptr},
    {"Cash4", "SACK OF CASH", {}, 700000, kCashTint, &Store::OnStoreCash4Clicked, nullptr, nullptr},
    {"Cash5", "VAULT OF CASH", {}, 1800000, kCashTint, &Store::OnStoreCash5Clicked, nullptr, nullptr},
    {"Key", "KEY", "StoreOneKey", 0, kPerkTint, &Store::OnStoreUnlockKeyClicked, nullptr, nullptr},
    {"Gold1", "PILE OF GOLD", {}, 20, kGoldTint, &Store::OnStoreGold1Clicked, nullptr, nullptr},
    {"Gold2", "BAG OF GOLD", {}, 60, kGoldTint, &Store::OnStoreGold2Clicked, nullptr, nullptr},
    {"Gold3", "SACK OF GOLD", {}, 250, kGoldTint, &Store::OnStoreGold3Clicked, nullptr, nullptr},
    {"Gold4", "CHEST OF GOLD", {}, 700, kGoldTint, &Store::OnStoreGold4Clicked, nullptr, nullptr},
    {"Gold5", "MINE OF GOLD", {}, 1800, kGoldTint, &Store::OnStoreGold5Clicked, nullptr, nullptr},
    {"ExtraLife", "IconHeart", "ExtraLife", 0, kPerkTint, &Store::OnStoreExtraLifeClicked, &Store::btnExtraLife,
     &Store::lblExtraLifePurchased},
    {"RemoveAds", "IconNoAds", "RemoveAds", 0, kPerkTint, &Store::OnStoreRemoveAdsClicked, &Store::btnRemoveAds,
     &Store::lblRemoveAdsPurchased},
    {"DoubleCash", "IconDoubleCash", "DoubleCash", 0, kPerkTint, &Store::OnStoreDoubleCashClicked,
     &Store::btnDoubleCash, &Store::lblDoubleCashPurchased},
};

// Gives a tile's centre relative to the middle of the list. The step is 186 across and 170 down,
// and x0 is -5 * 186 / 2 = -465, which centres the six columns. Index 7 is column 1, row 1, so it
// lands at (-279, -5).
glm::vec2 TilePosition(int index) {
  const int col = index % kColumns, row = index / kColumns;
  const float x0 = -(kColumns - 1) * (kTileSize.x + kTileGap) / 2;
  return {x0 + col * (kTileSize.x + kTileGap), 165 - row * (kTileSize.y + kTileGap)};
}

// The tile's frame, picture, title and Watch button; returns the button.
ui::Button& BuildTile(WidgetBuilder& b, Transform& list, int index, const std::string& name, std::string_view picture,
                      glm::vec2 pictureSize, Color tint, ui::Label*& owned) {
  // The Watch button must stay a direct child of this panel: callers get the button back and reach
  // the tile through its parent to add the title.
  auto& tile = b.Panel(("tile" + name).c_str(), list, kTileSize, TilePosition(index), tint);
  b.Sprite("Picture", tile.transform(), picture, pictureSize, {0, 36});
  // Named per item, so a script can press it (btnStoreGold1, btnStoreBike1...).
  auto& watch = b.Button(("btnStore" + name).c_str(), tile.transform(), {150, 44}, {0, -52}, kGreen, "Watch", 22);
  b.Sprite("IconPlay", watch.transform(), "IconPlay", {22, 22}, {-52, 0});
  // The caption makes room for the play mark.
  if (Transform* caption = watch.transform().Find("Caption")) {
    // The play mark covers -63 to -41 across the button. Moving the caption to 14 and narrowing it
    // to 104 makes it span -38 to 66, clear of the mark and inside the button's half width of 75.
    caption->localPosition.x = 14;
    if (auto* label = caption->gameObject().GetComponent<ui::Label>()) label->size = {104, 40};
  }
  // Takes the same spot as the Watch button, so it starts hidden; with both active they would
  // overlap. It goes back to the caller through the reference parameter, for the store to switch
  // on later.
  owned = &b.Keyed("lblOwned", tile.transform(), "Owned", 24, {150, 40}, {0, -52}, kGold);
  owned->gameObject().SetActive(false);
  return watch;
}

// Paints the store's pictures into the engine's sprite atlas. The painters add x and y to each
// coordinate, so a shape is described from the corner of its own cell and must stay within the
// size given to Add.
void AddStoreIcons(engine::Engine& e) {
  ui::SpriteAtlas& atlas = ui::SpriteAtlas::For(e);
  AddMessageBoxPictures(atlas);
  // IconPlay stands for the whole set: once it is found, none of the pictures below are added
  // again. The message-box pictures are requested before this test, so they do not depend on it.
  if (atlas.Find("IconPlay")) return;
  using engine::Image;
  atlas.Add("IconPlay", 32, 32, {}, [](Image& im, int x, int y, int, int) {
    const glm::vec2 tri[] = {{x + 7.f, y + 4.f}, {x + 28.f, y + 16.f}, {x + 7.f, y + 28.f}};
    ui::paint::FillPolygon(im, tri, 3, 255, 255, 255);
  });
  // Atlas pictures are drawn with y growing upwards.
  atlas.Add("IconHeart", 72, 72, {}, [](Image& im, int x, int y, int, int) {
    // Two discs make the lobes and a triangle the point, which is at y + 8 because y grows
    // upwards. The small pale disc comes last so that it shows as a highlight on the left lobe.
    ui::paint::FillCircle(im, x + 24.f, y + 44.f, 15, 230, 60, 70);
    ui::paint::FillCircle(im, x + 48.f, y + 44.f, 15, 230, 60, 70);
    const glm::vec2 tip[] = {{x + 10.f, y + 38.f}, {x + 62.f, y + 38.f}, {x + 36.f, y + 8.f}};
    ui::paint::FillPolygon(im, tip, 3, 230, 60, 70);
    ui::paint::FillCircle(im, x + 22.f, y + 48.f, 4, 255, 170, 170);
  });
  atlas.Add("IconNoAds", 72, 72, {}, [](Image& im, int x, int y, int, int) {
    // The dark disc of radius 23 over the red one of radius 30 leaves a ring 7 pixels wide. The
    // slash is painted last so that it crosses the pale plate.
    ui::paint::FillCircle(im, x + 36.f, y + 36.f, 30, 225, 70, 60);
    ui::paint::FillCircle(im, x + 36.f, y + 36.f, 23, 40, 44, 56);
    ui::paint::FillRoundedRect(im, x + 20, y + 28, 32, 18, 3, 230, 230, 235);
    const glm::vec2 slash[] = {{x + 14.f, y + 18.f}, {x + 19.f, y + 13.f}, {x + 58.f, y + 54.f}, {x + 53.f, y + 59.f}};
    ui::paint::FillPolygon(im, slash, 4, 225, 70, 60);
  });
  atlas.Add("IconDoubleCash", 72, 72, {}, [](Image& im, int x, int y, int, int) {
    // Two notes, the second moved 10 right and 16 up. The first covers y 14 to 40 and the second
    // 30 to 56, so the later one hides part of the earlier and they read as a stack.
    for (int k = 0; k < 2; ++k) {
      ui::paint::FillRoundedRect(im, x + 6 + k * 10, y + 14 + k * 16, 52, 26, 3, 80, 150, 60);
      ui::paint::FillRoundedRect(im, x + 9 + k * 10, y + 17 + k * 16, 46, 20, 2, 140, 210, 110);
      ui::paint::FillCircle(im, x + 32.f + k * 10, y + 27.f + k * 16, 6, 80, 150, 60);
    }
  });
  atlas.Add("IconBikeStore", 96, 72, {}, [](Image& im, int x, int y, int, int) {
    // A sports bike from the side, facing right.
    for (float wx : {20.f, 76.f}) {
      // Tyre, rim and hub, largest first, since a later disc covers an earlier one. The body is
      // painted after both wheels and hides their upper parts.
      ui::paint::FillCircle(im, x + wx, y + 18.f, 16, 30, 30, 34);
      ui::paint::FillCircle(im, x + wx, y + 18.f, 9, 150, 155, 165);
      ui::paint::FillCircle(im, x + wx, y + 18.f, 3, 60, 60, 66);
    }
    const glm::vec2 body[] = {{x + 22.f, y + 22.f}, {x + 34.f, y + 40.f}, {x + 58.f, y + 48.f},
                              {x + 80.f, y + 42.f}, {x + 76.f, y + 20.f}, {x + 52.f, y + 22.f}};
    ui::paint::FillPolygon(im, body, 6, 235, 120, 40);
    const glm::vec2 seat[] = {{x + 24.f, y + 40.f}, {x + 46.f, y + 46.f}, {x + 46.f, y + 52.f}, {x + 26.f, y + 47.f}};
    ui::paint::FillPolygon(im, seat, 4, 40, 40, 46);
    const glm::vec2 screen[] = {{x + 70.f, y + 46.f}, {x + 84.f, y + 44.f}, {x + 78.f, y + 58.f}};
    ui::paint::FillPolygon(im, screen, 3, 150, 200, 235);
    // The fork runs down to y + 18, the height of the wheel centres, and is painted last so that
    // it lies over the body and the front wheel.
    const glm::vec2 fork[] = {{x + 72.f, y + 44.f}, {x + 76.f, y + 44.f}, {x + 78.f, y + 18.f}, {x + 74.f, y + 18.f}};
    ui::paint::FillPolygon(im, fork, 4, 60, 60, 66);
  });
}


// The four timed offers: a button that slides in from the left edge of the home screens
// (with its time left and a red dot until pressed), and a panel with the deal.
struct OfferSpec {
  const char* name;
  std::string_view titleKey;
  const char* picture;
  void (Store::*onButton)();
  void (Store::*onBuy)();
  void (Store::*onClose)();
};
// The order matters: row i fills store.offers[i], and the row at MenuStoreManager::kStarterKit
// gets the fixed description and price. Moving a row without moving the manager's indices would
// wire an offer to the wrong widgets.
constexpr OfferSpec kOffers[] = {
    {"StarterKit", "StarterKit", "IconBikeStore", &Store::OnStarterKitButtonClicked, &Store::OnStarterKitBuyClicked,
     &Store::OnStarterKitCloseClicked},
    {"CashProm", "SpecialOffer", "TRUCK OF CASH", &Store::OnCashPromButtonClicked, &Store::OnCashPromBuyClicked,
     &Store::OnCashPromCloseClicked},
    {"GoldProm", "SpecialOffer", "SACK OF GOLD", &Store::OnGoldPromButtonClicked, &Store::OnGoldPromBuyClicked,
     &Store::OnGoldPromCloseClicked},
    {"BikeProm", "SpecialOffer", "IconBikeStore", &Store::OnBikePromButtonClicked, &Store::OnBikePromBuyClicked,
     &Store::OnBikePromCloseClicked},
};
constexpr glm::vec2 kOfferButtonSize{210, 76};
constexpr glm::vec2 kOfferPanelSize{620, 400};

// Builds a button under the main screen and a panel under the overlays for each row of kOffers,
// and records the parts that change in the matching entry of store.offers. The handlers capture
// the store by reference, so it has to outlive these widgets.
void BuildStoreOffers(MenuRoot& r, Store& store) {
  WidgetBuilder& b = r.b;
  engine::Engine& e = r.e;
  Transform& main = r.main.transform();
  Transform& o1 = r.overlays1.transform();
  for (size_t i = 0; i < std::size(kOffers); ++i) {
    const OfferSpec& spec = kOffers[i];
    MenuStoreManager::Offer& offer = store.offers[i];
    const std::string name(spec.name);
    // The button: its holder keeps the place, the mover slides (and hides) the button.
    GameObject& holder = b.Group(("offer" + name).c_str(), main);
    // Counted from the left edge, the centre is at 210 / 2 + 24 = 129. The rows sit at y 130, 40,
    // -50 and -140; a step of 90 with a height of 76 leaves 14 units between buttons.
    auto& button = b.Button(("btn" + name).c_str(), holder.transform(), kOfferButtonSize,
                            {kOfferButtonSize.x / 2 + 24, 130 - 90.f * static_cast<float>(i)}, kAccent, {}, 22,
                            ui::anchor::kLeft);
    b.Sprite("Picture", button.transform(), spec.picture, {56, 44}, {-70, 0});
    auto& title = b.Keyed("lblTitle", button.transform(), spec.titleKey, 18, {130, 26}, {30, 14});
    title.effect = ui::TextEffect::Shadow;
    // Starts empty; the pointer lets the store write the time left.
    offer.lblTimer = &b.Text("lblTimer", button.transform(), "", 20, {130, 26}, {30, -14}, kText);
    offer.redDot = &b.Sprite("RedDot", button.transform(), "circle", {20, 20},
                             {kOfferButtonSize.x / 2 - 6, kOfferButtonSize.y / 2 - 6}, Color(0.9f, 0.15f, 0.12f, 1));
    auto onButton = spec.onButton;
    button.onClick.Subscribe([&store, onButton] { (store.*onButton)(); });
    auto& mover = holder.AddComponent<MenuItemMoverOptimized>();
    mover.targetObj = &button.gameObject();
    mover.screenOrientation = ScreenOrientation::Left;
    mover.hasCustomMovement = true;
    // The button's right edge rests 24 + 210 = 234 units from the screen's left edge. A move of
    // 270 takes it fully out with 36 to spare; a wider button or margin needs this to stay larger
    // than their sum.
    mover.customMoveHorizontal = kOfferButtonSize.x + 60;
    // These two flags must agree: the button begins off screen, and the mover's state says so.
    mover.startOutside = true;
    mover.isInside = false;
    offer.buttonMover = &mover;

    // The panel, over the screens.
    GameObject& panel = b.Group(("panel" + name).c_str(), o1);
    auto& card = r.Card("Card", panel.transform(), spec.titleKey, kOfferPanelSize, {0, 0});
    Transform& c = card.transform();
    b.Sprite("Picture", c, spec.picture, {110, 86}, {0, 80});
    offer.lblDescription = &b.Text("lblDescription", c, "", 24, {kOfferPanelSize.x - 60, 70}, {0, -10});
    // The starter kit's text is fixed, so its key is set here. The other offers start with an
    // empty description, reached through the stored pointer.
    if (i == MenuStoreManager::kStarterKit) offer.lblDescription->SetKey("StarterKitDescription");
    offer.lblDescription->SetWrapWidth(kOfferPanelSize.x - 60);
    offer.lblOldPrice = &b.Text("lblOldPrice", c, "", 22, {160, 30}, {0, -70}, kDim);
    // A child of the price label, so the line moves and hides with the price it crosses out.
    b.Sprite("Strike", offer.lblOldPrice->transform(), "bar", {90, 3}, {0, 0}, Color(0.9f, 0.2f, 0.15f, 0.9f));
    if (i == MenuStoreManager::kStarterKit) offer.lblOldPrice->SetText(M::premiumkitPrice);
    auto& buy = b.Button("btnBuy", c, {300, 64}, {0, -140}, kGreen, {}, 24);
    // The buy button is made with an empty caption, and its label is kept so that the text can be
    // set later. If no caption is found, lblBuy is left as it was.
    if (Transform* caption = buy.transform().Find("Caption")) offer.lblBuy = caption->gameObject().GetComponent<ui::Label>();
    auto onBuy = spec.onBuy;
    buy.onClick.Subscribe([&store, onBuy] { (store.*onBuy)(); });
    auto& close = b.Button("btnClose", c, {52, 52}, {kOfferPanelSize.x / 2 - 30, kOfferPanelSize.y / 2 - 30},
                           Color(0.85f, 0.2f, 0.16f, 1));
    b.Text("X", close.transform(), "X", 24, {40, 40}, {0, 1});
    auto onClose = spec.onClose;
    close.onClick.Subscribe([&store, onClose] { (store.*onClose)(); });
    offer.panelTweener = &Tweener(panel, ScreenOrientation::Top, true, 1200);
  }
  (void)e;
}

}  // namespace

// The store screen: a grid of tiles, each paid for by a sponsor video.
void BuildStoreLayout(MenuRoot& r) {
  WidgetBuilder& b = r.b;
  MenuManager& m = r.m;
  engine::Engine& e = r.e;
  // Comes before the widgets so that the icon names used below are already in the atlas.
  AddStoreIcons(e);
  Transform& o1 = r.overlays1.transform();
  GameObject& panel = b.Group("panelStore", o1);
  auto& card = r.Card("Card", panel.transform(), "Store", kStoreSize, {0, 0});
  r.CloseButton(card.transform(), kStoreSize, &MenuManager::OnStoreCloseButtonClicked);
  // Beside the panel, not in it: the offers run while the store is closed.
  Store& store = e.CreateObject("MenuStoreManager", &r.main.transform()).AddComponent<Store>();

  // The purse, top left of the card, so a grant is seen where it lands.
  const float purseY = kStoreSize.y / 2 - 34;
  // Adds an icon and its value to the card and returns the value's label. The label is centred 92
  // to the right and is 150 wide, so it begins at x + 17, just past the icon's edge at x + 15.
  // Left alignment makes longer numbers grow away from the icon.
  auto purse = [&](const char* name, std::string_view icon, Color color, float x) -> ui::Label& {
    b.Sprite(name, card.transform(), icon, {30, 30}, {x, purseY}, color);
    auto& value = b.Text("Value", card.transform(), "0", 24, {150, 32}, {x + 92, purseY}, kText);
    value.align = ui::TextAlign::Left;
    return value;
  };
  store.lblCash = &purse("IconCash", "coin", kGreen, -kStoreSize.x / 2 + 40);
  store.lblGold = &purse("IconGold", "coin", kGold, -kStoreSize.x / 2 + 220);
  store.lblKeyCount = &b.Text("lblKeyCount", card.transform(), "", 22, {220, 32},
                              {-kStoreSize.x / 2 + 500, purseY}, kDim);
  store.lblKeyCount->align = ui::TextAlign::Left;
  auto& hint = b.Keyed("lblWatchHint", card.transform(), "StoreWatchToEarn", 20, {kStoreSize.x - 120, 28},
                       {0, kStoreSize.y / 2 - 84}, kDim);
  hint.shrinkToFit = true;

  // Holds the tiles and nothing else. The two status messages below are children of the card
  // instead, so they can still show while the list is hidden.
  auto& list = b.Area("itemList", card.transform(), {kStoreSize.x - 40, kStoreSize.y - 120}, {0, -40});
  store.itemList = &list;
  store.lblWaiting = &b.Keyed("lblWaiting", card.transform(), "MessageStoreRequestWaiting", 24, {700, 40}, {0, 0}, kDim);
  store.lblNotAvailable = &b.Keyed("lblNotAvailable", card.transform(), "MessageStoreRequestNotAvailable", 24,
                                   {700, 40}, {0, -40}, kDim);
  store.lblWaiting->gameObject().SetActive(false);
  store.lblNotAvailable->gameObject().SetActive(false);

  int index = 0;
  for (const Tile& t : kTiles) {
    ui::Label* owned = nullptr;
    // The picture's name picks its size: IconHeart gets 60 by 60, KEY gets 70 by 70. The prefix
    // test is case-sensitive, so renaming a picture can change how large it is drawn.
    const bool isIcon = std::string_view(t.picture).starts_with("Icon");
    ui::Button& watch =
        BuildTile(b, list.transform(), index, t.name, t.picture, isIcon ? glm::vec2{60, 60} : glm::vec2{70, 70},
                  t.tint, owned);
    Transform& tile = *watch.transform().parent();
    const std::string title = t.amount > 0 ? Utility::IntToStr(t.amount) : std::string();
    auto& lbl = t.titleKey.empty() ? b.Text("lblTitle", tile, title, 26, {160, 32}, {0, -14}, kText)
                                   : b.Keyed("lblTitle", tile, t.titleKey, 20, {160, 32}, {0, -14}, kText);
    lbl.effect = ui::TextEffect::Shadow;
    auto handler = t.onClick;
    watch.onClick.Subscribe([&store, handler] { (store.*handler)(); });
    // Writes through the member pointer: the DoubleCash row, for example, sets
    // store.btnDoubleCash. Rows with null pointers leave the store untouched.
    if (t.button) store.*t.button = &watch;
    if (t.owned) store.*t.owned = owned;
    ++index;
  }

  // The store bikes: the catalogue's bikes sold by product id, a tile each.
  const std::string* bikeIds[] = {&M::bike1Str, &M::bike2Str, &M::bike3Str};
  // Avoids calling Instance() when the singleton is marked destroyed and searches the scene
  // instead. If that finds nothing, the loop below adds no bike tiles.
  MotorManager* motors = MotorManager::IsDestroyed() ? e.FindObjectOfType<MotorManager>() : &MotorManager::Instance();
  int row = 0;
  for (const std::string* id : bikeIds) {
    const int32_t bikeIndex = motors ? motors->GetSelectionIndexBy_IAP_Id(*id) : -1;
    MotorProperties* bike = motors ? motors->GetMotor(bikeIndex) : nullptr;
    // A skipped bike advances neither row nor index, so the tiles close up. If the second id has
    // no bike, the third one becomes row 1, named Bike2, at grid index 15. The row limit protects
    // the store's fixed arrays.
    if (!bike || row >= Store::kMaxBikeRows) continue;
    ui::Label* owned = nullptr;
    ui::Button& watch = BuildTile(b, list.transform(), index, "Bike" + std::to_string(row + 1), "IconBikeStore",
                                   {88, 66}, kBikeTint, owned);
    Transform& tile = *watch.transform().parent();
    auto& lbl = b.Text("lblTitle", tile, bike->nickName, 20, {164, 32}, {0, -14}, kText);
    lbl.effect = ui::TextEffect::Shadow;
    // Row is captured by value because the loop goes on to change it. The same number indexes the
    // button, owned label and product id stored below, so the handler can find the bike that was
    // pressed.
    watch.onClick.Subscribe([&store, row] { store.OnStoreBikeClicked(row); });
    store.btnBikes[row] = &watch;
    store.lblBikesOwned[row] = owned;
    store.bikeProductIds[row] = *id;
    ++row;
    ++index;
  }
  m.panelStoreTweener = &Tweener(panel, ScreenOrientation::Top, true, 1200);
  // Needs the store object made above, whose offers array it fills.
  BuildStoreOffers(r, store);
}

}  // namespace ls::content::menu
