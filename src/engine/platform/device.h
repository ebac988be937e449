#pragma once
// Static access to the device services for component code: reads the current engine's
// Platform system, and answers with safe defaults when none is plugged in (system clock
// and time zone, language from the environment, no network, links refused).
#include <string>
#include <string_view>

#include "engine/platform/platform.h"

namespace ls::engine {

struct Device {
  // The current engine's platform, or nullptr.
  static Platform* platform();

  static Instant Now();
  static LocalDateTime LocalNow();
  static int32_t UtcOffsetSeconds(Instant at);
  static LocalDateTime ToLocal(Instant at);
  static std::string SystemLanguage();
  static bool IsNetworkReachable();
  static bool OpenLink(std::string_view url);
  static void Quit();
  // Quit was asked for through this facade or the current platform.
  static bool quitRequested();
};

}  // namespace ls::engine
