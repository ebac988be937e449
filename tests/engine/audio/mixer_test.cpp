// The mixer and the sound layer, rendered offline into memory.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include <SDL.h>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/engine_sound_source.h"
#include "engine/audio/mixer.h"
#include "engine/core/engine.h"
#include "support/alloc_counter.h"

namespace ls::engine {
namespace {

// Checks sound at two levels without needing a sound card. The Mixer tests send commands and
// render frames into a buffer, where constant-valued clips make an output sample show the gain
// directly. The AudioSystem tests work through components on engine objects, with time moved on by
// engine frames or by rendering offline. One last test runs the mixer on a device thread through
// SDL's dummy driver. A play is matched to its end by the generation number sent with it.
AudioClip Constant(float value, int frames) {
  AudioClip c;
  c.samples.assign(static_cast<size_t>(frames), value);
  return c;
}

// The output is interleaved stereo: frame i has its left sample at 2 * i and its right one at 2 *
// i + 1. The mixer keeps its place between calls, so a second call continues where the first
// stopped.
std::vector<float> Render(Mixer& m, int frames) {
  std::vector<float> out(static_cast<size_t>(frames) * 2);
  m.Render(out.data(), frames);
  return out;
}

// The command carries the clip's address, not its samples, so the clip must outlive the rendering
// that uses it. The echo send is 0; a test that wants the echo sets it afterwards.
MixerCommand PlayCmd(int slot, const AudioClip* clip, uint32_t gen, float gl, float gr, bool loop = false,
                     float pitch = 1) {
  MixerCommand c;
  c.type = MixerCommand::Type::Play;
  c.slot = static_cast<uint16_t>(slot);
  c.clip = clip;
  c.generation = gen;
  c.mix = SourceMix{.gainLeft = gl, .gainRight = gr, .pitch = pitch, .echoSend = 0, .loop = loop};
  return c;
}

TEST(Mixer, OneShotPlaysAtItsGainsThenReportsItsEnd) {
  Mixer m;
  const AudioClip clip = Constant(0.5f, 1000);
  m.Send(PlayCmd(3, &clip, 7, 0.4f, 0.8f));
  auto out = Render(m, 800);
  // Sample value times gain: 0.5 * 0.4 = 0.2 on the left and 0.5 * 0.8 = 0.4 on the right.
  EXPECT_NEAR(out[2 * 100], 0.2f, 1e-5f);
  EXPECT_NEAR(out[2 * 100 + 1], 0.4f, 1e-5f);
  // 800 of the clip's 1000 frames have been played, so generation 7 can't be reported as finished
  // yet.
  EXPECT_NE(m.FinishedGeneration(3), 7u);
  out = Render(m, 400);
  EXPECT_EQ(m.FinishedGeneration(3), 7u);
  EXPECT_NEAR(out[2 * 100], 0.2f, 1e-5f);  // frame 900 still plays
  EXPECT_FLOAT_EQ(out[2 * 300], 0.f);      // frame 1100 is past the end
}

TEST(Mixer, PitchChangesHowLongAClipLasts) {
  struct Case {
    float pitch;
    bool loop;
    // The clip's 1000 frames divided by the pitch: 500 at pitch 2, 2000 at pitch 0.5.
    int framesToEnd;  // -1: never ends
  } cases[] = {{1.f, false, 1000}, {2.f, false, 500}, {0.5f, false, 2000}, {1.f, true, -1}};
  for (const Case& c : cases) {
    Mixer m;
    const AudioClip clip = Constant(0.1f, 1000);
    m.Send(PlayCmd(0, &clip, 1, 1, 1, c.loop, c.pitch));
    int ended = -1;
    // Rendering in steps of 10 finds the end to within 10 frames, hence the tolerance below. The
    // limit of 4000 is twice the longest one-shot, enough to show that the loop doesn't end.
    for (int f = 0; f < 4000 && ended < 0; f += 10) {
      Render(m, 10);
      if (m.FinishedGeneration(0) == 1u) ended = f + 10;
    }
    if (c.framesToEnd < 0)
      EXPECT_EQ(ended, -1) << "pitch " << c.pitch;
    else
      EXPECT_NEAR(ended, c.framesToEnd, 10) << "pitch " << c.pitch;
  }
}

TEST(Mixer, GainChangesGlideWithinOneBlock) {
  Mixer m;
  const AudioClip clip = Constant(1.f, 48000);
  // Starts at zero gain, so the later change covers the whole way from silence to 0.6. Spread
  // evenly over 256 frames that is about 0.0023 a frame, well under the 0.01 allowed, while a step
  // would jump by 0.6.
  m.Send(PlayCmd(0, &clip, 1, 0.f, 0.f, true));
  Render(m, 256);
  MixerCommand mix;
  mix.type = MixerCommand::Type::Mix;
  mix.slot = 0;
  mix.mix = SourceMix{.gainLeft = 0.6f, .gainRight = 0.6f, .pitch = 1, .echoSend = 0, .loop = true};
  m.Send(mix);
  auto out = Render(m, 256);
  // A ramp, not a step: no sample jumps by more than a small share of the change.
  for (int i = 1; i < 256; ++i) EXPECT_LT(std::fabs(out[2 * i] - out[2 * (i - 1)]), 0.01f);
  EXPECT_NEAR(out[2 * 255], 0.6f, 1e-3f);
}

TEST(Mixer, LimiterKeepsLoudMixesFiniteAndWithinRange) {
  Mixer m;
  AudioClip loud = Constant(1.f, 48000);
  // A full-scale square wave that flips every 40 frames. The 24 copies play in phase, so they add
  // up to 24 times full scale and the limiter has to pull the gain down to about 1/24, or 0.04.
  for (size_t i = 0; i < loud.samples.size(); ++i) loud.samples[i] = (i / 40) % 2 ? 1.f : -1.f;
  for (int s = 0; s < 24; ++s) m.Send(PlayCmd(s, &loud, 1, 1.f, 1.f, true));
  auto out = Render(m, 4800);
  float peak = 0;
  for (float v : out) {
    ASSERT_TRUE(std::isfinite(v));
    peak = std::max(peak, std::fabs(v));
  }
  EXPECT_LT(peak, 1.f);
  EXPECT_GT(peak, 0.8f);
  EXPECT_LT(m.lastLimiterGain(), 0.2f);

  // A clip of NaNs silences its blocks; once it ends, sound (and the echo) come back.
  AudioClip bad = Constant(NAN, 480);
  MixerCommand echo;
  echo.type = MixerCommand::Type::Echo;
  echo.value = 1;
  // The echo is on before the bad clip plays. NaN times a send of 0 is still NaN, so a zero send
  // alone would not keep it out of the echo's feedback.
  m.Send(echo);
  // Slots 0 to 23 are still looping, so the bad clip gets a slot of its own and the loops can be
  // heard again after it.
  m.Send(PlayCmd(30, &bad, 1, 1.f, 1.f));
  out = Render(m, 4800);
  for (float v : out) ASSERT_TRUE(std::isfinite(v));
  out = Render(m, 4800);
  EXPECT_GT(std::fabs(out[2 * 4000]), 0.1f);
}

TEST(Mixer, EchoZoneRepeatsOnlyWhileOn) {
  for (bool on : {false, true}) {
    Mixer m;
    MixerCommand settings;
    settings.type = MixerCommand::Type::EchoSettings;
    settings.echo = EchoSettings{.delayLeftSeconds = 0.1f, .delayRightSeconds = 0.1f, .feedback = 0.3f,
                                 .damping = 0.f, .wet = 0.5f};
    m.Send(settings);
    MixerCommand echo;
    echo.type = MixerCommand::Type::Echo;
    echo.value = on ? 1.f : 0.f;
    m.Send(echo);
    Render(m, 4800);  // let the switch ramp settle
    const AudioClip click = Constant(0.5f, 48);
    MixerCommand play = PlayCmd(0, &click, 1, 1, 1);
    // PlayCmd leaves the send at 0, which would give the echo nothing to repeat.
    play.mix.echoSend = 1;
    m.Send(play);
    auto out = Render(m, 9600);
    float around = 0;  // the first repeat, 0.1 s later
    // 0.1 s at 48000 Hz is 4800 frames, and the 48-frame click repeats from there, so 60 frames
    // cover it. The click itself is long over, so with the echo off the range must be exactly
    // zero.
    for (int i = 4800; i < 4800 + 60; ++i) around = std::max(around, std::fabs(out[2 * i]));
    if (on)
      EXPECT_GT(around, 0.05f);
    else
      EXPECT_EQ(around, 0.f);
  }
}

TEST(Mixer, RenderAllocatesNothing) {
  Mixer m;
  const AudioClip clip = Constant(0.1f, 48000);
  // Pitches from 1.00 to 1.23 make the voices step through the clip at different rates.
  for (int s = 0; s < 24; ++s) m.Send(PlayCmd(s, &clip, 1, 0.5f, 0.5f, true, 1.f + 0.01f * s));
  EngineRecipe recipe;
  recipe.cylinders = 2;
  recipe.firingDeg = {0, 360};
  MixerCommand eng;
  eng.type = MixerCommand::Type::EngineStart;
  eng.recipe = &recipe;
  eng.engine = EngineVoiceParams{.volume = 1, .rpm = 5000, .load = 0.5f, .pitch = 1};
  m.Send(eng);
  MixerCommand echo;
  echo.type = MixerCommand::Type::Echo;
  echo.value = 1;
  m.Send(echo);
  std::vector<float> out(2 * 480);
  // Rendered once before counting starts, so the check covers steady playback and not the handling
  // of the new commands.
  m.Render(out.data(), 480);
  test::AllocCounter allocs;
  for (int i = 0; i < 50; ++i) m.Render(out.data(), 480);
  EXPECT_EQ(allocs.Count(), 0u);
}

// --- the system, with components, in Offline and Silent mode

class AudioSystemTest : public ::testing::Test {
 protected:
  // The clip is registered as a function that makes it. It lasts 0.1 s and peaks at 0.5, figures
  // that the tests below rely on.
  void SetUp() override {
    audio = &engine.AddSystem(std::make_unique<AudioSystem>(AudioMode::Offline));
    audio->RegisterClip("beep", [] {
      AudioClip c = AudioClip::Mono(0.1f);
      for (size_t i = 0; i < c.samples.size(); ++i) c.samples[i] = 0.5f * std::sin(0.05f * static_cast<float>(i));
      return c;
    });
  }
  Engine engine{1};
  AudioSystem* audio = nullptr;
};

TEST_F(AudioSystemTest, OneShotStopsPlayingAfterItsLengthOfFrames) {
  AudioSource& s = engine.CreateObject("s").AddComponent<AudioSource>("beep");
  s.Play();
  EXPECT_TRUE(s.IsPlaying());
  engine.Frame(0.05);
  EXPECT_TRUE(s.IsPlaying());
  // The two frames add up to 0.11 s, just past the clip's 0.1 s.
  engine.Frame(0.06);
  EXPECT_FALSE(s.IsPlaying());
  s.loop = true;  // making a finished one-shot a loop does not bring it back
  EXPECT_FALSE(s.IsPlaying());
  s.Play();
  // Half a second is five times the clip's length, so it is the loop that keeps the source
  // playing.
  for (int i = 0; i < 10; ++i) engine.Frame(0.05);
  EXPECT_TRUE(s.IsPlaying());
  s.Stop();
  EXPECT_FALSE(s.IsPlaying());
}

TEST_F(AudioSystemTest, PlayingAndMovingSourcesAllocateNothingPerFrame) {
  AudioSource& a = engine.CreateObject("a").AddComponent<AudioSource>("beep");
  AudioSource& b = engine.CreateObject("b").AddComponent<AudioSource>("beep");
  b.spatialBlend = 1;
  b.loop = true;
  EngineRecipe recipe;
  audio->RegisterEngineRecipe("TestSingle", recipe);
  EngineSoundSource& e = engine.CreateObject("e").AddComponent<EngineSoundSource>("TestSingle");
  e.StartVoice();
  a.Play();  // renders the clip once
  b.Play();
  // Lets first-time work finish before the counter starts.
  for (int i = 0; i < 10; ++i) engine.Frame(1.0 / 60.0);
  test::AllocCounter allocs;
  for (int i = 0; i < 120; ++i) {
    // Ten frames are about 0.17 s, longer than the beep, so each Play restarts a source that has
    // already ended.
    if (i % 10 == 0) a.Play();
    a.volume = 0.5f + 0.002f * static_cast<float>(i);
    b.gameObject().transform().SetPosition({static_cast<float>(i) * 0.1f, 0, 5});
    e.SetRpm(2000.f + 50.f * static_cast<float>(i));
    engine.Frame(1.0 / 60.0);
  }
  EXPECT_EQ(allocs.Count(), 0u);
}

TEST_F(AudioSystemTest, RenderingAllClipsAtOnceGivesWhatEachRecipeMakes) {
  // Builds a recipe with its own length and noise seed for each k. The same k gives the same
  // samples every time, so a clip can be compared exactly with a second run of its recipe.
  auto recipe = [](int k) {
    return [k] {
      AudioClip c = AudioClip::Mono(0.05f + 0.01f * static_cast<float>(k));
      Noise n(static_cast<uint32_t>(k + 1));
      for (float& v : c.samples) v = 0.5f * n.Next();
      return c;
    };
  };
  for (int k = 0; k < 12; ++k) audio->RegisterClip("clip" + std::to_string(k), recipe(k));
  audio->RenderAllClips();
  for (int k = 0; k < 12; ++k) {
    const AudioClip* c = audio->GetClip("clip" + std::to_string(k));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->samples, recipe(k)().samples);
  }
  EXPECT_EQ(audio->GetClip("nothing"), nullptr);
}

TEST_F(AudioSystemTest, SilentModeStillEndsOneShots) {
  Engine quiet(2);
  AudioSystem& a = quiet.AddSystem(AudioSystem::Create(AudioOptions{.noSound = true}));
  EXPECT_EQ(a.mode(), AudioMode::Silent);
  a.RegisterClip("beep", [] { return AudioClip::Mono(0.1f); });
  AudioSource& s = quiet.CreateObject("s").AddComponent<AudioSource>("beep");
  s.Play();
  // One frame of 0.2 s outlasts the 0.1 s clip.
  quiet.Frame(0.2);
  EXPECT_FALSE(s.IsPlaying());
}

TEST_F(AudioSystemTest, MuteSilencesWithoutStoppingOrTouchingVolume) {
  AudioSource& s = engine.CreateObject("s").AddComponent<AudioSource>("beep");
  s.loop = true;
  s.volume = 0.6f;
  s.Play();
  s.mute = true;
  EXPECT_FLOAT_EQ(audio->ComputeMix(s).gainLeft, 0.f);
  EXPECT_FLOAT_EQ(s.volume, 0.6f);
  EXPECT_TRUE(s.IsPlaying());
  s.mute = false;
  // The gain comes back from the untouched volume, so nothing has to be remembered while muted.
  EXPECT_FLOAT_EQ(audio->ComputeMix(s).gainLeft, 0.6f);
}

TEST_F(AudioSystemTest, PlacementPansAndFadesWithDistance) {
  audio->SetListener(glm::vec3(0), glm::quat(1, 0, 0, 0));
  AudioSource& s = engine.CreateObject("s").AddComponent<AudioSource>("beep");
  s.spatialBlend = 1;
  s.minDistance = 2;
  s.maxDistance = 100;
  // Moves the source and computes its mix directly, so no engine frame is needed between
  // positions.
  auto at = [&](glm::vec3 p) {
    s.gameObject().transform().SetPosition(p);
    return audio->ComputeMix(s);
  };
  const SourceMix right = at({5, 0, 0}), left = at({-5, 0, 0}), ahead = at({0, 0, 5});
  EXPECT_GT(right.gainRight, 4 * right.gainLeft);
  EXPECT_GT(left.gainLeft, 4 * left.gainRight);
  // Straight ahead is +z for an unrotated listener, and neither side is favoured.
  EXPECT_NEAR(ahead.gainLeft, ahead.gainRight, 1e-4f);
  const SourceMix nearBy = at({0, 0, 1}), farther = at({0, 0, 20}), beyond = at({0, 0, 150});
  EXPECT_NEAR(nearBy.gainLeft, 1.f, 1e-4f);
  // The gain falls as minDistance over distance: 2 / 20 = 0.1. Inside 2 it stays at 1, and past
  // maxDistance it is zero.
  EXPECT_NEAR(farther.gainLeft, 0.1f, 0.01f);
  EXPECT_FLOAT_EQ(beyond.gainLeft, 0.f);
  // The listener turning round swaps the sides.
  audio->SetListener(glm::vec3(0), glm::angleAxis(kPi, glm::vec3(0, 1, 0)));
  const SourceMix turned = at({5, 0, 0});
  EXPECT_GT(turned.gainLeft, 4 * turned.gainRight);
}

TEST_F(AudioSystemTest, RecorderWritesWhatTheFramesPlayed) {
  const std::string path = std::string(LS_BINARY_DIR) + "/audio_record_test.wav";
  ASSERT_TRUE(audio->StartRecording(path));
  AudioSource& s = engine.CreateObject("s").AddComponent<AudioSource>("beep");
  s.Play();
  for (int i = 0; i < 30; ++i) engine.Frame(1.0 / 60.0);
  // Must come before the file is opened, so that the header's sizes and the last samples are there
  // to read.
  audio->StopRecording();
  std::FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  unsigned char header[44];
  ASSERT_EQ(std::fread(header, 1, 44, f), 44u);
  std::vector<int16_t> pcm(48000);
  const size_t n = std::fread(pcm.data(), 2, pcm.size(), f);
  std::fclose(f);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(header), 4), "RIFF");
  EXPECT_EQ(std::string(reinterpret_cast<char*>(header) + 8, 8), "WAVEfmt ");
  // WAV headers are little-endian, so the bytes are put together from the lowest up. Three are
  // enough for a rate of 48000.
  const uint32_t rate = header[24] | header[25] << 8 | header[26] << 16;
  const uint32_t dataBytes = header[40] | header[41] << 8 | header[42] << 16 | header[43] << 24;
  EXPECT_EQ(rate, 48000u);
  EXPECT_EQ(header[22], 2);  // stereo
  // A frame is two 16-bit samples, or 4 bytes, and 30 frames of 1/60 s at 48000 Hz make 24000 of
  // them.
  EXPECT_NEAR(static_cast<double>(dataBytes) / 4, 24000, 2);  // half a second of frames
  EXPECT_EQ(n * 2, dataBytes);
  int16_t peak = 0;
  for (size_t i = 0; i < n; ++i) peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(pcm[i])));
  // The beep's peak of 0.5 is about 16000 in 16-bit samples, so 10000 leaves some room.
  EXPECT_GT(peak, 10000);  // the beep is in there
}

