/*
 * Turns rpm, load, pitch and volume into samples by tracking a crank angle and launching a short
 * pulse at each firing angle. Start resets the state; Render then advances sample by sample,
 * calling UpdateControl every 32 samples to glide the parameters and redesign the filters, and
 * Fire when the crank passes a firing angle. Pulses and breath noise excite the body filter and
 * resonances; the sum then goes through the tone filter, gains any pop, and ends in DC removal and
 * saturation.
 */
#include "engine/audio/engine_synth.h"

#include <algorithm>
#include <cmath>

namespace ls::engine {
namespace {
constexpr int kControlFrames = 32;
constexpr float kDt = 1.f / kSampleRate;

// Pade approximation of tanh, exact enough for saturation and a fraction of the cost.
inline float FastTanh(float x) {
  // At the limits the formula gives 3 * 36 / 108 = 1, so the clamp joins full saturation without a
  // step.
  x = std::clamp(x, -3.f, 3.f);
  const float x2 = x * x;
  return x * (27.f + x2) / (27.f + 9.f * x2);
}
}  // namespace

void EngineVoice::Start(const EngineRecipe* recipe, const EngineVoiceParams& params, uint32_t seed) {
  // Only the pointer is kept, so the recipe must outlive the voice's use of it.
  recipe_ = recipe;
  target_ = params;
  cur_ = params;
  smoothVolume_ = params.volume;
  active_ = recipe != nullptr;
  stopping_ = false;
  stopGain_ = 1;
  crankDeg_ = 0;
  nextFiring_ = 0;
  nextFireDeg_ = recipe ? recipe->firingDeg[0] : 0.f;
  // An age far beyond any pulse length marks the slot as idle.
  pulseT_.fill(1e9f);
  pulseAmp_.fill(0);
  pulseLen_.fill(0.01f);
  popT_ = 1e9f;
  popAmp_ = 0;
  for (auto& r : res_) r.Clear();
  tone_.Clear();
  popFilter_.Clear();
  dcBlock_.Clear();
  dcBlock_.SetHighPass(10.f, 0.7f);
  body_ = {};
  breathEnv_ = {};
  noise_ = Noise(seed * 2654435761u + 17u);
  // Zero makes the first rendered sample run UpdateControl, which designs the filters before they
  // are used.
  controlCountdown_ = 0;
  cutNext_ = false;
  limiterAmount_ = overrunAmount_ = 0;
}

void EngineVoice::UpdateControl() {
  const EngineRecipe& r = *recipe_;
  // Control-rate smoothing (~40 ms for rpm, ~60 ms for load) keeps revs gliding.
  const float ctlDt = kControlFrames * kDt;
  cur_.rpm += (target_.rpm - cur_.rpm) * std::min(1.f, ctlDt / 0.04f);
  cur_.load += (target_.load - cur_.load) * std::min(1.f, ctlDt / 0.06f);
  cur_.pitch += (target_.pitch - cur_.pitch) * std::min(1.f, ctlDt / 0.03f);
  // Copied without a glide because Render smooths the volume per sample.
  cur_.volume = target_.volume;
  cur_.rpm = std::clamp(cur_.rpm, 200.f, 30000.f);

  loadShape_ = SmoothStep(r.loadLow, r.loadHigh, cur_.load);
  const float rpmN = cur_.rpm / std::max(r.limiterRpm, 1000.f);
  const float limTarget = cur_.rpm >= r.limiterRpm * 0.985f ? 1.f : 0.f;
  // Starting from zero, four steps on the limiter give 1 - 0.8^4 = 0.59, past the 0.5 at which
  // Fire begins to cut.
  limiterAmount_ += (limTarget - limiterAmount_) * 0.2f;
  const float overTarget = (1.f - loadShape_) * SmoothStep(0.45f, 0.8f, rpmN);
  overrunAmount_ += (overTarget - overrunAmount_) * 0.05f;

  const float rate = cur_.rpm * cur_.pitch;  // effective rpm
  const float firingHz = rate * static_cast<float>(r.cylinders) / 120.f;
  // At 6000 rpm, pitch 1 and two cylinders there are 100 firings a second, 10 ms apart.
  meanIntervalSeconds_ = 1.f / std::max(firingHz, 1.f);
  const float fireRatio = rate / std::max(r.idleRpm, 1.f);
  for (size_t i = 0; i < res_.size(); ++i) {
    const EngineResonance& e = r.resonances[i];
    if (e.gain <= 0) continue;
    // With rpmTracking 1 and pitch 1, four times the idle rpm doubles the centre, since sqrt(4) =
    // 2.
    const float hz = e.hz * (1.f + e.rpmTracking * (std::sqrt(fireRatio) - 1.f)) * cur_.pitch;
    res_[i].SetBandPass(hz, e.q);
  }
  const float toneHz = Lerp(r.toneLowHz, r.toneHighHz, loadShape_) * (0.8f + 0.35f * std::min(rpmN, 1.2f));
  tone_.SetLowPass(toneHz, 0.8f);
  popFilter_.SetBandPass(1800.f + 1400.f * noise_.Next01(), 1.2f);
  drive_ = 1.f + (r.drive - 1.f) * loadShape_;
  // Scales the saturator so that an input of 1 comes out as 1 whatever the drive.
  driveNorm_ = 1.f / FastTanh(drive_);
}

void EngineVoice::Fire(int cylinder) {
  const EngineRecipe& r = *recipe_;
  // On the limiter the ignition is cut every other firing; unburnt mixture pops in the pipe.
  bool cut = false;
  if (limiterAmount_ > 0.5f) {
    cut = cutNext_;
    cutNext_ = !cutNext_;
  }
  const float popChance = r.crackle * (0.45f * limiterAmount_ + 0.12f * overrunAmount_);
  if ((cut || overrunAmount_ > 0.1f) && noise_.Next01() < popChance) {
    popT_ = 0;
    popAmp_ = (0.6f + 0.6f * noise_.Next01()) * std::min(1.f, r.crackle * 1.5f);
  }
  // A cut firing starts no pulse, yet Render still moves on to the next cylinder.
  if (cut) return;
  const size_t c = static_cast<size_t>(cylinder) % pulseT_.size();
  const float strength = 0.35f + 0.65f * loadShape_;
  pulseAmp_[c] = strength * (1.f + r.pulseJitter * noise_.Next());
  pulseLen_[c] = std::max(0.0006f, r.pulseWidth * meanIntervalSeconds_);
  pulseT_[c] = 0;
}

void EngineVoice::Render(float* out, int frames, float gain) {
  if (!active_ || !recipe_) return;
  const EngineRecipe& r = *recipe_;
  const int cyl = std::clamp(r.cylinders, 1, 8);
  const float bodyCoef = OnePole::Coef(600.f);
  const float breathCoef = OnePole::Coef(40.f);
  const float volCoef = OnePole::Coef(25.f);
  for (int i = 0; i < frames; ++i) {
    if (controlCountdown_-- <= 0) {
      UpdateControl();
      controlCountdown_ = kControlFrames - 1;
    }
    // Crank: two turns per cycle; fire every cylinder whose angle the crank has passed.
    crankDeg_ += cur_.rpm * cur_.pitch * 6.f * kDt;  // rpm / 60 x 360
    while (crankDeg_ >= nextFireDeg_) {
      Fire(nextFiring_);
      const int prevIdx = nextFiring_;
      nextFiring_ = (nextFiring_ + 1) % cyl;
      float gap = r.firingDeg[static_cast<size_t>(nextFiring_)] - r.firingDeg[static_cast<size_t>(prevIdx)];
      // From the last cylinder back to the first the angle drops: 270 to 0 gives -270, so the gap
      // becomes 450. A single cylinder gives 0, so 720.
      if (gap <= 0) gap += 720.f;
      nextFireDeg_ += gap;
    }
    // Both angles drop together, which keeps the distance to the next firing and stops them
    // growing without bound.
    if (crankDeg_ >= 720.f) {
      crankDeg_ -= 720.f;
      nextFireDeg_ -= 720.f;
    }

    float pulse = 0;
    for (int c = 0; c < cyl; ++c) {
      float& t = pulseT_[static_cast<size_t>(c)];
      const float len = pulseLen_[static_cast<size_t>(c)];
      if (t < len) {
        // A smooth bump, 16 x^2 (1-x)^2: the shape of sin^2 without the sine.
        const float x = t / len, b = 4.f * x * (1.f - x);
        pulse += pulseAmp_[static_cast<size_t>(c)] * b * b;
      }
      t += kDt;
    }
    // Breath: noise that swells with the pulses and with load.
    const float env = breathEnv_.Process(pulse, breathCoef);
    const float breath = noise_.Next() * env * r.intakeNoise * (0.4f + 1.2f * loadShape_);
    const float excite = pulse + breath;
    float y = r.thump * body_.Process(excite, bodyCoef);
    for (size_t k = 0; k < res_.size(); ++k)
      if (r.resonances[k].gain > 0) y += r.resonances[k].gain * res_[k].Process(excite);
    y = tone_.Process(y);
    if (popT_ < 0.012f) {
      const float e = std::exp(-popT_ * 450.f);
      y += popAmp_ * e * popFilter_.Process(noise_.Next()) * 2.5f;
    }
    popT_ += kDt;
    // The pulses are one-sided: drop their DC, then saturate harder under load.
    y = FastTanh(dcBlock_.Process(y) * drive_) * driveNorm_;
    smoothVolume_ += (cur_.volume - smoothVolume_) * volCoef;
    if (stopping_) {
      // A linear fade over 240 samples; once it reaches zero, the rest of the buffer is left as it
      // was.
      stopGain_ -= 1.f / (0.005f * kSampleRate);
      if (stopGain_ <= 0) {
        active_ = false;
        return;
      }
    }
    out[i] += y * r.gain * smoothVolume_ * gain * stopGain_;
  }
}

}  // namespace ls::engine
