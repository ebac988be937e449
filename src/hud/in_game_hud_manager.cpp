#include "hud/in_game_hud_manager.h"

#include <algorithm>

#include "bike/bike_links.h"
#include "core/ride_controller.h"
#include "core/utility.h"
#include "engine/core/engine.h"

namespace ls {
namespace {

template <size_t N>
void CopyText(std::array<char, N>& to, std::string_view text) {
  const size_t n = std::min(text.size(), N - 1);
  std::copy_n(text.data(), n, to.data());
  to[n] = '\0';
}

}  // namespace

void InGameHUDManager::Awake() {
  BikeLinks::handleGameOver = [] { InGameHUDManager::Instance().HandleGameOver(); };
  BikeLinks::startCrashEffect = [] { InGameHUDManager::Instance().StartCrashEffect(); };
}

void InGameHUDManager::OnDestroy() {
  BikeLinks::handleGameOver = nullptr;
  BikeLinks::startCrashEffect = nullptr;
}

void InGameHUDManager::Start() { StartRoutine(StartCountdownAndRun()); }

engine::Routine InGameHUDManager::StartCountdownAndRun() {
  // "3", "2", "1" in real time, so the count-down also runs while paused.
  co_await engine::WaitRealSeconds(countdownStepSeconds * 3);
  GameStateManager::gameState = GameState::Running;
  Utility::ResumeGame();
  if (auto* gm = engine().FindObjectOfType<GameManager>()) gm->isOnFirstCountdown = false;
}

void InGameHUDManager::HandleGameOver() {
  ++gameOverCallCount;
  if (isGameOver) return;
  isGameOver = true;
  GameStateManager::gameState = GameState::Finished;
}

void InGameHUDManager::AnimateCloseCall(const glm::vec4& ccColor, std::string_view ccText,
                                        CloseCallLocation ccl, bool startAtBottom,
                                        bool hasSecondsText) {
  ++closeCallPopupCount;
  CopyText(lastPopupText, ccText);
  lastPopupColor = ccColor;
  lastPopupLocation = ccl;
  lastPopupAtBottom = startAtBottom;
  lastPopupHasSecondsText = hasSecondsText;
}

void InGameHUDManager::SetComboText(std::string_view text) { CopyText(comboText, text); }

}  // namespace ls
