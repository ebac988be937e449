/*
 * Turns a failed spend into an offer in the scene's message box, and a completed sale into a
 * second try of the action that was refused. A Handle call first stores the action, then either
 * shows a not-enough message or remembers one sale and shows its pack. The box's clicks come back
 * later and read that static state: accepting buys the remembered product, closing the result
 * retries the action, declining forgets both. One action and one sale are held at a time, so a new
 * offer overwrites the last.
 */
#include "rewards/popup_iap_manager.h"

#include <vector>

#include "core/records.h"
#include "engine/core/engine.h"
#include "localization/language_helper.h"
#include "menus/menu_message_manager.h"
#include "rewards/tp_iap_manager.h"

namespace ls {

namespace {

using Kind = PopupIAPManager::SaleKind;
using M = TPIAPManager;

// Built on the first call, so a screen can register its rows however early it does so.
std::vector<PopupRetry>& Retries() {
  static std::vector<PopupRetry> rows;
  return rows;
}

// The message box of the loaded scene, when it has one.
MenuMessageManager* SceneMessageBox() {
  // A box counts as missing only when its instance is gone and a search of the scene finds none;
  // callers must handle nullptr.
  if (!engine::Engine::HasCurrent()) return nullptr;
  if (MenuMessageManager::IsDestroyed() && !engine::Engine::Current().FindObjectOfType<MenuMessageManager>())
    return nullptr;
  return &MenuMessageManager::Instance();
}

void Show(MessageBoxType type, std::string_view text, std::string_view button, bool ok, bool close,
          MessageBoxImage image = MessageBoxImage::None, std::string_view passive = {}) {
  // Without a box the message is dropped silently, but the action and sale stored by the caller
  // stay stored.
  if (MenuMessageManager* box = SceneMessageBox()) box->Show(type, text, button, ok, close, image, passive);
}

// Keeps the object's id, not its pointer, so a screen destroyed while the box is up leaves nothing
// dangling. The names are copied because the views may not outlive the call. Clearing saleKind
// drops any earlier sale, so a handler that ends in a fail message leaves nothing to buy; the old
// shortfall and productId remain but are ignored while the kind is None.
void StoreAction(int32_t value, engine::GameObject* tObj, std::string_view tClass, std::string_view tMethod,
                 int32_t& counter) {
  ++counter;
  PopupIAPManager::lastValue = value;
  PopupIAPManager::actionObjectId = tObj ? tObj->id() : 0;
  PopupIAPManager::lastCallbackClass = std::string(tClass);
  PopupIAPManager::lastCallbackMethod = std::string(tMethod);
  PopupIAPManager::saleKind = Kind::None;
}

bool CanSell() { return M::requestState == IAPRequestState::RequestSuccess; }

void RememberSale(Kind kind, int32_t shortfall, const std::string& id) {
  PopupIAPManager::saleKind = kind;
  PopupIAPManager::shortfall = shortfall;
  PopupIAPManager::productId = id;
}

MessageBoxImage CashImage(int32_t picture) { return static_cast<MessageBoxImage>(picture); }
// Pack pictures run from 1 to 5, so cash uses image values 1 to 5 and gold 6 to 10; gold pack 2
// gives 7. Reordering MessageBoxImage would break both casts.
MessageBoxImage GoldImage(int32_t picture) { return static_cast<MessageBoxImage>(5 + picture); }

// The sale the player made covers what the action needs.
bool SaleCovered() {
  switch (PopupIAPManager::saleKind) {
    case Kind::Key: return PlayerStats::totalKeys > 0;
    case Kind::Cash: return PlayerStats::totalCash >= PopupIAPManager::shortfall;
    case Kind::Gold: return PlayerStats::totalGold >= PopupIAPManager::shortfall;
    case Kind::None: return false;
  }
  return false;
}

// An unlock: a key and `value` of one currency. Shared by the cash and gold forms.
void HandleUnlock(int32_t value, bool isGold) {
  const int32_t purse = isGold ? PlayerStats::totalGold : PlayerStats::totalCash;
  const bool hasKey = PlayerStats::totalKeys > 0;
  // Enough currency but no key: only a key is sold, so the shortfall is 0 and success depends on
  // the key count alone.
  if (!hasKey && purse >= value) {
    if (!CanSell()) return PopupIAPManager::ShowKeyFailMessage();
    RememberSale(Kind::Key, 0, M::keyStr);
    Show(MessageBoxType::PopupIAPRequest, LanguageHelper::GetMessageUnlockNeedKeyText(),
         LanguageHelper::GetUnlockText(), true, true, MessageBoxImage::Key);
    return;
  }
  // With no product data, a missing key is reported ahead of missing currency, so a player short
  // of both reads only the key message.
  if (!CanSell()) {
    if (!hasKey) return PopupIAPManager::ShowKeyFailMessage();
    return isGold ? PopupIAPManager::ShowGoldFailMessage() : PopupIAPManager::ShowCashFailMessage();
  }
  // Example: an unlock costing 30000 cash, with 12000 in the purse and no key, gives a shortfall
  // of 18000. That picks the 20000 pack, shows the key-and-cash text, and sets the cash bonus-key
  // flag below.
  const int32_t shortfall = value - purse;
  const PopupIAPManager::Pack pack = isGold ? PopupIAPManager::GoldPackFor(shortfall)
                                            : PopupIAPManager::CashPackFor(shortfall);
  RememberSale(isGold ? Kind::Gold : Kind::Cash, shortfall, *pack.id);
  const MessageBoxImage image = isGold ? GoldImage(pack.picture) : CashImage(pack.picture);
  if (hasKey) {
    Show(MessageBoxType::PopupIAPRequest,
         isGold ? LanguageHelper::GetMessageUnlockNeedGoldText(shortfall)
                : LanguageHelper::GetMessageUnlockNeedCashText(shortfall),
         LanguageHelper::GetUnlockText(), true, true, image);
    return;
  }
  Show(MessageBoxType::PopupIAPRequest,
       isGold ? LanguageHelper::GetMessageUnlockNeedKeyAndGoldText(shortfall)
              : LanguageHelper::GetMessageUnlockNeedKeyAndCashText(shortfall),
       LanguageHelper::GetUnlockText(), true, true, image, LanguageHelper::GetMessageUnlockKeyFreeText());
  // After the box: showing an offer clears both flags.
  (isGold ? M::giveBonusKeyAfterGoldPurchase : M::giveBonusKeyAfterCashPurchase) = true;
}

}  // namespace

// The limits are inclusive: a shortfall of exactly 20000 takes the first pack, 20001 the second.
// The id points at the manager's own string, not a copy; RememberSale makes the copy that the
// purchase uses.
PopupIAPManager::Pack PopupIAPManager::CashPackFor(int32_t shortfall) {
  if (shortfall <= 20000) return {&M::cash1xStr, 20000, 1};
  if (shortfall <= 60000) return {&M::cash2xStr, 60000, 2};
  if (shortfall <= 250000) return {&M::cash3xStr, 250000, 3};
  if (shortfall <= 700000) return {&M::cash4xStr, 700000, 4};
  return {&M::cash5xStr, 1800000, 5};
}

PopupIAPManager::Pack PopupIAPManager::GoldPackFor(int32_t shortfall) {
  if (shortfall <= 20) return {&M::gold1xStr, 20, 1};
  if (shortfall <= 60) return {&M::gold2xStr, 60, 2};
  if (shortfall <= 250) return {&M::gold3xStr, 250, 3};
  if (shortfall <= 700) return {&M::gold4xStr, 700, 4};
  return {&M::gold5xStr, 1800, 5};
}

void PopupIAPManager::HandleCashPopup(int32_t value, engine::GameObject* tObj, std::string_view tClass,
                                      std::string_view tMethod) {
  StoreAction(value, tObj, tClass, tMethod, cashPopupCount);
  if (!CanSell()) return ShowCashFailMessage();
  // The offer is sized by what is missing, not by the price: a cost of 50000 with 15000 in the
  // purse needs 35000, which selects the 60000 pack.
  const int32_t need = value - PlayerStats::totalCash;
  const Pack pack = CashPackFor(need);
  RememberSale(Kind::Cash, need, *pack.id);
  Show(MessageBoxType::PopupIAPRequest,
       LanguageHelper::GetMessageStoreSellCashText(need, pack.amount, M::GetProductPrice(*pack.id)),
       LanguageHelper::GetBuyText(), true, true, CashImage(pack.picture));
}

void PopupIAPManager::HandleGoldPopup(int32_t value, engine::GameObject* tObj, std::string_view tClass,
                                      std::string_view tMethod) {
  StoreAction(value, tObj, tClass, tMethod, goldPopupCount);
  if (!CanSell()) return ShowGoldFailMessage();
  const int32_t need = value - PlayerStats::totalGold;
  const Pack pack = GoldPackFor(need);
  RememberSale(Kind::Gold, need, *pack.id);
  Show(MessageBoxType::PopupIAPRequest,
       LanguageHelper::GetMessageStoreSellGoldText(need, pack.amount, M::GetProductPrice(*pack.id)),
       LanguageHelper::GetBuyText(), true, true, GoldImage(pack.picture));
}

void PopupIAPManager::HandleUnlockCashPopup(int32_t value, engine::GameObject* tObj, std::string_view tClass,
                                            std::string_view tMethod) {
  StoreAction(value, tObj, tClass, tMethod, unlockPopupCount);
  HandleUnlock(value, false);
}

void PopupIAPManager::HandleUnlockGoldPopup(int32_t value, engine::GameObject* tObj, std::string_view tClass,
                                            std::string_view tMethod) {
  StoreAction(value, tObj, tClass, tMethod, unlockPopupCount);
  HandleUnlock(value, true);
}

void PopupIAPManager::OnPopupSellRequestClicked() {
  MenuMessageManager* box = SceneMessageBox();
  if (box) {
    // Changing the type first makes the next click count as an answer to the result, not as a
    // second purchase. Both buttons stay off and the box cannot be closed until an outcome is
    // written into it.
    box->SetMessageBoxType(MessageBoxType::PopupIAPResult);
    box->SetCanBeClosed(false);
    box->SetMessage(LanguageHelper::GetMessagePleaseWaitText());
    box->SetOKButtonActive(false);
    box->SetCloseButtonActive(false);
    box->SetOKButtonText(LanguageHelper::GetOkText());
  }
  if (saleKind == Kind::None || productId.empty()) {
    // Nothing to sell: say so and let the box close.
    if (box) {
      box->SetMessage(LanguageHelper::GetMessagePurchaseFailText());
      box->SetOKButtonActive(true);
      box->SetCanBeClosed(true);
    }
    return;
  }
  // A local copy keeps the id fixed even if productId changes while the purchase runs.
  const std::string id = productId;
  M::PurchaseConsumableProduct(id);
  // The grant runs inside the purchase. The menu's handlers leave the waiting box as it is,
  // so it gets its result here: it never stays open without a way out.
  box = SceneMessageBox();
  // The box is looked up again because the grant may have changed it. Only one still active and
  // not closable is the waiting box; anything else already has its own content and is left alone.
  if (box && box->IsActive() && !box->CanBeClosed()) {
    box->SetMessage(SaleCovered() ? LanguageHelper::GetMessagePurchaseSuccessText()
                                  : LanguageHelper::GetMessagePurchaseFailText());
    box->SetOKButtonActive(true);
    box->SetCanBeClosed(true);
  }
}

void PopupIAPManager::OnPopupSellResultClicked() {
  // Read before saleKind is cleared, since a kind of None always counts as not covered.
  const bool covered = SaleCovered();
  saleKind = Kind::None;
  if (!covered) return;
  // The action is copied out and cleared before it runs, because the retry may itself open a new
  // offer and store a new action; clearing afterwards would wipe that one.
  const uint64_t objectId = actionObjectId;
  const std::string tClass = lastCallbackClass, tMethod = lastCallbackMethod;
  // One retry per sale.
  actionObjectId = 0;
  lastCallbackClass.clear();
  lastCallbackMethod.clear();
  if (objectId == 0 || tClass.empty() || tMethod.empty()) return;
  const PopupRetry* retry = FindRetry(tClass, tMethod);
  if (!retry || !retry->run) return;
  MenuGlobals::UnblockButtons();
  retry->run(objectId);
}

void PopupIAPManager::OnPopupSellRequestDeclined() {
  // Declining an unlock offer takes back its free key with it.
  M::giveBonusKeyAfterCashPurchase = M::giveBonusKeyAfterGoldPurchase = false;
  // With the kind at None, the leftover productId and shortfall cannot start a purchase.
  saleKind = Kind::None;
  actionObjectId = 0;
  lastCallbackClass.clear();
  lastCallbackMethod.clear();
}

void PopupIAPManager::ShowKeyFailMessage() {
  Show(MessageBoxType::Info, LanguageHelper::GetMessageSpendKeyFailText(), LanguageHelper::GetOkText(), true, false);
}

void PopupIAPManager::ShowCashFailMessage() {
  Show(MessageBoxType::Info, LanguageHelper::GetMessageSpendCashFailText(), LanguageHelper::GetOkText(), true, false);
}

void PopupIAPManager::ShowGoldFailMessage() {
  Show(MessageBoxType::Info, LanguageHelper::GetMessageSpendGoldFailText(), LanguageHelper::GetOkText(), true, false);
}

void PopupIAPManager::RegisterRetries(std::span<const PopupRetry> rows) {
  auto& all = Retries();
  for (const PopupRetry& row : rows) {
    // Removing the old row first keeps one row per class and method pair, so registering a screen
    // twice is harmless. The rows hold string views, so the names must outlive the registry, as
    // literals do.
    std::erase_if(all, [&](const PopupRetry& r) { return r.className == row.className && r.methodName == row.methodName; });
    all.push_back(row);
  }
}

// The pointer leads into the registry's vector, so it is good only until the next RegisterRetries
// call.
const PopupRetry* PopupIAPManager::FindRetry(std::string_view className, std::string_view methodName) {
  for (const PopupRetry& r : Retries())
    if (r.className == className && r.methodName == methodName) return &r;
  return nullptr;
}

// Leaves the bonus-key flags alone, as they belong to TPIAPManager.
void PopupIAPManager::ResetToDefaults() {
  actionObjectId = 0;
  lastCallbackClass.clear();
  lastCallbackMethod.clear();
  saleKind = SaleKind::None;
  shortfall = 0;
  productId.clear();
  lastValue = cashPopupCount = goldPopupCount = unlockPopupCount = 0;
}

}  // namespace ls
