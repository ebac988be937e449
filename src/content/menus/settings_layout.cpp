/*
 * Lays out the settings screen and its sub-cards, and hands each control the code must reach later
 * to MenuSettingsManager. BuildSettingsLayout first puts the flags and icons in the atlas, then
 * makes the manager, then builds card after card through SettingsBuilder, whose helpers create a
 * control and return or store its pointer. Clicks on most buttons go to the manager's handlers;
 * the main card's close button goes to MenuManager and the cloud button to MenuCloudManager. Two
 * tables drive the repeated parts: kPreview for the picture of the on-screen controls, and
 * kKeyRows for the list of keys. Each card ends with a tweener that keeps it outside and inactive
 * until it is opened.
 */
#include "content/menus/menu_layouts.h"

#include <cmath>
#include <iterator>
#include <string>

#include "bike/controller_gui_manager.h"
#include "bike/key_bindings.h"
#include "content/menus/language_flags.h"
#include "engine/ui/popup_list.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite_atlas.h"
#include "menus/cloud/menu_cloud_manager.h"
#include "menus/settings/menu_settings_manager.h"
#include "rewards/ad_facades.h"

namespace ls::content::menu {

using engine::GameObject;
using S = MenuSettingsManager;

namespace {

constexpr Color kFieldColor{0.24f, 0.27f, 0.35f, 1};
constexpr Color kToggleColor{0.85f, 0.87f, 0.92f, 1};
// Rows of the settings cards: caption on the left, its control on the right.
constexpr float kRowGap = 66;
// The default caption box. On the main card it runs from -390 to -90, clear of the toggles, which
// start at 75.
constexpr float kCaptionWidth = 300;

// The settings screen's widgets: captions, toggles, sliders and choice lists, each wired to
// its handler on MenuSettingsManager.
struct SettingsBuilder {
  // Both are references, so the builder is only for use while the layout is being built. Click
  // handlers must not capture it.
  WidgetBuilder& b;
  S& s;

