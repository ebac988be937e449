/*
 * Synthesizes the game's sound effects from oscillators, noise and filters, and hands them to the
 * audio system together with the engine voices. The clip functions layer or compute their samples,
 * shape the level, and then either fade the edges of one-shots or prepare loops to repeat.
 * BuildTable pairs clip names with these functions, and SoundRecipes builds that table once, on
 * first use, for both lookup and registration. Registration passes on the functions rather than
 * finished samples. Noise seeds are fixed, so a given clip renders the same each time.
 */
#include "content/audio/sound_recipes.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/audio/engine_voices.h"
#include "content/audio/synth_kit.h"
#include "engine/audio/audio_system.h"

namespace ls::content {
namespace {
using namespace synth;

// --- crashes and impacts

// A car hit at speed: body thump, crumpling sheet metal, clangs and breaking glass.
AudioClip CarCrash(int variant) {
  // The seed depends only on the variant, so the four crashes differ from one another but each is
  // repeatable.
  const uint32_t seed = 101u + 17u * static_cast<uint32_t>(variant);
  Noise r(seed);
  const float len = 1.8f + 0.3f * static_cast<float>(variant % 2);
  AudioClip c = AudioClip::Mono(len);
  AddTone(c, 0, 0.6f, 110.f - 12.f * variant, 38.f, 0.9f, Wave::Sine, 0.002f, 0.09f);
  AddNoise(c, 0, 0.8f, 900, 250, 0.8f, 1.4f, 0.001f, 0.08f, seed);
  // Crumple: a run of small scraping bursts.
  for (int k = 0; k < 14 + 3 * variant; ++k) {
    // Multiplying two random numbers crowds the bursts towards the start: times run from 0.02 to
    // 0.47 s but average about 0.13 s. Later bursts are also quieter through the 1 - t factor.
    const float t = 0.02f + 0.45f * r.Next01() * r.Next01();
    AddNoise(c, t, 0.12f, 1200.f + 2500.f * r.Next01(), 800.f, 3.f, 0.5f * (1.f - t), 0.001f, 0.015f,
             seed + 7u * static_cast<uint32_t>(k));
  }
  AddClang(c, 0.01f, 180.f + 40.f * variant, 0.35f, 0.12f, seed + 1);
  AddClang(c, 0.09f + 0.05f * variant, 420.f + 60.f * variant, 0.22f, 0.08f, seed + 2);
  // Glass: bright noise and scattered tinkles.
  AddNoise(c, 0.03f, 0.6f, 6000, 4500, 1.5f, 0.45f, 0.001f, 0.07f, seed + 3);
  for (int k = 0; k < 10; ++k) {
    const float t = 0.05f + 0.9f * r.Next01();
    const float hz = 2800.f + 3500.f * r.Next01();
    // Tinkles get quieter the later they fall. In a 1.8 s clip the level goes from about 0.094 at
    // 0.05 s to 0.054 at 0.95 s.
    AddTone(c, t, 0.12f, hz, hz, 0.08f * (1.2f - t / len), Wave::Sine, 0.0005f, 0.015f);
  }
  // The level is set first and the edges are faded after it, so the fade can only lower samples
  // and the clip ends in silence instead of a click. The other one-shots follow the same order.
  c.Normalize(0.95f);
  c.FadeEdges(0.001f, 0.2f);
  return c;
}

// Bumping a car: a shorter, heavier knock and one clang.
AudioClip CarImpact(int variant) {
  const uint32_t seed = 301u + 13u * static_cast<uint32_t>(variant);
  AudioClip c = AudioClip::Mono(0.7f);
  // Higher variants start the knock higher, at 140, 165 and 190 Hz, and all of them fall to 50 Hz.
  AddTone(c, 0, 0.3f, 140.f + 25.f * variant, 50.f, 1.f, Wave::Sine, 0.001f, 0.05f);
  AddNoise(c, 0, 0.3f, 1500, 400, 0.9f, 1.1f, 0.0005f, 0.03f, seed);
  AddClang(c, 0.002f, 260.f + 90.f * variant, 0.35f, 0.07f, seed + 1);
  c.Normalize(0.95f);
  c.FadeEdges(0.0005f, 0.1f);
  return c;
}

// Metal dragged over tarmac: a loop of rough, resonant noise with grit.
AudioClip MetalScrapeLoop() {
  AudioClip c = AudioClip::Mono(2.4f);
  Noise n(77), grit(78);
  Biquad b1, b2, b3;
  b1.SetBandPass(2300, 6);
  b2.SetBandPass(3900, 9);
  b3.SetBandPass(850, 3);
  OnePole wobble;
  for (int64_t i = 0; i < c.frames(); ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    const float x = n.Next();
    // The very small filter coefficient leaves only a slow drift of the noise, and with it very
    // little level, which the factor 6 restores.
    const float w = wobble.Process(grit.Next(), 0.0008f) * 6.f;  // slow roughness
    // The 3.1 Hz swell makes 7.44 turns in 2.4 s, so the raw ends do not match; the join relies on
    // MakeSeamlessLoop.
    float y = b1.Process(x) * (0.8f + 0.5f * std::sin(kTwoPi * 3.1f * t) + w) + 0.6f * b2.Process(x) +
              0.5f * b3.Process(x);
    // About one sample in 250 gets a spike. It is added after the filters, so it stays a sharp
    // tick.
    if (grit.Next01() < 0.004f) y += grit.Next() * 1.5f;  // stones and ridges
    c.samples[static_cast<size_t>(i)] = y;
  }
  // Looping comes before Normalize because blending the ends can change the peak. Edge fades are
  // left out, as they would be heard as a dip at each repeat.
  MakeSeamlessLoop(c, 0.3f);
  c.Normalize(0.8f);
  return c;
}

// --- traffic

// A vehicle passing close at speed: tyres, wind and engine, shifted by the Doppler effect
// and swelling as it goes by.
AudioClip TrafficPass(int variant) {
  const float len = 1.7f;
  AudioClip c = AudioClip::Mono(len);
  const float speed = 24.f + 7.f * variant;  // m/s relative to the bike
  const float side = 1.6f + 0.5f * variant;  // closest distance
  const float engineHz = 70.f + 28.f * variant;
  Noise n(400u + static_cast<uint32_t>(variant));
  Biquad tyre, wind;
  Osc e1, e2;
  OnePole tone;
  for (int64_t i = 0; i < c.frames(); ++i) {
    // Time zero is the moment of closest approach, placed 45 % into the clip, at 0.765 s.
    const float t = static_cast<float>(i) / kSampleRate - len * 0.45f;
    const float x = speed * t;
    const float dist = std::sqrt(x * x + side * side);
    // Speed along the line to the listener: negative while approaching, zero alongside, positive
    // when leaving. For variant 0 half a second before passing, x = -12 m, dist = 12.1 m and
    // radial = -23.8 m/s, so the pitch is 343 / 319.2 = 1.07 times its true value.
    const float radial = speed * x / dist;          // + moving away
    const float doppler = 343.f / (343.f + radial);  // heard frequency ratio
    // Side is above zero, so dist never reaches zero, and the level peaks at 1 when alongside.
    const float level = side / dist;
    // The filters follow the Doppler shift in steps of 32 samples, which is cheaper than retuning
    // per sample; i = 0 qualifies, so they are set before first use.
    if ((i & 31) == 0) {
      tyre.SetBandPass(900.f * doppler, 1.2f);
      wind.SetBandPass(2400.f * doppler, 0.7f);
    }
    const float noise = n.Next();
    float y = 0.9f * tyre.Process(noise) + 0.5f * wind.Process(noise);
    const float eng = e1.Next(Wave::Saw, engineHz * doppler) + 0.5f * e2.Next(Wave::Square, 2.f * engineHz * doppler);
    y += 0.35f * tone.Process(eng, 0.08f);
    // Squaring the level sharpens the swell: at twice the closest distance the sound is at a
    // quarter of its peak.
    c.samples[static_cast<size_t>(i)] = y * level * level * 1.5f;
  }
  c.Normalize(0.9f);
  c.FadeEdges(0.05f, 0.2f);
  return c;
}

// Horns: a few detuned buzzing tones through a horn-shaped band-pass, held then released.
AudioClip Horn(std::initializer_list<float> hz, float length, float bodyHz, Wave wave, float gain) {
  // The extra 0.12 s leaves room for the 0.08 s release after the held part.
  AudioClip c = AudioClip::Mono(length + 0.12f);
  Biquad body, presence, top;
  body.SetBandPass(bodyHz, 1.4f);
  presence.SetBandPass(bodyHz * 2.6f, 2.f);
  // The cap matters only for small horns: a body of 1100 Hz would give 7700 and is held to 7000,
  // while a truck's 420 Hz gives 2940.
  top.SetLowPass(std::min(7000.f, bodyHz * 7.f), 0.7f);  // the bell of a horn rolls off the fizz
  std::vector<Osc> osc(hz.size());
  for (int64_t i = 0; i < c.frames(); ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    const float env = Adsr(t, length, 0.015f, 0.05f, 0.85f, 0.08f);
    float x = 0;
    size_t k = 0;
    // Each frequency keeps its own oscillator, matched by position, so phases carry on from sample
    // to sample. The 5 Hz wobble is shared, so the chord moves as one.
    for (float f : hz) x += osc[k++].Next(wave, f * (1.f + 0.002f * std::sin(kTwoPi * 5.f * t)));
    const float y = body.Process(x) * 1.6f + presence.Process(x) * 0.6f + 0.15f * x;
    // Distortion comes before the low-pass, which then tames the harmonics it adds, and the
    // envelope comes last so that the tone stays the same as the horn fades. There is no Normalize
    // here; gain sets the loudness directly.
    c.samples[static_cast<size_t>(i)] = top.Process(std::tanh(y * 1.5f)) * env * gain;
  }
  c.FadeEdges(0.002f, 0.02f);
  return c;
}

// The bike's own horn loops while the button is held.
AudioClip MotorHorn() {
  AudioClip c = Horn({415.f, 523.f}, 2.0f, 900, Wave::Square, 0.8f);
  // Keep the held part only, so the loop has no attack or release in it.
  c.samples.erase(c.samples.begin(), c.samples.begin() + Frame(0.2f));
  // After the cut this keeps 0.2 to 1.2 s of the original horn, well inside its 2 s hold. The clip
  // is mono, so frames and samples count the same.
  c.samples.resize(static_cast<size_t>(Frame(1.0f)));
  MakeSeamlessLoop(c, 0.1f);
  return c;
}

// --- rewards and interface

AudioClip CoinCounter() {
  // One bright coin tick; the results screen plays it every 0.05 s while counting.
  AudioClip c = AudioClip::Mono(0.12f);
  // The clip outlasts the 0.05 s between ticks, so copies overlap while counting; the short
  // half-lives keep them distinct.
  AddTone(c, 0, 0.12f, 2637, 2637, 0.5f, Wave::Sine, 0.0005f, 0.02f);
  AddTone(c, 0.004f, 0.1f, 3951, 3951, 0.35f, Wave::Sine, 0.0005f, 0.015f);
  AddNoise(c, 0, 0.01f, 7000, 7000, 1.f, 0.3f, 0.0002f, 0.002f, 5);
  c.Normalize(0.7f);
  c.FadeEdges(0.0005f, 0.02f);
  return c;
}

AudioClip Explosion() {
  AudioClip c = AudioClip::Mono(2.6f);
  // Three layers start together: a deep falling boom, a long noise that darkens from 1800 to 120
  // Hz, and a brief bright blast.
  AddTone(c, 0, 1.2f, 80, 28, 1.f, Wave::Sine, 0.003f, 0.25f);
  AddNoise(c, 0, 2.5f, 1800, 120, 0.7f, 1.6f, 0.002f, 0.28f, 9);
  AddNoise(c, 0, 0.2f, 5000, 2500, 0.8f, 0.6f, 0.0005f, 0.02f, 10);
  // Debris and crackle in the tail.
  Noise r(11);
  for (int k = 0; k < 25; ++k) {
    const float t = 0.1f + 1.6f * r.Next01();
    // Times stay below 1.7 s, so 1.8 - t remains positive and the debris thins from about 0.43 to
    // 0.03. Each burst has its own seed so that they do not repeat one another.
    AddNoise(c, t, 0.05f, 2000.f + 3000.f * r.Next01(), 1500, 2.f, 0.25f * (1.8f - t), 0.0005f, 0.006f, 12u + k);
  }
  // Squashes the stacked layers at the start, which lets the quieter tail come up when the clip is
  // normalized.
  for (float& s : c.samples) s = std::tanh(s * 1.4f);
  c.Normalize(0.95f);
  c.FadeEdges(0.001f, 0.4f);
  return c;
}

// A single knock falling from 220 to 60 Hz, with a few milliseconds of noise as its contact.
AudioClip Hit() {
  AudioClip c = AudioClip::Mono(0.35f);
  AddTone(c, 0, 0.3f, 220, 60, 1.f, Wave::Sine, 0.001f, 0.04f);
  AddNoise(c, 0, 0.1f, 3000, 1200, 0.8f, 0.8f, 0.0003f, 0.012f, 21);
  c.Normalize(0.9f);
  c.FadeEdges(0.0003f, 0.05f);
  return c;
}

// Bell-like note: a sine with a quieter octave and a touch of inharmonic shimmer.
void AddBell(AudioClip& c, float start, float midi, float amp, float halfLife) {
  const float hz = engine::MidiToHz(midi);
  // The tone runs for seven half-lives, down to under 1 % of its level, so its cut-off is not
  // heard. The upper partials die sooner, so the bell starts bright and mellows. Midi 69 gives
  // 440, 880 and about 1324 Hz.
  AddTone(c, start, halfLife * 7.f, hz, hz, amp, Wave::Sine, 0.002f, halfLife);
  AddTone(c, start, halfLife * 5.f, hz * 2.f, hz * 2.f, amp * 0.35f, Wave::Sine, 0.002f, halfLife * 0.6f);
  AddTone(c, start, halfLife * 3.f, hz * 3.01f, hz * 3.01f, amp * 0.12f, Wave::Sine, 0.001f, halfLife * 0.4f);
}

AudioClip LevelUp() {
  AudioClip c = AudioClip::Mono(1.6f);
  const float notes[] = {72, 76, 79, 84, 88};  // C major, climbing
  // Each bell rings longer than the one before, with half-lives from 0.12 to 0.28 s, so the climb
  // opens out at the top.
  for (int k = 0; k < 5; ++k) AddBell(c, 0.09f * k, notes[k], 0.5f, 0.12f + 0.04f * k);
  // A soft triangle chord enters at 0.45 s, just after the last bell starts at 0.36 s, and holds
  // the harmony under it.
  for (float n : {72.f, 76.f, 79.f}) AddTone(c, 0.45f, 1.1f, engine::MidiToHz(n), engine::MidiToHz(n), 0.18f, Wave::Triangle, 0.02f, 0.3f);
  c.Normalize(0.85f);
  c.FadeEdges(0.001f, 0.2f);
  return c;
}

// The run starts a bell every 0.035 s on notes 79, 81, 82, 85, 87, 88 and so on. Its last one
// starts at 0.385 s, just before the chord at 0.45 s, so a change of count or spacing has to move
// the chord too.
AudioClip FeatureUnlock() {
  AudioClip c = AudioClip::Mono(1.5f);
  // A fast shimmering run up, landing on a wide chord.
  for (int k = 0; k < 12; ++k) AddBell(c, 0.035f * k, 79.f + 2.f * k - (k % 3 == 2 ? 1.f : 0.f), 0.22f, 0.08f);
  for (float n : {67.f, 74.f, 79.f, 83.f, 86.f}) AddBell(c, 0.45f, n, 0.3f, 0.3f);
  AddNoise(c, 0.4f, 0.8f, 9000, 7000, 2.f, 0.06f, 0.05f, 0.2f, 31);
  c.Normalize(0.85f);
  c.FadeEdges(0.001f, 0.25f);
  return c;
}

AudioClip MissionReward() {
  AudioClip c = AudioClip::Mono(2.0f);
  // Two brass-like chords (IV then I) and a sparkle.
  auto chord = [&](float start, float len, std::initializer_list<float> notes, float amp) {
    for (float n : notes) {
      Osc o;
      Biquad lp;
      lp.SetLowPass(2500, 0.9f);
      const float hz = engine::MidiToHz(n);
      // Renders past len by the same 0.3 s as the release, so notes fade fully.
      for (int64_t i = 0; i < Frame(len + 0.3f); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        const int64_t at = Frame(start) + i;
        // Stops at the end of the clip, since this loop writes samples directly. The chords below
        // end by 1.65 s of the 2 s.
        if (at >= c.frames()) break;
        c.samples[static_cast<size_t>(at)] += amp * Adsr(t, len, 0.03f, 0.1f, 0.7f, 0.3f) * lp.Process(o.Next(Wave::Saw, hz));
      }
    }
  };
  chord(0, 0.22f, {65, 69, 72}, 0.25f);
  // Starts while the first chord is still releasing, so the two join without a gap.
  chord(0.25f, 1.1f, {67, 72, 76, 79}, 0.25f);
  for (int k = 0; k < 6; ++k) AddBell(c, 0.3f + 0.06f * k, 84.f + 3.f * (k % 3), 0.15f, 0.1f);
  c.Normalize(0.85f);
  c.FadeEdges(0.002f, 0.3f);
  return c;
}

// A purchase: a register-like double ding over a coin shake; variants differ in pitch.
AudioClip Buy(int variant) {
  AudioClip c = AudioClip::Mono(0.9f);
  // Any variant other than 0 plays both bells two semitones higher; the dings stay a fifth apart.
  const float up = variant ? 2.f : 0.f;
  AddBell(c, 0, 84.f + up, 0.45f, 0.1f);
  AddBell(c, 0.08f, 91.f + up, 0.45f, 0.18f);
  Noise r(41u + static_cast<uint32_t>(variant));
  for (int k = 0; k < 8; ++k) {
    const float t = 0.02f + 0.25f * r.Next01();
    const float hz = 3000.f + 2500.f * r.Next01();
    AddTone(c, t, 0.06f, hz, hz, 0.12f, Wave::Sine, 0.0003f, 0.01f);
  }
  c.Normalize(0.85f);
  c.FadeEdges(0.0005f, 0.15f);
  return c;
}

AudioClip ButtonClick() {
  AudioClip c = AudioClip::Mono(0.05f);
  AddNoise(c, 0, 0.02f, 4000, 2500, 1.2f, 0.8f, 0.0002f, 0.002f, 51);
  // The short falling tone gives the click some body beneath the noise.
  AddTone(c, 0, 0.04f, 1400, 900, 0.5f, Wave::Sine, 0.0002f, 0.006f);
  c.Normalize(0.8f);
  c.FadeEdges(0.0002f, 0.01f);
  return c;
}

// The front wheel coming down: tyre thump and a fork clunk.
AudioClip WheelieEnd() {
  AudioClip c = AudioClip::Mono(0.45f);
  AddTone(c, 0, 0.3f, 95, 45, 1.f, Wave::Sine, 0.002f, 0.05f);
  AddNoise(c, 0, 0.15f, 600, 250, 0.9f, 0.7f, 0.001f, 0.02f, 61);
  // The clunk comes 0.03 s after the thump, so the two are heard as tyre first, then fork.
  AddClang(c, 0.03f, 310, 0.15f, 0.03f, 62);
  c.Normalize(0.9f);
  c.FadeEdges(0.0005f, 0.08f);
  return c;
}

// --- weather

AudioClip RainLoop() {
  AudioClip c = AudioClip::Stereo(5.f);
  Noise n(71), drops(72);
  Biquad l1, r1, l2, r2;
  l1.SetLowPass(3500, 0.6f);
  r1.SetLowPass(3300, 0.6f);
  l2.SetHighPass(400, 0.6f);
  r2.SetHighPass(420, 0.6f);
  for (int64_t i = 0; i < c.frames(); ++i) {
    // Left and right take alternate values from one generator, so the sides are unrelated and the
    // rain sounds wide rather than centred.
    float l = l2.Process(l1.Process(n.Next())) * 0.35f;
    float r = r2.Process(r1.Process(n.Next())) * 0.35f;
    c.samples[static_cast<size_t>(2 * i)] = l;
    c.samples[static_cast<size_t>(2 * i + 1)] = r;
  }
  // Individual drops: tiny resonant ticks scattered over both sides.
  for (int k = 0; k < 900; ++k) {
    // A drop writes 1500 frames from here, so holding back 2000 keeps its last write inside the
    // clip.
    const int64_t at = static_cast<int64_t>(drops.Next01() * static_cast<float>(c.frames() - 2000));
    const float hz = 1500.f + 4000.f * drops.Next01();
    const float amp = 0.05f + 0.12f * drops.Next01();
    const float pan = drops.Next01();
    for (int64_t i = 0; i < 1500; ++i) {
      const float t = static_cast<float>(i) / kSampleRate;
      // The growing phase term makes the pitch rise as the drop fades: at 0.01 s it is 16 %
      // higher, with the level already down to about 2 %.
      const float v = amp * std::exp(-t * 400.f) * std::sin(kTwoPi * hz * t * (1.f + 8.f * t));
      // Samples are interleaved, left then right, hence the factor 2 and the + 1.
      c.samples[static_cast<size_t>(2 * (at + i))] += v * (1.f - pan);
      c.samples[static_cast<size_t>(2 * (at + i) + 1)] += v * pan;
    }
  }
  // Runs after the drops are added, so they are blended across the join along with the hiss.
  MakeSeamlessLoop(c, 0.5f);
  c.Normalize(0.4f);  // a bed under the engine, not over it
  return c;
}

// Thunder: a sharp crack (near strikes) and a long rolling rumble of brown noise.
AudioClip Thunder(int variant) {
  const float len = 4.5f + 1.f * static_cast<float>(variant);
  AudioClip c = AudioClip::Mono(len);
  Noise n(81u + static_cast<uint32_t>(variant));
  OnePole brown, lp2;
  Biquad crack;
  crack.SetBandPass(1800, 0.8f);
  // Variant 0 is the near strike with a full crack, 1 has a weaker one, and 2 is rumble alone.
  const float crackAmp = variant == 0 ? 1.f : (variant == 1 ? 0.4f : 0.f);
  const float rollHz = 0.7f + 0.4f * static_cast<float>(variant);
  for (int64_t i = 0; i < c.frames(); ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    const float x = n.Next();
    // Two low-pass stages leave a deep rumble at a very low level, which the factor 9 brings back
    // up.
    const float b = lp2.Process(brown.Process(x, 0.02f), 0.05f) * 9.f;
    // Rolls: several swells as the sound arrives from different parts of the bolt.
    const float roll = 0.55f + 0.45f * std::sin(kTwoPi * rollHz * t + 1.3f * std::sin(kTwoPi * 0.31f * t));
    // Held for 35 % of the clip and released over 60 %, so it ends at 95 %. The attack grows from
    // 0.08 to 0.48 s with the variant, so distant thunder swells in slowly.
    const float env = Adsr(t, len * 0.35f, 0.08f + 0.2f * variant, 0.6f, 0.6f, len * 0.6f);
    float y = b * roll * env;
    y += crackAmp * crack.Process(x) * PercEnv(t, 0.002f, 0.06f) * 1.5f;
    c.samples[static_cast<size_t>(i)] = std::tanh(y);
  }
  c.Normalize(0.9f);
  c.FadeEdges(0.005f, 0.8f);
  return c;
}

// The low-time warning: tick and tock, one second, looping.
AudioClip ClockTick() {
  // The length is part of the rhythm: tick at 0 and tock at 0.5 s repeat evenly only if the clip
  // is exactly one second. Both sounds are over by 0.55 s, so the join falls in silence and needs
  // no blending.
  AudioClip c = AudioClip::Mono(1.f);
  AddNoise(c, 0, 0.03f, 3200, 3000, 4.f, 0.9f, 0.0002f, 0.004f, 91);
  AddTone(c, 0, 0.05f, 1800, 1800, 0.35f, Wave::Sine, 0.0002f, 0.008f);
  AddNoise(c, 0.5f, 0.03f, 2400, 2300, 4.f, 0.7f, 0.0002f, 0.004f, 92);
  AddTone(c, 0.5f, 0.05f, 1350, 1350, 0.3f, Wave::Sine, 0.0002f, 0.008f);
  c.Normalize(0.8f);
  return c;
}

// The loop counts must match the name arrays in clips. The lambdas capture i by value because they
// run long after the loop has ended. A trailing true marks the clips meant to repeat.
std::vector<SoundRecipe> BuildTable() {
  std::vector<SoundRecipe> t;
  for (int i = 0; i < 4; ++i) t.push_back({clips::kCarCrash[i], [i] { return CarCrash(i); }});
  for (int i = 0; i < 3; ++i) t.push_back({clips::kCarImpact[i], [i] { return CarImpact(i); }});
  for (int i = 0; i < 3; ++i) t.push_back({clips::kTrafficPass[i], [i] { return TrafficPass(i); }});
  // Larger vehicles get lower notes and a lower body frequency: cars about 1000 Hz, buses about
  // 600, trucks about 400.
  t.push_back({clips::kCarHorn[0], [] { return Horn({440.f, 554.f}, 0.45f, 1100, Wave::Square, 0.8f); }});
  t.push_back({clips::kCarHorn[1], [] { return Horn({392.f, 494.f}, 0.3f, 1000, Wave::Square, 0.8f); }});
  t.push_back({clips::kBusHorn[0], [] { return Horn({277.f, 349.f}, 0.9f, 650, Wave::Saw, 0.85f); }});
  t.push_back({clips::kBusHorn[1], [] { return Horn({262.f, 330.f, 392.f}, 0.7f, 600, Wave::Saw, 0.85f); }});
  t.push_back({clips::kTruckHorn[0], [] { return Horn({147.f, 185.f, 220.f}, 1.3f, 420, Wave::Saw, 0.9f); }});
  t.push_back({clips::kTruckHorn[1], [] { return Horn({131.f, 165.f, 196.f, 247.f}, 1.0f, 380, Wave::Saw, 0.9f); }});
  t.push_back({clips::kMetalScrapeLoop, MetalScrapeLoop, true});
  t.push_back({clips::kCoinCounter, CoinCounter});
  t.push_back({clips::kExplosion, Explosion});
  t.push_back({clips::kHit, Hit});
  t.push_back({clips::kLevelUp, LevelUp});
  t.push_back({clips::kFeatureUnlock, FeatureUnlock});
  t.push_back({clips::kMissionReward, MissionReward});
  for (int i = 0; i < 2; ++i) t.push_back({clips::kBuy[i], [i] { return Buy(i); }});
  t.push_back({clips::kMotorHorn, MotorHorn, true});
  t.push_back({clips::kButtonClick, ButtonClick});
  t.push_back({clips::kWheelieEnd, WheelieEnd});
  t.push_back({clips::kRainLoop, RainLoop, true});
  for (int i = 0; i < 3; ++i) t.push_back({clips::kThunder[i], [i] { return Thunder(i); }});
  t.push_back({clips::kClockTick, ClockTick, true});
  t.push_back({clips::kMenuMusic, RenderMenuMusic, true});
  return t;
}

}  // namespace

const std::vector<SoundRecipe>& SoundRecipes() {
  // Built on the first call and not changed afterwards, so references and pointers into it stay
  // valid while the program runs.
  static const std::vector<SoundRecipe> table = BuildTable();
  return table;
}

// Exact, case-sensitive match by linear search. Returns null for an unknown name, so callers must
// check.
const SoundRecipe* FindSoundRecipe(std::string_view name) {
  for (const SoundRecipe& r : SoundRecipes())
    if (r.name == name) return &r;
  return nullptr;
}

void RegisterSoundRecipes(engine::AudioSystem& audio) {
  for (const SoundRecipe& r : SoundRecipes()) audio.RegisterClip(std::string(r.name), r.render);
  // GetEngineRecipe falls back to the first voice, so a name added to the list without a recipe
  // would register quietly with that voice's sound.
  for (std::string_view name : kEngineVoiceNames) audio.RegisterEngineRecipe(std::string(name), GetEngineRecipe(name));
}

}  // namespace ls::content
