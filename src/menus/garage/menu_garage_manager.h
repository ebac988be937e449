#pragma once
// The garage screen: the bike on show and the last owned bike shown, buying a bike with
// cash or gold once the player's level allows it (or earlier with a key and the price), a
// store bike through the product facade, and the three upgrades (power, handling, braking)
// up to each bike's maxima, with their bars. A shortage changes nothing and opens the
// matching offer of the store. It switches the four sub-panels (upgrade, paint, gloves,
// decals) and turns the showroom clock's hands. Paint (a colour kept as a picker position),
// four decal slots and the rider's gloves are bought in their sub-panels.
//
// Order of calls: Start shows the selected bike; each physics step rebuilds the upgrade
// display when the selection changed, slides the sub-panels whose flags changed, places the
// share button and the stat panel, and sets the clock once a second.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/single_component.h"
#include "engine/render/texture.h"

namespace ls {

class MenuItemMover;
class MenuItemTweener;
class MenuMotorPainter;
class MotorProperties;
class MyColorPicker;
namespace ui {
class Button;
class Label;
class Sprite;
}  // namespace ui

// One characteristic's widgets: value and maximum labels, the three bars (current, next
// step, maximum) and, for an owned bike with the upgrade panel open, the upgrade button with
// its price or the maxed-out mark.
struct GarageStatWidgets {
  ui::Label* lblValue = nullptr;
  ui::Label* lblMax = nullptr;
  ui::Sprite* barCurrent = nullptr;
  ui::Sprite* barNext = nullptr;
  ui::Sprite* barMax = nullptr;
  ui::Button* btnUpgrade = nullptr;
  engine::GameObject* buyGroup = nullptr;
  ui::Label* lblPrice = nullptr;
  engine::GameObject* maxedMark = nullptr;
};

enum class GarageStat : int32_t { Power = 0, Handling = 1, Braking = 2 };
enum class GarageSubPanel : int32_t { Upgrade = 0, Paint = 1, Gloves = 2, Decals = 3 };

class MenuGarageManager : public engine::SingleComponent<MenuGarageManager> {
 public:
  static constexpr const char* kShowcasePathPrefix = "_Bikes/Showcase/";
  // How long the waiting box of a store bike waits for the store's grant (real seconds).
  static constexpr float kStoreGrantTimeoutSeconds = 10;
  // Where the stat panel waits while it has nothing to show.
  static constexpr float kOutOfViewY = 10000;

  int32_t lastSelectableMotorIndex = 0;
  int32_t oldMotorIndex = -1;
  bool oldIsPaintActive = false, oldIsUpgradeActive = false, oldIsGlovesActive = false, oldIsDecalsActive = false;
  bool panelGarageMotorPropertiesTransToBeSet = false;
  float elapsedClockTime = 0;
  // Where the bike on show stands (its model is replaced on every change).
  engine::Transform* bikeStand = nullptr;
  int32_t shownMotorIndex = -1;
  int32_t loadCount = 0;

  // --- widgets (authored by the garage layout; a missing one only skips what it shows)
  ui::Button* btnLeftArrow = nullptr;
  ui::Button* btnRightArrow = nullptr;
  engine::GameObject* panelGarageLock = nullptr;
  ui::Button* btnGarageBuyBike = nullptr;
  ui::Button* btnGarageUnlockBike = nullptr;
  ui::Label* lblGaragePrice = nullptr;
  engine::GameObject* imgGarageCash = nullptr;
  engine::GameObject* imgGarageGold = nullptr;
  ui::Label* lblGarageStorePrice = nullptr;
  // Says why a store bike's buy button is off while the store has no product data.
  ui::Label* lblGarageStoreUnavailable = nullptr;
  ui::Label* lblGarageRequiredLevel = nullptr;
  std::array<GarageStatWidgets, 3> stats{};  // by GarageStat
  ui::Label* lblContinueCount = nullptr;
  engine::Transform* panelGarageMotorPropertiesTrans = nullptr;
  // The tab glows by GarageSubPanel, and the upgrade rows that slide in with their tab.
  std::array<engine::GameObject*, 4> subPanelGlows{};
  MenuItemMover* panelUpgradeMover = nullptr;
  MenuItemMover* btnShareMover = nullptr;
  // The showroom clock's hour, minute and second hands (0 degrees: pointing at twelve).
  engine::Transform* clockAkrep = nullptr;
  engine::Transform* clockYelkovan = nullptr;
  engine::Transform* clockSaniye = nullptr;

  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  // Shows the bike at a catalogue index and selects it; ignored out of range or when that
  // bike is on show already.
  void CheckAndLoadMotor(int32_t index);
  void LoadSelectedMotor();
  void ExitPaintPreview();
  void AdjustGarageLock();
  void HandleUpgradesUI();
  void HandleArrows();
  void HandleTopButtonsUI();
  // A store grant changed the extra lives: only the continue count follows.
  void OnPurchase();
  // Closes the four garage sub-panels (upgrade, paint, gloves, decals).
  static void CloseSubPanels();

  // --- browsing (wait for the click gate): the previous or next bike, none past either end.
  void OnGarageLeftArrowClicked();
  void OnGarageRightArrowClicked();
  // A thumbnail of the strip: shows that bike; nothing outside the catalogue or for the
  // bike already shown.
  void OnGarageThumbnailClicked(int32_t mIndex);