TEST_F(AudioSystemTest, EngineVoiceIsSilentUntilStartedAndAfterStopped) {
  EngineRecipe recipe;
  recipe.cylinders = 1;
  audio->RegisterEngineRecipe("TestSingle", recipe);
  EngineSoundSource& e = engine.CreateObject("e").AddComponent<EngineSoundSource>("TestSingle");
  std::vector<float> buf(2 * 4800);
  // Each call renders the next 0.1 s and so moves the voice on; the order of the calls below
  // matters.
  auto peak = [&] {
    audio->RenderOffline(buf.data(), 4800);
    float p = 0;
    for (float v : buf) p = std::max(p, std::fabs(v));
    return p;
  };
  EXPECT_EQ(peak(), 0.f);
  e.SetVolume(1);
  e.SetRpm(3000);
  e.StartVoice();
  EXPECT_GT(peak(), 0.01f);
  e.StopVoice();
  peak();  // fades out within the first few milliseconds
  EXPECT_EQ(peak(), 0.f);
}

TEST(Mixer, StopFadesOutWithinABlockInsteadOfCutting) {
  Mixer m;
  const AudioClip clip = Constant(0.5f, 48000);
  m.Send(PlayCmd(0, &clip, 1, 1, 1, true));
  Render(m, 256);
  MixerCommand stop;
  stop.type = MixerCommand::Type::Stop;
  stop.slot = 0;
  m.Send(stop);
  auto out = Render(m, 512);
  EXPECT_GT(out[2 * 10], 0.4f);  // still sounding at the start of the fade
  // The level may only fall; the tiny allowance is for rounding.
  for (int i = 1; i < 256; ++i) EXPECT_LE(out[2 * i], out[2 * (i - 1)] + 1e-6f);
  for (int i = kMixBlockFrames; i < 512; ++i) EXPECT_EQ(out[2 * i], 0.f);
}

