/*
 * Turns commands from the game thread into stereo audio, one block at a time. Render drains the
 * queue, and Apply writes each command into voice, engine, echo or master state. RenderBlock then
 * sums clip and engine voices into a dry bus and an echo send bus, runs the sends through two
 * delay lines, and ends with master gain, limiter and soft knee. Playheads, delay lines and
 * limiter gain carry over from block to block, so Render and Advance must not run at the same
 * time.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace ls::engine {
namespace {
// The limiter holds peaks at the ceiling; a soft knee then bends everything above kKnee
// smoothly towards 1, so moderate overs saturate gently instead of clicking the gain.
constexpr float kLimiterCeiling = 1.2f;
constexpr float kKnee = 0.7f;

// Leaves levels up to kKnee unchanged and squeezes the rest into the space below 1. The curve
// leaves the knee with slope 1, so the join has no corner. An input of 1.2 gives over = 1.667 and
// comes out as 0.7 + 0.3 * 0.625 = 0.8875.
inline float SoftKnee(float x) {
  const float a = std::fabs(x);
  if (a <= kKnee) return x;
  const float over = (a - kKnee) / (1.f - kKnee);
  const float bent = kKnee + (1.f - kKnee) * (over / (1.f + over));  // below 1 for any input
  return x < 0 ? -bent : bent;
}
constexpr float kEchoRampPerBlock = 0.02f;
constexpr float kMaxDelaySeconds = 0.5f;
}  // namespace

Mixer::Mixer() : queue_(4096) {
  // The delay lines get their full half second here, so rendering never has to grow them.
  delayL_.assign(static_cast<size_t>(kMaxDelaySeconds * kSampleRate), 0.f);
  delayR_.assign(delayL_.size(), 0.f);
  for (auto& f : finished_) f.store(0, std::memory_order_relaxed);
}

bool Mixer::Send(const MixerCommand& command) { return queue_.Push(command); }

void Mixer::DrainCommands() {
  MixerCommand c;
  while (queue_.Pop(c)) Apply(c);
}

void Mixer::Apply(const MixerCommand& c) {
  switch (c.type) {
    case MixerCommand::Type::Play: {
      if (c.slot >= kMaxSources) return;
      Voice& v = voices_[c.slot];
      v.clip = c.clip;
      v.position = 0;
      v.generation = c.generation;
      v.playing = c.clip && c.clip->frames() > 0;
      v.target = c.mix;
      v.cur = c.mix;  // a fresh start has nothing to glide from
      v.stopping = false;
      // A missing or empty clip never reaches MixVoice, so its end is reported here; otherwise a
      // caller polling for this generation would never see it.
      if (!v.playing) finished_[c.slot].store(c.generation, std::memory_order_release);
      break;
    }
    case MixerCommand::Type::Stop:
      // Fade to silence over the next block rather than cut mid-wave (a click).
      if (c.slot < kMaxSources && voices_[c.slot].playing) {
        Voice& v = voices_[c.slot];
        v.target.gainLeft = v.target.gainRight = v.target.echoSend = 0;
        v.stopping = true;
      }
      break;
    case MixerCommand::Type::Mix:
      // A mix that arrives during a fade is dropped, as it could bring the gains back up.
      if (c.slot < kMaxSources && !voices_[c.slot].stopping) voices_[c.slot].target = c.mix;
      break;
    case MixerCommand::Type::Echo:
      echoOn_ = c.value > 0.5f;
      break;
    case MixerCommand::Type::EchoSettings:
      echo_ = c.echo;
      break;
    case MixerCommand::Type::EngineStart:
      if (c.slot < kMaxEngineVoices) {
        engines_[c.slot].voice.Start(c.recipe, c.engine, engineSeed_++);
        engines_[c.slot].echoSend = c.value;
      }
      break;
    case MixerCommand::Type::EngineStop:
      if (c.slot < kMaxEngineVoices) engines_[c.slot].voice.Stop();
      break;
    case MixerCommand::Type::EngineParams:
      if (c.slot < kMaxEngineVoices) engines_[c.slot].voice.SetParams(c.engine);
      break;
    case MixerCommand::Type::Master:
      master_ = std::clamp(c.value, 0.f, 4.f);
      break;
  }
}

void Mixer::Finish(Voice& v, int slot) {
  v.playing = false;
  v.clip = nullptr;
  finished_[static_cast<size_t>(slot)].store(v.generation, std::memory_order_release);
}

void Mixer::Advance(int frames) {
  DrainCommands();
  for (int s = 0; s < kMaxSources; ++s) {
    Voice& v = voices_[static_cast<size_t>(s)];
    if (!v.playing) continue;
    // Without sound there is nothing to fade, so a stopped voice is let go at once, and its
    // generation is not reported as finished.
    if (v.stopping) {
      v.playing = v.stopping = false;
      v.clip = nullptr;
      continue;
    }
    v.cur = v.target;
    const double n = static_cast<double>(v.clip->frames());
    v.position += static_cast<double>(frames) * std::max(0.01f, v.cur.pitch);
    if (v.position >= n) {
      if (v.cur.loop)
        v.position = std::fmod(v.position, n);
      else
        Finish(v, s);
    }
  }
}

// Adds one block of a clip to the buses, reading at a fractional position with linear
// interpolation. Needs a voice with a clip and frames above 0. Pitch and loop take their target
// values at once, while the gains glide.
void Mixer::MixVoice(Voice& v, int slot, int frames) {
  const AudioClip& clip = *v.clip;
  const float* data = clip.samples.data();
  const int64_t n = clip.frames();
  const bool stereo = clip.channels == 2;
  const double step = std::clamp(v.target.pitch, 0.01f, 8.f);
  // Gains glide across the block so volume and pan changes never click.
  const float inv = 1.f / static_cast<float>(frames);
  const float dL = (v.target.gainLeft - v.cur.gainLeft) * inv;
  const float dR = (v.target.gainRight - v.cur.gainRight) * inv;
  const float dS = (v.target.echoSend - v.cur.echoSend) * inv;
  float gL = v.cur.gainLeft, gR = v.cur.gainRight, gS = v.cur.echoSend;
  const bool loop = v.target.loop;
  double pos = v.position;
  for (int i = 0; i < frames; ++i) {
    if (pos >= static_cast<double>(n)) {
      if (!loop) {
        v.position = pos;
        v.cur = v.target;
        Finish(v, slot);
        return;
      }
      pos -= static_cast<double>(n);
    }
    const int64_t i0 = static_cast<int64_t>(pos);
    // The neighbour of the last frame is frame 0 in a loop, which joins the ends, and the frame
    // itself in a one-shot: with n = 100 and i0 = 99, i1 is 0 or 99.
    const int64_t i1 = i0 + 1 < n ? i0 + 1 : (loop ? 0 : i0);
    const float f = static_cast<float>(pos - static_cast<double>(i0));
    float l, r;
    if (stereo) {
      l = data[i0 * 2] + (data[i1 * 2] - data[i0 * 2]) * f;
      r = data[i0 * 2 + 1] + (data[i1 * 2 + 1] - data[i0 * 2 + 1]) * f;
    } else {
      l = r = data[i0] + (data[i1] - data[i0]) * f;
    }
    // Stepping before use lands the last frame on the target: from 0 to 1 over 256 frames, the
    // first gets 1/256 and the last gets 1.
    gL += dL;
    gR += dR;
    gS += dS;
    const float ol = l * gL, or_ = r * gR;
    dryL_[static_cast<size_t>(i)] += ol;
    dryR_[static_cast<size_t>(i)] += or_;
    sendL_[static_cast<size_t>(i)] += ol * gS;
    sendR_[static_cast<size_t>(i)] += or_ * gS;
    pos += step;
  }
  v.position = pos;
  v.cur = v.target;
}

void Mixer::RenderBlock(float* out, int frames) {
  std::fill_n(dryL_.begin(), frames, 0.f);
  std::fill_n(dryR_.begin(), frames, 0.f);
  std::fill_n(sendL_.begin(), frames, 0.f);
  std::fill_n(sendR_.begin(), frames, 0.f);
  for (int s = 0; s < kMaxSources; ++s) {
    Voice& v = voices_[static_cast<size_t>(s)];
    if (!v.playing || !v.clip) continue;
    MixVoice(v, s, frames);
    if (v.stopping) {  // faded out over this block
      v.playing = v.stopping = false;
      v.clip = nullptr;
    }
  }
  for (auto& e : engines_) {
    if (!e.voice.active()) continue;
    std::fill_n(mono_.begin(), frames, 0.f);
    e.voice.Render(mono_.data(), frames, 1.f);
    for (int i = 0; i < frames; ++i) {
      const float m = mono_[static_cast<size_t>(i)];
      dryL_[static_cast<size_t>(i)] += m;
      dryR_[static_cast<size_t>(i)] += m;
      sendL_[static_cast<size_t>(i)] += m * e.echoSend;
      sendR_[static_cast<size_t>(i)] += m * e.echoSend;
    }
  }

  // A broken clip or voice must not poison the echo lines: drop a block that is not finite.
  float sum = 0;
  // One sum covers the block, since a NaN or infinity in any frame carries through to the end.
  for (int i = 0; i < frames; ++i) sum += dryL_[static_cast<size_t>(i)] + dryR_[static_cast<size_t>(i)];
  if (!std::isfinite(sum)) {
    std::fill_n(dryL_.begin(), frames, 0.f);
    std::fill_n(dryR_.begin(), frames, 0.f);
    std::fill_n(sendL_.begin(), frames, 0.f);
    std::fill_n(sendR_.begin(), frames, 0.f);
  }

  // Echo zone: each side a delay whose repeats are fed back through a low-pass.
  const float target = echoOn_ ? 1.f : 0.f;
  const bool echoAudible = echoOn_ || echoLevel_ > 0 || echoTailFrames_ > 0;
  if (echoAudible) {
    const size_t len = delayL_.size();
    // Between 1 and len - 1 frames, so the read position never falls on the slot about to be
    // written.
    const size_t dl = std::clamp<size_t>(static_cast<size_t>(echo_.delayLeftSeconds * kSampleRate), 1, len - 1);
    const size_t dr = std::clamp<size_t>(static_cast<size_t>(echo_.delayRightSeconds * kSampleRate), 1, len - 1);
    const float fb = std::clamp(echo_.feedback, 0.f, 0.95f);
    const float damp = std::clamp(echo_.damping, 0.f, 0.99f);
    const float step = (target - echoLevel_) / static_cast<float>(frames);
    const float rampLimit = kEchoRampPerBlock;
    float level = echoLevel_;
    for (int i = 0; i < frames; ++i) {
      level += std::clamp(step, -rampLimit, rampLimit);
      level = std::clamp(level, 0.f, 1.f);
      // Adding len first keeps the unsigned subtraction from wrapping: position 10, delay 30 and
      // len 100 read index 80.
      const size_t rl = (delayPos_ + len - dl) % len;
      const size_t rr = (delayPos_ + len - dr) % len;
      const float yl = delayL_[rl], yr = delayR_[rr];
      dampL_ += (1.f - damp) * (yl - dampL_);
      dampR_ += (1.f - damp) * (yr - dampR_);
      // Cross-feed a little so the repeats spread over both sides.
      delayL_[delayPos_] = sendL_[static_cast<size_t>(i)] * level + fb * (0.8f * dampL_ + 0.2f * dampR_);
      delayR_[delayPos_] = sendR_[static_cast<size_t>(i)] * level + fb * (0.8f * dampR_ + 0.2f * dampL_);
      delayPos_ = (delayPos_ + 1) % len;
      // Not scaled by level, which only gates what enters the lines, so the repeats ring on after
      // the echo is switched off.
      dryL_[static_cast<size_t>(i)] += yl * echo_.wet;
      dryR_[static_cast<size_t>(i)] += yr * echo_.wet;
    }
    echoLevel_ = level;
    if (echoOn_) {
      echoTailFrames_ = 3 * kSampleRate;
    } else if (echoLevel_ <= 0 && (echoTailFrames_ -= frames) <= 0) {
      // The repeats have died away: clear the lines and stop working on them.
      std::fill(delayL_.begin(), delayL_.end(), 0.f);
      std::fill(delayR_.begin(), delayR_.end(), 0.f);
      dampL_ = dampR_ = 0;
      echoTailFrames_ = 0;
    }
  }

  // Master gain, then a peak limiter with instant attack and a ~150 ms release.
  const float release = 1.f - std::exp(-1.f / (0.15f * kSampleRate));
  float minGain = 1;
  for (int i = 0; i < frames; ++i) {
    float l = dryL_[static_cast<size_t>(i)] * master_;
    float r = dryR_[static_cast<size_t>(i)] * master_;
    if (!std::isfinite(l)) l = 0;
    if (!std::isfinite(r)) r = 0;
    const float peak = std::max(std::fabs(l), std::fabs(r));
    // A peak of 2.4 needs gain 0.5, which brings it down to the ceiling of 1.2; SoftKnee then
    // takes that to 0.8875.
    const float need = peak > kLimiterCeiling ? kLimiterCeiling / peak : 1.f;
    // The gain drops at once and climbs back slowly. Both channels share it, so the stereo balance
    // holds.
    if (need < limiterGain_)
      limiterGain_ = need;
    else
      limiterGain_ += (1.f - limiterGain_) * release;
    minGain = std::min(minGain, limiterGain_);
    out[2 * i] = SoftKnee(l * limiterGain_);
    out[2 * i + 1] = SoftKnee(r * limiterGain_);
  }
  limiterGainMin_ = minGain;
}

// Commands are read once per call and take effect at its start, not between blocks. The split
// keeps each block within the fixed scratch buffers: 600 frames run as 256, 256 and 88.
void Mixer::Render(float* out, int frames) {
  DrainCommands();
  while (frames > 0) {
    const int n = std::min(frames, kMixBlockFrames);
    RenderBlock(out, n);
    out += 2 * n;
    frames -= n;
  }
}

}  // namespace ls::engine
