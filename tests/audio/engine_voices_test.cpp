// The engine voices, rendered offline through the mixer into memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <string>
#include <vector>

#include "content/audio/engine_voices.h"
#include "engine/audio/mixer.h"

namespace ls::content {
namespace {
using engine::EngineVoiceParams;
using engine::kSampleRate;
using engine::Mixer;
using engine::MixerCommand;

// Mono (left channel) samples of a voice held at fixed settings after it settles.
std::vector<float> RenderVoice(std::string_view name, const EngineVoiceParams& p, int frames, int settle = 9600) {
  // A new mixer for each render keeps oscillator and filter state from one call out of the next,
  // so renders with equal settings can be compared.
  Mixer mixer;
  MixerCommand start;
  start.type = MixerCommand::Type::EngineStart;
  start.recipe = &GetEngineRecipe(name);
  start.engine = p;
  mixer.Send(start);
  // The mixer writes interleaved stereo, so a frame takes two floats. The settling part is
  // rendered in the same call and then skipped.
  std::vector<float> buf(2 * static_cast<size_t>(settle + frames));
  mixer.Render(buf.data(), settle + frames);
  std::vector<float> mono(static_cast<size_t>(frames));
  // Even indices are the left channel. With the default settle of 9600, output frame 0 comes from
  // buf[19200].
  for (int i = 0; i < frames; ++i) mono[static_cast<size_t>(i)] = buf[2 * static_cast<size_t>(settle + i)];
  return mono;
}

// Magnitude spectrum (Hann window, radix-2 FFT) of the first power-of-two samples.
std::vector<float> Spectrum(const std::vector<float>& x) {
  // The FFT needs a power of two, so the tail is dropped: 24000 samples give n = 16384. The input
  // must not be empty, since n is at least 1.
  size_t n = 1;
  while (n * 2 <= x.size()) n *= 2;
  std::vector<std::complex<float>> a(n);
  // Fades both ends of the block to zero. A tone that does not fit the block a whole number of
  // times would otherwise smear across many bins.
  for (size_t i = 0; i < n; ++i)
    a[i] = x[i] * (0.5f - 0.5f * std::cos(engine::kTwoPi * static_cast<float>(i) / static_cast<float>(n)));
  // Puts the samples in bit-reversed order, which the in-place passes below need. j counts upward
  // from the top bit: for n = 8, i = 1, 2, 3 give j = 4, 2, 6. Swapping only when i < j keeps a
  // pair from being swapped back.
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  // Joins transforms of length len / 2 into transforms of length len until one covers the whole
  // block.
  for (size_t len = 2; len <= n; len <<= 1) {
    const float ang = -engine::kTwoPi / static_cast<float>(len);
    const std::complex<float> wl(std::cos(ang), std::sin(ang));
    for (size_t i = 0; i < n; i += len) {
      std::complex<float> w(1);
      for (size_t k = 0; k < len / 2; ++k) {
        // Both inputs are read before either is overwritten, because the results go back into the
        // same two places.
        const auto u = a[i + k], v = a[i + k + len / 2] * w;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
        w *= wl;
      }
    }
  }
  // The input is real, so the upper half mirrors the lower and is left out. Magnitudes are not
  // divided by n, so compare them only within spectra of one length.
  std::vector<float> mag(n / 2);
  for (size_t k = 0; k < n / 2; ++k) mag[k] = std::abs(a[k]);
  return mag;
}

float BinHz(const std::vector<float>& spectrum) {
  // The spectrum holds half the FFT length, hence the factor 2. With 32768 samples at 48 kHz a bin
  // is about 1.46 Hz wide.
  return static_cast<float>(kSampleRate) / static_cast<float>(2 * spectrum.size());
}

// Frequency of the strongest spectral peak between 15 Hz and 5 kHz (parabolic refinement).
float DominantHz(const std::vector<float>& x) {
  const auto mag = Spectrum(x);
  const float binHz = BinHz(mag);
  // The block must be long enough that lo is at least 1, because the refinement reads the bin on
  // either side of the peak. At 1.46 Hz per bin the search covers bins 10 to 3413.
  const size_t lo = static_cast<size_t>(15 / binHz), hi = static_cast<size_t>(5000 / binHz);
  size_t best = lo;
  for (size_t k = lo; k <= hi; ++k)
    if (mag[k] > mag[best]) best = k;
  const float ym = mag[best - 1], y0 = mag[best], yp = mag[best + 1];
  // Offset of the top of a parabola through the three points, in bins. Neighbours of 1 and 3
  // around a peak of 4 give 0.5 x (1 - 3) / (1 - 8 + 3) = 0.25, a quarter bin towards the higher
  // side.
  const float d = 0.5f * (ym - yp) / (ym - 2 * y0 + yp);
  return (static_cast<float>(best) + d) * binHz;
}

// Energy in third-octave bands from 25 Hz to 10 kHz, normalised to unit length.
std::vector<float> BandPrint(const std::vector<float>& x) {
  const auto mag = Spectrum(x);
  const float binHz = BinHz(mag);
  std::vector<float> bands;
  // 1.26 is close to the cube root of 2, so three bands make an octave. The limits are fixed, so
  // every print has the same number of bands whatever the input length.
  for (float lo = 25; lo < 10000; lo *= 1.26f) {
    float e = 0;
    // Both limits are cut to whole bins and the upper one is left out, so neighbouring bands never
    // count a bin twice.
    for (size_t k = static_cast<size_t>(lo / binHz); k < static_cast<size_t>(lo * 1.26f / binHz) && k < mag.size(); ++k)
      e += mag[k] * mag[k];
    bands.push_back(std::sqrt(e));
  }
  float len = 0;
  for (float b : bands) len += b * b;
  len = std::sqrt(len);
  // Unit length removes loudness, leaving the shape of the spectrum. The small floor avoids
  // dividing by zero for silence.
  for (float& b : bands) b /= std::max(len, 1e-9f);
  return bands;
}

// Root mean square, summed in double so that tens of thousands of small squares keep their
// precision. The input must not be empty.
float Rms(const std::vector<float>& x) {
  double s = 0;
  for (float v : x) s += static_cast<double>(v) * v;
  return static_cast<float>(std::sqrt(s / static_cast<double>(x.size())));
}

TEST(EngineVoices, AtLeastSixDistinctNamesEachWithARecipeOfItsOwn) {
  ASSERT_GE(kEngineVoiceNames.size(), 6u);
  for (size_t i = 0; i < kEngineVoiceNames.size(); ++i)
    for (size_t j = i + 1; j < kEngineVoiceNames.size(); ++j) {
      EXPECT_NE(kEngineVoiceNames[i], kEngineVoiceNames[j]);
      // Addresses are compared, so two names that share one recipe fail even though the names
      // differ.
      EXPECT_NE(&GetEngineRecipe(kEngineVoiceNames[i]), &GetEngineRecipe(kEngineVoiceNames[j]));
    }
}

// Runs over the voices in kEvenFiringVoiceNames. Evenly spaced firing puts the strongest peak at
// the firing rate, which is what these tests measure.
class EvenFiringVoice : public ::testing::TestWithParam<std::string_view> {};

TEST_P(EvenFiringVoice, DominantFrequencyIsTheFiringRateAndRisesWithRpm) {
  const int cylinders = GetEngineRecipe(GetParam()).cylinders;
  float previous = 0;
  for (float rpm : {2000.f, 4000.f, 7000.f, 10000.f}) {
    const auto x = RenderVoice(GetParam(), {.volume = 1, .rpm = rpm, .load = 0.56f, .pitch = 1}, 32768);
    const float f = DominantHz(x);
    // In a four-stroke engine a cylinder fires once in two turns, so the rate is rpm / 60 / 2 x
    // cylinders. Two cylinders at 6000 rpm fire 100 times a second.
    const float firing = rpm * static_cast<float>(cylinders) / 120.f;
    // Two cylinders at 2000 rpm fire at 33.3 Hz, where 3% is 1 Hz. That is less than a bin, so the
    // check depends on the refined peak.
    EXPECT_NEAR(f, firing, firing * 0.03f) << GetParam() << " at " << rpm << " rpm";
    EXPECT_GT(f, previous);
    previous = f;
  }
}
TEST_P(EvenFiringVoice, PitchScalesTheFiringRateAndVolumeScalesTheLevel) {
  const int cylinders = GetEngineRecipe(GetParam()).cylinders;
  const EngineVoiceParams base{.volume = 1, .rpm = 6000, .load = 0.56f, .pitch = 0.9f};
  const float firing = 6000.f * static_cast<float>(cylinders) / 120.f;
  // Pitch multiplies the firing rate: two cylinders at 6000 rpm drop from 100 Hz to 90 Hz at 0.9,
  // with 3 Hz allowed.
  EXPECT_NEAR(DominantHz(RenderVoice(GetParam(), base, 32768)), 0.9f * firing, firing * 0.03f) << GetParam();
  EngineVoiceParams half = base;
  half.volume = 0.5f;
  const float full = Rms(RenderVoice(GetParam(), base, 24000));
  // The renders differ in volume alone, so half the volume must give half the level within 5%.
  EXPECT_NEAR(Rms(RenderVoice(GetParam(), half, 24000)), 0.5f * full, 0.05f * full) << GetParam();
}
INSTANTIATE_TEST_SUITE_P(Voices, EvenFiringVoice, ::testing::ValuesIn(kEvenFiringVoiceNames),
                         [](const auto& info) { return std::string(info.param); });

// Runs over all names in kEngineVoiceNames. The tests here therefore avoid assuming where the
// strongest frequency lies.
class EveryVoice : public ::testing::TestWithParam<std::string_view> {};

TEST_P(EveryVoice, StaysFiniteAndWithinRangeFromIdleToTheLimiter) {
  for (float rpm : {800.f, 6000.f, 12000.f, 16000.f})
    for (float load : {0.f, 0.44f, 0.56f, 1.f}) {
      // Pitch 1.3 pushes the rate beyond the rpm given. The short settle of 480 frames brings most
      // of the start-up into the range check.
      const auto x = RenderVoice(GetParam(), {.volume = 1, .rpm = rpm, .load = load, .pitch = 1.3f}, 9600, 480);
      for (float v : x) {
        ASSERT_TRUE(std::isfinite(v)) << GetParam();
        ASSERT_LE(std::fabs(v), 1.f) << GetParam();
      }
      // Even at idle with no load the voice must stay audible, so a recipe that fades to nothing
      // fails.
      EXPECT_GT(Rms(x), 0.005f) << GetParam() << " " << rpm << " " << load;
    }
}

TEST_P(EveryVoice, SoundsHarderUnderLoad) {
  const auto off = RenderVoice(GetParam(), {.volume = 1, .rpm = 6000, .load = 0.44f, .pitch = 1}, 24000);
  const auto full = RenderVoice(GetParam(), {.volume = 1, .rpm = 6000, .load = 0.56f, .pitch = 1}, 24000);
  // The rpm is equal, so the rise of at least 30% in level comes from the load moving from 0.44 to
  // 0.56.
  EXPECT_GT(Rms(full), Rms(off) * 1.3f) << GetParam();
}

TEST_P(EveryVoice, CracklesOnTheLimiter) {
  // Pops are short bursts: the limiter's peak-to-rms ratio rises well above steady revving.
  auto crest = [](const std::vector<float>& x) {
    float peak = 0;
    for (float v : x) peak = std::max(peak, std::fabs(v));
    return peak / std::max(Rms(x), 1e-6f);
  };
  const EngineVoiceParams below{.volume = 0.3f, .rpm = 9000, .load = 0.56f, .pitch = 1};
  const EngineVoiceParams on{.volume = 0.3f, .rpm = 11900, .load = 0.56f, .pitch = 0.95f};
  // One second of each, so the limiter render has time to contain several bursts.
  const auto steady = RenderVoice(GetParam(), below, 48000);
  const auto limiter = RenderVoice(GetParam(), on, 48000);
  EXPECT_GT(crest(limiter), crest(steady) * 1.2f) << GetParam();
}

TEST_P(EveryVoice, RevsSmoothlyWithoutJumps) {
  Mixer mixer;
  MixerCommand c;
  c.type = MixerCommand::Type::EngineStart;
  c.recipe = &GetEngineRecipe(GetParam());
  c.engine = {.volume = 0.5f, .rpm = 2000, .load = 0.56f, .pitch = 1};
  mixer.Send(c);
  std::vector<float> block(2 * 480);
  // A full-throttle sweep, updated every 10 ms like a 100 Hz frame.
  float worst = 0, last = 0;
  // 200 blocks of 480 frames make 2 seconds, with rpm climbing from 2000 to 10955 in steps of 45.
  for (int i = 0; i < 200; ++i) {
    c.type = MixerCommand::Type::EngineParams;
    c.engine.rpm = 2000.f + 45.f * static_cast<float>(i);
    mixer.Send(c);
    mixer.Render(block.data(), 480);
    for (int k = 0; k < 480; ++k) {
      // last carries over from one block to the next, so a jump at the moment new parameters take
      // effect counts like one inside a block.
      worst = std::max(worst, std::fabs(block[2 * static_cast<size_t>(k)] - last));
      last = block[2 * static_cast<size_t>(k)];
    }
  }
  EXPECT_LT(worst, 0.5f) << GetParam();
}

TEST_P(EveryVoice, IsSilentAfterStop) {
  Mixer mixer;
  MixerCommand c;
  c.type = MixerCommand::Type::EngineStart;
  c.recipe = &GetEngineRecipe(GetParam());
  c.engine = {.volume = 1, .rpm = 5000, .load = 0.56f, .pitch = 1};
  mixer.Send(c);
  std::vector<float> block(2 * 4800);
  // Lets the voice run for 0.1 s first, so the stop cuts into a sounding engine.
  mixer.Render(block.data(), 4800);
  c.type = MixerCommand::Type::EngineStop;
  mixer.Send(c);
  // Overwrites the first render, so the block holds what follows the stop and nothing older.
  mixer.Render(block.data(), 4800);
  // A 5 ms fade, then nothing.
  EXPECT_TRUE(std::all_of(block.begin() + 2 * 480, block.end(), [](float v) { return v == 0.f; })) << GetParam();
  float step = 0;
  // Steps two floats at a time to compare left samples with left samples. A fade that is cut short
  // would show as one large step, heard as a click.
  for (size_t i = 2; i < 2 * 480; i += 2) step = std::max(step, std::fabs(block[i] - block[i - 2]));
  EXPECT_LT(step, 0.2f) << GetParam();
}
INSTANTIATE_TEST_SUITE_P(Voices, EveryVoice, ::testing::ValuesIn(kEngineVoiceNames),
                         [](const auto& info) { return std::string(info.param); });

TEST(EngineVoices, VoicesSoundDifferent) {
  // Same settings, different engines: the shapes of their spectra differ.
  std::vector<std::vector<float>> prints;
  for (auto name : kEngineVoiceNames)
    prints.push_back(BandPrint(RenderVoice(name, {.volume = 1, .rpm = 5000, .load = 0.56f, .pitch = 1}, 16384)));
  for (size_t i = 0; i < prints.size(); ++i)
    for (size_t j = i + 1; j < prints.size(); ++j) {
      float dot = 0;
      // Both prints have unit length, so the sum is the cosine of the angle between them: 1 means
      // the same spectral shape, and loudness plays no part.
      for (size_t k = 0; k < prints[i].size(); ++k) dot += prints[i][k] * prints[j][k];
      EXPECT_LT(dot, 0.97f) << kEngineVoiceNames[i] << " vs " << kEngineVoiceNames[j];
    }
}

}  // namespace
}  // namespace ls::content
