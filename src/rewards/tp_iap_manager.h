#pragma once
// The product catalogue and its purchase dispatcher. Nothing is sold for money: a purchase
// succeeds inside the call and raises the success event of the product's kind, and the
// screen whose handlers are subscribed (the store in the menu, the HUD in a ride) grants
// the goods before the call returns. Which event fires is decided by the consumable list,
// not by the entry point. The state here lives for the run and is never saved.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/event.h"

namespace ls {

enum class IAPRequestState : int32_t { RequestSuccess = 0, RequestWaiting = 1, NotAvailable = 2 };
enum class IAPPurchaseState : int32_t { PurchaseAvailable = 0, PurchaseWaiting = 1 };

struct TPIAPManager {
  // Product ids.
  static inline const std::string cash1xStr = "cash1x", cash2xStr = "cash2x", cash3xStr = "cash3x",
                                   cash4xStr = "cash4x", cash5xStr = "cash5x";
  static inline const std::string gold1xStr = "gold1x", gold2xStr = "gold2x", gold3xStr = "gold3x",
                                   gold4xStr = "gold4x", gold5xStr = "gold5x";
  static inline const std::string keyStr = "key", cashpromStr = "cashprom", goldpromStr = "goldprom";
  static inline const std::string doublecashStr = "doublecash", removeadsStr = "removeads", extralifeStr = "extralife";
  static inline const std::string starterkitStr = "starterkit", holidaykitStr = "holidaykit",
                                   premiumkitStr = "premiumkit", bestofkitStr = "bestofkit";
  static inline const std::string bike1Str = "bike1", bike2Str = "bike2", bike3Str = "bike3", bikepromStr = "bikeprom";

  // Display prices (decimal comma; nothing is charged).
  static inline const std::string cash1xPrice = "1,99", cash2xPrice = "4,99", cash3xPrice = "19,99",
                                   cash4xPrice = "49,99", cash5xPrice = "99,99";
  static inline const std::string gold1xPrice = "1,99", gold2xPrice = "4,99", gold3xPrice = "19,99",
                                   gold4xPrice = "49,99", gold5xPrice = "99,99";
  static inline const std::string keyPrice = "1,99", cashpromPrice = "4,99", goldpromPrice = "9,99";
  static inline const std::string doublecashPrice = "4,99", removeadsPrice = "1,99", extralifePrice = "29,99";
  static inline const std::string starterkitPrice = "6,99", holidaykitPrice = "9,99", premiumkitPrice = "14,99",
                                   bestofkitPrice = "44,99";
  static inline const std::string bike1Price = "9,99", bike2Price = "19,99", bike3Price = "29,99",
                                   bikepromPrice = "14,99";

  // The 13 consumables, in catalogue order.
  static inline const std::array<const std::string*, 13> consumableProductList = {
      &cash1xStr, &cash2xStr, &cash3xStr, &cash4xStr, &cash5xStr, &gold1xStr, &gold2xStr,
      &gold3xStr, &gold4xStr, &gold5xStr, &keyStr,    &cashpromStr, &goldpromStr};

  static inline IAPRequestState requestState = IAPRequestState::NotAvailable;
  static inline IAPPurchaseState purchaseState = IAPPurchaseState::PurchaseAvailable;
  static inline bool isBillingSupperted = true;
  static inline std::string lastConsumablePurchaseProductId, lastNonconsumablePurchaseProductId;
  // The next cash (gold) pack also gives one key: set by an unlock offer, cleared by the
  // grant that pays it, by a new offer and by declining the offer.
  static inline bool giveBonusKeyAfterCashPurchase = false;
  static inline bool giveBonusKeyAfterGoldPurchase = false;

  static inline engine::Event<std::string_view> iapPurchaseConsumableSuccessEvent;
  static inline engine::Event<> iapPurchaseConsumableFailEvent;
  static inline engine::Event<std::string_view> iapPurchaseNonconsumableSuccessEvent;
  static inline engine::Event<> iapPurchaseNonconsumableFailEvent;
  static inline engine::Event<std::string_view> iapPurchaseRestoreEvent;

  static void Init() {}
  static void ClearAllEvents();
  static void RequestProductData();
  static bool IsProductConsumable(std::string_view product);
  static void PurchaseConsumableProduct(std::string_view productId) { Purchase(productId); }
  static void PurchaseNonconsumableProduct(std::string_view productId) { Purchase(productId); }
  static void RestoreCompletedTransactions() {}
  // The display price of "bike1", "bike2" or "bike3"; empty for any other id.
  static std::string GetBikePrice(std::string_view iapId);
  // The display price of any product id; empty for an unknown one.
  static std::string_view GetProductPrice(std::string_view productId);
  static void ResetToDefaults();

 private:
  static void Purchase(std::string_view productId);
};

}  // namespace ls
