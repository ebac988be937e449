// The garage's gloves: ten gloves, each bought once with cash and then worn at will. Every
// choice is written and flushed at once, a purchase like any other.
#include <algorithm>
#include <charconv>
#include <string>

#include "audio/audio_manager.h"
#include "core/records.h"
#include "engine/core/game_object.h"
#include "menus/garage/menu_garage_manager.h"
#include "menus/menu_widgets.h"
#include "persistence/save_manager.h"
#include "rewards/popup_iap_manager.h"

namespace ls {

namespace {
// "btnGlove" + the glove's 1-based number; -1 for any other name.
int32_t GloveIndexOf(const engine::GameObject& button) {
  constexpr size_t kPrefix = 8;
  const std::string& name = button.name;
  if (name.size() <= kPrefix) return -1;
  int32_t number = 0;
  const char* first = name.data() + kPrefix;
  const char* last = name.data() + name.size();
  const auto [end, error] = std::from_chars(first, last, number);
  if (error != std::errc() || end != last) return -1;
  return number - 1;
}
}  // namespace

void MenuGarageManager::RefreshGloves() {
  const auto count = std::min(static_cast<size_t>(std::max(Globals::gloveCount, 0)), gloveBuyPanels.size());
  for (size_t i = 1; i < count; ++i) {
    const bool owned = i < Globals::gloveOwningList.size() && Globals::gloveOwningList[i];
    menus::SetActive(gloveBuyPanels[i], !owned);
  }
}

void MenuGarageManager::OnGloveClicked(engine::GameObject* gloveButton) {
  if (!gloveButton) return;
  // Kept even while input waits, so the cash offer's call-back buys the glove clicked.
  lastClickedGlove = gloveButton;
  if (!MenuGlobals::IsButtonsReady()) return;
  const int32_t index = GloveIndexOf(*gloveButton);
  if (index < 0 || index >= Globals::gloveCount || static_cast<size_t>(index) >= Globals::gloveOwningList.size() ||
      static_cast<size_t>(index) >= Globals::glovePrices.size())
    return;
  menus::Click();
  const auto i = static_cast<size_t>(index);
  if (Globals::gloveOwningList[i]) {
    Globals::selectedGloveIndex = index;
    SaveManager::SaveGloves();
    SaveManager::SaveAllGameData();
    return;
  }
  const int32_t price = Globals::glovePrices[i];
  if (PlayerStats::totalCash < price) {
    PopupIAPManager::HandleCashPopup(price, &gameObject(), "MenuGarageManager", "ClickLastSelectedGlove");
    return;
  }
  PlayerStats::totalCash -= price;
  if (i < gloveBuyPanels.size()) menus::SetActive(gloveBuyPanels[i], false);
  Globals::gloveOwningList[i] = true;
  Globals::selectedGloveIndex = index;
  SaveManager::SavePlayerStats();
  SaveManager::SaveGloves();
  SaveManager::SaveAllGameData();
  AudioManager::Instance().PlayBuy();
}

void MenuGarageManager::ClickLastSelectedGlove() { OnGloveClicked(lastClickedGlove); }

}  // namespace ls
