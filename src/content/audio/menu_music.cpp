// The menu music: 32 bars at 128 bpm (one minute) in A minor, written as note lists and
// rendered with our own instruments. The tail of the last bar is wrapped onto the start,
// so the loop has no seam.
#include <array>
#include <cmath>
#include <vector>

#include "content/audio/sound_recipes.h"
#include "content/audio/synth_kit.h"

namespace ls::content {
namespace {
using namespace synth;

// The tempo sets every length below: a step is 60 / 128 / 4 = 0.1172 s, a bar of 16 steps 1.875 s,
// and 32 bars make 60 s.
constexpr float kBpm = 128.f;
constexpr float kStep = 60.f / kBpm / 4.f;  // one sixteenth
constexpr int kBars = 32;
constexpr float kLength = kBars * 16 * kStep;
// Extra seconds rendered after the last bar so its notes can ring out. The longest overhang is the
// pad's 0.6 s, so a longer release or a lead in the outro must still fit in here.
constexpr float kTail = 2.f;

// Equal-power gains for a position from -1 (left) to 1 (right).
struct Pan {
  float l, r;
  // Maps -1..1 to an angle of 0 to 90 degrees, so l² + r² stays 1. Centre gives 0.707 on both
  // sides, and -1 gives 1 on the left and 0 on the right.
  explicit Pan(float pan) : l(std::cos((pan + 1.f) * kPi * 0.25f)), r(std::sin((pan + 1.f) * kPi * 0.25f)) {}
};

struct Stereo {
  std::vector<float> l, r;
  explicit Stereo(int64_t frames) : l(static_cast<size_t>(frames)), r(static_cast<size_t>(frames)) {}
  void Add(int64_t i, float v, const Pan& p) {
    // Instruments write their full length without checking the buffer, so samples outside it are
    // dropped here.
    if (i < 0 || i >= static_cast<int64_t>(l.size())) return;
    l[static_cast<size_t>(i)] += v * p.l;
    r[static_cast<size_t>(i)] += v * p.r;
  }
};

struct Chord {
  // Root note for the bass line; the pad notes are voiced separately so that neighbouring chords
  // stay close together.
  int bass;                 // midi
  std::array<int, 4> pad;   // midi
};
// Am F C G | Dm Am F E
constexpr Chord kAm{45, {57, 60, 64, 69}}, kF{41, {53, 57, 60, 65}}, kC{48, {55, 60, 64, 67}},
    kG{43, {55, 59, 62, 67}}, kDm{50, {57, 62, 65, 69}}, kE{40, {56, 59, 64, 68}};

enum class Section { Intro, A, B, Outro };
// Bars count from 0: intro 0-3, A 4-11, B 12-19, A again 20-27, outro 28-31. The lead's phrase
// offsets in RenderMenuMusic repeat these limits, so change both together.
Section SectionOf(int bar) {
  if (bar < 4) return Section::Intro;
  if (bar < 12) return Section::A;
  if (bar < 20) return Section::B;
  if (bar < 28) return Section::A;
  return Section::Outro;
}
Chord ChordOf(int bar) {
  static constexpr Chord a[4] = {kAm, kF, kC, kG};
  static constexpr Chord b[4] = {kDm, kAm, kF, kE};
  // Sections begin on multiples of 4, so bar % 4 starts each one on the first chord of its list.
  // Bar 13 is in B with 13 % 4 = 1, giving Am.
  return SectionOf(bar) == Section::B ? b[bar % 4] : a[bar % 4];
}

struct Note {
  // Step and len count sixteenths, so a bar holds steps 0 to 15.
  int bar, step, len, midi;
};
// Lead lines over eight bars, bars counted within the phrase.
const std::vector<Note>& LeadA() {
  static const std::vector<Note> n = {
      {0, 0, 4, 76}, {0, 4, 2, 74}, {0, 6, 2, 72}, {0, 8, 6, 69}, {0, 14, 2, 72},
      {1, 0, 4, 72}, {1, 4, 2, 74}, {1, 6, 2, 76}, {1, 8, 6, 77}, {1, 14, 2, 76},
      {2, 0, 4, 76}, {2, 4, 4, 79}, {2, 8, 4, 76}, {2, 12, 4, 72},
      {3, 0, 6, 74}, {3, 6, 2, 71}, {3, 8, 8, 74},
      {4, 0, 4, 76}, {4, 4, 2, 74}, {4, 6, 2, 72}, {4, 8, 4, 69}, {4, 12, 2, 72}, {4, 14, 2, 76},
      {5, 0, 4, 81}, {5, 4, 4, 77}, {5, 8, 4, 72}, {5, 12, 4, 77},
      {6, 0, 2, 79}, {6, 2, 2, 77}, {6, 4, 4, 76}, {6, 8, 4, 74}, {6, 12, 4, 72},
      {7, 0, 4, 71}, {7, 4, 4, 74}, {7, 8, 8, 69},
  };
  return n;
}
const std::vector<Note>& LeadB() {
  static const std::vector<Note> n = {
      {0, 0, 8, 77}, {0, 8, 4, 76}, {0, 12, 4, 74},
      {1, 0, 8, 76}, {1, 8, 4, 72}, {1, 12, 4, 69},
      {2, 0, 4, 72}, {2, 4, 4, 74}, {2, 8, 4, 76}, {2, 12, 4, 77},
      {3, 0, 8, 76}, {3, 8, 4, 80}, {3, 12, 4, 83},
      {4, 0, 4, 81}, {4, 4, 4, 77}, {4, 8, 8, 74},
      {5, 0, 4, 76}, {5, 4, 4, 72}, {5, 8, 8, 69},
      {6, 0, 2, 72}, {6, 2, 2, 74}, {6, 4, 2, 76}, {6, 6, 2, 77}, {6, 8, 4, 79}, {6, 12, 4, 81},
      {7, 0, 12, 80}, {7, 12, 4, 83},
  };
  return n;
}

// Start time in seconds of a step in a bar: T(1, 4) is step 20, or 2.34 s.
float T(int bar, float step) { return (static_cast<float>(bar) * 16.f + step) * kStep; }

void Kick(Stereo& s, float t, float amp) {
  Osc o;
  const int64_t at = Frame(t);
  const Pan centre(0);
  for (int64_t i = 0; i < Frame(0.35f); ++i) {
    const float u = static_cast<float>(i) / kSampleRate;
    // The pitch drops from 155 Hz towards 45 Hz within about a tenth of a second, which gives the
    // kick its punch. The tanh below thickens the sine before the fade is applied.
    const float hz = 45.f + 110.f * std::exp(-u * 30.f);
    s.Add(at + i, amp * std::exp(-u * 9.f) * std::tanh(1.5f * o.Next(Wave::Sine, hz)), centre);
  }
}

// The noise source is shared and carries on from hit to hit, so no two snares are identical, and
// adding or removing a hit changes the noise of those that follow.
void Snare(Stereo& s, float t, float amp, Noise& n) {
  Biquad bp;
  bp.SetBandPass(1900, 0.8f);
  Osc o;
  const int64_t at = Frame(t);
  const Pan pan(0.05f);
  for (int64_t i = 0; i < Frame(0.25f); ++i) {
    const float u = static_cast<float>(i) / kSampleRate;
    // The 185 Hz body fades almost twice as fast as the noise, leaving the rattle as the tail.
    const float v = bp.Process(n.Next()) * 1.6f * std::exp(-u * 22.f) + 0.5f * o.Next(Wave::Sine, 185.f) * std::exp(-u * 40.f);
    s.Add(at + i, amp * v, pan);
  }
}

void Hat(Stereo& s, float t, float amp, float decay, Noise& n) {
  Biquad hp;
  hp.SetHighPass(7500, 0.7f);
  const int64_t at = Frame(t);
  const Pan pan(0.35f);
  // Six decay times bring the level to exp(-6), about 0.25 %, so stopping there makes no click. An
  // open hat with decay 0.05 lasts 0.3 s.
  for (int64_t i = 0; i < Frame(decay * 6.f); ++i) {
    const float u = static_cast<float>(i) / kSampleRate;
    s.Add(at + i, amp * hp.Process(n.Next()) * std::exp(-u / decay), pan);
  }
}

void Bass(Stereo& s, float t, float len, int midi, float amp) {
  Osc a, b;
  Biquad lp;
  const float hz = engine::MidiToHz(static_cast<float>(midi));
  const int64_t at = Frame(t);
  const Pan centre(0);
  for (int64_t i = 0; i < Frame(len + 0.05f); ++i) {
    const float u = static_cast<float>(i) / kSampleRate;
    // The cutoff falls from 1650 Hz to 250 Hz, giving each note a plucked start. It is updated
    // every 16 samples to save recomputing the filter, and i = 0 qualifies, so it is set before
    // first use.
    if ((i & 15) == 0) lp.SetLowPass(250.f + 1400.f * std::exp(-u * 18.f), 1.2f);
    // The square runs an octave below the saw to add weight.
    const float x = 0.6f * a.Next(Wave::Saw, hz) + 0.4f * b.Next(Wave::Square, hz * 0.5f);
    s.Add(at + i, amp * Adsr(u, len, 0.004f, 0.08f, 0.7f, 0.04f) * lp.Process(x), centre);
  }
}

void Pad(Stereo& s, float t, float len, const std::array<int, 4>& notes, float amp, float cutoff) {
  const int64_t at = Frame(t);
  const Pan left(-0.7f), right(0.7f);
  for (size_t k = 0; k < notes.size(); ++k) {
    const float hz = engine::MidiToHz(static_cast<float>(notes[k]));
    Osc o1, o2;
    // The right oscillator starts at another point of its cycle and is tuned slightly higher than
    // the left, so the two sides differ from the first sample and the chord sounds wide.
    o2.phase = 0.37f;
    Biquad lpL, lpR;
    lpL.SetLowPass(cutoff, 0.7f);
    lpR.SetLowPass(cutoff * 1.05f, 0.7f);
    for (int64_t i = 0; i < Frame(len + 0.6f); ++i) {
      const float u = static_cast<float>(i) / kSampleRate;
      const float env = amp * Adsr(u, len, 0.12f, 0.3f, 0.8f, 0.5f);
      const float l = lpL.Process(o1.Next(Wave::Saw, hz * 0.996f));
      const float r = lpR.Process(o2.Next(Wave::Saw, hz * 1.004f));
      s.Add(at + i, env * l, left);
      s.Add(at + i, env * r, right);
    }
  }
}

void Pluck(Stereo& s, float t, int midi, float amp, const Pan& pan) {
  Osc o;
  Biquad lp;
  const float hz = engine::MidiToHz(static_cast<float>(midi));
  const int64_t at = Frame(t);
  for (int64_t i = 0; i < Frame(0.3f); ++i) {
    const float u = static_cast<float>(i) / kSampleRate;
    // The cutoff closes from 4600 Hz towards 600 Hz much faster than the note fades, so only the
    // attack is bright.
    if ((i & 15) == 0) lp.SetLowPass(600.f + 4000.f * std::exp(-u * 25.f), 0.9f);
    s.Add(at + i, amp * std::exp(-u * 14.f) * lp.Process(o.Next(Wave::Square, hz)), pan);
  }
}

void Lead(Stereo& s, float t, float len, int midi, float amp) {
  Osc a, b, vib;
  Biquad lp;
  lp.SetLowPass(3200, 0.8f);
  const float hz = engine::MidiToHz(static_cast<float>(midi));
  const int64_t at = Frame(t);
  const Pan pan(-0.15f);
  for (int64_t i = 0; i < Frame(len + 0.15f); ++i) {
    const float u = static_cast<float>(i) / kSampleRate;
    // Vibrato fades in on held notes.
    const float v = 1.f + 0.006f * std::fmin(1.f, u * 3.f) * vib.Next(Wave::Sine, 5.5f);
    // Both oscillators follow the vibrato, and the saw sits 0.3 % sharp so that they beat slowly
    // against each other.
    const float x = 0.55f * a.Next(Wave::Square, hz * v) + 0.45f * b.Next(Wave::Saw, hz * v * 1.003f);
    s.Add(at + i, amp * Adsr(u, len, 0.01f, 0.12f, 0.75f, 0.12f) * lp.Process(x), pan);
  }
}

}  // namespace

AudioClip RenderMenuMusic() {
  const int64_t frames = Frame(kLength), total = Frame(kLength + kTail);
  // The lead has its own buffer so that the echo further down touches nothing else.
  Stereo mix(total), lead(total);
  // A fixed seed makes each render give the same samples.
  Noise noise(2024);
  for (int bar = 0; bar < kBars; ++bar) {
    const Section sec = SectionOf(bar);
    const Chord ch = ChordOf(bar);
    const bool full = sec == Section::A || sec == Section::B;
    // Drums.
    for (int beat = 0; beat < 4; ++beat) {
      if (full || beat % 2 == 0 || (sec == Section::Outro && beat == 0)) {
        // Together the two tests give a kick on all four beats in A and B, on beats 0 and 2 in the
        // intro, and on beat 0 alone in the outro.
        if (!(sec == Section::Outro && beat != 0)) Kick(mix, T(bar, beat * 4.f), 0.9f);
      }
      if (full && beat % 2 == 1) Snare(mix, T(bar, beat * 4.f), 0.45f, noise);
    }
    if (full && bar % 8 == 7) {  // a fill into the next phrase
      for (int k = 12; k < 16; ++k) Snare(mix, T(bar, static_cast<float>(k)), 0.2f + 0.05f * (k - 12), noise);
    }
    for (int k = 0; k < 16; k += 2) {
      // Steps 2, 6, 10 and 14, the off-beat eighths, get the longer open hat.
      const bool open = k % 4 == 2;
      Hat(mix, T(bar, static_cast<float>(k)), open ? 0.16f : 0.12f, open ? 0.05f : 0.012f, noise);
      if (full) Hat(mix, T(bar, k + 1.f), 0.06f, 0.01f, noise);
    }
    // Bass: driving eighths with octave jumps.
    if (sec != Section::Outro) {
      // Semitones above the chord's root: 12 is the octave and 7 the fifth. Over Am (45) the bar
      // plays 45 45 57 45 45 52 57 45.
      static constexpr int kPattern[8] = {0, 0, 12, 0, 0, 7, 12, 0};
      for (int k = 0; k < 8; ++k) Bass(mix, T(bar, k * 2.f), kStep * 1.7f, ch.bass + kPattern[k], 0.32f);
    }
    // Chords: darker in the intro and outro.
    Pad(mix, T(bar, 0), 16 * kStep, ch.pad, 0.045f, full ? 2200.f : 1200.f);
    // Arpeggio in sixteenths through the chord, except in the first A phrase.
    if (sec != Section::A || bar >= 20) {
      // Indices into the four pad notes, played an octave up; each value must stay within 0 to 3.
      static constexpr int kArp[8] = {0, 1, 2, 3, 2, 1, 3, 2};
      static const Pan kArpPan[2] = {Pan(0.3f), Pan(0.5f)};
      for (int k = 0; k < 16; ++k)
        Pluck(mix, T(bar, static_cast<float>(k)), ch.pad[static_cast<size_t>(kArp[k % 8])] + 12, 0.05f,
              kArpPan[k % 2]);
    }
    // Lead.
    if (full) {
      // Turns the song bar into 0 to 7 within the phrase: bar 21 lies in the second A, so it plays
      // phrase bar 1.
      const int phraseBar = sec == Section::B ? bar - 12 : (bar < 12 ? bar - 4 : bar - 20);
      for (const Note& n : sec == Section::B ? LeadB() : LeadA())
        if (n.bar == phraseBar) Lead(lead, T(bar, static_cast<float>(n.step)), n.len * kStep * 0.95f, n.midi, 0.14f);
    }
  }
  // The lead gets a dotted-eighth echo, ping-ponged.
  const int64_t d = Frame(3 * kStep);
  // Running forwards in place, the loop reads samples that already contain earlier echoes, so
  // repeats continue at 0.35, then 0.12, swapping sides each time. Starting at d keeps i - d from
  // going negative.
  for (int64_t i = d; i < total; ++i) {
    lead.l[static_cast<size_t>(i)] += 0.35f * lead.r[static_cast<size_t>(i - d)];
    lead.r[static_cast<size_t>(i)] += 0.35f * lead.l[static_cast<size_t>(i - d)];
  }
  AudioClip c;
  c.channels = 2;
  // Only the 60 s loop is kept, zeroed first because the tail is added on top of the opening bars.
  c.samples.assign(static_cast<size_t>(frames) * 2, 0.f);
  for (int64_t i = 0; i < total; ++i) {
    const int64_t at = i % frames;  // wrap the tail onto the start
    c.samples[static_cast<size_t>(2 * at)] += mix.l[static_cast<size_t>(i)] + lead.l[static_cast<size_t>(i)];
    c.samples[static_cast<size_t>(2 * at + 1)] += mix.r[static_cast<size_t>(i)] + lead.r[static_cast<size_t>(i)];
  }
  // Soft limiting comes after the wrap, since the overlap can raise peaks, and before Normalize,
  // since it changes the level.
  for (float& v : c.samples) v = std::tanh(v * 1.2f);
  c.Normalize(0.8f);
  return c;
}

}  // namespace ls::content
