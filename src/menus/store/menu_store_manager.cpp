/*
 * Runs the in-game store: selling items for a watched video, handing out what was bought, and
 * timing the four special offers. A tap on an item goes through RequestVideo and, once the video's
 * ticket is accepted, to a TPIAPManager purchase call; the handlers subscribed in Awake then add
 * the goods to PlayerStats or MotorManager and save. Offers skip the video: their panel's buy
 * button calls the purchase directly, and the success handler closes the panel. FixedUpdate drives
 * the rest by polling: it compares the shared records with the values last shown, works out which
 * offers are available, and counts their time down.
 */
#include "menus/store/menu_store_manager.h"

// Index: items and the video ticket, grants, offers, the physics step.

#include <algorithm>

#include "bike/motor_manager.h"
#include "bike/motor_properties.h"
#include "career/mission_manager.h"
#include "core/records.h"
#include "core/utility.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "localization/language_helper.h"
#include "menus/garage/menu_garage_manager.h"
#include "menus/garage/menu_thumbnail_manager.h"
#include "menus/menu_item_types.h"
#include "menus/menu_manager.h"
#include "menus/menu_message_manager.h"
#include "menus/menu_widgets.h"
#include "persistence/save_manager.h"

namespace ls {

namespace {

using M = TPIAPManager;

struct Pack {
  const std::string* id;
  int32_t amount;
};
// The amount and id tables are parallel: entry i of an id table is paid with entry i of its
// amounts, so cash3xStr (index 2) gives 250000. The loop in OnPurchaseConsumableSuccess runs over
// exactly five entries, so a longer table needs a longer loop.
constexpr int32_t kCashAmounts[] = {20000, 60000, 250000, 700000, 1800000};
constexpr int32_t kGoldAmounts[] = {20, 60, 250, 700, 1800};
const std::string* const kCashIds[] = {&M::cash1xStr, &M::cash2xStr, &M::cash3xStr, &M::cash4xStr, &M::cash5xStr};
const std::string* const kGoldIds[] = {&M::gold1xStr, &M::gold2xStr, &M::gold3xStr, &M::gold4xStr, &M::gold5xStr};
// These amounts are both granted and written into the offer's description, so the panel and the
// payout cannot drift apart. The gold offer gives the same 250 as gold3xStr, whose price the panel
// shows as the old price.
constexpr int32_t kCashPromAmount = 120000;
constexpr int32_t kGoldPromAmount = 250;

// A kit's contents; the bike is a catalogue index (-1: none).
struct Kit {
  int32_t cash;
  int32_t gold;
  int32_t bikeIndex;
  // Points at the PlayerStats flag of this kit, set once the contents have been handed over.
  bool* receivedFlag;
};

// Returns null only when the singleton reports itself destroyed and the scene search finds no
// object either, so callers test the result before showing anything.
MenuMessageManager* MessageBox() {
  if (MenuMessageManager::IsDestroyed() && !engine::Engine::Current().FindObjectOfType<MenuMessageManager>())
    return nullptr;
  return &MenuMessageManager::Instance();
}

// Same lookup for the bike catalogue; a null result makes the bike grants do nothing.
MotorManager* Motors() {
  if (MotorManager::IsDestroyed() && !engine::Engine::Current().FindObjectOfType<MotorManager>()) return nullptr;
  return &MotorManager::Instance();
}

// Covers the counters in PlayerStats. Received flags go through SavePlayerActions, which the
// handlers call separately.
void SaveStats() {
  SaveManager::SavePlayerStats();
  SaveManager::SaveAllGameData();
}

// Accepts a null widget, so a store built without some label or button still runs.
template <typename W>
void SetShown(W* w, bool shown) {
  if (w) w->gameObject().SetActive(shown);
}

}  // namespace

// Each row ties a product id to its consumable flag and its click handler; the flag has to agree
// with the one that handler passes to RequestVideo. The table is a function static, so the
// returned span stays valid after the call.
std::span<const MenuStoreManager::StoreItem> MenuStoreManager::Items() {
  static const StoreItem kItems[] = {
      {&M::cash1xStr, true, &MenuStoreManager::OnStoreCash1Clicked},
      {&M::cash2xStr, true, &MenuStoreManager::OnStoreCash2Clicked},
      {&M::cash3xStr, true, &MenuStoreManager::OnStoreCash3Clicked},
      {&M::cash4xStr, true, &MenuStoreManager::OnStoreCash4Clicked},
      {&M::cash5xStr, true, &MenuStoreManager::OnStoreCash5Clicked},
      {&M::gold1xStr, true, &MenuStoreManager::OnStoreGold1Clicked},
      {&M::gold2xStr, true, &MenuStoreManager::OnStoreGold2Clicked},
      {&M::gold3xStr, true, &MenuStoreManager::OnStoreGold3Clicked},
      {&M::gold4xStr, true, &MenuStoreManager::OnStoreGold4Clicked},
      {&M::gold5xStr, true, &MenuStoreManager::OnStoreGold5Clicked},
      {&M::keyStr, true, &MenuStoreManager::OnStoreUnlockKeyClicked},
      {&M::removeadsStr, false, &MenuStoreManager::OnStoreRemoveAdsClicked},
      {&M::doublecashStr, false, &MenuStoreManager::OnStoreDoubleCashClicked},
      {&M::extralifeStr, false, &MenuStoreManager::OnStoreExtraLifeClicked},
  };
  return kItems;
}

// ---------------------------------------------------------------------------------------
// Life

void MenuStoreManager::Awake() {
  // Clearing comes before subscribing: the other way round it would drop the handlers added here,
  // and without it a leftover handler could answer the same purchase a second time.
  M::ClearAllEvents();
  // The token's place in subscriptions_ matters, because OnDestroy hands each one back to the same
  // event by index.
  subscriptions_[0] = M::iapPurchaseConsumableSuccessEvent.Subscribe(
      [this](std::string_view id) { OnPurchaseConsumableSuccess(id); });
  subscriptions_[1] = M::iapPurchaseConsumableFailEvent.Subscribe([this] { OnPurchaseConsumableFail(); });
  subscriptions_[2] = M::iapPurchaseNonconsumableSuccessEvent.Subscribe(
      [this](std::string_view id) { OnPurchaseNonconsumableSuccess(id); });
  subscriptions_[3] = M::iapPurchaseNonconsumableFailEvent.Subscribe([this] { OnPurchaseNonconsumableFail(); });
  subscriptions_[4] = M::iapPurchaseRestoreEvent.Subscribe([this](std::string_view id) { OnPurchaseRestore(id); });
  // Asked for after the handlers are in place. The offers stay unavailable until requestState
  // reads RequestSuccess.
  M::RequestProductData();
  if (MotorManager* motors = Motors()) motors->UpdateMotorOwningStates();
  // Offer buttons start out; the red dots of buttons pressed earlier in this run are hidden.
  const bool clicked[] = {MenuGlobals::hasClickedStarterKitButton, MenuGlobals::hasClickedCashPromButton,
                          MenuGlobals::hasClickedGoldPromButton, MenuGlobals::hasClickedBikePromButton};
  // The clicked array is read with the index of offers, so its order has to follow the offer
  // constants, and a further offer needs a further entry. UpdateOffer brings a button in later if
  // its offer is available.
  for (size_t i = 0; i < offers.size(); ++i) {
    menus::SetInside(offers[i].buttonMover, false);
    if (clicked[i]) SetShown(offers[i].redDot, false);
  }
}

void MenuStoreManager::OnDestroy() {
  // The handlers capture this, so they must be gone before the object is; an event raised
  // afterwards would call into a dead store.
  M::iapPurchaseConsumableSuccessEvent.Unsubscribe(subscriptions_[0]);
  M::iapPurchaseConsumableFailEvent.Unsubscribe(subscriptions_[1]);
  M::iapPurchaseNonconsumableSuccessEvent.Unsubscribe(subscriptions_[2]);
  M::iapPurchaseNonconsumableFailEvent.Unsubscribe(subscriptions_[3]);
  M::iapPurchaseRestoreEvent.Unsubscribe(subscriptions_[4]);
  // A video still on its way finds no ticket to pay.
  video.Cancel();
}

void MenuStoreManager::Initialize() {
  // Remembering the count here keeps FixedUpdate from writing the same text again until the number
  // changes.
  lastKeyCount = PlayerStats::totalKeys;
  menus::SetText(lblKeyCount, LanguageHelper::GetTotalKeysText(PlayerStats::totalKeys));
}

MenuBackEntries MenuStoreManager::BackEntries() {
  // Order matters: the offer panels come before the store itself, so the back key closes an open
  // offer first and leaves the store for the next press. The lambdas capture nothing and look up
  // the instance when they run.
  static constexpr MenuBackEntry kEntries[] = {
      {&MenuGlobals::isStartingKitPanelActive, [] { Instance().OnStarterKitCloseClicked(); }},
      {&MenuGlobals::isCashPromPanelActive, [] { Instance().OnCashPromCloseClicked(); }},
      {&MenuGlobals::isGoldPromPanelActive, [] { Instance().OnGoldPromCloseClicked(); }},
      {&MenuGlobals::isBikePromPanelActive, [] { Instance().OnBikePromCloseClicked(); }},
      {&MenuGlobals::isStoreActive, [] { MenuManager::Instance().OnStoreCloseButtonClicked(); }},
  };
  return kEntries;
}

// ---------------------------------------------------------------------------------------
// Items and the video ticket

void MenuStoreManager::OnStoreCash1Clicked() { RequestVideo(M::cash1xStr, true); }
void MenuStoreManager::OnStoreCash2Clicked() { RequestVideo(M::cash2xStr, true); }
void MenuStoreManager::OnStoreCash3Clicked() { RequestVideo(M::cash3xStr, true); }
void MenuStoreManager::OnStoreCash4Clicked() { RequestVideo(M::cash4xStr, true); }
void MenuStoreManager::OnStoreCash5Clicked() { RequestVideo(M::cash5xStr, true); }
void MenuStoreManager::OnStoreGold1Clicked() { RequestVideo(M::gold1xStr, true); }
void MenuStoreManager::OnStoreGold2Clicked() { RequestVideo(M::gold2xStr, true); }
void MenuStoreManager::OnStoreGold3Clicked() { RequestVideo(M::gold3xStr, true); }
void MenuStoreManager::OnStoreGold4Clicked() { RequestVideo(M::gold4xStr, true); }
void MenuStoreManager::OnStoreGold5Clicked() { RequestVideo(M::gold5xStr, true); }
void MenuStoreManager::OnStoreUnlockKeyClicked() { RequestVideo(M::keyStr, true); }
// False sends the purchase down the nonconsumable path, where the handler sets a lasting flag or
// count rather than adding an amount.
void MenuStoreManager::OnStoreRemoveAdsClicked() { RequestVideo(M::removeadsStr, false); }
void MenuStoreManager::OnStoreDoubleCashClicked() { RequestVideo(M::doublecashStr, false); }
void MenuStoreManager::OnStoreExtraLifeClicked() { RequestVideo(M::extralifeStr, false); }

void MenuStoreManager::OnStoreBikeClicked(int32_t row) {
  // A row outside the table or one without a product id is ignored, before any click sound or
  // video.
  if (row < 0 || row >= kMaxBikeRows || bikeProductIds[row].empty()) return;
  RequestVideo(bikeProductIds[row], false);
}

// Goes straight to the purchase manager, with no video and no check for one on its way.
void MenuStoreManager::OnStoreRestorePurchasesClicked() {
  menus::Click();
  M::RestoreCompletedTransactions();
}

void MenuStoreManager::RequestVideo(const std::string& productId, bool isConsumable) {
  // One video at a time: a second tap while one is on its way does nothing.
  if (video.IsWaiting()) return;
  menus::Click();
  // The result callback brings just a ticket and a state, so what is being paid for is kept in
  // members. There is room for one product, which is why the waiting check has to come before
  // these writes: a second tap would otherwise change the product of the first video.
  videoProductId = productId;
  videoIsConsumable = isConsumable;
  // Captures nothing and finds the store again when the answer comes, since the screen may have
  // been destroyed while the video played.
  video.Request([](uint64_t ticket, AdState state) {
    if (MenuStoreManager::IsDestroyed()) return;
    MenuStoreManager::Instance().OnStoreVideoResult(ticket, state);
  });
}

void MenuStoreManager::OnStoreVideoResult(uint64_t ticket, AdState state) {
  // A result the ticket does not accept ends here, with no purchase and no message.
  if (!video.OnResult(ticket, state)) return;
  // The flag stored with the request picks the call, and with it which success handler has to
  // recognise the id.
  if (videoIsConsumable)
    M::PurchaseConsumableProduct(videoProductId);
  else
    M::PurchaseNonconsumableProduct(videoProductId);
  ShowSuccessMessage();
}

// Moves the ticket's own timing on by menu frame time, apart from the physics step that runs the
// offers.
void MenuStoreManager::Update() { video.Tick(MenuFrameTime()); }

void MenuStoreManager::ShowSuccessMessage() {
  if (MenuMessageManager* box = MessageBox())
    box->Show(MessageBoxType::Info, LanguageHelper::GetMessagePurchaseSuccessText(), LanguageHelper::GetOkText(), true,
              false);
}

// ---------------------------------------------------------------------------------------
// Grants

void MenuStoreManager::GrantCash(int32_t amount) {
  // The bonus key is a one-shot: the flag is cleared as the key is given, so the next cash
  // purchase brings none.
  if (M::giveBonusKeyAfterCashPurchase) {
    Utility::AddSaturating(PlayerStats::totalKeys, 1);
    M::giveBonusKeyAfterCashPurchase = false;
  }
  // The balance and the lifetime figure rise together, so a balance of 5000 becomes 25000 with the
  // smallest pack while lifetimeCash also gains 20000. Saturating addition stops at the limit
  // where a plain sum would overflow.
  Utility::AddSaturating(PlayerStats::totalCash, amount);
  Utility::AddSaturating(PlayerStats::lifetimeCash, amount);
}

void MenuStoreManager::GrantGold(int32_t amount) {
  // Gold has its own bonus flag, so a cash purchase does not use up the key promised for a gold
  // one.
  if (M::giveBonusKeyAfterGoldPurchase) {
    Utility::AddSaturating(PlayerStats::totalKeys, 1);
    M::giveBonusKeyAfterGoldPurchase = false;
  }
  Utility::AddSaturating(PlayerStats::totalGold, amount);
  Utility::AddSaturating(PlayerStats::lifetimeGold, amount);
}

void MenuStoreManager::OnPurchaseConsumableSuccess(std::string_view productId) {
  // Counts handled success events, including those whose id turns out to be unknown.
  ++grantCount;
  bool done = false;
  // Looks through both tables in one pass and stops at the first match: gold4xStr matches at i = 3
  // and pays 700 gold.
  for (int i = 0; i < 5 && !done; ++i) {
    if (productId == *kCashIds[i]) GrantCash(kCashAmounts[i]), done = true;
    else if (productId == *kGoldIds[i]) GrantGold(kGoldAmounts[i]), done = true;
  }
  if (done) {
  } else if (productId == M::keyStr) {
    Utility::AddSaturating(PlayerStats::totalKeys, 1);
  } else if (productId == M::cashpromStr) {
    // The received flag is set and saved before the cash is added. From the next physics step it
    // makes HasCashPromCampaign false, so the offer is not made again.
    PlayerStats::hasReceivedCashPromRewards = true;
    SaveManager::SavePlayerActions();
    MenuGlobals::UnblockButtons();
    // True also slides the offer's button out, as there is nothing left to buy behind it.
    CloseOffer(kCashProm, MenuGlobals::isCashPromPanelActive, true);
    GrantCash(kCashPromAmount);
  } else if (productId == M::goldpromStr) {
    PlayerStats::hasReceivedGoldPromRewards = true;
    SaveManager::SavePlayerActions();
    MenuGlobals::UnblockButtons();
    CloseOffer(kGoldProm, MenuGlobals::isGoldPromPanelActive, true);
    GrantGold(kGoldPromAmount);
  } else {
    // An id found nowhere above adds no cash, though a bonus key still waiting for a cash purchase
    // is paid out.
    GrantCash(0);
  }
  // Reached from each branch above, so the grants themselves need not save.
  SaveStats();
}

void MenuStoreManager::OwnBike(int32_t index) {
  MotorManager* motors = Motors();
  MotorProperties* bike = motors ? motors->GetMotor(index) : nullptr;
  // No catalogue or no bike at this index: nothing is changed, saved or played.
  if (!bike) return;
  bike->isOwned = true;
  // Has to follow isOwned, because the owning states are worked out again from the bikes.
  motors->UpdateMotorOwningStates();
  if (!MenuThumbnailManager::IsDestroyed()) MenuThumbnailManager::Instance().UnlockThumbnail(index);
  AudioManager::Instance().PlayBuy();
  // Writes this bike's record alone; the callers follow up with SaveStats.
  SaveManager::SaveMotorStatsByIndex(index);
  // The garage needs refreshing only when it is open on the very bike that was bought: its lock is
  // brought up to date and its sub-panels are closed.
  if (index == GameStateManager::selectedMotorIndex && MenuGlobals::isGarageActive && !MenuGarageManager::IsDestroyed()) {
    MenuGarageManager::Instance().AdjustGarageLock();
    MenuGarageManager::CloseSubPanels();
  }
}

void MenuStoreManager::OnPurchaseNonconsumableSuccess(std::string_view productId) {
  ++grantCount;
  // Ids with a branch of their own are compared in full first, and the loose search for "bike"
  // comes last, so an id that has its own branch never reaches it. Each branch saves what it
  // changed and returns.
  if (productId == M::doublecashStr || productId == M::removeadsStr) {
    (productId == M::doublecashStr ? PlayerStats::hasPermanentDoubleCash : PlayerStats::hasPermanentRemoveAds) = true;
    SaveManager::SavePlayerStats();
    SaveManager::SavePlayerActions();
    SaveManager::SaveAllGameData();
    return;
  }
  if (productId == M::extralifeStr) {
    // The item gives one extra life; a player who already has more (a kit, a cloud load)
    // keeps them.
    PlayerStats::extraLifeCount = std::max(PlayerStats::extraLifeCount, 1);
    SaveStats();
    return;
  }
  const Kit* kit = nullptr;
  // The kits are built on each call, so their bike indexes are the ones MotorManager holds at the
  // moment of the grant.
  const Kit starter{20000, 20, MotorManager::indexKite, &PlayerStats::hasReceivedStarterKitRewards};
  const Kit premium{60000, 60, MotorManager::indexTempest, &PlayerStats::hasReceivedPremiumKitRewards};
  const Kit bestof{250000, 250, MotorManager::indexHyperion, &PlayerStats::hasReceivedBestofKitRewards};
  // No bike in this one: -1 is never looked up, since the holiday kit takes the extra life branch
  // below.
  const Kit holiday{20000, 20, -1, &PlayerStats::hasReceivedHolidayKitRewards};
  if (productId == M::starterkitStr) kit = &starter;
  else if (productId == M::premiumkitStr) kit = &premium;
  else if (productId == M::bestofkitStr) kit = &bestof;
  else if (productId == M::holidaykitStr) kit = &holiday;
  if (kit) {
    // Kits add their amounts directly, not through GrantCash and GrantGold, so a waiting bonus key
    // is left for a later currency purchase.
    Utility::AddSaturating(PlayerStats::totalCash, kit->cash);
    Utility::AddSaturating(PlayerStats::lifetimeCash, kit->cash);
    Utility::AddSaturating(PlayerStats::totalGold, kit->gold);
    Utility::AddSaturating(PlayerStats::lifetimeGold, kit->gold);
    // Every kit also removes ads, and HasStarterKitCampaign tests this same flag. That ends the
    // campaign, and UpdateOffer slides the button out on the next step, which is why CloseOffer
    // below is passed false.
    PlayerStats::hasPermanentRemoveAds = true;
    if (kit == &holiday) {
      // Gives a life only to a player who has none: 0 becomes 1, while 2 stays 2.
      if (PlayerStats::extraLifeCount == 0) PlayerStats::extraLifeCount = 1;
    } else if (MotorManager* motors = Motors()) {
      // A bike already owned is skipped, without sound or garage refresh; the cash and gold of the
      // kit are still paid.
      if (MotorProperties* bike = motors->GetMotor(kit->bikeIndex); bike && !bike->isOwned) OwnBike(kit->bikeIndex);
    }
    *kit->receivedFlag = true;
    SaveManager::SavePlayerActions();
    SaveStats();
    MenuGlobals::UnblockButtons();
    CloseOffer(kStarterKit, MenuGlobals::isStartingKitPanelActive, false);
    return;
  }
  if (productId == M::bikepromStr) {
    // A negative index means there is no such bike to give. Leaving before the received flag is
    // set keeps the offer open.
    if (MotorManager::indexMistral < 0) return;
    OwnBike(MotorManager::indexMistral);
    // The bike and the stats are saved before the received flag, so the offer is not marked as
    // used ahead of its goods.
    SaveStats();
    PlayerStats::hasReceivedBikePromRewards = true;
    SaveManager::SavePlayerActions();
    MenuGlobals::UnblockButtons();
    CloseOffer(kBikeProm, MenuGlobals::isBikePromPanelActive, true);
    return;
  }
  if (productId.find("bike") != std::string_view::npos) {
    MotorManager* motors = Motors();
    // Without a catalogue the index is -1, which is treated like an id no bike carries: nothing is
    // granted.
    const int32_t index = motors ? motors->GetSelectionIndexBy_IAP_Id(productId) : -1;
    if (index < 0) return;
    OwnBike(index);
    SaveStats();
  }
}

void MenuStoreManager::OnPurchaseConsumableFail() {}
void MenuStoreManager::OnPurchaseNonconsumableFail() {}
void MenuStoreManager::OnPurchaseRestore(std::string_view) {}

// ---------------------------------------------------------------------------------------
// Offers

bool MenuStoreManager::HasStarterKitCampaign() {
  // Ends when the time runs out, when ads are removed (by that item or by any kit), or once a bike
  // better than the Kite is there. Waiting for RequestSuccess keeps the offer from appearing
  // before the product request has succeeded.
  return PlayerStats::starterKitTime > 0 && !PlayerStats::hasPermanentRemoveAds &&
         !MotorManager::hasAnyBikeBetterThanKite && M::requestState == IAPRequestState::RequestSuccess;
}

bool MenuStoreManager::HasCashPromCampaign() {
  // More than 30 means the offer starts at the 31st counted play.
  return PlayerStats::cashPromTime > 0 && !PlayerStats::hasReceivedCashPromRewards &&
         PlayerStats::lifetimePlayCount > 30 && M::requestState == IAPRequestState::RequestSuccess;
}

bool MenuStoreManager::HasGoldPromCampaign() {
  // Gives way to the cash offer, so the two are not available together. It reads the flag
  // FixedUpdate has just set, which is why cash is worked out first.
  if (Globals::cashPromAvailable || PlayerStats::goldPromTime <= 0 || PlayerStats::hasReceivedGoldPromRewards ||
      M::requestState != IAPRequestState::RequestSuccess)
    return false;
  if (MissionManager::IsDestroyed()) return false;
  const auto& missions = MissionManager::Instance().missionList;
  // Index 40 is the 41st mission of the first list, so the size must be above 40 before it is
  // read. A shorter or empty list means no offer.
  return !missions.empty() && missions[0].size() > 40 && missions[0][40].IsCompleted();
}

bool MenuStoreManager::HasBikePromCampaign() {
  // Open between two bikes: something better than the Nomad Tourer is there, but nothing better
  // than the Mistral, the bike this offer sells. The play count is the separate one kept above the
  // Nomad Tourer, and it too has to reach 31.
  return PlayerStats::bikePromTime > 0 && !PlayerStats::hasReceivedBikePromRewards &&
         MotorManager::hasAnyBikeBetterThanNomadTourer && !MotorManager::hasAnyBikeBetterThanMistral &&
         PlayerStats::lifetimePlayCountAboveNomadTourer > 30 && M::requestState == IAPRequestState::RequestSuccess;
}

// These four queries count a button without a mover as not inside.
bool MenuStoreManager::IsStarterKitButtonInside() const {
  return offers[kStarterKit].buttonMover && offers[kStarterKit].buttonMover->isInside;
}
bool MenuStoreManager::IsCashPromButtonInside() const {
  return offers[kCashProm].buttonMover && offers[kCashProm].buttonMover->isInside;
}
bool MenuStoreManager::IsGoldPromButtonInside() const {
  return offers[kGoldProm].buttonMover && offers[kGoldProm].buttonMover->isInside;
}
bool MenuStoreManager::IsBikePromButtonInside() const {
  return offers[kBikeProm].buttonMover && offers[kBikeProm].buttonMover->isInside;
}

bool MenuStoreManager::OfferButtonMayShow(int32_t offer) const {
  const MenuMode mode = MenuGlobals::menuMode;
  // Offers belong to the garage and career menus, and stay away from the starting and share
  // screens even there.
  if ((mode != MenuMode::Garage && mode != MenuMode::Career) || MenuGlobals::isOnStartingScreen ||
      MenuGlobals::isShareScreenActive)
    return false;
  const bool isCurrencyOffer = offer == kCashProm || offer == kGoldProm;
  // With the garage open in Garage mode the cash and gold buttons stay out, while the starter kit
  // and bike buttons may still show. In Career mode this rule does not apply.
  if (isCurrencyOffer && MenuGlobals::isGarageActive && mode != MenuMode::Career) return false;
  return true;
}

// The flags come in by reference, so the caller's MenuGlobals fields are what change. They outlive
// this object: Awake reads the clicked flag to keep the red dot hidden when the store is created
// again.
void MenuStoreManager::OpenOffer(int32_t offer, bool& clickedFlag, bool& panelFlag) {
  if (!MenuGlobals::IsButtonsReady()) return;
  menus::Click();
  clickedFlag = true;
  Offer& o = offers[offer];
  SetShown(o.redDot, false);
  panelFlag = true;
  // One flag serves all four offers, and closing any of them clears it, so the code counts on a
  // single offer panel being open at a time.
  MenuGlobals::isModalBackgroundLevel1Active = true;
  menus::In(o.panelTweener);
  // Texts are filled in at each opening, so they use the current language and the prices
  // TPIAPManager holds by then. The price goes in brackets after the word for buying.
  const std::string buy = LanguageHelper::GetBuyText() + " (";
  switch (offer) {
    case kStarterKit: menus::SetText(o.lblBuy, buy + M::starterkitPrice + ")"); break;
    case kCashProm:
      menus::SetText(o.lblDescription, LanguageHelper::GetSaleDescriptionText(Utility::IntToStr(kCashPromAmount)));
      menus::SetText(o.lblOldPrice, M::bike1Price);
      menus::SetText(o.lblBuy, buy + M::cashpromPrice + ")");
      break;
    case kGoldProm:
      menus::SetText(o.lblDescription, LanguageHelper::GetSaleDescriptionGoldText(Utility::IntToStr(kGoldPromAmount)));
      menus::SetText(o.lblOldPrice, M::gold3xPrice);
      menus::SetText(o.lblBuy, buy + M::goldpromPrice + ")");
      break;
    case kBikeProm: {
      MotorManager* motors = Motors();
      MotorProperties* bike = motors ? motors->GetMotor(MotorManager::indexMistral) : nullptr;
      // If the bike cannot be found the sentence is built with an empty name and the panel still
      // opens.
      menus::SetText(o.lblDescription, LanguageHelper::GetBikeSaleText(bike ? bike->nickName : std::string()));
      menus::SetText(o.lblOldPrice, M::bike3Price);
      menus::SetText(o.lblBuy, buy + M::bikepromPrice + ")");
      break;
    }
  }
}

// Has no click gate and no sound, so that a purchase handler can call it as well as a close
// button. slideButtonOut is true where a promotion has been used up; with false the button stays
// and the panel can be opened again.
void MenuStoreManager::CloseOffer(int32_t offer, bool& panelFlag, bool slideButtonOut) {
  panelFlag = false;
  MenuGlobals::isModalBackgroundLevel1Active = false;
  menus::Out(offers[offer].panelTweener);
  if (slideButtonOut) menus::SetInside(offers[offer].buttonMover, false);
}

void MenuStoreManager::OnStarterKitButtonClicked() {
  OpenOffer(kStarterKit, MenuGlobals::hasClickedStarterKitButton, MenuGlobals::isStartingKitPanelActive);
}
void MenuStoreManager::OnCashPromButtonClicked() {
  OpenOffer(kCashProm, MenuGlobals::hasClickedCashPromButton, MenuGlobals::isCashPromPanelActive);
}
void MenuStoreManager::OnGoldPromButtonClicked() {
  OpenOffer(kGoldProm, MenuGlobals::hasClickedGoldPromButton, MenuGlobals::isGoldPromPanelActive);
}
void MenuStoreManager::OnBikePromButtonClicked() {
  OpenOffer(kBikeProm, MenuGlobals::hasClickedBikePromButton, MenuGlobals::isBikePromPanelActive);
}

namespace {
// Shared by the four buy buttons. It does not close the panel; that is left to the success
// handler, after the goods are granted.
void BuyOffer(const std::string& productId, bool consumable) {
  if (!MenuGlobals::IsButtonsReady()) return;
  menus::Click();
  if (consumable)
    M::PurchaseConsumableProduct(productId);
  else
    M::PurchaseNonconsumableProduct(productId);
  if (MenuMessageManager* box = MessageBox())
    box->Show(MessageBoxType::Info, LanguageHelper::GetMessagePurchaseSuccessText(), LanguageHelper::GetOkText(), true,
              false);
}
}  // namespace

// The flag must fit the handler that knows the id: the kit and the bike are handled as
// nonconsumables, the cash and gold offers as consumables.
void MenuStoreManager::OnStarterKitBuyClicked() { BuyOffer(M::starterkitStr, false); }
void MenuStoreManager::OnCashPromBuyClicked() { BuyOffer(M::cashpromStr, true); }
void MenuStoreManager::OnGoldPromBuyClicked() { BuyOffer(M::goldpromStr, true); }
void MenuStoreManager::OnBikePromBuyClicked() { BuyOffer(M::bikepromStr, false); }

// The player's way out, also used by the back key. The offer has not been taken, so its button is
// left where it is.
void MenuStoreManager::OnStarterKitCloseClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  menus::Click();
  CloseOffer(kStarterKit, MenuGlobals::isStartingKitPanelActive, false);
}
void MenuStoreManager::OnCashPromCloseClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  menus::Click();
  CloseOffer(kCashProm, MenuGlobals::isCashPromPanelActive, false);
}
void MenuStoreManager::OnGoldPromCloseClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  menus::Click();
  CloseOffer(kGoldProm, MenuGlobals::isGoldPromPanelActive, false);
}
void MenuStoreManager::OnBikePromCloseClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  menus::Click();
  CloseOffer(kBikeProm, MenuGlobals::isBikePromPanelActive, false);
}

