// The garage. Sections:
//   Engine calls       first frame, the physics step (sub-panels, share button, stat panel, clock)
// Paint, decals and gloves are in garage_paint.cpp, garage_decals.cpp and garage_gloves.cpp.
//   Showing a bike     browsing, the lock panel, the stat bars
//   Buying             cash, gold, key and price together, store bikes
//   Upgrades and tabs  one step of a characteristic; the four sub-panel tabs
//   Figures            bar widths, decimal texts, clock angles
#include "menus/garage/menu_garage_manager.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <string>

#include "audio/audio_manager.h"
#include "bike/motor_manager.h"
#include "core/records.h"
#include "core/utility.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/platform/device.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "localization/language_helper.h"
#include "menus/garage/garage_retries.h"
#include "menus/garage/menu_thumbnail_manager.h"
#include "menus/menu_item_mover.h"
#include "menus/menu_message_manager.h"
#include "menus/menu_widgets.h"
#include "persistence/save_manager.h"
#include "rewards/ad_facades.h"

namespace ls {

using namespace menus;

namespace {

// The class half of the pair under which an offer finds its handler again; it must equal the first
// string of the rows in RegisterGarageRetries.
constexpr const char* kClassName = "MenuGarageManager";

// These global flags are the state of the four tabs: clicks only write them, and the physics step
// slides the panels to match. The final return covers a value outside the enum, so callers can
// dereference without a null test.
bool* SubPanelFlag(GarageSubPanel panel) {
  switch (panel) {
    case GarageSubPanel::Upgrade: return &MenuGlobals::isUpgradeActive;
    case GarageSubPanel::Paint: return &MenuGlobals::isPaintActive;
    case GarageSubPanel::Gloves: return &MenuGlobals::isGlovesActive;
    case GarageSubPanel::Decals: return &MenuGlobals::isDecalsActive;
  }
  return &MenuGlobals::isUpgradeActive;
}

// Both conditions are needed: the lock panel, share button and stat panel stay away when the
// garage is active under another menu mode.
bool IsGarageOnHomeScreen() { return MenuGlobals::isGarageActive && MenuGlobals::menuMode == MenuMode::Garage; }

void Show(engine::GameObject* o, bool shown) { SetActive(o, shown); }
// Switches the object that owns the component and skips a null pointer, so a scene may leave
// widgets unset.
template <typename C>
void Show(C* component, bool shown) {
  if (component) component->gameObject().SetActive(shown);
}
void Enable(ui::Button* b, bool enabled) {
  if (b) b->SetInteractable(enabled);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Engine calls

void MenuGarageManager::Start() {
  // Must run before a buy handler can open an offer, because offers refer to handlers by name.
  RegisterGarageRetries();
  // Needed before the ownership search below, which looks bikes up in the catalogue.
  MotorManager::Instance().EnsureCatalogue();
  // A selection the player never bought (browsed when the app closed, or an old profile)
  // gives way to the last owned choice.
  lastSelectableMotorIndex = LastOwnedAtOrBelow(GameStateManager::selectedMotorIndex);
  RefreshGloves();
  for (engine::GameObject* glow : subPanelGlows) SetActive(glow, false);
  SetInside(panelUpgradeMover, false);
  SetInside(btnShareMover, false);
  // Loads when nothing has been shown yet or when the selection is not owned. With bike 5 selected
  // but unowned and bike 3 the nearest owned one below, bike 3 is loaded.
  if (shownMotorIndex < 0 || GameStateManager::selectedMotorIndex != lastSelectableMotorIndex)
    CheckAndLoadMotor(lastSelectableMotorIndex);
  HandleArrows();
  MenuThumbnailManager::Instance().ScrollThumbnailsToSelectedMotor();
  TPGameServicesManager::PostMenuAchievements();
}

// BuyStoreBike refuses requests while this flag is set, so it must not outlast the wait that would
// normally clear it.
void MenuGarageManager::OnDestroy() { isWaitingForStoreGrant_ = false; }

// Works by polling: each value is compared with the copy last drawn, so code that changes a
// selection, a flag or a life count need not notify the garage.
void MenuGarageManager::FixedUpdate() {
  if (GameStateManager::selectedMotorIndex != oldMotorIndex) {
    HandleUpgradesUI();
    oldMotorIndex = GameStateManager::selectedMotorIndex;
  }
  HandleTopButtonsUI();
  // A grant of extra lives from anywhere (the store, a reward) shows in the continue count.
  if (PlayerStats::extraLifeCount != shownExtraLifeCount_) OnPurchase();
  MotorProperties* bike = ShownBike();
  const bool ownedOnShow = bike && bike->isOwned && IsGarageOnHomeScreen();
  SetInside(btnShareMover, ownedOnShow);
  // A one-shot request from AdjustGarageLock. The panel is moved out of view rather than
  // deactivated, and its place is worked out here from the ownership and menu mode of this step.
  if (panelGarageMotorPropertiesTransToBeSet) {
    if (panelGarageMotorPropertiesTrans) {
      glm::vec3 p = panelGarageMotorPropertiesTrans->localPosition;
      p.y = ownedOnShow ? 0 : kOutOfViewY;
      panelGarageMotorPropertiesTrans->localPosition = p;
    }
    // Cleared even when the panel pointer is null, so the request does not linger.
    panelGarageMotorPropertiesTransToBeSet = false;
  }
  elapsedClockTime += engine::Time::fixedDeltaTime();
  // The hands move about once a second. Dropping the remainder by resetting to 0 causes no drift,
  // because SetClockHands reads the real time afresh.
  if (elapsedClockTime >= 1) {
    SetClockHands();
    elapsedClockTime = 0;
  }
}

void MenuGarageManager::HandleTopButtonsUI() {
  for (int32_t i = 0; i < 4; ++i) {
    engine::GameObject* glow = subPanelGlows[static_cast<size_t>(i)];
    // The loop number is cast to the enum, so the order of subPanelGlows must follow the order of
    // the GarageSubPanel values.
    const bool open = *SubPanelFlag(static_cast<GarageSubPanel>(i));
    if (glow && glow->activeSelf() != open) glow->SetActive(open);
  }
  // Acts only when the flag flips, so the slide starts once per change. The stats are redrawn too,
  // because prices and the next-step bars show only while this tab is open.
  if (MenuGlobals::isUpgradeActive != oldIsUpgradeActive) {
    oldIsUpgradeActive = MenuGlobals::isUpgradeActive;
    SetInside(panelUpgradeMover, oldIsUpgradeActive);
    HandleUpgradesUI();
  }
  HandlePaintPanelsUI(engine::Time::fixedDeltaTime());
}

void MenuGarageManager::SetClockHands() {
  if (!clockAkrep && !clockYelkovan && !clockSaniye) return;
  const engine::Instant now = engine::Device::Now();
  const engine::LocalDateTime local = engine::Device::LocalNow();
  const auto sinceEpoch = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
  // The second step keeps the result in 0 to 999 even for a clock before the epoch: -250 % 1000 is
  // -250, plus 1000 is 750.
  const auto ms = static_cast<int32_t>(((sinceEpoch % 1000) + 1000) % 1000);
  const ClockAngles a = ClockHandAngles(local.hour, local.minute, local.second, ms);
  // The face looks down -z at the viewer: clockwise as seen is a negative turn about z.
  if (clockAkrep) clockAkrep->SetLocalEulerAngles({0, 0, -a.hour});
  if (clockYelkovan) clockYelkovan->SetLocalEulerAngles({0, 0, -a.minute});
  if (clockSaniye) clockSaniye->SetLocalEulerAngles({0, 0, -a.second});
}

// ---------------------------------------------------------------------------------------
// Showing a bike

MotorProperties* MenuGarageManager::ShownBike() const {
  // Follows the global selection, not the model on the stand, so during a change of bike the
  // answer depends on whether selectedMotorIndex has been assigned yet. Callers must test for
  // null.
  return MotorManager::Instance().GetMotor(GameStateManager::selectedMotorIndex);
}

// Arrows, thumbnails and Start all change the bike through here, which keeps the saving of the old
// bike, the new selection and the redraw in one order. An index without a bike changes nothing.
void MenuGarageManager::CheckAndLoadMotor(int32_t index) {
  MotorManager& motors = MotorManager::Instance();
  motors.EnsureCatalogue();
  MotorProperties* bike = motors.GetMotor(index);
  if (!bike) return;
  ++loadCount;
  // The bike is already on the stand: only the arrows and the thumbnail strip are brought up to
  // date, and the model, preview and lock panel are left as they are.
  if (shownMotorIndex == index && model_ && GameStateManager::selectedMotorIndex == index) {
    HandleArrows();
    MenuThumbnailManager::Instance().ScrollThumbnailsToSelectedMotor();
    return;
  }
  // Must come before the new index is assigned, because ShownBike would otherwise return the
  // arriving bike instead of the leaving one.
  if (MotorProperties* leaving = ShownBike(); leaving && leaving->isOwned) SaveManager::SaveCurrentMotorStats();
  GameStateManager::selectedMotorIndex = index;
  // Only an owned bike becomes the saved choice: a restart opens on the last bike the
  // player could ride, never on one browsed past.
  if (bike->isOwned) SaveManager::SaveSelectedMotorIndex();
  LoadSelectedMotor();
  HandleArrows();
  MenuThumbnailManager::Instance().ScrollThumbnailsToSelectedMotor();
}

void MenuGarageManager::LoadSelectedMotor() {
  const int32_t index = GameStateManager::selectedMotorIndex;
  MotorProperties* bike = MotorManager::Instance().GetMotor(index);
  if (!bike) return;
  // Browsing an unowned bike leaves this at the last owned one.
  if (bike->isOwned) lastSelectableMotorIndex = index;
  // A missing model also triggers a load, so a bike whose model could not be created is tried
  // again on the next call.
  if (bikeStand && (shownMotorIndex != index || !model_)) {
    if (model_) engine().Destroy(*model_);
    model_ = engine().Instantiate(std::string(kShowcasePathPrefix) + bike->templateName, glm::vec3(0),
                                  glm::quat(1, 0, 0, 0), bikeStand);
    if (model_) {
      model_->transform().localPosition = glm::vec3(0);
      model_->transform().localRotation = glm::quat(1, 0, 0, 0);  // face the way the stand does
    }
  }
  shownMotorIndex = index;
  // Must follow the swap of the model: it fetches the painter from model_, and the previous
  // painter pointer belonged to the model just destroyed.
  PaintShownMotor();
  ExitPaintPreview();
  AdjustGarageLock();
  HandleUpgradesUI();
}

void MenuGarageManager::OnGarageLeftArrowClicked() {
  // Browsing stops at the first bike and does not wrap round.
  if (!MenuGlobals::IsButtonsReady() || GameStateManager::selectedMotorIndex <= 0) return;
  Click();
  CheckAndLoadMotor(GameStateManager::selectedMotorIndex - 1);
}

void MenuGarageManager::OnGarageRightArrowClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  // With 10 bikes the last index is 9, and a click there does nothing.
  if (GameStateManager::selectedMotorIndex >= MotorManager::Instance().GetMotorCount() - 1) return;
  Click();
  CheckAndLoadMotor(GameStateManager::selectedMotorIndex + 1);
}

void MenuGarageManager::OnGarageThumbnailClicked(int32_t mIndex) {
  if (mIndex < 0 || mIndex >= MotorManager::Instance().GetMotorCount()) return;
  if (mIndex == GameStateManager::selectedMotorIndex || !MenuGlobals::IsButtonsReady()) return;
  Click();
  CheckAndLoadMotor(mIndex);
}

// Disables the arrow at either end of the list, matching the limits in the two click handlers. A
// single bike disables both.
void MenuGarageManager::HandleArrows() {
  const int32_t index = GameStateManager::selectedMotorIndex;
  Enable(btnLeftArrow, index != 0);
  Enable(btnRightArrow, index != MotorManager::Instance().GetMotorCount() - 1);
}

// Chooses between four displays: no lock panel, a store price, a plain buy, or an early unlock
// with the required level. The same widgets serve all unowned bikes, so each branch sets every
// button, label and icon; one left out would keep the state of the bike shown before.
void MenuGarageManager::AdjustGarageLock() {
  // Asked for before the early return, since an owned bike needs its stat panel moved as well.
  panelGarageMotorPropertiesTransToBeSet = true;
  MotorProperties* bike = ShownBike();
  if (!bike || bike->isOwned || !IsGarageOnHomeScreen()) {
    Show(panelGarageLock, false);
    return;
  }
  Show(panelGarageLock, true);
  // The tabs work on owned bikes only. This just clears the flags; the panels slide out at the
  // next physics step.
  CloseSubPanels();
  if (bike->isIAP) {
    // Without the store's product data there is no price to show, so the button is disabled and
    // the unavailable label takes the price's place. The state is read only when this method runs.
    const bool canAsk = TPIAPManager::requestState == IAPRequestState::RequestSuccess;
    Show(btnGarageBuyBike, true);
    Enable(btnGarageBuyBike, canAsk);
    Show(btnGarageUnlockBike, false);
    Show(lblGarageRequiredLevel, false);
    Show(lblGaragePrice, false);
    Show(imgGarageCash, false);
    Show(imgGarageGold, false);
    Show(lblGarageStorePrice, canAsk);
    Show(lblGarageStoreUnavailable, !canAsk);
    if (canAsk && lblGarageStorePrice) lblGarageStorePrice->SetText(TPIAPManager::GetBikePrice(bike->iapId_Android));
    return;
  }
  // Reaching the level is enough: with requiredLevel 10, level 9 offers the unlock and level 10
  // the plain buy. BuyShownBike applies the same test, and the two must agree or the visible
  // button would do nothing.
  const bool belowLevel = PlayerStats::level < bike->requiredLevel;
  if (lblGaragePrice) lblGaragePrice->SetText(Utility::IntToStr(bike->price));
  if (belowLevel && lblGarageRequiredLevel)
    lblGarageRequiredLevel->SetText(LanguageHelper::GetRequireLevelText(bike->requiredLevel));
  Show(btnGarageBuyBike, !belowLevel);
  Enable(btnGarageBuyBike, true);
  Show(btnGarageUnlockBike, belowLevel);
  Show(lblGarageRequiredLevel, belowLevel);
  Show(lblGaragePrice, true);
  Show(imgGarageCash, !bike->isGold);
  Show(imgGarageGold, bike->isGold);
  Show(lblGarageStorePrice, false);
  Show(lblGarageStoreUnavailable, false);
}

// Redraws the three characteristics from the bike's fields, so it has to be called after a change
// of bike, ownership, step or upgrade tab.
void MenuGarageManager::HandleUpgradesUI() {
  MotorProperties* bike = ShownBike();
  if (!bike) return;
  struct Stat {
    float base;
    int32_t cur, max;
  };
  // The order here must match the order of the stats widgets, since both are read with the same
  // index.
  const Stat figures[3] = {{bike->powerBase, bike->powerUpgradeCur, bike->powerUpgradeMax},
                           {bike->handlingBase, bike->handlingUpgradeCur, bike->handlingUpgradeMax},
                           {bike->brakingBase, bike->brakingUpgradeCur, bike->brakingUpgradeMax}};
  const bool upgradeOpen = bike->isOwned && MenuGlobals::isUpgradeActive;
  for (size_t i = 0; i < stats.size(); ++i) {
    const Stat& f = figures[i];
    GarageStatWidgets& w = stats[i];
    // A figure is its base plus the steps bought. If one step were worth 5, a base of 60 with 2 of
    // 4 steps would show 70 now and 80 at most.
    const float v = f.base + static_cast<float>(f.cur * MotorProperties::perUpgradeIncrement);
    const float m = f.base + static_cast<float>(f.max * MotorProperties::perUpgradeIncrement);
    const bool belowMax = f.cur < f.max;
    if (w.barCurrent) w.barCurrent->size.x = static_cast<float>(BarWidth(v));
    // The next-step bar, price and button appear together, and only for an owned bike below its
    // maximum with the tab open. At the maximum the maxed mark replaces them.
    const bool offersStep = upgradeOpen && belowMax;
    Show(w.barNext, offersStep);
    if (offersStep && w.barNext)
      w.barNext->size.x = static_cast<float>(BarWidth(v + static_cast<float>(MotorProperties::perUpgradeIncrement)));
    Show(w.buyGroup, offersStep);
    // The price is asked for by the current step count, the same argument Upgrade charges by, so
    // the label and the charge agree.
    if (offersStep && w.lblPrice) w.lblPrice->SetText(Utility::IntToStr(bike->GetUpgradePrice(f.cur)));
    Enable(w.btnUpgrade, offersStep);
    Show(w.maxedMark, upgradeOpen && !belowMax);
    // At the maximum this bar would be exactly as wide as the current one, so it is hidden.
    Show(w.barMax, belowMax);
    if (belowMax && w.barMax) w.barMax->size.x = static_cast<float>(BarWidth(m));
    if (w.lblValue) w.lblValue->SetText(ShortestDecimal(v));
    if (w.lblMax) w.lblMax->SetText(ShortestDecimal(m));
  }
  // The continue count includes the bike's own lives, so it changes with the bike as well as with
  // a purchase.
  OnPurchase();
}

void MenuGarageManager::OnPurchase() {
  MotorProperties* bike = ShownBike();
  // Noted before the early return. Otherwise a missing label or bike would leave the values
  // different and FixedUpdate would call this at every step.
  shownExtraLifeCount_ = PlayerStats::extraLifeCount;
  if (!bike || !lblContinueCount) return;
  // A bike with 2 lives and a player with 3 extra ones shows "+5".
  lblContinueCount->SetText("+" + Utility::IntToStr(Utility::SaturatingSum(bike->lifeCount, PlayerStats::extraLifeCount)));
}

// ---------------------------------------------------------------------------------------
// Buying

void MenuGarageManager::CloseSubPanels() {
  // Clears the flags without touching a panel. HandleTopButtonsUI and HandlePaintPanelsUI notice
  // the change and do the sliding.
  MenuGlobals::isUpgradeActive = false;
  MenuGlobals::isPaintActive = false;
  MenuGlobals::isGlovesActive = false;
  MenuGlobals::isDecalsActive = false;
}

// Also the handler a shortage offer names, so a retry passes through the same checks as a click
// and compares the price with the purse again.
void MenuGarageManager::OnGarageBuyBikeClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  Click();
  BuyShownBike(Payment::AtLevel);
}

void MenuGarageManager::OnGarageUnlockBikeClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  Click();
  BuyShownBike(Payment::EarlyWithKey);
}