  // --- buying (wait for the click gate).
  void OnGarageBuyBikeClicked();
  void OnGarageUnlockBikeClicked();
  // --- upgrades: one step each; they act even while the click gate is closed.
  void OnGarageUpgradePowerClicked();
  void OnGarageUpgradeHandlingClicked();
  void OnGarageUpgradeBrakingClicked();
  // --- the sub-panel tabs: each toggles its own panel and closes the other three.
  void OnGarageUpgradeClicked();
  void OnGaragePaintClicked();
  void OnGarageGlovesClicked();
  void OnGarageDecalsClicked();

  // --- figures (pure)
  // A bar's width for a characteristic value: value × garageUiBarSize / maxUpgrade, truncated.
  static int32_t BarWidth(float value);
  // The shortest decimal text that reads back as `value` ("65", "62.5").
  static std::string ShortestDecimal(float value);
  struct ClockAngles {
    float hour, minute, second;
  };
  static ClockAngles ClockHandAngles(int32_t h, int32_t m, int32_t s, int32_t ms);
  // The bike at `index` if owned, else the nearest owned one below it, else the first owned.
  static int32_t LastOwnedAtOrBelow(int32_t index);

  // --- paint, decals and gloves (garage_paint.cpp, garage_decals.cpp, garage_gloves.cpp)
  MenuMotorPainter* activeMotorPainter = nullptr;
  MyColorPicker* colorPicker = nullptr;
  // Paint: the picker's panel, the confirm panel with the price (in while previewing).
  MenuItemTweener* panelGaragePaintTweener = nullptr;
  MenuItemMover* panelGaragePaintMover = nullptr;
  ui::Label* lblPaintConfirmPrice = nullptr;
  // The bike's kept paint and decals on its showcase model (the thumbnails' too).
  void PaintShownMotor();
  void OnGaragePaintCustomColorSelected();
  void OnGaragePaintConfirmClicked();
  void OnGaragePaintCancelClicked();
  void EnterPaintPreview();
  // Decals: index 0 of `decals` is the empty decal; one previewed index per slot.
  static constexpr int kDecalSlots = 4;
  std::vector<engine::TextureId> decals;
  std::array<int32_t, kDecalSlots> tmpSelectedDecalIndex{};
  MenuItemTweener* panelGarageDecalsTweener = nullptr;
  std::array<ui::Sprite*, kDecalSlots> imgDecal{};
  std::array<ui::Button*, kDecalSlots> btnDecalApply{};
  std::array<engine::GameObject*, kDecalSlots> panelDecalPrice{};
  std::array<ui::Label*, kDecalSlots> lblDecalPrice{};
  void OnDecal1LeftClicked() { OnDecalLeftClicked(0); }
  void OnDecal2LeftClicked() { OnDecalLeftClicked(1); }
  void OnDecal3LeftClicked() { OnDecalLeftClicked(2); }
  void OnDecal4LeftClicked() { OnDecalLeftClicked(3); }
  void OnDecal1RightClicked() { OnDecalRightClicked(0); }
  void OnDecal2RightClicked() { OnDecalRightClicked(1); }
  void OnDecal3RightClicked() { OnDecalRightClicked(2); }
  void OnDecal4RightClicked() { OnDecalRightClicked(3); }
  void OnDecal1ApplyClicked() { OnDecalApplyClicked(0); }
  void OnDecal2ApplyClicked() { OnDecalApplyClicked(1); }
  void OnDecal3ApplyClicked() { OnDecalApplyClicked(2); }
  void OnDecal4ApplyClicked() { OnDecalApplyClicked(3); }
  void OnDecalLeftClicked(int slot);
  void OnDecalRightClicked(int slot);
  void OnDecalApplyClicked(int slot);
  void UpdateDecalUI(int slot);
  void ApplyDecal(int slot);
  void ResetDecals();
  // Gloves: one button per glove named "btnGlove" + its 1-based number.
  MenuItemTweener* panelGarageGlovesTweener = nullptr;
  std::vector<engine::Transform*> gloveButtons;
  std::vector<engine::GameObject*> gloveBuyPanels;
  engine::Transform* imgGloveSelectionTrans = nullptr;
  engine::GameObject* lastClickedGlove = nullptr;
  void OnGloveClicked(engine::GameObject* gloveButton);
  void ClickLastSelectedGlove();
  void RefreshGloves();

 private:
  void HandlePaintPanelsUI(float dt);
  enum class Payment : int32_t { AtLevel, EarlyWithKey };
  void BuyShownBike(Payment payment);
  void BuyStoreBike(MotorProperties& bike);
  engine::Routine WaitForStoreGrant(int32_t index);
  void Upgrade(int32_t MotorProperties::*cur, int32_t MotorProperties::*max, std::string_view handler);
  void ToggleSubPanel(GarageSubPanel panel);
  void SetClockHands();
  MotorProperties* ShownBike() const;
  engine::GameObject* model_ = nullptr;
  bool isWaitingForStoreGrant_ = false;
  int32_t shownExtraLifeCount_ = -1;
  // The code itself moves the picker's thumb: no preview starts from that.
  bool isRestoringThumb_ = false;
};

}  // namespace ls