void MenuStoreManager::UpdateOffer(int32_t offer, bool available, float dt) {
  Offer& o = offers[offer];
  // Indexed by offer, like the savers below; both lists must keep the order of the offer
  // constants.
  float* timers[] = {&PlayerStats::starterKitTime, &PlayerStats::cashPromTime, &PlayerStats::goldPromTime,
                     &PlayerStats::bikePromTime};
  // A reference into PlayerStats, so the countdown changes the record that gets saved.
  float& timeLeft = *timers[offer];
  // While the offer is unavailable its time stands still, and the count goes on from there when it
  // returns.
  if (!available) {
    menus::SetInside(o.buttonMover, false);
    return;
  }
  // Counted by the step, never by the wall clock: a restart goes on from the saved value
  // and a clock set back cannot give the offer more time. Written each whole minute, so a
  // restart loses at most a minute of the count (in the offer's favour).
  const int32_t minuteBefore = static_cast<int32_t>(timeLeft / 60);
  timeLeft = std::max(0.f, timeLeft - dt);
  // The second test is needed for the end: from 0.01 to 0 the minute is 0 both times, yet the zero
  // has to be saved or a restart would bring back up to a minute.
  if (static_cast<int32_t>(timeLeft / 60) != minuteBefore || timeLeft <= 0) {
    void (*const savers[])() = {&SaveManager::SaveStarterKitTime, &SaveManager::SaveCashPromTime,
                                &SaveManager::SaveGoldPromTime, &SaveManager::SaveBikePromTime};
    savers[offer]();
  }
  o.checkTimer += dt;
  // The countdown above runs on each step, but the button and its label are looked at only once
  // per kOfferCheckSeconds.
  if (o.checkTimer < kOfferCheckSeconds) return;
  o.checkTimer = 0;
  menus::SetInside(o.buttonMover, OfferButtonMayShow(offer));
  if (!o.buttonMover || !o.buttonMover->isInside) return;
  const int32_t seconds = static_cast<int32_t>(timeLeft);
  // Less than a whole second left, such as 0.8, counts as over: the button leaves without showing
  // a zero.
  if (seconds < 1) {
    menus::SetInside(o.buttonMover, false);
    return;
  }
  // The label is written only when the displayed second changes.
  if (seconds != o.shownSeconds) {
    o.shownSeconds = seconds;
    menus::SetText(o.lblTimer, Utility::SecondsToStr(seconds));
  }
}