// Both buttons end here. Checks come first, then the payment and ownership change together, then
// the screen is redrawn and everything is saved; a purchase turned down by a check leaves the
// purse as it was.
void MenuGarageManager::BuyShownBike(Payment payment) {
  MotorProperties* bike = ShownBike();
  if (!bike || bike->isOwned) return;
  const bool early = payment == Payment::EarlyWithKey;
  // Store bikes are paid for through the platform's store, so neither purse nor key is involved
  // and the early unlock does nothing.
  if (bike->isIAP) {
    if (!early) BuyStoreBike(*bike);
    return;
  }
  // Below its level the bike offers only the early unlock; at its level only the buy.
  if (early != (PlayerStats::level < bike->requiredLevel)) return;
  // A reference, so that the check and the deduction below work on the same total, gold or cash.
  int32_t& purse = bike->isGold ? PlayerStats::totalGold : PlayerStats::totalCash;
  // With a price of 500, a purse of 500 and no keys, the plain buy passes and the early unlock
  // does not.
  const bool canPay = purse >= bike->price && (!early || PlayerStats::totalKeys > 0);
  // A missing key and a missing sum lead to the same unlock offer; only the currency and the kind
  // of purchase choose between the four calls.
  if (!canPay) {
    const std::string_view handler = early ? "OnGarageUnlockBikeClicked" : "OnGarageBuyBikeClicked";
    if (early && bike->isGold)
      PopupIAPManager::HandleUnlockGoldPopup(bike->price, &gameObject(), kClassName, handler);
    else if (early)
      PopupIAPManager::HandleUnlockCashPopup(bike->price, &gameObject(), kClassName, handler);
    else if (bike->isGold)
      PopupIAPManager::HandleGoldPopup(bike->price, &gameObject(), kClassName, handler);
    else
      PopupIAPManager::HandleCashPopup(bike->price, &gameObject(), kClassName, handler);
    return;
  }
  // Key and price together, or nothing.
  purse -= bike->price;
  // A plain buy leaves the keys alone. For an early unlock canPay has already made sure there is
  // at least one, so the count cannot go below zero.
  if (early) --PlayerStats::totalKeys;
  // Set before the calls below, because the lock panel and the upgrade display both read it.
  bike->isOwned = true;
  MotorManager::Instance().UpdateMotorOwningStates();
  AdjustGarageLock();
  HandleUpgradesUI();
  MenuThumbnailManager::Instance().UnlockThumbnail(GameStateManager::selectedMotorIndex);
  TPGameServicesManager::PostMenuAchievements();
  CloseSubPanels();
  // The bike is now owned, so it becomes the one to fall back on, and its index is saved below as
  // the player's choice.
  lastSelectableMotorIndex = GameStateManager::selectedMotorIndex;
  SaveManager::SaveCurrentMotorStats();
  SaveManager::SavePlayerStats();
  SaveManager::SaveSelectedMotorIndex();
  // Comes after the separate saves, so bike, purse and selection are all written before the whole
  // is stored.
  SaveManager::SaveAllGameData();
  AudioManager::Instance().PlayBuy();
}

