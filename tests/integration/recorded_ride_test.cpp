// The sound of a headless ride, recorded as the player would hear it: not silent, never
// clipped, and the engine's pitch follows the ride (it rises with the revs and the speed).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

#include "app/autopilot.h"
#include "app/headless_runner.h"
#include "bike/motor_mover.h"
#include "content/content.h"
#include "core/records.h"
#include "core/ride_controller.h"
#include "core/ride_setup.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/store/key_value_store.h"
#include "localization/localization.h"
#include "support/game_records.h"

namespace ls::test {
namespace {

struct Wav {
  int rate = 0, channels = 0;
  std::vector<int16_t> samples;  // interleaved
};

Wav ReadWav(const std::filesystem::path& path) {
  Wav w;
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto u32 = [&](size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
    return v;
  };
  auto u16 = [&](size_t at) { return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8); };
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const std::string id(bytes.data() + at, 4);
    const uint32_t size = u32(at + 4);
    if (id == "fmt ") {
      w.channels = u16(at + 10);
      w.rate = static_cast<int>(u32(at + 12));
    } else if (id == "data") {
      const size_t n = std::min<size_t>(size, bytes.size() - at - 8) / 2;
      w.samples.resize(n);
      for (size_t i = 0; i < n; ++i) w.samples[i] = static_cast<int16_t>(u16(at + 8 + 2 * i));
    }
    at += 8 + size + (size & 1);
  }
  return w;
}

// The fundamental (Hz) of a mono stretch by autocorrelation over [fMin, fMax]: the shortest
// period whose correlation comes close to the best, so harmonics do not fool it.
double Fundamental(const std::vector<float>& x, double rate, double fMin, double fMax) {
  const int lagMin = static_cast<int>(rate / fMax), lagMax = static_cast<int>(rate / fMin);
  std::vector<double> corr(static_cast<size_t>(lagMax + 1), 0.0);
  double best = 0;
  for (int lag = lagMin; lag <= lagMax; ++lag) {
    double s = 0, e0 = 0, e1 = 0;
    for (size_t i = 0; i + static_cast<size_t>(lag) < x.size(); ++i) {
      s += x[i] * x[i + static_cast<size_t>(lag)];
      e0 += x[i] * x[i];
      e1 += x[i + static_cast<size_t>(lag)] * x[i + static_cast<size_t>(lag)];
    }
    corr[static_cast<size_t>(lag)] = e0 > 0 && e1 > 0 ? s / std::sqrt(e0 * e1) : 0;
    best = std::max(best, corr[static_cast<size_t>(lag)]);
  }
  for (int lag = lagMin; lag <= lagMax; ++lag)
    if (corr[static_cast<size_t>(lag)] >= 0.85 * best) return rate / lag;
  return 0;
}

TEST(RecordedRide, LoudUnclippedAndTheEnginePitchFollowsTheRide) {
  const auto wav = std::filesystem::temp_directory_path() / ("lanesplit_ride_" + std::to_string(getpid()) + ".wav");
  constexpr double kWindow = 0.5, kSeconds = 36;
  std::vector<double> rpm, kmh;
  std::vector<bool> riding;  // the ride ran through the whole window
  ResetGameRecords();
  {
    engine::Engine engine(5);
    engine.AddSystem(engine::CreateMemoryStore());
    engine::AudioSystem::Install(engine, {.offline = true}, wav.string());
    app::HeadlessRunner runner(engine);
    content::RegisterContent(engine);
    Localization::InstallLookup();
    app::SkipRideHints();
    engine.AddSystem(std::make_unique<app::Autopilot>(engine));
    StartRide({.mode = GameMode::Endless});  // the first bike: a single, firing at rpm / 120
    for (double t = 0; t < kSeconds; t += kWindow) {
      runner.StepSeconds(kWindow);
      const MotorMover* bike = GameManager::Instance().motorMover;
      ASSERT_NE(bike, nullptr);
      rpm.push_back(bike->GetRpm());
      kmh.push_back(bike->GetSpeedKmh());
      riding.push_back(GameStateManager::gameState == GameState::Running && !bike->isCrashed);
    }
    engine.GetSystem<engine::AudioSystem>()->StopRecording();
  }
  ResetGameRecords();
  const Wav w = ReadWav(wav);
  std::filesystem::remove(wav);
  ASSERT_EQ(w.channels, 2);
  ASSERT_GT(w.rate, 0);
  const size_t frames = w.samples.size() / 2;
  ASSERT_GE(frames, static_cast<size_t>(w.rate * (kSeconds - 1)));

  double energy = 0;
  size_t clipped = 0;
  for (int16_t s : w.samples) {
    energy += static_cast<double>(s) * s;
    clipped += s >= 32767 || s <= -32767;
  }
  EXPECT_GT(std::sqrt(energy / static_cast<double>(w.samples.size())), 300.0) << "not silent";
  EXPECT_EQ(clipped, 0u);

  // Pitch per window (mono, down to 4 kHz) against the revs and the speed at its end.
  const int step = w.rate / 4000;
  std::vector<double> pitch, rpmUsed, kmhUsed;
  const size_t perWindow = static_cast<size_t>(kWindow * w.rate);
  for (size_t k = 2; k < rpm.size(); ++k) {  // past the count-down's first second
    if (!riding[k] || !riding[k - 1]) continue;
    const size_t end = std::min(frames, (k + 1) * perWindow);
    const size_t begin = end - perWindow / 2;  // the second half: revs settle after gear changes
    std::vector<float> mono;
    for (size_t i = begin; i + static_cast<size_t>(step) <= end; i += static_cast<size_t>(step)) {
      float acc = 0;
      for (int j = 0; j < step; ++j) acc += w.samples[2 * (i + static_cast<size_t>(j))] + w.samples[2 * (i + static_cast<size_t>(j)) + 1];
      mono.push_back(acc);
    }
    pitch.push_back(Fundamental(mono, 4000.0, 6, 110));
    rpmUsed.push_back(rpm[k]);
    kmhUsed.push_back(kmh[k]);
  }
  ASSERT_GT(pitch.size(), 20u) << "the bot rode most of the time";
  // The firing rate of a single is rpm / 120: most windows land on it (a pass or a horn
  // may cover a few).
  size_t onPitch = 0;
  for (size_t i = 0; i < pitch.size(); ++i) onPitch += std::abs(pitch[i] / (rpmUsed[i] / 120) - 1) < 0.12;
  EXPECT_GE(static_cast<double>(onPitch), 0.75 * static_cast<double>(pitch.size()))
      << onPitch << " of " << pitch.size() << " windows on the engine's firing rate";
  // Pulling away in first gear: faster, higher.
  EXPECT_GT(kmhUsed[8], kmhUsed[0] + 15);
  EXPECT_GT(pitch[8], pitch[0] * 1.5);
}

}  // namespace
}  // namespace ls::test
