#include "rewards/rewarded_video.h"

#include "engine/core/engine.h"
#include "localization/language_helper.h"
#include "menus/menu_message_manager.h"
#include "rewards/sdk.h"

namespace ls {

namespace {

MenuMessageManager* MessageBox() {
  if (!engine::Engine::HasCurrent()) return nullptr;
  if (MenuMessageManager::IsDestroyed() && !engine::Engine::Current().FindObjectOfType<MenuMessageManager>())
    return nullptr;
  return &MenuMessageManager::Instance();
}

// Hides the waiting box (the only box up that cannot be closed), leaving any other alone.
void HideWaitingBox() {
  if (MenuMessageManager* box = MessageBox(); box && box->IsActive() && !box->CanBeClosed()) box->HideMessageBox();
}

void ShowFailure() {
  if (MenuMessageManager* box = MessageBox())
    box->Show(MessageBoxType::Info, LanguageHelper::GetVideoFailText(), LanguageHelper::GetOkText(), true, false);
}

}  // namespace

bool RewardedVideo::Request(Route route) {
  if (ticket_ != 0 || !route) return false;
  static uint64_t lastTicket = 0;
  ticket_ = ++lastTicket;
  showing_ = false;
  waitSeconds_ = 0;
  if (MenuMessageManager* box = MessageBox()) {
    box->Show(MessageBoxType::Info, LanguageHelper::GetMessagePleaseWaitText(), LanguageHelper::GetOkText(), false,
              false);
    box->SetCanBeClosed(false);
  }
  const uint64_t ticket = ticket_;
  Sdk::showVideo([ticket, route](AdState state) { route(ticket, state); });
  return true;
}

bool RewardedVideo::OnResult(uint64_t ticket, AdState state) {
  if (ticket == 0 || ticket != ticket_) return false;
  switch (state) {
    case AdState::SHOW:
      // The sponsor's video is up: the waiting box gives way to it.
      showing_ = true;
      waitSeconds_ = 0;
      HideWaitingBox();
      return false;
    case AdState::CLICK: return false;
    case AdState::SUCC:
      // Spent before the caller pays: a second SUCC for this video finds no ticket.
      End();
      HideWaitingBox();
      return true;
    case AdState::ERROR:
      End();
      ShowFailure();
      return false;
    case AdState::CLOSE:
      // Closed before the end: nothing is paid and nothing is said.
      End();
      HideWaitingBox();
      return false;
  }
  return false;
}

void RewardedVideo::Tick(float dt) {
  if (ticket_ == 0) return;
  waitSeconds_ += dt;
  if (waitSeconds_ < (showing_ ? kShowingSeconds : kAnswerSeconds)) return;
  End();
  ShowFailure();
}

void RewardedVideo::Cancel() { End(); }

void RewardedVideo::End() {
  ticket_ = 0;
  showing_ = false;
  waitSeconds_ = 0;
}

}  // namespace ls