void MenuGarageManager::BuyStoreBike(MotorProperties& bike) {
  // The button is off until the store has its product data; one request at a time.
  if (isWaitingForStoreGrant_ || TPIAPManager::requestState != IAPRequestState::RequestSuccess) return;
  // The box goes up first: the store's grant, which turns it into its success message,
  // arrives during the purchase call.
  MenuMessageManager::Instance().Show(MessageBoxType::Info, LanguageHelper::GetMessagePleaseWaitText(),
                                      LanguageHelper::GetOkText(), false, false, MessageBoxImage::None);
  // Set before the purchase call, so a second click cannot start another request while this one is
  // open.
  isWaitingForStoreGrant_ = true;
  // Kept for the routine, because the selection may have moved to another bike by the time the
  // grant arrives.
  const int32_t index = GameStateManager::selectedMotorIndex;
  TPIAPManager::PurchaseNonconsumableProduct(bike.iapId_Android);
  // If the grant already came during the call, the routine finds the bike owned and goes straight
  // to the outcome.
  StartRoutine(WaitForStoreGrant(index));
}

engine::Routine MenuGarageManager::WaitForStoreGrant(int32_t index) {
  // The box has no button: should the grant never come, it must not hold the screen.
  double waited = 0;
  MotorProperties* bike = MotorManager::Instance().GetMotor(index);
  // Checks once a frame and ends at the grant or at the time limit, whichever is first. Unscaled
  // time keeps the limit running even when the game's time is stopped.
  while (bike && !bike->isOwned && waited < kStoreGrantTimeoutSeconds) {
    co_await engine::NextFrame();
    waited += engine::Time::unscaledDeltaTime();
  }
  // Cleared before the outcomes part, so success, timeout and a missing bike all allow a new
  // request.
  isWaitingForStoreGrant_ = false;
  if (!bike) co_return;
  MenuMessageManager& box = MenuMessageManager::Instance();
  // Only our own waiting box (no button, not closable) is turned into the outcome.
  const bool boxStillWaits = box.IsActive() && !box.CanBeClosed();
  if (bike->isOwned) {
    if (boxStillWaits)
      box.Show(MessageBoxType::Info, LanguageHelper::GetMessagePurchaseSuccessText(), LanguageHelper::GetOkText(), true,
               false, MessageBoxImage::None);
    MenuThumbnailManager::Instance().UnlockThumbnail(index);
    // The thumbnail belongs to the bought bike whatever is on show, but the lock panel and the
    // fallback choice change only if that bike is still selected.
    if (GameStateManager::selectedMotorIndex == index) {
      lastSelectableMotorIndex = index;
      if (IsGarageOnHomeScreen()) {
        AdjustGarageLock();
        HandleUpgradesUI();
        CloseSubPanels();
      }
    }
    co_return;
  }
  // The bike stays unbought.
  if (boxStillWaits)
    box.Show(MessageBoxType::Info, LanguageHelper::GetMessagePurchaseFailText(), LanguageHelper::GetOkText(), true,
             false, MessageBoxImage::None);
}

