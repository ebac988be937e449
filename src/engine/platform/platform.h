#pragma once
// Device services the game asks for: the game clock (local date-time), the system
// language, network reachability, opening a link and quitting. One Platform system is
// plugged into the engine: DesktopPlatform in the app, FakePlatform in tests. Component
// code reaches it through the Device facade (device.h).
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/engine_system.h"

namespace ls::engine {

// Nanosecond system-clock instants: about the years 1678 to 2262, enough for a game clock.
using Instant = std::chrono::system_clock::time_point;

// A calendar point on the wall clock of some time zone (proleptic Gregorian).
struct LocalDateTime {
  int32_t year = 1970;
  int32_t month = 1;  // 1..12
  int32_t day = 1;    // 1..31
  int32_t hour = 0;
  int32_t minute = 0;
  int32_t second = 0;
  int32_t utcOffsetSeconds = 0;  // local minus UTC at that instant
  auto operator<=>(const LocalDateTime&) const = default;
};

// Pure conversions; sub-second parts are dropped (floor).
LocalDateTime ToLocalDateTime(Instant at, int32_t utcOffsetSeconds);
// The instant a local wall-clock reading names, for the offset it carries.
Instant ToInstant(const LocalDateTime& local);

class Platform : public EngineSystem {
 public:
  // --- the game clock
  virtual Instant Now() const = 0;
  virtual int32_t UtcOffsetSeconds(Instant at) const = 0;
  LocalDateTime LocalNow() const { return ToLocal(Now()); }
  LocalDateTime ToLocal(Instant at) const { return ToLocalDateTime(at, UtcOffsetSeconds(at)); }

  // English name of the device's language ("English", "German", "Chinese (Simplified)").
  virtual std::string SystemLanguage() const = 0;
  virtual bool IsNetworkReachable() const = 0;
  // Opens an http, https or store link (IsOpenableLink) in the browser or store app.
  // Anything else is refused with a log line. True when the opener was started.
  virtual bool OpenLink(std::string_view url) = 0;

  // Asks the app to end: the current engine's RequestQuit, and a flag the app loop reads.
  void Quit();
  bool quitRequested() const { return quitRequested_; }

 private:
  bool quitRequested_ = false;
};

}  // namespace ls::engine
