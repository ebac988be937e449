#pragma once
// The garage screen: the bike on show and the last owned bike shown, buying a bike with
// cash or gold once the player's level allows it (or earlier with a key and the price), and
// the three upgrades (power, handling, braking) up to each bike's maxima. A shortage changes
// nothing and opens the matching offer of the store. Paint (a colour kept as a picker
// position), four decal slots and the rider's gloves are bought in their sub-panels.
#include <array>
#include <cstdint>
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

class MenuGarageManager : public engine::SingleComponent<MenuGarageManager> {
 public:
  static constexpr const char* kShowcasePathPrefix = "_Bikes/Showcase/";

  int32_t lastSelectableMotorIndex = 0;
  // Where the bike on show stands (its model is replaced on every change).
  engine::Transform* bikeStand = nullptr;
  int32_t shownMotorIndex = -1;
  int32_t loadCount = 0;
  // The browsing arrows: each is disabled at its end of the catalogue.
  ui::Button* btnLeftArrow = nullptr;
  ui::Button* btnRightArrow = nullptr;

  void Start() override;
  void FixedUpdate() override;
  // Shows the bike at a catalogue index and selects it; an owned bike becomes the last
  // selectable one.
  void CheckAndLoadMotor(int32_t index);
  void ExitPaintPreview();
  void AdjustGarageLock();
  // Closes the four garage sub-panels (upgrade, paint, gloves, decals).
  static void CloseSubPanels();

  // --- browsing (wait for the click gate): the previous or next bike, none past either end.
  void OnGarageLeftArrowClicked();
  void OnGarageRightArrowClicked();
  // A thumbnail of the strip: shows that bike; nothing outside the catalogue or for the
  // bike already shown.
  void OnGarageThumbnailClicked(int32_t mIndex);
  void HandleArrows();

  // --- buying (wait for the click gate). Store bikes are the store's to grant.
  void OnGarageBuyBikeClicked();
  void OnGarageUnlockBikeClicked();
  // --- upgrades: one step each; they act even while the click gate is closed.
  void OnGarageUpgradePowerClicked();
  void OnGarageUpgradeHandlingClicked();
  void OnGarageUpgradeBrakingClicked();

  // --- paint, decals and gloves (garage_paint.cpp, garage_decals.cpp, garage_gloves.cpp)
  MenuMotorPainter* activeMotorPainter = nullptr;
  MyColorPicker* colorPicker = nullptr;
  bool oldIsPaintActive = false, oldIsGlovesActive = false, oldIsDecalsActive = false;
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
  void Upgrade(int32_t MotorProperties::*cur, int32_t MotorProperties::*max, std::string_view handler);
  MotorProperties* ShownBike() const;
  engine::GameObject* model_ = nullptr;
  // The code itself moves the picker's thumb: no preview starts from that.
  bool isRestoringThumb_ = false;
};

}  // namespace ls
