#pragma once
// The store screen of the main menu. Every item is paid for by watching a sponsor video to
// its end: the button asks the ad bridge for a rewarded video, and only its success result
// purchases the product, whose grant runs in this screen's handlers before the purchase
// returns. One video pays at most once, and a result that arrives after the screen or its
// request is gone pays nothing. While a video is on its way a waiting box is up; it always
// closes (the result, or a timeout with a message).
//
// The screen also runs the four timed offers (starter kit, cash, gold and bike promotions):
// their timers are saved seconds counted down by the physics step while the offer is
// available and this screen exists, so they go on where they stopped after a restart and a
// clock set back cannot add time. None is available while the product data has not arrived.
//
// Order of calls: Awake subscribes the grant handlers (after clearing every other screen's)
// and asks for product data; FixedUpdate refreshes the owned states and the offers;
// OnDestroy unsubscribes.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/core/single_component.h"
#include "menus/menu_panel.h"
#include "rewards/ad_state.h"
#include "rewards/rewarded_video.h"
#include "rewards/tp_iap_manager.h"

namespace ls {

namespace ui {
class Button;
class Label;
class Sprite;
class Widget;
}  // namespace ui
class MenuItemTweener;
class MenuItemMover;

class MenuStoreManager : public engine::SingleComponent<MenuStoreManager> {
 public:
  // The offer buttons' check interval (seconds of physics steps).
  static constexpr float kOfferCheckSeconds = 0.4f;

  // An item of the list: the product its video pays for.
  struct StoreItem {
    const std::string* productId;
    bool isConsumable;
    void (MenuStoreManager::*onClick)();
  };
  // The fourteen items, in the order of the list.
  static std::span<const StoreItem> Items();

  // --- widgets (built by the store layout)
  ui::Widget* itemList = nullptr;
  ui::Label* lblWaiting = nullptr;
  ui::Label* lblNotAvailable = nullptr;
  ui::Button* btnRemoveAds = nullptr;
  ui::Label* lblRemoveAdsPurchased = nullptr;
  ui::Button* btnDoubleCash = nullptr;
  ui::Label* lblDoubleCashPurchased = nullptr;
  ui::Button* btnExtraLife = nullptr;
  ui::Label* lblExtraLifePurchased = nullptr;
  ui::Label* lblKeyCount = nullptr;
  ui::Label* lblCash = nullptr;
  ui::Label* lblGold = nullptr;
  // The store bikes: one row per catalogue bike sold here (buttons and owned labels by row).
  static constexpr int kMaxBikeRows = 3;
  std::array<ui::Button*, kMaxBikeRows> btnBikes{};
  std::array<ui::Label*, kMaxBikeRows> lblBikesOwned{};
  std::array<std::string, kMaxBikeRows> bikeProductIds{};

  // One timed offer's widgets and state.
  struct Offer {
    MenuItemMover* buttonMover = nullptr;
    ui::Widget* redDot = nullptr;
    MenuItemTweener* panelTweener = nullptr;
    ui::Label* lblTimer = nullptr;
    ui::Label* lblDescription = nullptr;
    ui::Label* lblOldPrice = nullptr;
    ui::Label* lblBuy = nullptr;
    float checkTimer = 0;
    int32_t shownSeconds = -1;
  };
  enum OfferIndex : int32_t { kStarterKit = 0, kCashProm = 1, kGoldProm = 2, kBikeProm = 3 };
  std::array<Offer, 4> offers{};

  // Last seen states (1 owned, 2 not owned), as the store screen shows them.
  IAPRequestState lastRequestState = IAPRequestState::NotAvailable;
  int32_t lastRemoveAdsState = 0, lastDoubleCashState = 0, lastExtraLifeState = 0;
  int32_t lastKeyCount = -1, lastCash = -1, lastGold = -1;
  uint32_t lastBikesOwnedMask = ~0u;

  // --- the video under way and the product it pays for
  RewardedVideo video;
  std::string videoProductId;
  bool videoIsConsumable = false;
  int32_t grantCount = 0;  // grants of this screen, for tests

  void Awake() override;
  void FixedUpdate() override;
  void Update() override;
  void OnDestroy() override;

  // Sets the key count label; the main menu calls it when it opens the store.
  void Initialize();

  // The panels of this screen the back key closes, in closing order.
  static MenuBackEntries BackEntries();

  // --- items (each plays the click and asks for a video)
  void OnStoreCash1Clicked();
  void OnStoreCash2Clicked();
  void OnStoreCash3Clicked();
  void OnStoreCash4Clicked();
  void OnStoreCash5Clicked();
  void OnStoreGold1Clicked();
  void OnStoreGold2Clicked();
  void OnStoreGold3Clicked();
  void OnStoreGold4Clicked();
  void OnStoreGold5Clicked();
  void OnStoreUnlockKeyClicked();
  void OnStoreRemoveAdsClicked();
  void OnStoreDoubleCashClicked();
  void OnStoreExtraLifeClicked();
  void OnStoreRestorePurchasesClicked();
  // A store bike by its row (a video, then the bike's product).
  void OnStoreBikeClicked(int32_t row);

  // --- offers
  void OnStarterKitButtonClicked();
  void OnCashPromButtonClicked();
  void OnGoldPromButtonClicked();
  void OnBikePromButtonClicked();
  void OnStarterKitBuyClicked();
  void OnCashPromBuyClicked();
  void OnGoldPromBuyClicked();
  void OnBikePromBuyClicked();
  void OnStarterKitCloseClicked();
  void OnCashPromCloseClicked();
  void OnGoldPromCloseClicked();
  void OnBikePromCloseClicked();
  static bool HasStarterKitCampaign();
  static bool HasCashPromCampaign();
  static bool HasGoldPromCampaign();
  static bool HasBikePromCampaign();
  bool IsStarterKitButtonInside() const;
  bool IsCashPromButtonInside() const;
  bool IsGoldPromButtonInside() const;
  bool IsBikePromButtonInside() const;

  // --- grants (subscribed to the product facade)
  void OnPurchaseConsumableSuccess(std::string_view productId);
  void OnPurchaseNonconsumableSuccess(std::string_view productId);
  void OnPurchaseConsumableFail();
  void OnPurchaseNonconsumableFail();
  void OnPurchaseRestore(std::string_view productId);

  // A result of the video with this ticket; only the current video watched to its end pays.
  void OnStoreVideoResult(uint64_t ticket, AdState state);

 private:
  void RequestVideo(const std::string& productId, bool isConsumable);
  void ShowSuccessMessage();
  void OwnBike(int32_t index);
  void GrantCash(int32_t amount);
  void GrantGold(int32_t amount);
  void CloseOffer(int32_t offer, bool& panelFlag, bool slideButtonOut);
  void OpenOffer(int32_t offer, bool& clickedFlag, bool& panelFlag);
  void UpdateOffer(int32_t offer, bool available, float dt);
  bool OfferButtonMayShow(int32_t offer) const;
  void RefreshOwnedStates();

  std::array<engine::SubscriptionId, 5> subscriptions_{};
};

}  // namespace ls
