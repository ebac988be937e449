/*
 * Answers "showVideo" with a sponsor card and delivers the card's states from a worker thread.
 * Report queues a callback with its state through Hand, and Run takes the pairs out in order and
 * posts them. Under Slow they first wait in held_ until BeginFrame finds them due. mutex_ guards
 * work_, busy_ and stopping_ only; held_, realTime_ and calls_ are used without a lock and must
 * stay on the main thread.
 */
#include "rewards/stand_in_ad_service.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/ui_root.h"
#include "rewards/sdk.h"
#include "rewards/sponsor_card.h"

namespace ls {

// The match is exact, so "OK" returns false, and out is then left as it was.
bool ParseStandInAdBehaviour(std::string_view text, StandInAdBehaviour& out) {
  constexpr std::pair<std::string_view, StandInAdBehaviour> kNames[] = {
      {"ok", StandInAdBehaviour::Ok},
      {"fail", StandInAdBehaviour::Fail},
      {"close", StandInAdBehaviour::Close},
      {"slow", StandInAdBehaviour::Slow},
  };
  for (auto [name, value] : kNames)
    if (name == text) {
      out = value;
      return true;
    }
  return false;
}

// thread_ is the last member declared, so the mutex, conditions and queue exist before Run starts
// using them.
StandInAdService::StandInAdService(StandInAdBehaviour behaviour)
    : behaviour_(behaviour), thread_([this] { Run(); }) {}

StandInAdService::~StandInAdService() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  // Run empties work_ before it returns, so join waits for answers already queued; those still in
  // held_ are not sent.
  wake_.notify_all();
  thread_.join();
}

void StandInAdService::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !work_.empty(); });
    if (work_.empty()) return;  // stopping, nothing left
    auto [callback, state] = std::move(work_.front());
    work_.pop_front();
    busy_ = true;
    // Unlocked while posting so that Hand can queue more meanwhile; busy_ tells WaitUntilIdle that
    // a pair is still in flight though work_ may be empty.
    lock.unlock();
    PostResult(std::move(callback), static_cast<int32_t>(state));
    lock.lock();
    busy_ = false;
    if (work_.empty()) idle_.notify_all();
  }
}

void StandInAdService::Hand(std::shared_ptr<engine::JavaCallback> callback, AdState state) {
  {
    std::lock_guard lock(mutex_);
    work_.emplace_back(std::move(callback), state);
  }
  wake_.notify_one();
}

void StandInAdService::Report(std::shared_ptr<engine::JavaCallback> callback, AdState state) {
  if (!callback) return;
  if (behaviour_ == StandInAdBehaviour::Slow) {
    // An answer reported at 10 seconds falls due at 25. The delay is the same for each, which
    // keeps held_ sorted by due time.
    held_.push_back({realTime_ + kSlowAnswerSeconds, std::move(callback), state});
    return;
  }
  Hand(std::move(callback), state);
}

void StandInAdService::WaitUntilIdle() {
  std::unique_lock lock(mutex_);
  // Answers in held_ do not count, so under Slow this can return while some still wait.
  idle_.wait(lock, [this] { return work_.empty() && !busy_; });
}

void StandInAdService::BeginFrame(engine::Engine& engine) {
  realTime_ = engine.clock().realTime;
  // Answers held back fall due in the order they were given.
  size_t due = 0;
  while (due < held_.size() && held_[due].dueRealTime <= realTime_) ++due;
  for (size_t i = 0; i < due; ++i) Hand(std::move(held_[i].callback), held_[i].state);
  if (due > 0) held_.erase(held_.begin(), held_.begin() + static_cast<std::ptrdiff_t>(due));
  JavaBridge::BeginFrame(engine);
}

void StandInAdService::CallStatic(std::string_view className, std::string_view method,
                                  std::shared_ptr<engine::JavaCallback> callback) {
  calls_.emplace_back(method);
  if (className != Sdk::kJavaClass) {
    Log("Stand-in ad service: no class " + std::string(className));
    return;
  }
  if (method == "showVideo") return ShowCard(std::move(callback));
  // Banners, interstitials, the privacy page and the more-games page: nothing to show on
  // the desktop, and no result, as the game expects.
  Log("Stand-in ad service: " + std::string(method));
}

void StandInAdService::ShowCard(std::shared_ptr<engine::JavaCallback> callback) {
  // The error goes through Report too, so it comes from the worker thread like other states, and
  // cardsShown_ does not rise.
  if (behaviour_ == StandInAdBehaviour::Fail || !engine::Engine::HasCurrent()) {
    Report(std::move(callback), AdState::ERROR);
    return;
  }
  engine::Engine& e = engine::Engine::Current();
  ui::UiRoot* root = e.FindObjectOfType<ui::UiRoot>();
  engine::GameObject* object = nullptr;
  if (root && e.HasTemplate(SponsorCard::kTemplate))
    object = e.Instantiate(SponsorCard::kTemplate, glm::vec3(0), glm::quat(1, 0, 0, 0), &root->transform());
  if (object) object->transform().localPosition = glm::vec3(0);
  // Without a UI root or template the card gets a bare object: its widgets stay null, but it still
  // runs its phases and reports.
  if (!object) object = &e.CreateObject("SponsorCard");
  SponsorCard* card = object->GetComponent<SponsorCard>();
  if (!card) card = &object->AddComponent<SponsorCard>();
  // The card keeps a plain pointer and uses it even in OnDestroy, so the service must outlive its
  // cards.
  card->service = this;
  card->callback = std::move(callback);
  card->ending = behaviour_ == StandInAdBehaviour::Close ? SponsorCard::Ending::SelfClose
                                                         : SponsorCard::Ending::AtTheEnd;
  card->sponsorIndex = cardsShown_++;
}

}  // namespace ls
