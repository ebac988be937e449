#pragma once
// The ride HUD, reduced to what the ride controller and the bike call until the full HUD
// exists: the opening count-down, the end of riding, pass pop-ups and the combo counter.
#include <array>
#include <cstdint>
#include <string_view>

#include <glm/vec4.hpp>

#include "core/records.h"
#include "engine/core/single_component.h"

namespace ls {

class InGameHUDManager : public engine::SingleComponent<InGameHUDManager> {
 public:
  glm::vec4 textOrangeColor{1, 0.702f, 0, 1};
  glm::vec4 textGreenColor{0.2353f, 1, 0, 1};
  glm::vec4 textWheelieColor{1, 0.5882f, 1, 1};

  // Real seconds that "3", "2" and "1" stay before the ride's rules start.
  float countdownStepSeconds = 0.5f;

  // What the HUD has been asked to show, for the read-outs and for tests.
  bool isGameOver = false;
  // The results panel is open (traffic and camera keep riding behind it).
  bool isPanelGameOverActive = false;
  int32_t gameOverCallCount = 0;
  int32_t closeCallPopupCount = 0;
  std::array<char, 24> lastPopupText{};
  glm::vec4 lastPopupColor{0};
  CloseCallLocation lastPopupLocation = CloseCallLocation::Center;
  bool lastPopupAtBottom = false;
  bool lastPopupHasSecondsText = false;
  std::array<char, 16> comboText{};

  // Takes over the bike's game-over and crash-effect links for this ride.
  void Awake() override;
  void OnDestroy() override;
  void Start() override;

  // Ends the riding; only the first call of a ride acts.
  void HandleGameOver();
  void AnimateCloseCall(const glm::vec4& ccColor, std::string_view ccText, CloseCallLocation ccl,
                        bool startAtBottom, bool hasSecondsText);
  void SetComboText(std::string_view text);
  void StartCrashEffect() {}
  // The horn buttons; the full HUD forwards them to the bike.
  void OnHornPressed() {}
  void OnHornReleased() {}

 private:
  engine::Routine StartCountdownAndRun();
};

}  // namespace ls