TEST_F(AudioSystemTest, EchoZoneComponentFollowsItsObject) {
  GameObject& zone = engine.CreateObject("zone");
  zone.AddComponent<AudioEchoZone>();
  // The zone takes effect as soon as the component is added, and ends as soon as its object is
  // switched off, with no frame in between.
  EXPECT_TRUE(audio->echoEnabled());
  zone.SetActive(false);
  EXPECT_FALSE(audio->echoEnabled());
}

}  // namespace
}  // namespace ls::engine

namespace ls::engine {
namespace {

TEST(AudioListenerTest, CameraObjectSetsTheListener) {
  Engine engine(1);
  AudioSystem& audio = AudioSystem::Install(engine, AudioOptions{.offline = true});
  GameObject& cam = engine.CreateObject("cam");
  cam.AddComponent<AudioListener>();
  cam.transform().SetPosition({3, 1, 40});
  // The listener takes the object's position during the frame, so the move has to come before it.
  engine.Frame(1.0 / 60.0);
  EXPECT_EQ(audio.listenerPosition(), glm::vec3(3, 1, 40));
}

// SDL's dummy driver: a real device thread with no sound card, as CI has.
TEST(AudioDeviceTest, DummyDriverRunsTheMixerOnItsThread) {
  // Set before Install, which is where the audio device gets opened, and cleared right after so
  // that later tests don't inherit it.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Engine engine(1);
  const std::string path = std::string(LS_BINARY_DIR) + "/audio_device_test.wav";
  AudioSystem& audio = AudioSystem::Install(engine, AudioOptions{}, path);
  unsetenv("SDL_AUDIODRIVER");
  if (audio.mode() != AudioMode::Device) GTEST_SKIP() << "no SDL audio driver here";
  audio.RegisterClip("blip", [] { return AudioClip::Mono(0.05f); });
  AudioSource& s = engine.CreateObject("s").AddComponent<AudioSource>("blip");
  s.Play();
  bool ended = false;
  for (int i = 0; i < 300 && !ended; ++i) {
    // The device thread plays in real time, so the loop has to wait as well as step frames. It
    // gives the 0.05 s clip up to about 3 s to end, which allows for a slow machine.
    SDL_Delay(10);
    engine.Frame(0.01);
    ended = !s.IsPlaying();
  }
  EXPECT_TRUE(ended);
  audio.StopRecording();
  EXPECT_GT(audio.recordedFrames(), 0);
}

}  // namespace
}  // namespace ls::engine
