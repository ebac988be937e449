#pragma once
// The desktop stand-in's rewarded video: a short sponsor card drawn by the game over the
// current screen. It loads briefly, counts down to the reward with a Skip button, then shows
// the reward earned and a Close button. It tells its service what happened (shown, watched
// to the end, closed); the service reports those as the ad service's states. A card that
// goes with its scene before it was closed reports a close.
//
// Times are real (unscaled) seconds, so the card runs while the game is paused and, with a
// fixed frame step, by the frame.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/platform/java_bridge.h"
#include "rewards/ad_state.h"

namespace ls {

namespace ui {
class Button;
class Label;
class Sprite;
}  // namespace ui

class StandInAdService;

// The sponsors the stand-in shows, in turn (invented names).
struct Sponsor {
  const char* name;  // a brand name: the same in every language
  float r, g, b;     // the card's brand colour
};

class SponsorCard : public engine::Component {
 public:
  static constexpr const char* kTemplate = "_Ads/SponsorCard";
  static constexpr float kLoadingSeconds = 0.6f;
  static constexpr float kVideoSeconds = 3;
  // With the "close" behaviour the sponsor's video closes itself this far in.
  static constexpr float kSelfCloseSeconds = 1.5f;

  enum class Phase : int32_t { Loading, Playing, Rewarded, Closed };
  enum class Ending : int32_t { AtTheEnd, SelfClose };

  // --- widgets (built by the template; any may be missing)
  ui::Label* lblSponsor = nullptr;
  ui::Label* lblStatus = nullptr;   // loading, the countdown, reward earned
  ui::Label* lblButton = nullptr;   // Skip, then Close
  ui::Button* btnSkipClose = nullptr;
  ui::Sprite* sprProgress = nullptr;  // a fill bar of the countdown
  ui::Sprite* sprBrand = nullptr;     // tinted with the sponsor's colour
  ui::Sprite* sprEmblem = nullptr;    // beats gently while the video plays
  float progressWidth = 0;

  // --- set by the service before the first frame
  StandInAdService* service = nullptr;
  std::shared_ptr<engine::JavaCallback> callback;
  Ending ending = Ending::AtTheEnd;
  int32_t sponsorIndex = 0;

  Phase phase = Phase::Loading;
  float phaseSeconds = 0;

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  // Skip while playing, Close once rewarded.
  void OnSkipCloseClicked();

  static const Sponsor& SponsorAt(int32_t index);
  static int32_t SponsorCount();

 private:
  void Report(AdState state);
  void Close();
  void ShowPhase();
  int32_t shownSeconds_ = -1;
};

}  // namespace ls