// ---------------------------------------------------------------------------------------
// Upgrades and tabs

void MenuGarageManager::Upgrade(int32_t MotorProperties::*cur, int32_t MotorProperties::*max,
                                std::string_view handler) {
  // One body for all three characteristics: the member pointers pick the step count and its limit,
  // and the handler names the method an offer should call again.
  MotorProperties* bike = ShownBike();
  // Only an owned bike below its maximum offers the step.
  if (!bike || !bike->isOwned || bike->*cur >= bike->*max) return;
  Click();
  // Read before the count goes up, because the price depends on the step being left. With 2 steps
  // bought, GetUpgradePrice(2) pays for the third.
  const int32_t price = bike->GetUpgradePrice(bike->*cur);
  if (PlayerStats::totalCash < price) {
    PopupIAPManager::HandleCashPopup(price, &gameObject(), kClassName, handler);
    return;
  }
  PlayerStats::totalCash -= price;
  // Raised before the redraw, so the bars and the price label already show the following step.
  ++(bike->*cur);
  HandleUpgradesUI();
  SaveManager::SaveCurrentMotorStats();
  SaveManager::SavePlayerStats();
  SaveManager::SaveAllGameData();
  AudioManager::Instance().PlayBuy();
}

void MenuGarageManager::OnGarageUpgradePowerClicked() {
  // The name must be that of this very method as registered; another characteristic's name would
  // make the offer retry the wrong upgrade.
  Upgrade(&MotorProperties::powerUpgradeCur, &MotorProperties::powerUpgradeMax, "OnGarageUpgradePowerClicked");
}
void MenuGarageManager::OnGarageUpgradeHandlingClicked() {
  Upgrade(&MotorProperties::handlingUpgradeCur, &MotorProperties::handlingUpgradeMax,
          "OnGarageUpgradeHandlingClicked");
}
void MenuGarageManager::OnGarageUpgradeBrakingClicked() {
  Upgrade(&MotorProperties::brakingUpgradeCur, &MotorProperties::brakingUpgradeMax, "OnGarageUpgradeBrakingClicked");
}

