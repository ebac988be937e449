#include "menus/save_notice_banner.h"

#include "core/records.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "localization/localization.h"
#include "persistence/save_status.h"

namespace ls {

void SaveNoticeBanner::Start() {
  if (btnSaveNotice) clickSub_ = btnSaveNotice->onClick.Subscribe([] { SaveStatus::isOpenNoticeShown = true; });
  shown_ = "\x01";  // differs from any text: the first Update sets the strip
  Update();
}

void SaveNoticeBanner::OnDestroy() {
  if (btnSaveNotice && clickSub_) btnSaveNotice->onClick.Unsubscribe(clickSub_);
}

bool SaveNoticeBanner::Visible() const {
  // The start screen shows the game's title where the strip would go.
  if (isMenu) return !MenuGlobals::isOnStartingScreen;
  return showWhen && *showWhen;
}

SaveNoticeBanner::State SaveNoticeBanner::StateNow() const {
  return {static_cast<int32_t>(SaveStatus::lastFault), static_cast<int32_t>(SaveStatus::openNotice),
          SaveStatus::isOpenNoticeShown, Visible(), std::string(Localization::CurrentLanguage())};
}

std::string SaveNoticeBanner::CurrentText() const {
  if (!Visible()) return {};
  if (std::string problem = SaveStatus::SaveProblemText(); !problem.empty()) return problem;
  // Opening notices: the menu shows them until tapped away; the results repeat only the
  // ones that mean this run's progress is not kept.
  const ProfileOpenNotice notice = SaveStatus::openNotice;
  if (isMenu && SaveStatus::isOpenNoticeShown) return {};
  if (!isMenu && notice == ProfileOpenNotice::DamagedSetAside) return {};
  return SaveStatus::OpenNoticeText();
}

void SaveNoticeBanner::Update() {
  State now = StateNow();
  if (now == state_ && shown_ != "\x01") return;
  state_ = std::move(now);
  std::string text = CurrentText();
  if (text == shown_) return;  // labels are rewritten only when their text changes
  shown_ = std::move(text);
  if (lblSaveNotice) lblSaveNotice->SetText(shown_);
  if (strip) strip->SetActive(!shown_.empty());
}

}  // namespace ls
