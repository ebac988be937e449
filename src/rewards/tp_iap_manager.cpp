/*
 * Looks up products and completes purchases on the spot, with all state in static members.
 * Purchase sorts the id by the consumable list, records it, and raises the success event of that
 * kind, whose subscribers run before it returns. Prices come from a table that pairs each id with
 * its display text.
 */
#include "rewards/tp_iap_manager.h"

#include <algorithm>

#include "engine/core/log.h"

namespace ls {

namespace {
struct PriceRow {
  const std::string* id;
  const std::string* price;
};
using M = TPIAPManager;
// Rows hold addresses of the static strings, not copies, so the table does not depend on those
// strings being constructed first. A product without a row here gets an empty price.
const PriceRow kPrices[] = {
    {&M::cash1xStr, &M::cash1xPrice},         {&M::cash2xStr, &M::cash2xPrice},
    {&M::cash3xStr, &M::cash3xPrice},         {&M::cash4xStr, &M::cash4xPrice},
    {&M::cash5xStr, &M::cash5xPrice},         {&M::gold1xStr, &M::gold1xPrice},
    {&M::gold2xStr, &M::gold2xPrice},         {&M::gold3xStr, &M::gold3xPrice},
    {&M::gold4xStr, &M::gold4xPrice},         {&M::gold5xStr, &M::gold5xPrice},
    {&M::keyStr, &M::keyPrice},               {&M::cashpromStr, &M::cashpromPrice},
    {&M::goldpromStr, &M::goldpromPrice},     {&M::doublecashStr, &M::doublecashPrice},
    {&M::removeadsStr, &M::removeadsPrice},   {&M::extralifeStr, &M::extralifePrice},
    {&M::starterkitStr, &M::starterkitPrice}, {&M::holidaykitStr, &M::holidaykitPrice},
    {&M::premiumkitStr, &M::premiumkitPrice}, {&M::bestofkitStr, &M::bestofkitPrice},
    {&M::bike1Str, &M::bike1Price},           {&M::bike2Str, &M::bike2Price},
    {&M::bike3Str, &M::bike3Price},           {&M::bikepromStr, &M::bikepromPrice},
};
}  // namespace

void TPIAPManager::ClearAllEvents() {
  iapPurchaseConsumableSuccessEvent.Clear();
  iapPurchaseConsumableFailEvent.Clear();
  iapPurchaseNonconsumableSuccessEvent.Clear();
  iapPurchaseNonconsumableFailEvent.Clear();
  iapPurchaseRestoreEvent.Clear();
}

void TPIAPManager::RequestProductData() {
  if (isBillingSupperted) requestState = IAPRequestState::RequestWaiting;
}

// Compares the text, not the pointers, so an id from any buffer matches. An id that is not listed
// counts as non-consumable.
bool TPIAPManager::IsProductConsumable(std::string_view product) {
  return std::any_of(consumableProductList.begin(), consumableProductList.end(),
                     [&](const std::string* id) { return *id == product; });
}

std::string TPIAPManager::GetBikePrice(std::string_view iapId) {
  if (iapId == bike1Str) return bike1Price;
  if (iapId == bike2Str) return bike2Price;
  if (iapId == bike3Str) return bike3Price;
  return {};
}

// The view points into a static string, so callers may keep it for the run.
std::string_view TPIAPManager::GetProductPrice(std::string_view productId) {
  for (const PriceRow& row : kPrices)
    if (*row.id == productId) return *row.price;
  return {};
}

void TPIAPManager::Purchase(std::string_view productId) {
  // A purchase already in progress is ignored.
  if (purchaseState != IAPPurchaseState::PurchaseAvailable) return;
  const bool consumable = IsProductConsumable(productId);
  // The id may live in a caller's buffer that the grant rewrites: keep our own copy.
  std::string& last = consumable ? lastConsumablePurchaseProductId : lastNonconsumablePurchaseProductId;
  // The temporary copy is made before the assignment, so productId may even be a view of this same
  // string.
  last = std::string(productId);
  const std::string id = last;
  purchaseState = IAPPurchaseState::PurchaseWaiting;
  // Available again before the event is raised, so a handler can start another purchase from
  // inside its grant. That one overwrites the last id, while the local id still names this
  // purchase.
  purchaseState = IAPPurchaseState::PurchaseAvailable;
  Log("** IAP purchase success");
  if (consumable) {
    // With no subscriber the id stays recorded but nothing is granted.
    if (iapPurchaseConsumableSuccessEvent.SubscriberCount() == 0) return;
    Log("** IAP purchase success >>>>>>>>>1");
    iapPurchaseConsumableSuccessEvent.Raise(id);
  } else if (iapPurchaseNonconsumableSuccessEvent.SubscriberCount() > 0) {
    iapPurchaseNonconsumableSuccessEvent.Raise(id);
  }
}

void TPIAPManager::ResetToDefaults() {
  // Subscribers are dropped as well, so screens must subscribe after a reset, not before.
  ClearAllEvents();
  requestState = IAPRequestState::NotAvailable;
  purchaseState = IAPPurchaseState::PurchaseAvailable;
  isBillingSupperted = true;
  lastConsumablePurchaseProductId.clear();
  lastNonconsumablePurchaseProductId.clear();
  giveBonusKeyAfterCashPurchase = giveBonusKeyAfterGoldPurchase = false;
}

}  // namespace ls
