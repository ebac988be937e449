/*
 * Builds a modal message box, fills it with text and an optional reward picture, slides it in and
 * out, and routes its button clicks to hooks. Show stores the type and contents, then sets the
 * mover's isInside flag, which is also what IsActive reports and what the dimmer follows. A click
 * reads the stored type back to choose a hook, then normally hides the box. In a ride, Show also
 * pauses the game and AfterClick resumes it, passing the earlier state through oldIsGamePaused.
 * The hooks are static, so all boxes share them.
 */
#include "menus/menu_message_manager.h"

#include <cmath>

#include "audio/audio_manager.h"
#include "core/records.h"
#include "core/service_hooks.h"
#include "core/utility.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/sprite_atlas.h"
#include "menus/menu_item_mover.h"

namespace ls {

namespace {

// The order is tied to MessageBoxImage: value v uses entry v - 1, so Gold2x (7) gives entry 6,
// "BAG OF GOLD". AddMessageBoxPictures registers the same strings as atlas names.
constexpr const char* kPictures[] = {"PILE OF CASH", "BAG OF CASH", "TRUCK OF CASH", "SACK OF CASH", "VAULT OF CASH",
                                     "PILE OF GOLD", "BAG OF GOLD", "SACK OF GOLD", "CHEST OF GOLD", "MINE OF GOLD",
                                     "KEY"};

// Covers Cash1x to Cash5x; gold and the key fall outside the range.
bool IsCashPicture(int32_t v) { return v >= 1 && v <= 5; }

// Follows the box: fades in while it is open and takes the touches behind it.
class MessageBoxDimmer : public engine::Component {
 public:
  // BuildMessageBox sets both pointers; Update does nothing while either is null.
  MenuMessageManager* box = nullptr;
  ui::Widget* widget = nullptr;
  void Update() override {
    if (!box || !widget) return;
    const float dt = MenuFrameTime();
    const bool open = box->IsActive();
    // Moves alpha by 2 per unit of frame time and clamps it to 0 to 0.7, so a dt of 0.02 changes
    // it by 0.04. Reopening during a fade continues from the current alpha.
    widget->alpha = open ? std::min(0.7f, widget->alpha + 2 * dt) : std::max(0.f, widget->alpha - 2 * dt);
    // Invisible means gone, so touches pass again.
    if (auto* t = widget->gameObject().GetComponent<ui::TouchBlocker>()) t->SetEnabled(widget->alpha > 0.001f);
  }
};

// Paints back to front: dark border, lighter inset, centre disc. A 56 by 26 bill gets a 50 by 20
// inset and a disc of radius 6.5.
void Bill(engine::Image& im, int x, int y, int w, int h) {
  ui::paint::FillRoundedRect(im, x, y, w, h, 3, 80, 150, 60);
  ui::paint::FillRoundedRect(im, x + 3, y + 3, w - 6, h - 6, 2, 140, 210, 110);
  ui::paint::FillCircle(im, x + w / 2.f, y + h / 2.f, h / 4.f, 80, 150, 60);
}
// The smaller bright disc leaves a darker rim; at radius 14 the face has radius 10.92.
void Coin(engine::Image& im, float cx, float cy, float r) {
  ui::paint::FillCircle(im, cx, cy, r, 200, 130, 20);
  ui::paint::FillCircle(im, cx, cy, r * 0.78f, 255, 205, 60);
}

}  // namespace

// The hooks outlive any single box, so this clears every one of them, leaving no pointer to a
// screen's function behind.
void MessageBoxHooks::ResetToDefaults() {
  onGaragePaintConfirmClicked = nullptr;
  onGaragePaintCancelClicked = nullptr;
  onPopupSellRequestClicked = nullptr;
  onPopupSellResultClicked = nullptr;
  onPopupSellRequestDeclined = nullptr;
  onGooglePlayGameServicesInspectClicked = nullptr;
  clearBonusKeyFlags = nullptr;
  setRideModalBackgroundLevel2 = nullptr;
}

// The range check keeps the table index valid, and nullptr is how Show learns that there is no
// picture.
const char* MenuMessageManager::PictureSprite(MessageBoxImage mbi) {
  const auto v = static_cast<int32_t>(mbi);
  return v >= 1 && v <= 11 ? kPictures[v - 1] : nullptr;
}

void MenuMessageManager::Start() {
  // The callback captures this, so the returned subscription is kept for OnDestroy to remove.
  if (btnMessageOK) okSubscription_ = btnMessageOK->onClick.Subscribe([this] { OnOKButtonClicked(); });
  if (btnMessageClose) closeSubscription_ = btnMessageClose->onClick.Subscribe([this] { OnCloseButtonClicked(); });
}

void MenuMessageManager::OnDestroy() {
  // A button that outlives this manager must drop its callback; one already being destroyed is
  // left alone.
  if (btnMessageOK && !btnMessageOK->IsBeingDestroyed()) btnMessageOK->onClick.Unsubscribe(okSubscription_);
  if (btnMessageClose && !btnMessageClose->IsBeingDestroyed()) btnMessageClose->onClick.Unsubscribe(closeSubscription_);
}

void MenuMessageManager::Show(MessageBoxType mbType, std::string_view message, std::string_view lblButton,
                              bool hasOkButton, bool hasCloseButton, MessageBoxImage mbi,
                              std::string_view passiveMsg) {
  if (mbType == MessageBoxType::PopupIAPRequest) CallHook(MessageBoxHooks::clearBonusKeyFlags);
  if (!isMenu) {
    // Read before pausing, because afterwards the earlier state would be lost. A game that was
    // already paused stores true, and AfterClick then leaves it paused.
    oldIsGamePaused = Utility::IsGamePaused();
    Utility::PauseGame(true);
  }
  const char* picture = PictureSprite(mbi);
  // Without a picture both sprites are switched off, so one from an earlier message does not show.
  if (imgPromotion) imgPromotion->gameObject().SetActive(picture != nullptr);
  if (imgPromotionBg) imgPromotionBg->gameObject().SetActive(picture != nullptr);
  if (picture) {
    // Gold pictures and the key share the orange background.
    if (imgPromotionBg) imgPromotionBg->color = IsCashPicture(static_cast<int32_t>(mbi)) ? greenColor : orangeColor;
    if (imgPromotion) imgPromotion->SetSprite(picture);
  }
  // This is only the starting value: SetCanBeClosed can override it while the box is up.
  canBeClosed = hasOkButton || hasCloseButton;
  messageBoxType = static_cast<int32_t>(mbType);
  if (lblMessage) lblMessage->SetText(message);
  if (lblMessageOK) lblMessageOK->SetText(lblButton);
  // The default argument is empty, which wipes the passive line of the previous message.
  if (lblPassiveMessage) lblPassiveMessage->SetText(passiveMsg);
  SetOKButtonActive(hasOkButton);
  SetCloseButtonActive(hasCloseButton);
  ShowMessageBox();
}

// Only raises the modal flag and sends the panel in; contents and pausing are handled by Show.
void MenuMessageManager::ShowMessageBox() {
  if (isMenu) MenuGlobals::isModalBackgroundLevel3Active = true;
  else CallHook(MessageBoxHooks::setRideModalBackgroundLevel2, true);
  if (panelMessageBoxMover) panelMessageBoxMover->isInside = true;
}

// Does not resume a paused ride, since that belongs to AfterClick.
void MenuMessageManager::HideMessageBox() {
  if (isMenu) MenuGlobals::isModalBackgroundLevel3Active = false;
  else CallHook(MessageBoxHooks::setRideModalBackgroundLevel2, false);
  if (panelMessageBoxMover) panelMessageBoxMover->isInside = false;
}

// Reports where the panel is headed, not where it is: it turns false as soon as HideMessageBox
// runs, even if the panel is still sliding. Without a mover it is false.
bool MenuMessageManager::IsActive() const { return panelMessageBoxMover && panelMessageBoxMover->isInside; }

// Also clears the passive line, which belonged to the text being replaced.
void MenuMessageManager::SetMessage(std::string_view text) {
  if (lblMessage) lblMessage->SetText(text);
  ResetPassiveMessage();
}

void MenuMessageManager::ResetPassiveMessage() {
  if (lblPassiveMessage) lblPassiveMessage->SetText("");
}

void MenuMessageManager::SetOKButtonActive(bool active) {
  if (btnMessageOK) btnMessageOK->gameObject().SetActive(active);
}

void MenuMessageManager::SetCloseButtonActive(bool active) {
  if (btnMessageClose) btnMessageClose->gameObject().SetActive(active);
}

void MenuMessageManager::SetOKButtonText(std::string_view text) {
  if (lblMessageOK) lblMessageOK->SetText(text);
}

// Both click handlers return early on this, so taps during a slide neither play a sound nor run a
// hook.
bool MenuMessageManager::IsSliding() const {
  return panelMessageBoxMover && panelMessageBoxMover->state == MenuItemMoveState::Moving;
}

// Runs before the type's hook, so a pause made by that hook is not undone here.
void MenuMessageManager::AfterClick() {
  if (auto* audio = engine().FindObjectOfType<AudioManager>()) audio->PlayButtonClick();
  if (!isMenu && !oldIsGamePaused) Utility::ResumeGame();
}

void MenuMessageManager::OnOKButtonClicked() {
  if (IsSliding()) return;
  AfterClick();
  // Hooks run before HideMessageBox, so a Show made by a hook on this same box survives only on
  // the PopupIAPRequest path, which returns early.
  switch (static_cast<MessageBoxType>(messageBoxType)) {
    case MessageBoxType::ApplyPaint: CallHook(MessageBoxHooks::onGaragePaintConfirmClicked); break;
    case MessageBoxType::PopupIAPRequest:
      // The offer turns this box into its waiting box: it stays open.
      CallHook(MessageBoxHooks::onPopupSellRequestClicked);
      // Skipping HideMessageBox also leaves the modal background flag raised until something hides
      // the box.
      return;
    case MessageBoxType::PopupIAPResult: CallHook(MessageBoxHooks::onPopupSellResultClicked); break;
    case MessageBoxType::GPGS: CallHook(MessageBoxHooks::onGooglePlayGameServicesInspectClicked); break;
    case MessageBoxType::Info: break;
  }
  HideMessageBox();
}

void MenuMessageManager::OnCloseButtonClicked() {
  if (IsSliding()) return;
  AfterClick();
  switch (static_cast<MessageBoxType>(messageBoxType)) {
    case MessageBoxType::ApplyPaint: CallHook(MessageBoxHooks::onGaragePaintCancelClicked); break;
    case MessageBoxType::PopupIAPRequest: CallHook(MessageBoxHooks::onPopupSellRequestDeclined); break;
    // The same hook as for OK, so a result is acknowledged whichever button is used.
    case MessageBoxType::PopupIAPResult: CallHook(MessageBoxHooks::onPopupSellResultClicked); break;
    // Info and GPGS have no follow-up on Close; the box just hides.
    default: break;
  }
  HideMessageBox();
}

void AddMessageBoxPictures(ui::SpriteAtlas& atlas) {
  // "KEY" is added last, so finding it means the whole set is already there. Keep it last if
  // pictures are added.
  if (atlas.Find("KEY")) return;
  using engine::Image;
  // Cash: more bills for the bigger packs.
  for (int n = 1; n <= 5; ++n)
    atlas.Add(kPictures[n - 1], 72, 72, {}, [n](Image& im, int x, int y, int, int) {
      // Draws n + 1 bills, each 10 lower than the last and alternately shifted by 4, so they
      // overlap as a stack. The captured n is a copy, giving each picture its own count.
      for (int k = 0; k < n + 1; ++k) Bill(im, x + 6 + (k % 2) * 4, y + 6 + k * 10, 56, 26);
    });
  // Gold: more coins for the bigger packs.
  for (int n = 1; n <= 5; ++n)
    atlas.Add(kPictures[4 + n], 72, 72, {}, [n](Image& im, int x, int y, int, int) {
      // Fills rows of three, with odd coins 4 lower. For n = 5 the last coin, k = 5, is centred at
      // (52, 46) within the cell.
      for (int k = 0; k < n + 1; ++k) Coin(im, x + 20.f + (k % 3) * 16, y + 20.f + (k / 3) * 22 + (k % 2) * 4, 14);
    });
  atlas.Add("KEY", 72, 72, {}, [](Image& im, int x, int y, int, int) {
    ui::paint::FillCircle(im, x + 22.f, y + 44.f, 15, 255, 215, 90);
    // Must follow the larger disc, which would otherwise cover this hole.
    ui::paint::FillCircle(im, x + 22.f, y + 44.f, 6, 0, 0, 0);
    // Starts at x 32, inside the head's reach of 22 + 15 = 37, so no gap shows between them.
    const glm::vec2 shaft[] = {{x + 32.f, y + 40.f}, {x + 66.f, y + 40.f}, {x + 66.f, y + 48.f}, {x + 32.f, y + 48.f}};
    ui::paint::FillPolygon(im, shaft, 4, 255, 215, 90);
    const glm::vec2 bit[] = {{x + 54.f, y + 26.f}, {x + 62.f, y + 26.f}, {x + 62.f, y + 40.f}, {x + 54.f, y + 40.f}};
    ui::paint::FillPolygon(im, bit, 4, 255, 215, 90);
  });
}

MenuMessageManager& BuildMessageBox(engine::Engine& e, engine::Transform& uiRoot, bool isMenu, bool withDimmer) {
  AddMessageBoxPictures(ui::SpriteAtlas::For(e));
  e.BeginBuild();
  auto& holder = e.CreateObject("MessageBox", &uiRoot);
  auto& holderWidget = holder.AddComponent<ui::Widget>();
  holderWidget.fillParent = true;
  holderWidget.depth = 900;  // over every screen

  engine::GameObject* dimmerObject = nullptr;
  if (withDimmer) {
    dimmerObject = &e.CreateObject("Dimmer", &holder.transform());
    auto& dim = dimmerObject->AddComponent<ui::Sprite>();
    dim.SetSprite("white");
    dim.fillParent = true;
    dim.color = engine::Color(0, 0, 0, 1);
    // Starts invisible; MessageBoxDimmer raises it once the box opens.
    dim.alpha = 0;
    dimmerObject->AddComponent<ui::TouchBlocker>();
  }

  auto& panel = e.CreateObject("panelMessageBox", &holder.transform());
  auto& bg = panel.AddComponent<ui::Sprite>();
  bg.SetSprite("panel");
  bg.type = ui::SpriteType::Sliced;
  bg.size = {660, 400};
  bg.color = engine::Color(0.13f, 0.15f, 0.2f, 0.97f);
  bg.depth = 1;
  // Added even without a dimmer, so the panel itself still stops touches.
  panel.AddComponent<ui::TouchBlocker>();

  // Positions are local to the given parent, so a child moves with its panel or button.
  auto sprite = [&](const char* name, engine::Transform& parent, const char* sp, glm::vec2 size, glm::vec2 pos) -> ui::Sprite& {
    auto& o = e.CreateObject(name, &parent);
    auto& s = o.AddComponent<ui::Sprite>();
    s.SetSprite(sp);
    s.size = size;
    o.transform().localPosition = {pos, 0};
    return s;
  };
  auto label = [&](const char* name, engine::Transform& parent, float fontSize, glm::vec2 size, glm::vec2 pos) -> ui::Label& {
    auto& o = e.CreateObject(name, &parent);
    auto& l = o.AddComponent<ui::Label>();
    l.size = size;
    l.SetFontSize(fontSize);
    o.transform().localPosition = {pos, 0};
    return l;
  };

  // The pointers below must be set before Start runs, because Start subscribes only to buttons it
  // finds.
  auto& box = holder.AddComponent<MenuMessageManager>();
  box.isMenu = isMenu;
  box.imgPromotionBg = &sprite("imgPromotionBg", panel.transform(), "circle", {110, 110}, {0, 120});
  // "KEY" is just an initial sprite; Show replaces it or hides the object.
  box.imgPromotion = &sprite("imgPromotion", panel.transform(), "KEY", {84, 84}, {0, 120});
  box.lblMessage = &label("lblMessage", panel.transform(), 28, {580, 140}, {0, 10});
  // Matches the label's width, leaving 40 on either side of the 660 wide panel.
  box.lblMessage->SetWrapWidth(580);
  box.lblMessage->effect = ui::TextEffect::Shadow;
  box.lblPassiveMessage = &label("lblPassiveMessage", panel.transform(), 18, {580, 30}, {0, -75});
  box.lblPassiveMessage->color = engine::Color(0.75f, 0.78f, 0.85f, 1);

  auto& ok = sprite("btnMessageOK", panel.transform(), "button", {240, 72}, {0, -140});
  ok.type = ui::SpriteType::Sliced;
  ok.color = engine::Color(0.35f, 0.75f, 0.2f, 1);
  box.btnMessageOK = &ok.gameObject().AddComponent<ui::Button>();
  box.btnMessageOK->normalColor = ok.color;
  // Darkens the colour channels to 80 percent and keeps alpha, so green 0.75 becomes 0.6.
  box.btnMessageOK->pressedColor = ok.color * engine::Color(0.8f, 0.8f, 0.8f, 1);
  box.lblMessageOK = &label("lblMessageOK", ok.transform(), 28, {220, 60}, {0, 2});
  box.lblMessageOK->effect = ui::TextEffect::Outline;
  box.lblMessageOK->effectColor = engine::Color(0.1f, 0.3f, 0.05f, 1);

  auto& close = sprite("btnMessageClose", panel.transform(), "circle", {64, 64}, {310, 180});
  close.color = engine::Color(0.85f, 0.25f, 0.2f, 1);
  box.btnMessageClose = &close.gameObject().AddComponent<ui::Button>();
  box.btnMessageClose->normalColor = close.color;
  label("lblClose", close.transform(), 30, {60, 60}, {0, 2}).SetText("X");

  auto& mover = holder.AddComponent<MenuItemMoverOptimized>();
  // Only the panel slides; the holder and the dimmer under it stay in place.
  mover.targetObj = &panel;
  mover.screenOrientation = ScreenOrientation::Top;
  mover.hasCustomMovement = true;
  mover.customMoveVertical = 720;
  mover.startOutside = true;
  // Agrees with startOutside, so a newly built box reports itself inactive.
  mover.isInside = false;
  box.panelMessageBoxMover = &mover;

  if (dimmerObject) {
    // Sits on the holder and reaches the dimmer through a pointer, so it exists only when a dimmer
    // was requested.
    auto& d = holder.AddComponent<MessageBoxDimmer>();
    d.box = &box;
    d.widget = dimmerObject->GetComponent<ui::Widget>();
  }
  e.EndBuild();
  return box;
}

}  // namespace ls
