#pragma once
// The shortage offers: when the player lacks cash, gold or a key for an action, the scene's
// message box offers the pack that covers it. Selling needs product data, which nothing on
// this build supplies, so today each offer falls back to its not-enough message. After a sale
// the action is tried again by the name its screen registered (class and method), never by
// running a name the call site built: a name nobody registered does nothing.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"

namespace ls {

// One action a shortage offer may try again: the named method of a single-instance screen.
struct PopupRetry {
  std::string_view className;
  std::string_view methodName;
  // Runs the action on the live instance whose object has this id; does nothing otherwise.
  void (*run)(uint64_t objectId) = nullptr;
};

// A retry row for `Method` of the single-instance component T.
template <typename T, void (T::*Method)()>
constexpr PopupRetry MakePopupRetry(std::string_view className, std::string_view methodName) {
  return {className, methodName, [](uint64_t objectId) {
            if (T::IsDestroyed()) return;
            T& target = T::Instance();
            if (target.gameObject().id() != objectId) return;  // the asking screen is gone
            (target.*Method)();
          }};
}

struct PopupIAPManager {
  enum class SaleKind : int32_t { None = 0, Cash = 1, Gold = 2, Key = 3 };

  // The stored action (object id 0: none) and the sale under way.
  static inline uint64_t actionObjectId = 0;
  static inline std::string lastCallbackClass, lastCallbackMethod;
  static inline SaleKind saleKind = SaleKind::None;
  static inline int32_t shortfall = 0;
  static inline std::string productId;
  static inline int32_t lastValue = 0;  // what the last action costs
  // Offers asked for, shown or not (unlocks of either currency count together).
  static inline int32_t cashPopupCount = 0, goldPopupCount = 0, unlockPopupCount = 0;

  // `value` is what the action costs (not the shortfall); tObj, tClass and tMethod name the
  // action tried again after a sale.
  static void HandleCashPopup(int32_t value, engine::GameObject* tObj, std::string_view tClass,
                              std::string_view tMethod);
  static void HandleGoldPopup(int32_t value, engine::GameObject* tObj, std::string_view tClass,
                              std::string_view tMethod);
  // An unlock needs a key and `value` cash (gold).
  static void HandleUnlockCashPopup(int32_t value, engine::GameObject* tObj, std::string_view tClass,
                                    std::string_view tMethod);
  static void HandleUnlockGoldPopup(int32_t value, engine::GameObject* tObj, std::string_view tClass,
                                    std::string_view tMethod);
  // The message box's OK on an offer, OK or close on its result, close on an offer.
  static void OnPopupSellRequestClicked();
  static void OnPopupSellResultClicked();
  static void OnPopupSellRequestDeclined();
  static void ShowKeyFailMessage();
  static void ShowCashFailMessage();
  static void ShowGoldFailMessage();

  // Screens register the actions their offers may try again (a row with the same names
  // replaces the earlier one).
  static void RegisterRetries(std::span<const PopupRetry> rows);
  static const PopupRetry* FindRetry(std::string_view className, std::string_view methodName);

  // The pack that covers a shortfall: its id, amount and picture index (1..5).
  struct Pack {
    const std::string* id;
    int32_t amount;
    int32_t picture;
  };
  static Pack CashPackFor(int32_t shortfall);
  static Pack GoldPackFor(int32_t shortfall);

  static void ResetToDefaults();  // keeps the registered retries
};

}  // namespace ls
