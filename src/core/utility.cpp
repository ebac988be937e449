/*
 * Implements the helpers that need the engine, sound hooks or text buffers. Starting a ride,
 * changing scene and pausing act on the current Engine and on shared static state, so a pause and
 * its resume belong together. The number formats write into a caller's buffer, and their string
 * versions wrap those with a local one.
 */
#include "core/utility.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/ride_setup.h"
#include "core/service_hooks.h"
#include "engine/core/engine.h"

namespace ls {

void Utility::AddSaturating(float& counter, float amount) {
  if (std::isnan(amount)) return;
  const float sum = counter + amount;
  constexpr float kMax = std::numeric_limits<float>::max();
  // An overflow to infinity is cut to the largest finite float. A NaN sum fails both comparisons
  // and leaves the counter as it was.
  counter = sum > kMax ? kMax : sum < -kMax ? -kMax : std::isnan(sum) ? counter : sum;
}

std::string_view Utility::RideSceneName(Location location, TimeOfDay timeOfDay) {
  // Noon and Evening share the day scene; the evening light is the weather's job.
  const bool night = timeOfDay == TimeOfDay::Night;
  switch (location) {
    case Location::Desert: return night ? "gameDesertNight" : "gameDesertDay";
    case Location::City: return night ? "gameCityNight" : "gameCityDay";
    case Location::Winter: return night ? "gameWinterNight" : "gameWinterDay";
    case Location::Highway:
    default: return night ? "gameHighwayNight" : "gameHighwayDay";
  }
}

void Utility::StartGame() {
  // In Career the mission's place and time must be in force before the scene name is derived from
  // them.
  ApplyCareerMissionPlace();
  const std::string_view scene =
      RideSceneName(GameStateManager::location, GameStateManager::timeOfDay);
  CallHook(AudioHooks::stopAll, true, true);
  LoadScene(scene);
}

void Utility::LoadScene(std::string_view scene) {
  // Stored before the load, since the loading scene reads its target from here.
  Globals::sceneToBeLoaded = std::string(scene);
  engine::Engine& engine = engine::Engine::Current();
  if (engine.HasScene("loadingScene"))
    engine.LoadScene("loadingScene");
  else
    engine.LoadScene(scene);
}

void Utility::PauseGame(bool fadeOutMusic) {
  engine::Engine::Current().SetTimeScale(kPausedTimeScale);
  // Remembered so that ResumeGame undoes the same fade; with two pauses in a row the later one
  // decides.
  hasFadeOutMusic = fadeOutMusic;
  if (fadeOutMusic)
    CallHook(AudioHooks::fadeOut);
  else
    CallHook(AudioHooks::fadeOutOnlySfx);
}

void Utility::ResumeGame() {
  engine::Engine::Current().SetTimeScale(1);
  if (hasFadeOutMusic) {
    CallHook(AudioHooks::fadeIn);
    hasFadeOutMusic = false;
  } else {
    CallHook(AudioHooks::fadeInOnlySfx);
  }
}

// Slow motion at a scale of 0.1 or more does not count as paused.
bool Utility::IsGamePaused() { return engine::Engine::Current().clock().timeScale < 0.1f; }

size_t Utility::IntToStr(int32_t val, std::span<char> out) {
  if (out.empty()) return 0;
  // Digits backwards, a separator after every third.
  char tmp[32];
  size_t n = 0;
  // Widened first, because the magnitude of the lowest int32 does not fit in 32 bits.
  int64_t v = std::llabs(static_cast<int64_t>(val));
  int digits = 0;
  do {
    // 1234567 is collected as "765,432,1"; the separator goes in before a digit, so none is left
    // dangling at the front of 123.
    if (digits > 0 && digits % 3 == 0) tmp[n++] = groupSeparator;
    tmp[n++] = static_cast<char>('0' + v % 10);
    v /= 10;
    ++digits;
  } while (v > 0);
  // Appended last, so the reversal below puts the sign first.
  if (val < 0) tmp[n++] = '-';
  // One byte is kept for the terminator. Truncation keeps the leading characters: 1234567 in a
  // 6-byte buffer becomes "1,234".
  const size_t len = std::min(n, out.size() - 1);
  for (size_t i = 0; i < len; ++i) out[i] = tmp[n - 1 - i];
  out[len] = '\0';
  return len;
}

std::string Utility::IntToStr(int32_t val) {
  char buf[32];
  const size_t len = IntToStr(val, buf);
  return std::string(buf, len);
}

size_t Utility::SecondsToStr(int32_t totalSeconds, std::span<char> out) {
  if (out.empty()) return 0;
  const int32_t hours = totalSeconds / 3600;
  // 3725 seconds give 1 hour, 62 - 60 = 2 minutes and 5 seconds: "01:02:05".
  const int32_t minutes = totalSeconds / 60 - hours * 60;
  const int32_t seconds = totalSeconds % 60;
  const int n = std::snprintf(out.data(), out.size(), "%02d:%02d:%02d", hours, minutes, seconds);
  // snprintf returns the length the full text would have had, so it is capped to what was really
  // written.
  return n < 0 ? 0 : std::min(static_cast<size_t>(n), out.size() - 1);
}

std::string Utility::SecondsToStr(int32_t totalSeconds) {
  char buf[40];
  const size_t len = SecondsToStr(totalSeconds, buf);
  return std::string(buf, len);
}

bool Utility::CompareColorEquality(const glm::vec4& color1, const glm::vec4& color2) {
  // The engine's approximate float equality: relative to the magnitudes, with a floor.
  auto approx = [](float a, float b) {
    const float scale = std::max(std::fabs(a), std::fabs(b));
    // The fixed floor, about 9.5e-7, decides for magnitudes below about 0.95; above that the
    // relative tolerance is the larger one.
    return std::fabs(b - a) < std::max(0.000001f * scale, 1.1920929e-7f * 8);
  };
  for (int i = 0; i < 4; ++i)
    if (!approx(color1[i], color2[i])) return false;
  return true;
}

}  // namespace ls
