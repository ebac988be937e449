// The sound recipes, rendered into memory once for the whole suite.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/audio/sound_recipes.h"

namespace ls::content {
namespace {
using engine::AudioClip;
using engine::kSampleRate;

// Renders a clip the first time its name is asked for and returns the kept copy afterwards, so the
// tests do not pay for long clips again. References stay valid as more clips are added, because
// std::map does not move its elements; the variant test holds two at once.
const AudioClip& Rendered(std::string_view name) {
  // std::less<> lets find take the string_view directly, without building a string for each
  // lookup.
  static std::map<std::string, AudioClip, std::less<>> cache;
  auto it = cache.find(name);
  if (it == cache.end()) {
    const SoundRecipe* r = FindSoundRecipe(name);
    EXPECT_NE(r, nullptr) << name;
    // An unknown name fails the check above and then stores an empty clip, so the caller gets a
    // valid reference and a null recipe is not dereferenced.
    it = cache.emplace(std::string(name), r ? r->render() : AudioClip{}).first;
  }
  return it->second;
}

// Mono mix of a stretch of the clip.
std::vector<float> MonoRange(const AudioClip& c, float from, float to) {
  std::vector<float> out;
  // The end is cut to the clip's length, so a range that runs over gives fewer samples and one
  // that starts past the end gives none. from must not be negative.
  const int64_t a = static_cast<int64_t>(from * kSampleRate), b = std::min(c.frames(), static_cast<int64_t>(to * kSampleRate));
  for (int64_t i = a; i < b; ++i) {
    float v = 0;
    for (int k = 0; k < c.channels; ++k) v += c.samples[static_cast<size_t>(i * c.channels + k)];
    // Averaging the channels, not summing them, keeps the level comparable between mono and stereo
    // clips.
    out.push_back(v / static_cast<float>(c.channels));
  }
  return out;
}

float Rms(const std::vector<float>& x) {
  double s = 0;
  for (float v : x) s += static_cast<double>(v) * v;
  // An empty range counts as silence, which avoids dividing by zero.
  return x.empty() ? 0.f : static_cast<float>(std::sqrt(s / static_cast<double>(x.size())));
}

// Zero-crossing rate: a cheap stand-in for "how high" a sound is.
float CrossingsPerSecond(const std::vector<float>& x) {
  int n = 0;
  // Adds 1 whenever the sign changes; zero counts as positive. A tone crosses twice per period, so
  // 100 Hz gives about 200 per second. The input must not be empty.
  for (size_t i = 1; i < x.size(); ++i) n += (x[i - 1] < 0) != (x[i] < 0);
  return static_cast<float>(n) * kSampleRate / static_cast<float>(x.size());
}

TEST(SoundRecipes, EveryNameTheGameUsesHasARecipe) {
  std::vector<std::string_view> names = {clips::kMetalScrapeLoop, clips::kCoinCounter, clips::kExplosion, clips::kHit,
                                         clips::kLevelUp, clips::kFeatureUnlock, clips::kMissionReward,
                                         clips::kMotorHorn, clips::kButtonClick, clips::kWheelieEnd, clips::kRainLoop,
                                         clips::kClockTick, clips::kMenuMusic};
  for (auto n : clips::kCarCrash) names.push_back(n);
  for (auto n : clips::kCarImpact) names.push_back(n);
  for (auto n : clips::kTrafficPass) names.push_back(n);
  for (auto n : clips::kCarHorn) names.push_back(n);
  for (auto n : clips::kBusHorn) names.push_back(n);
  for (auto n : clips::kTruckHorn) names.push_back(n);
  for (auto n : clips::kBuy) names.push_back(n);
  for (auto n : clips::kThunder) names.push_back(n);
  for (auto n : names) EXPECT_NE(FindSoundRecipe(n), nullptr) << n;
  // The names are all found, equal in number to the recipes and, by the check below, all
  // different. Together this means that no recipe is left without a name in this list.
  EXPECT_EQ(names.size(), SoundRecipes().size());
  std::set<std::string_view> unique(names.begin(), names.end());
  EXPECT_EQ(unique.size(), names.size());
}

// One instance per entry of SoundRecipes(), so a new recipe is covered without a change here.
class EveryRecipe : public ::testing::TestWithParam<SoundRecipe> {};

TEST_P(EveryRecipe, IsAudibleFiniteAndWithinRange) {
  const AudioClip& c = Rendered(GetParam().name);
  // More than 20 ms of sound. The clip is then not empty, which the peak checks rely on.
  ASSERT_GT(c.frames(), kSampleRate / 50);
  float peak = 0;
  for (float v : c.samples) {
    ASSERT_TRUE(std::isfinite(v));
    peak = std::max(peak, std::fabs(v));
  }
  EXPECT_LE(peak, 1.f);
  // The lower limit catches a clip that renders but is too quiet to be of use.
  EXPECT_GT(peak, 0.3f);
}

TEST_P(EveryRecipe, StartsAndEndsWithoutAClick) {
  const AudioClip& c = Rendered(GetParam().name);
  const int ch = c.channels;
  const auto& s = c.samples;
  // Typical step between neighbouring samples.
  double typical = 0;
  // Starts at the second frame and looks back by one frame, so a sample is compared with the one
  // before it in the same channel.
  for (size_t i = static_cast<size_t>(ch); i < s.size(); ++i) typical += std::fabs(s[i] - s[i - static_cast<size_t>(ch)]);
  typical /= static_cast<double>(s.size());
  for (int k = 0; k < ch; ++k) {
    const float first = s[static_cast<size_t>(k)];
    const float last = s[s.size() - static_cast<size_t>(ch) + static_cast<size_t>(k)];
    // A loop jumps from its last frame to its first, so those two must be close: within 8 typical
    // steps, or 0.02 for very smooth clips. A one-shot has silence on both sides, so its two ends
    // must each be near zero.
    if (GetParam().loops) {
      // The loop point is just another pair of neighbours.
      EXPECT_LT(std::fabs(last - first), std::max(0.02, 8 * typical)) << GetParam().name;
    } else {
      EXPECT_LT(std::fabs(first), 0.02f) << GetParam().name;
      EXPECT_LT(std::fabs(last), 0.02f) << GetParam().name;
    }
  }
}
INSTANTIATE_TEST_SUITE_P(Clips, EveryRecipe, ::testing::ValuesIn(SoundRecipes()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SoundRecipes, VariantsOfOneKindDiffer) {
  // Each pair is a begin and an end pointer from which the inner vector copies the names. The
  // added number has to match the array's length.
  const std::vector<std::vector<std::string_view>> kinds = {
      {clips::kCarCrash, clips::kCarCrash + 4}, {clips::kCarImpact, clips::kCarImpact + 3},
      {clips::kTrafficPass, clips::kTrafficPass + 3}, {clips::kCarHorn, clips::kCarHorn + 2},
      {clips::kBusHorn, clips::kBusHorn + 2}, {clips::kTruckHorn, clips::kTruckHorn + 2},
      {clips::kBuy, clips::kBuy + 2}, {clips::kThunder, clips::kThunder + 3}};
  for (const auto& kind : kinds)
    for (size_t i = 0; i < kind.size(); ++i)
      for (size_t j = i + 1; j < kind.size(); ++j) {
        const AudioClip &a = Rendered(kind[i]), &b = Rendered(kind[j]);
        // Clips may differ in length, so the shared part is compared.
        const size_t n = std::min(a.samples.size(), b.samples.size());
        double diff = 0;
        for (size_t k = 0; k < n; ++k) diff += std::fabs(a.samples[k] - b.samples[k]);
        // The mean absolute difference per sample must pass 0.01, which identical clips, with a
        // mean of 0, cannot do.
        EXPECT_GT(diff / static_cast<double>(n), 0.01) << kind[i] << " vs " << kind[j];
      }
}

TEST(SoundRecipes, HornsGetLowerFromCarToBusToTruck) {
  // Counts between 0.05 s and 0.25 s, after the onset, where the horn holds its tone.
  auto pitch = [](std::string_view n) { return CrossingsPerSecond(MonoRange(Rendered(n), 0.05f, 0.25f)); };
  EXPECT_GT(pitch(clips::kCarHorn[0]), pitch(clips::kBusHorn[0]));
  EXPECT_GT(pitch(clips::kBusHorn[0]), pitch(clips::kTruckHorn[0]));
}

TEST(SoundRecipes, TrafficPassFallsInPitchAsItGoesBy) {
  for (auto name : clips::kTrafficPass) {
    const AudioClip& c = Rendered(name);
    // The tests take 45% of the clip as the moment of passing. A recipe that moves that moment
    // needs this factor changed too.
    const float mid = c.durationSeconds() * 0.45f;
    // Quarter-second windows placed evenly on both sides, leaving out the 0.15 s next to the pass,
    // where the pitch is sliding.
    const float before = CrossingsPerSecond(MonoRange(c, mid - 0.4f, mid - 0.15f));
    const float after = CrossingsPerSecond(MonoRange(c, mid + 0.15f, mid + 0.4f));
    EXPECT_GT(before, after * 1.05f) << name;
    // Loudest as it passes.
    EXPECT_GT(Rms(MonoRange(c, mid - 0.05f, mid + 0.05f)), 3 * Rms(MonoRange(c, 0.05f, 0.2f))) << name;
  }
}

TEST(MenuMusic, IsAMinuteLongStereoLoopWithRhythmAndHarmonyChanges) {
  const AudioClip& m = Rendered(clips::kMenuMusic);
  EXPECT_EQ(m.channels, 2);
  EXPECT_NEAR(m.durationSeconds(), 60.f, 5.f);
  // Left and right differ (panned parts), but not wildly.
  double side = 0, mid = 0;
  for (int64_t i = 0; i < m.frames(); ++i) {
    const float l = m.samples[static_cast<size_t>(2 * i)], r = m.samples[static_cast<size_t>(2 * i + 1)];
    side += std::fabs(l - r);
    mid += std::fabs(l + r);
  }
  // Equal channels would give a ratio of 0, and channels with nothing in common would come near 1.
  // The limits ask for a stereo image that still has a shared centre.
  EXPECT_GT(side / mid, 0.05);
  EXPECT_LT(side / mid, 0.8);

  // Rhythm: the level in 20 ms windows swings with the beats (a test tone would be flat),
  // and the beat repeats at 128 bpm: the level one beat apart matches better than half a
  // beat apart.
  std::vector<float> env;
  // Twenty seconds in 20 ms windows, about 1000 level values, beginning 10 s in.
  for (float t = 10.f; t < 30.f; t += 0.02f) env.push_back(Rms(MonoRange(m, t, t + 0.02f)));
  float mean = 0;
  for (float e : env) mean += e;
  mean /= static_cast<float>(env.size());
  float var = 0;
  for (float e : env) var += (e - mean) * (e - mean);
  // Standard deviation divided by the mean, so the measure of swing does not depend on how loud
  // the track is.
  EXPECT_GT(std::sqrt(var / static_cast<float>(env.size())) / mean, 0.2f);
  // Large when levels that are lag windows apart rise and fall together. The mean is taken off
  // first, or the constant level would hide the pattern.
  auto correlation = [&](size_t lag) {
    double s = 0;
    for (size_t i = 0; i + lag < env.size(); ++i) s += (env[i] - mean) * (env[i + lag] - mean);
    return s;
  };
  // A beat at 128 bpm lasts 0.469 s, or 23.4 windows, rounded to 23. The half-beat lag is then 23
  // / 2 + 1 = 12, close to the true 11.7.
  const size_t beat = static_cast<size_t>(std::lround(60.0 / 128.0 / 0.02));
  EXPECT_GT(correlation(beat), correlation(beat / 2 + 1));

  // Harmony: the low register (bass) changes between bars.
  std::set<int> bassPitches;
  // Four beats, 1.875 s. The loop below takes bars 4 to 19, which is 7.5 s to 37.5 s.
  const float bar = 4 * 60.f / 128.f;
  for (int b = 4; b < 20; ++b) {
    // Listens to the first half of the bar and skips its first 0.05 s, so the attack of the
    // downbeat does not add crossings.
    auto x = MonoRange(m, b * bar + 0.05f, b * bar + bar * 0.5f);
    // Crude low-pass, then count crossings.
    float z = 0;
    // A one-pole filter that moves 2% of the way to each new sample. At 48 kHz it weakens what
    // lies above roughly 150 Hz, so the crossings follow the bass.
    for (float& v : x) v = z += 0.02f * (v - z);
    // Buckets of 20 crossings per second are 10 Hz wide, which absorbs small counting errors: a
    // 110 Hz bass gives 220 crossings and lands in bucket 11.
    bassPitches.insert(static_cast<int>(CrossingsPerSecond(x) / 20.f));
  }
  EXPECT_GE(bassPitches.size(), 3u);
}

}  // namespace
}  // namespace ls::content