// ---------------------------------------------------------------------------------------
// The physics step

void MenuStoreManager::RefreshOwnedStates() {
  // State 1 means owned (the purchased label shows) and 2 means for sale (the button shows). The
  // last state is kept by reference, so the widgets are touched only on a change.
  auto show = [](int32_t& last, int32_t state, ui::Button* button, ui::Label* purchased) {
    if (state == last) return;
    last = state;
    SetShown(purchased, state == 1);
    SetShown(button, state == 2);
  };
  show(lastRemoveAdsState, PlayerStats::hasPermanentRemoveAds ? 1 : 2, btnRemoveAds, lblRemoveAdsPurchased);
  show(lastDoubleCashState, PlayerStats::hasPermanentDoubleCash ? 1 : 2, btnDoubleCash, lblDoubleCashPurchased);
  // Unlike the two flags above, this is a count: if it falls back to 0 the state returns to 2 and
  // the item can be bought again.
  show(lastExtraLifeState, PlayerStats::extraLifeCount < 1 ? 2 : 1, btnExtraLife, lblExtraLifePurchased);
  // One bit per row: with rows 0 and 2 owned the mask is 5. Comparing one number tells whether any
  // row changed. The 32 bits set the upper limit for kMaxBikeRows.
  uint32_t mask = 0;
  if (MotorManager* motors = Motors())
    for (int row = 0; row < kMaxBikeRows; ++row) {
      if (bikeProductIds[row].empty()) continue;
      MotorProperties* bike = motors->GetMotor(motors->GetSelectionIndexBy_IAP_Id(bikeProductIds[row]));
      if (bike && bike->isOwned) mask |= 1u << row;
    }
  if (mask != lastBikesOwnedMask) {
    lastBikesOwnedMask = mask;
    for (int row = 0; row < kMaxBikeRows; ++row) {
      // Rows without a product id are passed over here as in the loop above, so their widgets keep
      // the state they had.
      if (bikeProductIds[row].empty()) continue;
      SetShown(lblBikesOwned[row], (mask >> row) & 1u);
      SetShown(btnBikes[row], !((mask >> row) & 1u));
    }
  }
}

