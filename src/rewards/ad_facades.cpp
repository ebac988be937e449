#include "rewards/ad_facades.h"

#include "engine/core/log.h"
#include "localization/language_helper.h"
#include "menus/menu_message_manager.h"

namespace ls {

void TPVideoManager::DisplayAd() {
  ++displayCount;
  videoCompleted.Raise();
}

void TPVideoManager::ResetToDefaults() {
  videoCompleted.Clear();
  adAvailable = false;
  watchedCompletely = false;
  displayCount = 0;
}

void PopupAddManager::ShowPopupAd(PopupAddType) { ++requestCount; }

void TPIAPManager::ClearAllListeners() {
  purchaseConsumableSuccess.Clear();
  purchaseConsumableFail.Clear();
  purchaseNonConsumableSuccess.Clear();
  purchaseNonConsumableFail.Clear();
}

void PopupIAPManager::HandleGoldPopup(int32_t value, engine::GameObject*, std::string_view tClass,
                                      std::string_view tMethod) {
  lastShortfallValue = value;
  lastCallbackClass = tClass;
  lastCallbackMethod = tMethod;
  if (MenuMessageManager::IsDestroyed() &&
      !engine::Engine::Current().FindObjectOfType<MenuMessageManager>())
    return;
  MenuMessageManager::Instance().Show(MessageBoxType::Info, LanguageHelper::GetTextFromKey("MessageSpendGoldFail"),
                                      LanguageHelper::GetTextFromKey("Ok"), true, true);
}

}  // namespace ls
