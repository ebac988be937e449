#include "content/audio/engine_voices.h"

#include <utility>

namespace ls::content {
namespace {
using engine::EngineRecipe;
using engine::EngineResonance;

EngineRecipe Make(int cylinders, std::array<float, 8> firing, std::array<EngineResonance, 4> res, float pulseWidth,
                  float jitter, float toneLow, float toneHigh, float noise, float drive, float crackle, float gain,
                  float thump = 1.f) {
  EngineRecipe r;
  r.cylinders = cylinders;
  r.firingDeg = firing;
  r.resonances = res;
  r.pulseWidth = pulseWidth;
  r.pulseJitter = jitter;
  r.toneLowHz = toneLow;
  r.toneHighHz = toneHigh;
  r.intakeNoise = noise;
  r.drive = drive;
  r.crackle = crackle;
  r.gain = gain;
  r.thump = thump;
  return r;
}

const std::array<std::pair<std::string_view, EngineRecipe>, 8>& Table() {
  static const std::array<std::pair<std::string_view, EngineRecipe>, 8> table = {{
      // Thumper: one slow, heavy pulse; a boomy short pipe and a rattly airbox.
      {"Engine_Single_A", Make(1, {0}, {{{180, 3, 0.6f, 0.3f}, {620, 5, 0.35f, 0}, {1900, 8, 0.12f, 0}}},
                               0.45f, 0.14f, 700, 2400, 0.08f, 2.2f, 0.8f, 0.55f)},
      // Small single: thinner, buzzier, more intake.
      {"Engine_Single_B", Make(1, {0}, {{{340, 4, 0.9f, 0.5f}, {1150, 6, 0.7f, 0.3f}, {2600, 9, 0.3f, 0.1f}}},
                               0.30f, 0.10f, 1600, 5200, 0.15f, 1.8f, 0.6f, 0.5f, 0.6f)},
      // Parallel twin, 360 crank: even, throbbing, a little flat.
      {"Engine_Twin_A", Make(2, {0, 360}, {{{240, 3.5f, 0.45f, 0.3f}, {780, 5, 0.3f, 0.1f}, {2100, 7, 0.1f, 0}}},
                             0.50f, 0.08f, 850, 2800, 0.06f, 1.7f, 0.5f, 0.5f)},
      // Parallel twin, 270 crank: uneven, V-twin-like growl with a brighter pipe.
      {"Engine_Twin_B", Make(2, {0, 270}, {{{260, 3, 0.5f, 0.3f}, {900, 5, 0.35f, 0.15f}, {2400, 8, 0.12f, 0}}},
                             0.45f, 0.09f, 900, 3000, 0.07f, 1.9f, 0.7f, 0.5f)},
      // Triple: smooth with a raspy top end.
      {"Engine_Triple_A", Make(3, {0, 240, 480},
                               {{{300, 3, 0.4f, 0.35f}, {1250, 6, 0.35f, 0.2f}, {3100, 9, 0.12f, 0.1f}}},
                               0.55f, 0.06f, 1000, 3600, 0.05f, 1.7f, 0.6f, 0.45f)},
      // Flat-crank four: fast, even firing, howling resonance high up.
      {"Engine_Four_A", Make(4, {0, 180, 360, 540},
                             {{{420, 3, 0.3f, 0.4f}, {1500, 5, 0.4f, 0.35f}, {3600, 8, 0.15f, 0.2f}}},
                             0.60f, 0.04f, 1200, 4800, 0.05f, 1.5f, 0.5f, 0.42f)},
      // Cross-plane four: uneven 270-180-90-180 gaps, a lumpy rumble.
      {"Engine_Four_B", Make(4, {0, 270, 450, 540},
                             {{{360, 3, 0.4f, 0.35f}, {1200, 5, 0.35f, 0.25f}, {3000, 8, 0.12f, 0.1f}}},
                             0.50f, 0.06f, 1000, 4000, 0.05f, 1.7f, 0.6f, 0.45f)},
      // Narrow V-twin: 405/315 gaps, big slow potato-potato and a deep pipe.
      {"Engine_VTwin_A", Make(2, {0, 405}, {{{150, 2.5f, 0.6f, 0.25f}, {520, 4, 0.35f, 0.1f}, {1600, 7, 0.1f, 0}}},
                              0.42f, 0.12f, 650, 2200, 0.06f, 2.0f, 0.8f, 0.55f)},
  }};
  return table;
}

}  // namespace

const engine::EngineRecipe& GetEngineRecipe(std::string_view eventName) {
  for (const auto& [name, recipe] : Table())
    if (name == eventName) return recipe;
  return Table()[0].second;
}

}  // namespace ls::content
