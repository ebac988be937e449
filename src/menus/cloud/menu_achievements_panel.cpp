/*
 * Shows which of the game's achievements the signed-in service reports as unlocked. Opening
 * fetches the service's ids, matches them against the game's own list and paints the rows lit or
 * unlit before the panel slides in. The static isActive flag, handed to the panel helper, decides
 * whether a slide in or out is still due.
 */
#include "menus/cloud/menu_achievements_panel.h"

#include <algorithm>

#include "core/records.h"
#include "engine/platform/game_services.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "localization/language_helper.h"
#include "menus/menu_panel.h"
#include "menus/menu_widgets.h"
#include "rewards/achievements.h"
#include "rewards/ad_facades.h"

namespace ls {

using namespace menus;

namespace {

constexpr engine::Color kLit{1.f, 0.80f, 0.18f, 1};
constexpr engine::Color kUnlit{0.36f, 0.39f, 0.46f, 1};
constexpr engine::Color kTextLit{0.95f, 0.96f, 1, 1};
constexpr engine::Color kTextUnlit{0.62f, 0.66f, 0.74f, 1};
constexpr engine::Color kBackLit{1, 0.8f, 0.18f, 0.12f};
constexpr engine::Color kBackUnlit{1, 1, 1, 0.05f};

MenuPanel Panel(MenuItemTweener* tweener) { return MenuPanel{tweener, &MenuAchievementsPanel::isActive, 2}; }

}  // namespace

bool MenuAchievementsPanel::Open() {
  engine::GameService* service = TPGameServicesManager::service;
  if (!service || !service->IsSignedIn()) return false;
  auto unlocked = service->Achievements();
  // A list that could not be read still opens the panel, with the rows unlit and a count of zero.
  Fill(unlocked ? *unlocked : std::vector<std::string>{});
  if (!isActive) Panel(panelTweener).Open(MenuGlobals::animationDelay);
  return true;
}

void MenuAchievementsPanel::OnAchievementsCloseClicked() {
  if (!isActive) return;
  Click();
  Panel(panelTweener).Close();
}

void MenuAchievementsPanel::Fill(const std::vector<std::string>& unlocked) {
  const auto all = AllAchievements();
  shownUnlocked.clear();
  for (size_t i = 0; i < all.size(); ++i) {
    const bool lit = std::find(unlocked.begin(), unlocked.end(), all[i].id) != unlocked.end();
    if (lit) shownUnlocked.emplace_back(all[i].id);
    // An achievement without a row still counts: with 12 achievements and 10 rows, the last two
    // show only in the total and in shownUnlocked.
    if (i >= rows.size()) continue;
    const Row& row = rows[i];
    if (row.text) {
      row.text->SetText(AchievementText(all[i]));
      row.text->color = lit ? kTextLit : kTextUnlit;
    }
    if (row.icon) {
      row.icon->SetSprite(lit ? "star" : "lock");
      row.icon->size = lit ? glm::vec2(26, 26) : glm::vec2(20, 26);
      row.icon->color = lit ? kLit : kUnlit;
    }
    if (row.back) row.back->color = lit ? kBackLit : kBackUnlit;
  }
  if (lblCount)
    lblCount->SetText(LanguageHelper::FillPlaceholders(LanguageHelper::GetTextFromKey("AchievementsUnlocked"),
                                                       std::to_string(shownUnlocked.size()), std::to_string(all.size())));
}

// The flag is static and outlives the component; left set, it would make the next Open skip the
// slide.
void MenuAchievementsPanel::OnDestroy() { isActive = false; }

}  // namespace ls
