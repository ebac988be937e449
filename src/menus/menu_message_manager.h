#pragma once
// The modal message box of a scene (the menu's and the ride's each hold one): a text, an
// optional reward picture with a passive line under it, an OK button with the caller's
// caption and an optional Close button. What OK and Close do next depends on the box's type.
// There is no queue: a new Show replaces what the box was showing.
#include <cstdint>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/single_component.h"
#include "engine/render/color.h"

namespace ls {

namespace ui {
class Button;
class Label;
class Sprite;
class SpriteAtlas;
}  // namespace ui
class MenuItemMoverOptimized;

enum class MessageBoxType : int32_t { Info = 0, ApplyPaint = 1, PopupIAPRequest = 2, PopupIAPResult = 3, GPGS = 4 };

enum class MessageBoxImage : int32_t {
  None = 0,
  Cash1x = 1,
  Cash2x = 2,
  Cash3x = 3,
  Cash4x = 4,
  Cash5x = 5,
  Gold1x = 6,
  Gold2x = 7,
  Gold3x = 8,
  Gold4x = 9,
  Gold5x = 10,
  Key = 11,
};

// Follow-ups of the box's types, filled by the screens that own them (garage paint, the
// currency offer, the menu's game-services inspector, the store's bonus-key flags, the ride
// HUD's second backdrop). An empty hook does nothing.
struct MessageBoxHooks {
  static inline void (*onGaragePaintConfirmClicked)() = nullptr;
  static inline void (*onGaragePaintCancelClicked)() = nullptr;
  static inline void (*onPopupSellRequestClicked)() = nullptr;
  static inline void (*onPopupSellResultClicked)() = nullptr;
  // Close on an offer: the player declined it.
  static inline void (*onPopupSellRequestDeclined)() = nullptr;
  static inline void (*onGooglePlayGameServicesInspectClicked)() = nullptr;
  // Clears TPIAPManager's giveBonusKeyAfterCashPurchase and giveBonusKeyAfterGoldPurchase.
  static inline void (*clearBonusKeyFlags)() = nullptr;
  // InGameHUDManager's isModalBackgroundLevel2Active.
  static inline void (*setRideModalBackgroundLevel2)(bool active) = nullptr;
  static void ResetToDefaults();
};

class MenuMessageManager : public engine::SingleComponent<MenuMessageManager> {
 public:
  bool isMenu = true;
  int32_t messageBoxType = 0;
  bool canBeClosed = true;
  engine::Color greenColor{0.318f, 0.514f, 0.055f, 1};
  engine::Color orangeColor{1, 0.53f, 0.125f, 1};
  bool oldIsGamePaused = false;

  MenuItemMoverOptimized* panelMessageBoxMover = nullptr;
  ui::Label* lblMessage = nullptr;
  ui::Label* lblMessageOK = nullptr;
  ui::Label* lblPassiveMessage = nullptr;
  ui::Button* btnMessageOK = nullptr;
  ui::Button* btnMessageClose = nullptr;
  ui::Sprite* imgPromotionBg = nullptr;
  ui::Sprite* imgPromotion = nullptr;

  void Show(MessageBoxType mbType, std::string_view message, std::string_view lblButton, bool hasOkButton,
            bool hasCloseButton, MessageBoxImage mbi = MessageBoxImage::None, std::string_view passiveMsg = {});
  void ShowMessageBox();
  void HideMessageBox();
  bool IsActive() const;
  bool CanBeClosed() const { return canBeClosed; }
  void SetCanBeClosed(bool value) { canBeClosed = value; }
  void SetMessage(std::string_view text);
  void ResetPassiveMessage();
  void SetOKButtonActive(bool active);
  void SetCloseButtonActive(bool active);
  void SetOKButtonText(std::string_view text);
  void SetMessageBoxType(MessageBoxType type) { messageBoxType = static_cast<int32_t>(type); }

  void OnOKButtonClicked();
  void OnCloseButtonClicked();

  void Start() override;
  void OnDestroy() override;

  // The picture sprite of an image value; nullptr for None and values outside 1..11.
  static const char* PictureSprite(MessageBoxImage mbi);

 private:
  bool IsSliding() const;
  void AfterClick();
  uint64_t okSubscription_ = 0, closeSubscription_ = 0;
};

// Builds the box's widgets under a UI root object (hidden above the screen until shown) and
// returns its manager. With a dimmer the box brings its own touch-blocking backdrop.
MenuMessageManager& BuildMessageBox(engine::Engine& engine, engine::Transform& uiRoot, bool isMenu,
                                    bool withDimmer = false);

// The reward pictures ("PILE OF CASH" ... "KEY"), drawn into the atlas once.
void AddMessageBoxPictures(ui::SpriteAtlas& atlas);

}  // namespace ls