void MenuGarageManager::ToggleSubPanel(GarageSubPanel panel) {
  if (!MenuGlobals::IsButtonsReady()) return;
  Click();
  bool* flag = SubPanelFlag(panel);
  // Read before CloseSubPanels, which clears this flag as well. Read afterwards it would always be
  // false, and a second click on an open tab would reopen it instead of closing it.
  const bool open = !*flag;
  CloseSubPanels();
  *flag = open;
  // Puts the bike's kept colour back whichever tab was clicked, so a preview does not survive a
  // change of tab.
  ExitPaintPreview();
}

void MenuGarageManager::OnGarageUpgradeClicked() { ToggleSubPanel(GarageSubPanel::Upgrade); }
void MenuGarageManager::OnGaragePaintClicked() { ToggleSubPanel(GarageSubPanel::Paint); }
void MenuGarageManager::OnGarageGlovesClicked() { ToggleSubPanel(GarageSubPanel::Gloves); }
void MenuGarageManager::OnGarageDecalsClicked() { ToggleSubPanel(GarageSubPanel::Decals); }

// ---------------------------------------------------------------------------------------
// Figures

int32_t MenuGarageManager::BarWidth(float value) {
  // Pixels per point. With a bar size of 300 and a maxUpgrade of 100, a value of 75 gives 225; the
  // cast below drops any fraction.
  const float k = MenuGlobals::garageUiBarSize / static_cast<float>(MotorProperties::maxUpgrade);
  return static_cast<int32_t>(value * k);
}