  // Here pos.x is the caption's left edge, while widgets are placed by their middle, hence the
  // half width added: x -390 with width 300 gives a middle of -240.
  ui::Label& Caption(Transform& card, std::string_view key, glm::vec2 pos, float width = kCaptionWidth) {
    auto& l = b.Keyed("Caption", card, key, 22, {width, 34}, {pos.x + width / 2, pos.y}, kText);
    l.align = ui::TextAlign::Left;
    return l;
  }
  // The Toggle component sits on the box, and the check mark is a child object that it is given to
  // control. The normal colour is read back from the box, so the box must be made first.
  ui::Toggle& Toggle(const char* name, Transform& card, glm::vec2 pos) {
    auto& box = b.Sprite(name, card, "badge", {50, 50}, pos, kToggleColor);
    auto& check = b.Sprite("check", box.transform(), "check", {40, 40}, {0, 0}, kGreen);
    auto& t = box.gameObject().AddComponent<ui::Toggle>();
    t.normalColor = box.color;
    t.pressedColor = box.color * Color(0.8f, 0.8f, 0.8f, 1);
    t.disabledColor = Color(0.45f, 0.46f, 0.5f, 0.8f);
    t.checkmark = &check.gameObject();
    return t;
  }
  // The bar itself carries the Slider and takes the touches; the fill and the thumb are children
  // it is given to move. The fill is as wide as the bar, because a horizontally filled sprite
  // shows a part of its full width. With steps left at 0 no step count is set.
  ui::Slider& Slider(const char* name, Transform& card, glm::vec2 pos, float width, int steps = 0) {
    auto& back = b.Sprite(name, card, "bar", {width, 18}, pos, Color(1, 1, 1, 0.15f));
    auto& fill = b.Sprite("Fill", back.transform(), "bar", {width, 18}, {0, 0}, kAccent);
    fill.type = ui::SpriteType::FilledHorizontal;
    auto& thumb = b.Sprite("Thumb", back.transform(), "circle", {36, 36}, {0, 0}, kText);
    auto& slider = back.gameObject().AddComponent<ui::Slider>();
    slider.foreground = &fill;
    slider.thumb = &thumb;
    slider.numberOfSteps = steps;
    back.raycastTarget = true;
    return slider;
  }
  // The label argument is an output: it receives the text widget that shows the chosen value, the
  // same one the list itself is given. That text starts empty. Pass itemsAreKeys as false when the
  // items are plain text rather than text keys.
  ui::PopupList& List(const char* name, Transform& card, glm::vec2 pos, float width,
                      std::initializer_list<const char*> items, ui::Label*& label, bool itemsAreKeys = true) {
    auto& field = b.Sprite(name, card, "button", {width, 50}, pos, kFieldColor);
    // Raises the field above the card's other widgets, which would otherwise draw by order of
    // creation.
    field.depth = 5;
    auto& list = field.gameObject().AddComponent<ui::PopupList>();
    for (const char* item : items) list.items.emplace_back(item);
    list.itemsAreKeys = itemsAreKeys;
    list.rowHeight = 42;
    list.fontSize = 21;
    // The text box is narrowed and moved left to leave room for the arrow: at width 270 it spans
    // -123 to 103, and the arrow starts at 104.
    auto& value = b.Text("Value", field.transform(), "", 21, {width - 44, 40}, {-10, 1}, kText);
    label = &value;
    list.label = &value;
    auto& arrow = b.Sprite("Arrow", field.transform(), "arrow", {22, 22}, {width / 2 - 20, 0}, kDim);
    // The arrow sprite points right when unturned, so -90 degrees makes it point down.
    arrow.transform().SetLocalEulerAngles({0, 0, -90});
    return list;
  }
  // The counterpart of Bind for handlers on MenuSettingsManager. The lambda copies the manager's
  // pointer instead of capturing this, since the builder is a local of BuildSettingsLayout and is
  // gone by the time of a click.
  ui::Button& Button(const char* name, Transform& card, std::string_view key, glm::vec2 size, glm::vec2 pos,
                     Color color, void (S::*handler)(), float fontSize = 22) {
    auto& btn = b.Button(name, card, size, pos, color, key, fontSize);
    S* self = &s;
    btn.onClick.Subscribe([self, handler] { (self->*handler)(); });
    return btn;
  }
  // Same look and place as MenuRoot::CloseButton, which accepts only MenuManager methods; this one
  // takes the settings manager's.
  ui::Button& Close(Transform& card, glm::vec2 cardSize, void (S::*handler)()) {
    auto& close = b.Button("btnClose", card, {52, 52}, {cardSize.x / 2 - 30, cardSize.y / 2 - 30},
                           Color(0.85f, 0.2f, 0.16f, 1));
    b.Text("X", close.transform(), "X", 24, {40, 40}, {0, 1});
    S* self = &s;
    close.onClick.Subscribe([self, handler] { (self->*handler)(); });
    return close;
  }
};

// Where each on-screen control group shows in the controls panel's preview: a small phone
// screen, steering on the left and pedals on the right unless inverted.
struct PreviewPiece {
  ControlGroup group;
  const char* sprite;
  // Measured from the middle of the preview, so with a preview of 320 by 180 a piece has to stay
  // within 160 sideways and 90 up or down.
  glm::vec2 pos, size;
  Color color;
  // Turn about z in degrees; 180 makes the arrow point left.
  float angle = 0;
};
constexpr Color kPedalGreen{0.30f, 0.78f, 0.36f, 0.95f}, kPedalRed{0.90f, 0.25f, 0.20f, 0.95f};
constexpr Color kArrowWhite{1, 1, 1, 0.9f};
constexpr glm::vec2 kPreviewSize{320, 180};
// The pieces are alternatives and many overlap: the big brake and the big throttle of one side
// share the same spot, and the small pair covers it too. They make sense only when shown by group,
// not all at once.
constexpr PreviewPiece kPreview[] = {
    {ControlGroup::Tilt, "IconPhoneTilt", {0, 20}, {70, 70}, kArrowWhite},
    {ControlGroup::Gamepad, "IconPad", {0, 10}, {84, 56}, kArrowWhite},
    {ControlGroup::LeftHandle, "hudHandlebar", {-100, -50}, {90, 46}, kArrowWhite},
    {ControlGroup::RightHandle, "hudHandlebar", {100, -50}, {90, 46}, kArrowWhite},
    {ControlGroup::LeftArrowLeft, "arrow", {-130, -55}, {40, 40}, kArrowWhite, 180},
    {ControlGroup::LeftArrowRight, "arrow", {-82, -55}, {40, 40}, kArrowWhite, 0},
    {ControlGroup::RightArrowLeft, "arrow", {82, -55}, {40, 40}, kArrowWhite, 180},
    {ControlGroup::RightArrowRight, "arrow", {130, -55}, {40, 40}, kArrowWhite, 0},
    {ControlGroup::BottomBrake, "button", {0, -70}, {120, 22}, kPedalRed},
    {ControlGroup::LeftBigBrake, "button", {-120, -45}, {56, 64}, kPedalRed},
    {ControlGroup::LeftBigThrottle, "button", {-120, -45}, {56, 64}, kPedalGreen},
    {ControlGroup::LeftBrake, "button", {-134, -50}, {34, 52}, kPedalRed},
    {ControlGroup::LeftThrottle, "button", {-96, -50}, {34, 52}, kPedalGreen},
    {ControlGroup::RightBigBrake, "button", {120, -45}, {56, 64}, kPedalRed},
    {ControlGroup::RightBigThrottle, "button", {120, -45}, {56, 64}, kPedalGreen},
    {ControlGroup::RightBrake, "button", {96, -50}, {34, 52}, kPedalRed},
    {ControlGroup::RightThrottle, "button", {134, -50}, {34, 52}, kPedalGreen},
};

// What the keyboard and a pad do, a row each: the action's text key, the keys the player
// may rebind (one or two; Count: none) or the game's own key, and the pad control (plain, or
// by text key).
constexpr KeyAction kNoKey = KeyAction::Count;
struct KeyRow {
  std::string_view action;
  // A row with a second action must also have a first, because the layout tests the second one and
  // then makes buttons for both.
  KeyAction first, second;
  std::string_view keyboard;  // the game's own key, when none is rebindable
  std::string_view pad;
  std::string_view padKey;  // a text key for the pad column instead of `pad`
};
// The rows appear on the card in this order. With neither a rebindable action nor a fixed key, as
// for LookAround, the keyboard column shows a dash; GearUpDown gets one in the pad column.
constexpr KeyRow kKeyRows[] = {
    {"Steer", KeyAction::SteerLeft, KeyAction::SteerRight, "", "", "PadStick"},
    {"Throttle", KeyAction::Throttle, kNoKey, "", "A / RT", ""},
    {"Brake", KeyAction::Brake, kNoKey, "", "B / LT", ""},
    {"Horn", KeyAction::Horn, kNoKey, "", "X", ""},
    {"Wheelie", KeyAction::Wheelie, kNoKey, "", "Y", ""},
    {"GearUpDown", KeyAction::GearUp, KeyAction::GearDown, "", "", ""},
    {"LookAround", kNoKey, kNoKey, "", "LB / RB", ""},
    {"BackPause", kNoKey, kNoKey, "Esc", "", "Back"},
    {"Screenshot", kNoKey, kNoKey, "F9", "", ""},
    {"Fullscreen", kNoKey, kNoKey, "F11", "", ""},
    {"FrameTimes", kNoKey, kNoKey, "F3", "", ""},
};

// Draws the three icons this screen needs into the shared atlas, once per atlas.
void AddSettingsIcons(engine::Engine& e) {
  ui::SpriteAtlas& atlas = ui::SpriteAtlas::For(e);
  // The first icon stands for all three: if it is there, the others are taken to be there as well.
  // A new icon added below is skipped whenever this one already exists.
  if (atlas.Find("IconPhoneTilt")) return;
  namespace paint = ui::paint;
  // A phone turned a little, with the arrows of the tilt.
  atlas.Add("IconPhoneTilt", 64, 64, glm::vec4(0), [](engine::Image& im, int x, int y, int, int) {
    // x and y are the icon's corner within the atlas, so every coordinate has to be offset by
    // them. The phone turns about the point (32, 34) of its 64 by 64 cell.
    const glm::vec2 c{x + 32.f, y + 34.f};
    const float a = -0.35f, ca = std::cos(a), sa = std::sin(a);
    // Plain rotation about c by -0.35 radians, some 20 degrees. The corner (-11, -20) goes to
    // about (-17.2, -15.0), which is (14.8, 19.0) in the cell.
    auto rot = [&](float px, float py) { return c + glm::vec2(px * ca - py * sa, px * sa + py * ca); };
    const glm::vec2 body[] = {rot(-11, -20), rot(11, -20), rot(11, 20), rot(-11, 20)};
    paint::FillPolygon(im, body, 4);
    const glm::vec2 left[] = {{x + 2.f, y + 10.f}, {x + 14.f, y + 4.f}, {x + 14.f, y + 16.f}};
    const glm::vec2 right[] = {{x + 62.f, y + 10.f}, {x + 50.f, y + 4.f}, {x + 50.f, y + 16.f}};
    paint::FillPolygon(im, left, 3);
    paint::FillPolygon(im, right, 3);
  });
  // A cloud: three puffs on a flat base.
  atlas.Add("IconCloud", 64, 44, glm::vec4(0), [](engine::Image& im, int x, int y, int, int) {
    // The radius is half the height, so the ends are full half circles. The puffs reach down to 9,
    // 12 and 8, all above the bar's lower edge at 4, which keeps the base flat.
    paint::FillRoundedRect(im, x + 4, y + 4, 56, 22, 11);
    paint::FillCircle(im, x + 20.f, y + 22.f, 13);
    paint::FillCircle(im, x + 38.f, y + 27.f, 15);
    paint::FillCircle(im, x + 50.f, y + 18.f, 10);
  });
  // A game pad: a wide body with two grips.
  atlas.Add("IconPad", 64, 44, glm::vec4(0), [](engine::Image& im, int x, int y, int, int) {
    // The grips are centred at 12 with radius 9, so they reach down to 3 and stick out 7 below the
    // body, which begins at 10.
    paint::FillRoundedRect(im, x + 4, y + 10, 56, 26, 12);
    paint::FillCircle(im, x + 14.f, y + 12.f, 9);
    paint::FillCircle(im, x + 50.f, y + 12.f, 9);
  });
}

}  // namespace

// The settings screen: the main card over the menu (level 1), the advanced, controls,
// display and keys cards over it (level 2), the calibration card over the controls (level 3).
void BuildSettingsLayout(MenuRoot& r) {
  WidgetBuilder& b = r.b;
  MenuManager& m = r.m;
  engine::Engine& e = r.e;
  // The flags and icons go in before the widgets below that name them, such as FlagEnglish and
  // IconCloud.
  AddLanguageFlags(e);
  AddSettingsIcons(e);
  // The manager lives beside the panels, so it is set up (and its first physics step taken)
  // whether or not the settings are open; the controls preview sits on the same object.
  GameObject& managerObject = e.CreateObject("MenuSettingsManager", &r.root);
  // This instance gets the preview's pieces rather than full-size controls; the controls card
  // below fills its group lists.
  auto& preview = managerObject.AddComponent<ControllerGUIManager>();
  S& s = managerObject.AddComponent<S>();
  SettingsBuilder sb{b, s};
  // The same colour that Caption gives its labels; change the two together.
  s.captionColor = kText;

  // --- main card
  GameObject& settings = b.Group("panelSettings", r.overlays1.transform());
  const glm::vec2 mainSize{860, 586};
  // Grown downwards for the cloud row: the top and the rows above it stay where they were.
  auto& main = r.Card("Card", settings.transform(), "Settings", mainSize, {0, -47});
  Transform& mc = main.transform();
  r.CloseButton(mc, mainSize, &MenuManager::OnSettingsCloseButtonClicked);
  // With a card 860 wide, left is -390 and control is 100. The sliders and the lists are placed so
  // that both end at 380: 270 + 110 and 245 + 135.
  const float left = -mainSize.x / 2 + 40, control = mainSize.x / 2 - 330;
  // The first row is at 293 - 110 = 183, and the six rows step down by 66 to the cloud row at
  // -147, which leaves room for the buttons at -241.
  float y = mainSize.y / 2 - 110;
  sb.Caption(mc, "Music", {left, y});
  s.cbMusic = &sb.Toggle("cbMusic", mc, {control, y});
  s.sldMusic = &sb.Slider("sldMusic", mc, {control + 170, y}, 220);
  y -= kRowGap;
  sb.Caption(mc, "SoundEffects", {left, y});
  s.cbSoundFX = &sb.Toggle("cbSoundFX", mc, {control, y});
  s.sldSound = &sb.Slider("sldSound", mc, {control + 170, y}, 220);
  y -= kRowGap;
  sb.Caption(mc, "Graphics", {left, y});
  s.comboGraphics = &sb.List("comboGraphics", mc, {control + 145, y}, 270, {"High", "Medium", "Low"}, s.lblComboGraphics);
  y -= kRowGap;
  sb.Caption(mc, "SpeedUnit", {left, y});
  s.comboSpeedUnit = &sb.List("comboSpeedUnit", mc, {control + 145, y}, 270, {"Kmh", "Mph"}, s.lblComboSpeedUnit);
  y -= kRowGap;
  sb.Caption(mc, "Language", {left, y});
  // No text key is passed, since the language's name has a label of its own beside the flag. The
  // flag and name given here are only what it starts with.
  auto& language = sb.Button("btnLanguage", mc, "", {270, 56}, {control + 145, y}, kFieldColor,
                             &S::OnLanguageButtonClicked);
  s.btnLanguage = &language;
  s.imgLanguage = &b.Sprite("imgLanguage", language.transform(), "FlagEnglish", {48, 32}, {-100, 0});
  auto& languageName = b.Text("lblLanguageName", language.transform(), "English", 21, {180, 40}, {28, 1}, kText);
  s.lblLanguageName = &languageName;
  // Cloud saves of the game service; the row is there only when a service is attached.
  y -= kRowGap;
  // The group holds the caption and the button together, so the whole row can be shown or hidden
  // through one object.
  GameObject& cloudRow = b.Group("CloudRow", mc);
  sb.Caption(cloudRow.transform(), "Cloud", {left, y});
  auto& cloud = b.Button("btnCloud", cloudRow.transform(), {270, 56}, {control + 145, y}, kFieldColor);
  b.Sprite("imgCloud", cloud.transform(), "IconCloud", {42, 29}, {-100, 0}, kText);
  b.Keyed("lblCloud", cloud.transform(), "CloudSaveLoad", 21, {180, 40}, {28, 1}, kText);
  // The cloud manager is looked up at the click, not while building, so it need not exist yet when
  // this card is laid out.
  cloud.onClick.Subscribe([] { MenuCloudManager::Instance().OnSettingsCloudButtonClicked(); });
  s.cloudRow = &cloudRow;
  // The sub-panels' buttons along the bottom; the display and keys ones only on a desktop.
  const bool desktop = !MenuDevice::kIsPhone;
  const int buttons = desktop ? 4 : 2;
  const float bw = desktop ? 192 : 260, gap = 12, by = -mainSize.y / 2 + 52;
  // Centres the row of buttons. On a desktop it is 4 * 192 + 3 * 12 = 804 wide, so the middles are
  // -306, -102, 102 and 306; on a phone two buttons of 260 sit at -136 and 136.
  float bx = -(bw * buttons + gap * (buttons - 1)) / 2 + bw / 2;
  // Each call returns the current place and moves on to the next, so the order of the calls below
  // is the order on screen.
  auto next = [&] {
    const float x = bx;
    bx += bw + gap;
    return x;
  };
  sb.Button("btnAdvanced", mc, "Advanced", {bw, 60}, {next(), by}, kPanelLight, &S::OnSettingsAdvancedButtonClicked);
  sb.Button("btnControls", mc, "Controls", {bw, 60}, {next(), by}, kPanelLight, &S::OnSettingsControlsButtonClicked);
  auto& display = sb.Button("btnDisplay", mc, "Display", {bw, 60}, {next(), by}, kPanelLight,
                            &S::OnSettingsDisplayButtonClicked);
  auto& keys = sb.Button("btnKeys", mc, "KeyBindings", {bw, 60}, {next(), by}, kPanelLight,
                         &S::OnSettingsKeysButtonClicked);
  // Both buttons are made on a phone too and then switched off, so the manager's pointers are set
  // on either platform.
  s.btnDisplay = &display.gameObject();
  s.btnKeys = &keys.gameObject();
  if (!desktop) {
    display.gameObject().SetActive(false);
    keys.gameObject().SetActive(false);
  }
  // This card's tweener belongs to MenuManager, while those of the sub-cards go to the settings
  // manager. The distance of 1200 gives a vertical travel of 720, more than the card's height of
  // 586.
  m.panelSettingsTweener = &Tweener(settings, ScreenOrientation::Top, true, 1200);

  Transform& o2 = r.overlays2.transform();
  // --- advanced card
  GameObject& advanced = b.Group("panelAdvanced", o2);
  const glm::vec2 advSize{600, 380};
  auto& adv = r.Card("Card", advanced.transform(), "Advanced", advSize, {0, -14});
  Transform& ac = adv.transform();
  sb.Close(ac, advSize, &S::OnAdvancedPanelCloseButtonClicked);
  // Half the card is 300, so captions start at -250 and toggles are centred at 220.
  const float advLeft = -advSize.x / 2 + 50, advToggle = advSize.x / 2 - 80;
  y = 56;
  sb.Caption(ac, "DriveOnLeft", {advLeft, y}, 380);
  s.cbDriveOnLeft = &sb.Toggle("cbDriveOnLeft", ac, {advToggle, y});
  y -= 80;
  // This caption is kept along with its toggle, so the manager can reach the text as well as the
  // control.
  s.lblWeatherEffects = &sb.Caption(ac, "WeatherEffects", {advLeft, y}, 380);
  s.cbWeatherEffects = &sb.Toggle("cbWeatherEffects", ac, {advToggle, y});
  y -= 80;
  sb.Caption(ac, "BloodEffect", {advLeft, y}, 380);
  s.cbBloodEffect = &sb.Toggle("cbBloodEffect", ac, {advToggle, y});
  s.panelAdvancedTweener = &Tweener(advanced, ScreenOrientation::Right, true, 1400);

  // --- controls card: the settings on the left, the preview and the calibration and reset
  // buttons on the right
  GameObject& controls = b.Group("panelControls", o2);
  const glm::vec2 ctlSize{940, 560};
  auto& ctl = r.Card("Card", controls.transform(), "Controls", ctlSize, {0, -14});
  Transform& cc = ctl.transform();
  sb.Close(cc, ctlSize, &S::OnControlsPanelCloseButtonClicked);
  // Captions start at -434. The lists are centred at -10 and end at 90, short of the preview's
  // left edge at 114.
  const float cLeft = -ctlSize.x / 2 + 36, cControl = -70;
  y = 164;
  sb.Caption(cc, "Steering", {cLeft, y}, 230);
  s.comboSteering = &sb.List("comboSteering", cc, {cControl + 60, y}, 200, {"Tilt", "Buttons", "Handlebar", "Gamepad"},
                             s.lblComboSteering);
  y -= 68;
  sb.Caption(cc, "Throttle", {cLeft, y}, 230);
  s.comboThrottle = &sb.List("comboThrottle", cc, {cControl + 60, y}, 200, {"Auto", "Manual"}, s.lblComboThrottle);
  y -= 68;
  sb.Caption(cc, "Gears", {cLeft, y}, 230);
  s.comboGear = &sb.List("comboGear", cc, {cControl + 60, y}, 200, {"Auto", "Manual"}, s.lblComboGear);
  y -= 68;
  s.lblDetachBrakes = &sb.Caption(cc, "DetachBrakes", {cLeft, y}, 300);
  s.cbDetachBrakes = &sb.Toggle("cbDetachBrakes", cc, {cControl + 130, y});
  y -= 68;
  s.lblInvertControls = &sb.Caption(cc, "InvertControls", {cLeft, y}, 300);
  s.cbInvertControls = &sb.Toggle("cbInvertControls", cc, {cControl + 130, y});
  y -= 68;
  s.lblSensitivity = &sb.Caption(cc, "Sensitivity", {cLeft, y}, 200);
  // Sits between the caption, which ends at -234, and the slider, which starts at -110.
  s.imgSensitivity = &b.Sprite("imgSensitivity", cc, "ring", {26, 26}, {cLeft + 215, y});
  s.sldSensitivity = &sb.Slider("sldSensitivity", cc, {cControl + 60, y}, 200);
  // The preview: a phone screen with the on-screen controls these settings give.
  const float px = ctlSize.x / 2 - 36 - kPreviewSize.x / 2;
  auto& screen = b.Sprite("Preview", cc, "panel", kPreviewSize, {px, 90}, Color(0.05f, 0.06f, 0.08f, 1));
  b.Sprite("Road", screen.transform(), "white", {90, kPreviewSize.y - 16}, {0, 0}, Color(0.22f, 0.23f, 0.26f, 1));
  b.Sprite("Lane", screen.transform(), "white", {4, kPreviewSize.y - 36}, {0, 0}, Color(1, 1, 1, 0.5f));
  for (const PreviewPiece& p : kPreview) {
    auto& piece = b.Sprite("Piece", screen.transform(), p.sprite, p.size, p.pos, p.color);
    if (p.angle != 0) piece.transform().SetLocalEulerAngles({0, 0, p.angle});
    // The piece is filed under its control group, so showing or hiding a group acts on its preview
    // pieces.
    preview.List(p.group).push_back(&piece.gameObject());
  }
  auto& calibrate = sb.Button("btnCalibrate", cc, "Calibrate", {kPreviewSize.x, 60}, {px, -60}, kPanelLight,
                              &S::OnCalibrateButtonClicked);
  s.btnCalibrate = &calibrate;
  // Found by name, so it depends on the button's label child being called Caption.
  s.lblCalibrate = calibrate.transform().Find("Caption")->gameObject().GetComponent<ui::Label>();
  sb.Button("btnResetToDefaults", cc, "ResetToDefaults", {kPreviewSize.x, 60}, {px, -140}, kAccent,
            &S::OnResetToDefaultsButtonClicked);
  s.panelControlsTweener = &Tweener(controls, ScreenOrientation::Right, true, 1400);

  // --- calibration card, over the controls
  GameObject& overlays3 = b.Group("Overlays3", r.root);
  // This layer is made here and is not part of MenuRoot. A depth of 60 puts it above the third
  // backdrop at 50, and so above the controls card at 40.
  overlays3.GetComponent<ui::Widget>()->depth = 60;
  GameObject& calibration = b.Group("panelCalibration", overlays3.transform());
  const glm::vec2 calSize{640, 380};
  auto& cal = r.Card("Card", calibration.transform(), "Calibration", calSize, {0, -14});
  Transform& kc = cal.transform();
  sb.Close(kc, calSize, &S::OnCalibrationPanelCloseButtonClicked);
  // All four messages are built in the same place on the card, so just one can be read at a time.
  // The wrap width equals the box width, 640 - 80 = 560.
  auto message = [&](const char* name, std::string_view key, Color color) -> GameObject& {
    auto& l = b.Keyed(name, kc, key, 22, {calSize.x - 80, 140}, {0, 30}, color);
    l.SetWrapWidth(calSize.x - 80);
    return l.gameObject();
  };
  s.lblCalibrationDescription = &message("lblCalibrationDescription", "CalibrationDescription", kText);
  s.lblCalibrationSuccess = &message("lblCalibrationSuccess", "CalibrationSuccess", kGreen);
  s.lblCalibrationReset = &message("lblCalibrationReset", "CalibrationResetDone", kGold);
  s.lblNoTiltSensor = &message("lblNoTiltSensor", "NoTiltSensor", kText);
  s.lblNoTiltSensor->SetActive(false);
  s.btnCalibrationCalibrate = &sb.Button("btnCalibrationCalibrate", kc, "Calibrate", {250, 64}, {-140, -120}, kGreen,
                                         &S::OnCalibrationCalibrateClicked);
  s.btnCalibrationReset =
      &sb.Button("btnCalibrationReset", kc, "Reset", {250, 64}, {140, -120}, kPanelLight, &S::OnCalibrationResetClicked);
  s.panelCalibrationTweener = &Tweener(calibration, ScreenOrientation::Bottom, true, 1200);

  // --- display card (desktop)
  GameObject& displayPanel = b.Group("panelDisplay", o2);
  const glm::vec2 dispSize{640, 420};
  auto& disp = r.Card("Card", displayPanel.transform(), "Display", dispSize, {0, -14});
  Transform& dc = disp.transform();
  sb.Close(dc, dispSize, &S::OnDisplayPanelCloseButtonClicked);
  // The two edges, -276 and 276. Each control's middle is set back by half its width, so that the
  // list, the toggles and the scale's value all end at 276.
  const float dLeft = -dispSize.x / 2 + 44, dControl = dispSize.x / 2 - 44;
  y = 100;
  sb.Caption(dc, "WindowSize", {dLeft, y}, 280);
  // Starts with no items, and marks them as plain text, not text keys.
  s.comboWindowSize = &sb.List("comboWindowSize", dc, {dControl - 120, y}, 240, {}, s.lblComboWindowSize, false);
  y -= 76;
  sb.Caption(dc, "Fullscreen", {dLeft, y}, 380);
  s.cbFullscreen = &sb.Toggle("cbFullscreen", dc, {dControl - 25, y});
  y -= 76;
  sb.Caption(dc, "VSync", {dLeft, y}, 380);
  s.cbVsync = &sb.Toggle("cbVsync", dc, {dControl - 25, y});
  y -= 76;
  sb.Caption(dc, "RenderScale", {dLeft, y}, 220);
  // The one slider here that sets a step count. It spans -60 to 140, and the value's text takes
  // 196 to 276.
  s.sldRenderScale = &sb.Slider("sldRenderScale", dc, {40, y}, 200, 6);
  auto& scaleValue = b.Text("lblRenderScaleValue", dc, "100%", 22, {80, 34}, {dControl - 40, y}, kGold);
  scaleValue.align = ui::TextAlign::Right;
  s.lblRenderScaleValue = &scaleValue;
  s.panelDisplayTweener = &Tweener(displayPanel, ScreenOrientation::Right, true, 1400);

  // --- keys card (desktop): what each key and pad control does
  GameObject& keysPanel = b.Group("panelKeys", o2);
  const glm::vec2 keysSize{820, 580};
  auto& kcard = r.Card("Card", keysPanel.transform(), "KeyBindings", keysSize, {0, -14});
  Transform& kt = kcard.transform();
  sb.Close(kt, keysSize, &S::OnKeysPanelCloseButtonClicked);
  // The column middles are shared by the headers and the cells. This works because the bands are
  // centred on the card, so an x means the same in both.
  const float actionX = -keysSize.x / 2 + 40, keyX = 90, padX = 280;
  y = 196;
  b.Keyed("KeyboardHeader", kt, "Keyboard", 20, {180, 30}, {keyX, y}, kDim);
  b.Keyed("PadHeader", kt, "Gamepad", 20, {190, 30}, {padX, y}, kDim);
  y -= 40;
  // The rebindable keys are buttons: a press waits for the next key.
  auto keyButton = [&](Transform& band, KeyAction a, float x, float width) {
    auto& btn = b.Button("btnKey", band, {width, 30}, {x, 0}, kFieldColor);
    // Copies the manager's pointer and the action, because the lambda outlives this function's
    // locals.
    S* self = &s;
    btn.onClick.Subscribe([self, a] { self->OnKeyBindingClicked(a); });
    auto* caption = btn.transform().Find("Caption")->gameObject().GetComponent<ui::Label>();
    caption->SetFontSize(19);
    caption->color = kGold;
    s.btnKeyBindings[static_cast<size_t>(a)] = &btn;
    s.lblKeyBindings[static_cast<size_t>(a)] = caption;
  };
  // y has already moved down to the first row, so adding 40 puts this button back on the header
  // line.
  sb.Button("btnResetKeys", kt, "Reset", {170, 36}, {actionX + 95, y + 40}, kPanelLight, &S::OnResetKeyBindingsClicked, 19);
  // Eleven rows of 38 run from 156 down to -224, inside the card's lower edge at -290. A band is
  // 34 high, which leaves a gap of 4.
  for (size_t i = 0; i < std::size(kKeyRows); ++i, y -= 38) {
    const KeyRow& row = kKeyRows[i];
    // Even rows are a little brighter than odd ones, to help the eye follow a line across.
    auto& band = b.Sprite("Row", kt, "badge", {keysSize.x - 60, 34}, {0, y}, Color(1, 1, 1, i % 2 ? 0.03f : 0.07f));
    // The middle is half the width of 360 plus an indent of 30 from actionX, so the text starts at
    // -340, inside the band's edge at -380.
    auto& action = b.Keyed("Action", band.transform(), row.action, 19, {360, 30}, {actionX + 180 + 30, 0}, kText);
    action.align = ui::TextAlign::Left;
    const std::string_view dash = "\u2014";
    if (row.second != kNoKey) {
      // Two buttons of 86 with a gap of 6 span 1 to 179, exactly the width of the single button of
      // 178 used for one action.
      keyButton(band.transform(), row.first, keyX - 46, 86);
      keyButton(band.transform(), row.second, keyX + 46, 86);
    } else if (row.first != kNoKey) {
      keyButton(band.transform(), row.first, keyX, 178);
    } else {
      b.Text("Key", band.transform(), row.keyboard.empty() ? dash : row.keyboard, 19, {180, 30}, {keyX, 0}, kGold);
    }
    // A text key wins over plain text, so a row that sets padKey can leave pad empty without
    // getting a dash.
    if (!row.padKey.empty())
      b.Keyed("Pad", band.transform(), row.padKey, 19, {190, 30}, {padX, 0}, kGold);
    else
      b.Text("Pad", band.transform(), row.pad.empty() ? dash : row.pad, 19, {190, 30}, {padX, 0}, kGold);
  }
  s.panelKeysTweener = &Tweener(keysPanel, ScreenOrientation::Right, true, 1400);
}

}  // namespace ls::content::menu
