// One 10 ms mixer block (480 frames at 48 kHz) with 24 voices, the echo zone on.
// Goal: well under 5 % of the block's 10 ms on one core, and no allocation.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/audio/mixer.h"
#include "support/alloc_counter.h"

namespace {
using namespace ls::engine;

AudioClip Tone(float hz) {
  AudioClip c = AudioClip::Mono(2.f);
  for (size_t i = 0; i < c.samples.size(); ++i)
    c.samples[i] = 0.2f * std::sin(kTwoPi * hz * static_cast<float>(i) / kSampleRate);
  return c;
}

// state.range(0): how many of the 24 voices are engine voices.
void BM_MixerBlock24Voices(benchmark::State& state) {
  const int engines = static_cast<int>(state.range(0));
  Mixer mixer;
  std::vector<AudioClip> clips;
  for (int i = 0; i < 24; ++i) clips.push_back(Tone(200.f + 37.f * i));
  EngineRecipe recipe;
  recipe.cylinders = 4;
  recipe.firingDeg = {0, 180, 360, 540};
  recipe.resonances[0] = {.hz = 420, .q = 5, .gain = 0.5f, .rpmTracking = 0.2f};
  recipe.resonances[1] = {.hz = 1300, .q = 6, .gain = 0.3f, .rpmTracking = 0};
  for (int i = 0; i < 24 - engines; ++i) {
    MixerCommand c;
    c.type = MixerCommand::Type::Play;
    c.slot = static_cast<uint16_t>(i);
    c.clip = &clips[static_cast<size_t>(i)];
    c.generation = 1;
    c.mix = SourceMix{.gainLeft = 0.3f, .gainRight = 0.2f, .pitch = 0.9f + 0.01f * i, .echoSend = 1, .loop = true};
    mixer.Send(c);
  }
  for (int i = 0; i < engines; ++i) {
    MixerCommand c;
    c.type = MixerCommand::Type::EngineStart;
    c.slot = static_cast<uint16_t>(i);
    c.recipe = &recipe;
    c.engine = EngineVoiceParams{.volume = 0.5f, .rpm = 6000.f + 500.f * i, .load = 0.56f, .pitch = 1};
    c.value = 1;
    mixer.Send(c);
  }
  MixerCommand echo;
  echo.type = MixerCommand::Type::Echo;
  echo.value = 1;
  mixer.Send(echo);
  std::vector<float> out(2 * 480);
  for (int i = 0; i < 20; ++i) mixer.Render(out.data(), 480);

  ls::test::AllocCounter allocs;
  int64_t blocks = 0;
  for (auto _ : state) {
    mixer.Render(out.data(), 480);
    benchmark::DoNotOptimize(out.data());
    ++blocks;
  }
  state.counters["allocs"] = static_cast<double>(allocs.Count());
  // The time column is per 10 ms block: 500 us would be the 5 % budget.
  state.counters["budget_us"] = 500;
}
BENCHMARK(BM_MixerBlock24Voices)->Arg(0)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
