// The garage's paint, decal and glove sub-panels: each a card over the right panel that
// slides in from the right while its tab is open, so the bike keeps the middle of the
// screen. What varies between the rows (decal slots, gloves) is in the tables below.
#include <array>
#include <string>

#include "content/menus/menu_layouts.h"
#include "content/paint_art.h"
#include "core/records.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "menus/garage/menu_garage_manager.h"
#include "menus/garage/my_color_picker.h"
#include "menus/garage/ui_color_listeners.h"
#include "menus/menu_item_mover.h"
#include "menus/menu_message_manager.h"

namespace ls::content::menu {

using engine::GameObject;

namespace {

// The size of the right panel, so an open card covers it completely.
constexpr glm::vec2 kCardSize{kRightPanelWidth, 460};
constexpr float kTitleY = 196;
// Over the right panel (depth -5), under the top bar and the play button.
constexpr int32_t kCardDepth = -4;

// A card in the right panel's place, with its title, outside until its tab opens.
GameObject& SubPanelCard(MenuRoot& r, const char* name, std::string_view titleKey, MenuItemTweener*& tweener) {
  WidgetBuilder& b = r.b;
  // Unlike the right panel's 0.86, the alpha here is 1, so the bike's name and stats underneath
  // don't show through the card.
  auto& card = b.Sprite(name, r.main.transform(), "white", kCardSize, {-kRightPanelWidth, 20},
                        Color(0.06f, 0.07f, 0.09f, 1), ui::anchor::kRight);
  card.pivot = {0, 0.5f};
  card.depth = kCardDepth;
  auto& title = b.Keyed("Title", card.transform(), titleKey, 26, {300, 40}, {0, kTitleY}, kText);
  title.effect = ui::TextEffect::Shadow;
  // The tweener goes out through the reference parameter straight into the caller's garage field,
  // which is how the garage later slides this card in and out.
  tweener = &Tweener(card.gameObject(), ScreenOrientation::Right, true, 600);
  return card.gameObject();
}

// A price tag: coin and digits.
ui::Label& PriceTag(WidgetBuilder& b, Transform& parent, glm::vec2 pos, float fontSize = 20) {
  // The coin is centred one font size left of pos.x and the digits begin 4 units after its right
  // edge. At size 20 and pos.x = 0 the coin covers -30 to -10 and the digits start at -6.
  b.Sprite("Coin", parent, "coin", {fontSize, fontSize}, {pos.x - fontSize, pos.y}, kGold);
  auto& price = b.Text("lblPrice", parent, "0", fontSize, {60, fontSize + 8}, {pos.x - fontSize / 2 + 4, pos.y}, kGold);
  price.align = ui::TextAlign::Left;
  // The left pivot fixes the start of the number, so a longer price grows away from the coin and
  // not over it.
  price.pivot = {0, 0.5f};
  return price;
}

// Builds the colour picker and the confirm panel that goes with it. A picked colour reaches the
// garage through picker.onChange, and the garage then ends the preview through the apply or cancel
// handler.
void BuildPaintPanel(MenuRoot& r, MenuGarageManager& garage) {
  WidgetBuilder& b = r.b;
  GameObject& card = SubPanelCard(r, "GaragePaintPanel", "Paint", garage.panelGaragePaintTweener);
  // The spectrum with the picker on it; the thumb is a ring round the colour under it.
  GameObject& spectrumObject = r.e.CreateObject("ColorSpectrum", &card.transform());
  spectrumObject.transform().localPosition = {0, 82, 0};
  auto& spectrum = spectrumObject.AddComponent<ui::UiTexture>();
  spectrum.size = kPaintSpectrumSize;
  spectrum.texture = PaintTexturesOf(r.e).spectrum;
  auto& picker = spectrumObject.AddComponent<MyColorPicker>();
  // The picker is given both the widget on screen and the image of the same spectrum. It gets
  // their addresses, so both must outlive it.
  picker.colorSpectrum = &spectrum;
  picker.spectrum = &PaintSpectrumImage();
  // Three layers make the thumb: a dark disc, the ring at depth 1 and the swatch at depth 2. The
  // swatch is 18 wide in a disc of 30, which leaves a border of 6 for the ring.
  auto& thumb = b.Sprite("Thumb", spectrumObject.transform(), "circle", {30, 30}, {0, 0}, kInk);
  auto& ring = b.Sprite("Ring", thumb.transform(), "ring", {30, 30}, {0, 0}, kText);
  auto& swatch = b.Sprite("Swatch", thumb.transform(), "circle", {18, 18}, {0, 0});
  ring.depth = 1;
  swatch.depth = 2;
  swatch.gameObject().AddComponent<UIColorWidget>().picker = &picker;
  picker.thumb = &thumb.transform();
  garage.colorPicker = &picker;
  picker.onChange.Subscribe([&garage] { garage.OnGaragePaintCustomColorSelected(); });

  auto& hint = b.Keyed("lblPaintHint", card.transform(), "PaintHint", 18, {300, 60}, {0, -40}, kDim);
  hint.SetWrapWidth(300);
  // The confirm panel: the new colour, its price, apply and cancel. In while previewing,
  // over the hint.
  auto& confirm = b.Panel("PaintConfirmPanel", card.transform(), {318, 200}, {0, -112}, Color(0.17f, 0.2f, 0.26f, 1));
  confirm.depth = 1;
  auto& preview = b.Sprite("Swatch", confirm.transform(), "button", {64, 64}, {-112, 40});
  // Uses the same picker as the swatch in the thumb, so both show one colour without the garage
  // passing it on.
  preview.gameObject().AddComponent<UIColorWidget>().picker = &picker;
  garage.lblPaintConfirmPrice = &PriceTag(b, confirm.transform(), {-20, 40}, 26);
  auto& apply = b.Button("btnPaintApply", confirm.transform(), {140, 52}, {-74, -50}, kGreen, "Apply", 22);
  apply.onClick.Subscribe([&garage] { garage.OnGaragePaintConfirmClicked(); });
  auto& cancel = b.Button("btnPaintCancel", confirm.transform(), {140, 52}, {74, -50}, kPanel, "Cancel", 22);
  cancel.onClick.Subscribe([&garage] { garage.OnGaragePaintCancelClicked(); });
  // Moves the confirm panel separately from its card, so it can come and go while the paint card
  // stays open.
  garage.panelGaragePaintMover = &Mover(confirm.gameObject(), ScreenOrientation::Right, {420, 0, 0});
}

// What differs between the decal rows: the caption's text key and the three garage handlers of
// that slot.
struct DecalSlotRow {
  std::string_view captionKey;
  void (MenuGarageManager::*onLeft)();
  void (MenuGarageManager::*onRight)();
  void (MenuGarageManager::*onApply)();
};
// The row index is the slot index in the garage's decal arrays, so the order must match the
// numbered handlers. The bound comes from the garage: an extra row won't compile, but a missing
// one would leave null handlers.
constexpr DecalSlotRow kDecalSlots[MenuGarageManager::kDecalSlots] = {
    {"DecalTank", &MenuGarageManager::OnDecal1LeftClicked, &MenuGarageManager::OnDecal1RightClicked,
     &MenuGarageManager::OnDecal1ApplyClicked},
    {"DecalSides", &MenuGarageManager::OnDecal2LeftClicked, &MenuGarageManager::OnDecal2RightClicked,
     &MenuGarageManager::OnDecal2ApplyClicked},
    {"DecalFairing", &MenuGarageManager::OnDecal3LeftClicked, &MenuGarageManager::OnDecal3RightClicked,
     &MenuGarageManager::OnDecal3ApplyClicked},
    {"DecalTail", &MenuGarageManager::OnDecal4LeftClicked, &MenuGarageManager::OnDecal4RightClicked,
     &MenuGarageManager::OnDecal4ApplyClicked},
};
// Rows are centred at y = 124, 32, -60 and -152. With panels 84 high the step of 92 leaves a gap
// of 8.
constexpr float kDecalRowTop = 124, kDecalRowStep = 92;

// Builds one row for each decal slot and hands the garage the decal list and each row's picture,
// apply button and price, all under the same index. The arrows only call the garage, which changes
// the picture through imgDecal.
void BuildDecalsPanel(MenuRoot& r, MenuGarageManager& garage) {
  WidgetBuilder& b = r.b;
  GameObject& card = SubPanelCard(r, "GarageDecalsPanel", "Decals", garage.panelGarageDecalsTweener);
  const PaintTextures& textures = PaintTexturesOf(r.e);
  garage.decals = textures.decals;
  for (size_t i = 0; i < std::size(kDecalSlots); ++i) {
    const DecalSlotRow& row = kDecalSlots[i];
    const float y = kDecalRowTop - kDecalRowStep * static_cast<float>(i);
    // Object names count from 1 while the arrays below count from 0: DecalSlot1 belongs to index
    // 0.
    auto& back = b.Panel(("DecalSlot" + std::to_string(i + 1)).c_str(), card.transform(), {326, 84}, {0, y}, kPanel);
    auto& caption = b.Keyed("Caption", back.transform(), row.captionKey, 15, {150, 20}, {-78, 28}, kDim);
    caption.align = ui::TextAlign::Left;
    auto& left = b.Button("btnLeft", back.transform(), {36, 52}, {-140, -8}, kPanelLight);
    b.Sprite("Icon", left.transform(), "arrow", {22, 22}, {0, 0}, kText).transform().SetLocalEulerAngles({0, 0, 180});
    auto& image = b.Sprite(("imgDecal" + std::to_string(i + 1)).c_str(), back.transform(), "dcl0", {52, 52}, {-86, -12});
    auto& right = b.Button("btnRight", back.transform(), {36, 52}, {-32, -8}, kPanelLight);
    b.Sprite("Icon", right.transform(), "arrow", {22, 22}, {0, 0}, kText);
    // Coin and digits share a group, so the garage can hide the whole price with one switch.
    GameObject& price = b.Group("panelDecalPrice", back.transform());
    ui::Label& priceLabel = PriceTag(b, price.transform(), {20, -8}, 18);
    auto& apply = b.Button(("btnDecal" + std::to_string(i + 1) + "Apply").c_str(), back.transform(), {96, 46},
                           {112, -8}, kGreen, "Apply", 18);
    left.onClick.Subscribe([&garage, f = row.onLeft] { (garage.*f)(); });
    right.onClick.Subscribe([&garage, f = row.onRight] { (garage.*f)(); });
    apply.onClick.Subscribe([&garage, f = row.onApply] { (garage.*f)(); });
    garage.imgDecal[i] = &image;
    garage.btnDecalApply[i] = &apply;
    garage.panelDecalPrice[i] = &price;
    garage.lblDecalPrice[i] = &priceLabel;
  }
}

constexpr float kGloveCellW = 156, kGloveCellH = 72, kGloveGap = 8;

// Builds a two-column grid of gloves and fills gloveButtons and gloveBuyPanels in step, so that
// glove g is at index g in both.
void BuildGlovesPanel(MenuRoot& r, MenuGarageManager& garage) {
  WidgetBuilder& b = r.b;
  GameObject& card = SubPanelCard(r, "GarageGlovesPanel", "Gloves", garage.panelGarageGlovesTweener);
  GameObject& grid = b.Group("GloveGrid", card.transform(), {0, -24});
  // The marker: a glow behind the worn glove's button, gliding to the next choice.
  auto& marker = b.Sprite("imgGloveSelection", grid.transform(), "button", {kGloveCellW + 10, kGloveCellH + 10},
                          {0, 0}, Color(1, 0.55f, 0.15f, 0.95f));
  marker.depth = 1;
  garage.imgGloveSelectionTrans = &marker.transform();
  // The loop appends, so entries left from an earlier build would shift every index and point at
  // old buttons.
  garage.gloveButtons.clear();
  garage.gloveBuyPanels.clear();
  // Stops at the smaller of the two counts, so a glove without a look gets no button.
  for (int g = 0; g < Globals::gloveCount && g < kGloveLookCount; ++g) {
    const int column = g % 2, rowIndex = g / 2;
    // Columns are at x = -82 and 82, and rows start at y = 160 and go down by 80. Glove g = 3 is
    // in column 1, row 1, at (82, 80).
    const glm::vec2 at{(column == 0 ? -1.f : 1.f) * (kGloveCellW + kGloveGap) / 2,
                       2 * (kGloveCellH + kGloveGap) - static_cast<float>(rowIndex) * (kGloveCellH + kGloveGap)};
    // "btnGlove" + the glove's 1-based number: the handler reads the glove from the name.
    auto& button = b.Button(("btnGlove" + std::to_string(g + 1)).c_str(), grid.transform(), {kGloveCellW, kGloveCellH},
                            at, kPanelLight);
    button.gameObject().GetComponent<ui::Widget>()->depth = 2;
    b.Sprite("Icon", button.transform(), "GloveIcon" + std::to_string(g + 1), {58, 58}, {-42, 0});
    auto& owned = b.Keyed("lblOwned", button.transform(), "Owned", 16, {80, 24}, {32, 0}, kDim);
    owned.align = ui::TextAlign::Center;
    GameObject* buttonObject = &button.gameObject();
    button.onClick.Subscribe([&garage, buttonObject] { garage.OnGloveClicked(buttonObject); });
    garage.gloveButtons.push_back(&button.transform());
    // Every profile owns the first glove: it has no price tag.
    if (g == 0) {
      // The null entry keeps the list aligned with gloveButtons, so whoever reads it must check
      // for null at index 0.
      garage.gloveBuyPanels.push_back(nullptr);
      continue;
    }
    GameObject& buy = b.Group("BuyPanel", button.transform());
    // Lies over the "Owned" label, which every button has: while the buy panel is active the price
    // hides the label, and switching the panel off uncovers it.
    auto& cover = b.Sprite("Cover", buy.transform(), "button", {86, 40}, {32, 0}, kPanelLight);
    cover.depth = 1;
    ui::Label& price = PriceTag(b, cover.transform(), {4, 0}, 17);
    price.SetText(std::to_string(Globals::glovePrices[static_cast<size_t>(g)]));
    garage.gloveBuyPanels.push_back(&buy);
  }
  const auto worn = static_cast<size_t>(Globals::selectedGloveIndex);
  // Puts the marker on the worn glove at once, without a glide. Marker and buttons share the grid
  // as parent, so the local position can be copied. A negative index becomes a huge size_t, fails
  // the check and leaves the marker at the grid's centre.
  if (worn < garage.gloveButtons.size()) marker.transform().localPosition = garage.gloveButtons[worn]->localPosition;
}

}  // namespace

void BuildGarageSubPanels(MenuRoot& r) {
  AddPaintSprites(r.e);
  MenuGarageManager& garage = MenuGarageManager::Instance();
  // The message box asks whether to pay for a previewed paint when play is pressed: its OK
  // confirms, its Close cancels.
  MessageBoxHooks::onGaragePaintConfirmClicked = [] {
    // The hook is static and can outlast the garage, so it captures nothing: it checks
    // IsDestroyed() and fetches the instance on each call. With the garage gone, the message box's
    // OK does nothing here.
    if (!MenuGarageManager::IsDestroyed()) MenuGarageManager::Instance().OnGaragePaintConfirmClicked();
  };
  MessageBoxHooks::onGaragePaintCancelClicked = [] {
    // The same check for Close, so closing the box after the garage is destroyed doesn't reach for
    // its instance.
    if (!MenuGarageManager::IsDestroyed()) MenuGarageManager::Instance().OnGaragePaintCancelClicked();
  };
  BuildPaintPanel(r, garage);
  BuildDecalsPanel(r, garage);
  BuildGlovesPanel(r, garage);
}

}  // namespace ls::content::menu
