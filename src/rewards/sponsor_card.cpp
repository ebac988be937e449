/*
 * Runs one sponsor card as a state machine driven by elapsed time. Update adds up the seconds of
 * the current phase and moves it on, ShowPhase copies the phase to whichever widgets exist, and
 * Report passes each state to the service. A card watched through reports SHOW, SUCC and CLOSE in
 * that order; one that ends earlier leaves out the states it did not reach but still reports
 * CLOSE. Start reads sponsorIndex, so the service has to fill in its fields before then.
 */
#include "rewards/sponsor_card.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "localization/language_helper.h"
#include "rewards/stand_in_ad_service.h"

namespace ls {

namespace {
constexpr Sponsor kSponsors[] = {
    {"Dunewind Energy", 0.95f, 0.55f, 0.10f},
    {"Kettleridge Tyres", 0.20f, 0.55f, 0.90f},
    {"Brightmoor Coffee", 0.55f, 0.33f, 0.20f},
    {"Pebblecrest Helmets", 0.30f, 0.70f, 0.40f},
};
}  // namespace

// The second modulo turns a negative remainder into a valid index: with four sponsors, -1 gives
// (-1 + 4) % 4 = 3, and 5 wraps to 1.
const Sponsor& SponsorCard::SponsorAt(int32_t index) {
  const int32_t n = SponsorCount();
  return kSponsors[((index % n) + n) % n];
}
int32_t SponsorCard::SponsorCount() { return static_cast<int32_t>(std::size(kSponsors)); }

void SponsorCard::Start() {
  const Sponsor& s = SponsorAt(sponsorIndex);
  if (lblSponsor) lblSponsor->SetText(s.name);
  if (sprBrand) sprBrand->color = engine::Color(s.r, s.g, s.b, 1);
  if (btnSkipClose) btnSkipClose->onClick.Subscribe([this] { OnSkipCloseClicked(); });
  ShowPhase();
}

// A frame adds at most 0.1 seconds, so a two-second stall moves the countdown by 0.1 and cannot
// skip a phase.
void SponsorCard::Update() {
  if (phase == Phase::Closed) return;
  // Real time: the store may have paused the game behind the card.
  phaseSeconds += std::min(0.1f, engine().clock().unscaledDeltaTime);
  switch (phase) {
    case Phase::Loading:
      if (phaseSeconds < kLoadingSeconds) return;
      phase = Phase::Playing;
      phaseSeconds = 0;
      Report(AdState::SHOW);
      ShowPhase();
      return;
    case Phase::Playing:
      // Tested before the reward, and 1.5 is below 3, so a self-closing card ends without SUCC.
      if (ending == Ending::SelfClose && phaseSeconds >= kSelfCloseSeconds) return Close();
      if (phaseSeconds >= kVideoSeconds) {
        phase = Phase::Rewarded;
        phaseSeconds = 0;
        Report(AdState::SUCC);
      }
      // Also draws the Rewarded look, once: later frames do nothing in that phase until a click
      // closes the card.
      ShowPhase();
      return;
    case Phase::Rewarded:
    case Phase::Closed: return;
  }
}

void SponsorCard::ShowPhase() {
  switch (phase) {
    case Phase::Loading:
      if (lblStatus) lblStatus->SetText(LanguageHelper::GetTextFromKey("SponsorLoading"));
      if (btnSkipClose) btnSkipClose->gameObject().SetActive(false);
      if (sprProgress) sprProgress->fillAmount = 0;
      break;
    case Phase::Playing: {
      // Rounded up, so 0.5 seconds in shows 3, and 1 stays up until the reward.
      const int32_t left = static_cast<int32_t>(std::ceil(std::max(0.f, kVideoSeconds - phaseSeconds)));
      // Texts are rebuilt only when the whole second changes; the initial -1 forces the first
      // write.
      if (left != shownSeconds_) {
        shownSeconds_ = left;
        if (lblStatus)
          lblStatus->SetText(LanguageHelper::FillPlaceholders(LanguageHelper::GetTextFromKey("SponsorRewardIn"),
                                                    std::to_string(left)));
        if (lblButton) lblButton->SetText(LanguageHelper::GetTextFromKey("SponsorSkip"));
      }
      if (btnSkipClose) btnSkipClose->gameObject().SetActive(true);
      if (sprProgress) sprProgress->fillAmount = std::clamp(phaseSeconds / kVideoSeconds, 0.f, 1.f);
      if (sprEmblem) {
        const float beat = 1 + 0.06f * std::sin(phaseSeconds * 6.2832f * 1.2f);
        sprEmblem->transform().localScale = glm::vec3(beat, beat, 1);
      }
      break;
    }
    case Phase::Rewarded:
      if (lblStatus) lblStatus->SetText(LanguageHelper::GetTextFromKey("SponsorRewardEarned"));
      if (lblButton) lblButton->SetText(LanguageHelper::GetTextFromKey("Close"));
      if (sprProgress) sprProgress->fillAmount = 1;
      // Earned: the way out turns green.
      if (btnSkipClose) {
        const engine::Color green(0.22f, 0.70f, 0.30f, 1);
        btnSkipClose->normalColor = green;
        btnSkipClose->pressedColor = green * engine::Color(0.75f, 0.75f, 0.75f, 1);
        if (auto* look = btnSkipClose->gameObject().GetComponent<ui::Widget>()) look->color = green;
      }
      break;
    case Phase::Closed: break;
  }
}

void SponsorCard::OnSkipCloseClicked() {
  if (phase == Phase::Playing || phase == Phase::Rewarded) Close();
}

void SponsorCard::Report(AdState state) {
  if (service) service->Report(callback, state);
}

void SponsorCard::Close() {
  if (phase == Phase::Closed) return;
  // Set before Destroy, so that OnDestroy finds the card closed and does not report CLOSE twice.
  phase = Phase::Closed;
  Report(AdState::CLOSE);
  engine().Destroy(gameObject());
}

void SponsorCard::OnDestroy() {
  // Gone with its scene before it was closed: the service says so.
  if (phase != Phase::Closed) {
    phase = Phase::Closed;
    Report(AdState::CLOSE);
  }
}

}  // namespace ls
