#pragma once
// One rewarded video a screen asked the ad service for. It puts up the scene's waiting box
// until the sponsor's video shows, pays at most once per video (only for a video watched to
// the end), ignores a result that comes late, twice or for another video, and always ends
// the wait: an error or a timeout turns the box into the video-failed message.
//
// The listener handed to the service holds only the video's ticket and a route (a function
// that finds the live screen), never the screen itself, so a result after the screen is gone
// finds nothing to pay. A screen keeps one as a member, calls Tick each frame and Cancel when
// it goes.
#include <cstdint>

#include "rewards/ad_state.h"

namespace ls {

class RewardedVideo {
 public:
  // How long the service may take to show the video, and a showing video to end (menu seconds).
  static constexpr float kAnswerSeconds = 10;
  static constexpr float kShowingSeconds = 60;

  using Route = void (*)(uint64_t ticket, AdState state);

  bool IsWaiting() const { return ticket_ != 0; }
  bool IsShowing() const { return showing_; }

  // Asks for a video; false (and nothing asked) while one is on its way.
  bool Request(Route route);
  // A result the route delivered: true exactly once, for the current video watched to the end.
  bool OnResult(uint64_t ticket, AdState state);
  // Counts the wait (menu seconds); past its time the wait ends with the failure message.
  void Tick(float dt);
  // The screen is going: a result still on its way pays nothing.
  void Cancel();

 private:
  void End();
  uint64_t ticket_ = 0;
  bool showing_ = false;
  float waitSeconds_ = 0;
};

}  // namespace ls
