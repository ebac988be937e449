#pragma once
// The desktop's stand-in for the publisher's ad service, behind the same Java bridge as the
// device's: "showVideo" puts up a sponsor card drawn by the game, the other seven methods
// return without a result. States are reported from the service's own thread, as the
// device's service does, and reach the game on the main thread through the bridge.
//
// The behaviour is chosen at start (--ads): Ok plays the card and pays at its end; Fail
// answers ERROR at once; Close shows the card and closes it before the end; Slow plays the
// card but every answer reaches the game long after (past the game's patience).
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/platform/java_bridge.h"
#include "rewards/ad_state.h"

namespace ls {

enum class StandInAdBehaviour : int32_t { Ok = 0, Fail = 1, Close = 2, Slow = 3 };

// "ok", "fail", "close", "slow"; false for anything else.
bool ParseStandInAdBehaviour(std::string_view text, StandInAdBehaviour& out);

class StandInAdService final : public engine::JavaBridge {
 public:
  // How late the Slow behaviour's answers are (real seconds).
  static constexpr double kSlowAnswerSeconds = 15;

  explicit StandInAdService(StandInAdBehaviour behaviour = StandInAdBehaviour::Ok);
  ~StandInAdService() override;

  void CallStatic(std::string_view className, std::string_view method,
                  std::shared_ptr<engine::JavaCallback> callback) override;
  void BeginFrame(engine::Engine& engine) override;

  // The card's news (main thread): handed to the service's thread, which reports it.
  void Report(std::shared_ptr<engine::JavaCallback> callback, AdState state);

  // Blocks until the service's thread has reported everything handed to it (tests).
  void WaitUntilIdle();

  StandInAdBehaviour behaviour() const { return behaviour_; }
  int32_t cardsShown() const { return cardsShown_; }
  // Method names called, in order (tests).
  const std::vector<std::string>& calls() const { return calls_; }

 private:
  struct Held {
    double dueRealTime;
    std::shared_ptr<engine::JavaCallback> callback;
    AdState state;
  };
  void Hand(std::shared_ptr<engine::JavaCallback> callback, AdState state);
  void Run();
  void ShowCard(std::shared_ptr<engine::JavaCallback> callback);

  StandInAdBehaviour behaviour_;
  int32_t cardsShown_ = 0;
  double realTime_ = 0;
  std::vector<Held> held_;  // Slow: answers not due yet
  std::vector<std::string> calls_;

  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<std::pair<std::shared_ptr<engine::JavaCallback>, AdState>> work_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace ls