void MenuStoreManager::FixedUpdate() {
  // Any change of the request state brings up the list and hides both notices, whichever state it
  // is.
  if (M::requestState != lastRequestState) {
    SetShown(itemList, true);
    SetShown(lblWaiting, false);
    SetShown(lblNotAvailable, false);
    lastRequestState = M::requestState;
  }
  RefreshOwnedStates();
  // Polling catches changes made anywhere, such as grants or spending on another screen, without
  // those places having to know about these labels.
  if (PlayerStats::totalKeys != lastKeyCount) {
    lastKeyCount = PlayerStats::totalKeys;
    menus::SetText(lblKeyCount, LanguageHelper::GetTotalKeysText(PlayerStats::totalKeys));
  }
  if (PlayerStats::totalCash != lastCash) {
    lastCash = PlayerStats::totalCash;
    menus::SetText(lblCash, Utility::IntToStr(PlayerStats::totalCash));
  }
  if (PlayerStats::totalGold != lastGold) {
    lastGold = PlayerStats::totalGold;
    menus::SetText(lblGold, Utility::IntToStr(PlayerStats::totalGold));
  }
  // The fixed step, so the offers' countdown advances by the same amount on each call whatever the
  // frame rate.
  const float dt = engine().clock().fixedDeltaTime;
  Globals::starterKitAvailable = HasStarterKitCampaign();
  UpdateOffer(kStarterKit, Globals::starterKitAvailable, dt);
  // Must stay ahead of the gold check, which reads this flag; in the other order gold would go by
  // the previous step's answer.
  Globals::cashPromAvailable = HasCashPromCampaign();
  UpdateOffer(kCashProm, Globals::cashPromAvailable, dt);
  Globals::goldPromAvailable = HasGoldPromCampaign();
  UpdateOffer(kGoldProm, Globals::goldPromAvailable, dt);
  Globals::bikePromAvailable = HasBikePromCampaign();
  UpdateOffer(kBikeProm, Globals::bikePromAvailable, dt);
}

}  // namespace ls
