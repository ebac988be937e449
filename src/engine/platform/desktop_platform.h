#pragma once
// The desktop (Linux) platform: the system clock and time zone, the locale variables,
// the network interfaces, and xdg-open for links, started without a shell.
#include <string>
#include <sys/types.h>
#include <vector>

#include "engine/platform/platform.h"

namespace ls::engine {

struct DesktopPlatformOptions {
  // Program given the link as its only argument; found on PATH.
  std::string linkOpener = "xdg-open";
};

class DesktopPlatform final : public Platform {
 public:
  explicit DesktopPlatform(DesktopPlatformOptions options = {});
  ~DesktopPlatform() override;

  Instant Now() const override;
  int32_t UtcOffsetSeconds(Instant at) const override;
  std::string SystemLanguage() const override;
  bool IsNetworkReachable() const override;
  bool OpenLink(std::string_view url) override;

  // Collects openers that have finished, so none is left a zombie.
  void BeginFrame(Engine&) override { ReapOpeners(); }

 private:
  void ReapOpeners();

  DesktopPlatformOptions options_;
  std::vector<pid_t> openers_;
};

// The system time zone's offset at `at` (tm_gmtoff of the local time).
int32_t SystemUtcOffsetSeconds(Instant at);
// True when an interface other than loopback is up with an address that can route.
bool AnyNetworkInterfaceUp();

}  // namespace ls::engine