std::string MenuGarageManager::ShortestDecimal(float value) {
  char text[32];
  // Without a precision, to_chars writes the shortest text that reads back as the same float: 72.5
  // gives "72.5" and 80 gives "80". It adds no terminating zero, so the string is built up to end.
  const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  if (ec != std::errc()) return "0";
  return std::string(text, end);
}

MenuGarageManager::ClockAngles MenuGarageManager::ClockHandAngles(int32_t h, int32_t m, int32_t s, int32_t ms) {
  return {static_cast<float>(h % 12) * 30 + static_cast<float>(m) * 0.5f,
          static_cast<float>(m) * 6 + static_cast<float>(s) * 0.1f,
          static_cast<float>(s) * 6 + static_cast<float>(ms) * 0.006f};
}

// Searches downwards first, then from the start of the list, so the result can lie above index.
// With only bikes 2 and 6 owned, 4 gives 2; with only 6 owned, 4 gives 6; with none owned the
// result is 0, so callers cannot take it as proof of ownership.
int32_t MenuGarageManager::LastOwnedAtOrBelow(int32_t index) {
  MotorManager& motors = MotorManager::Instance();
  for (int32_t i = index; i >= 0; --i)
    if (MotorProperties* bike = motors.GetMotor(i); bike && bike->isOwned) return i;
  for (int32_t i = 0; i < motors.GetMotorCount(); ++i)
    if (MotorProperties* bike = motors.GetMotor(i); bike && bike->isOwned) return i;
  return 0;
}

}  // namespace ls
