#include "app/platform_services.h"

#include <algorithm>

#include "core/service_hooks.h"
#include "engine/render/renderer.h"

namespace ls::app {
namespace {
int32_t gTargetFps = 0;
int32_t gQualityLevel = 1;
bool gNeverSleep = false;
}  // namespace

void InstallPlatformServices() {
  PlatformHooks::setScreenNeverSleep = [] { gNeverSleep = true; };
  PlatformHooks::setQualityLevel = [](int32_t level) {
    gQualityLevel = std::max(level, 0);
    if (engine::Renderer* r = engine::Renderer::Current()) engine::ApplyQualityLevel(r->options(), gQualityLevel);
  };
  PlatformHooks::setTargetFrameRate = [](int32_t fps) { gTargetFps = std::max(fps, 0); };
}

int32_t TargetFrameRate() { return gTargetFps; }
int32_t EngineQualityLevel() { return gQualityLevel; }
bool ScreenNeverSleepAsked() { return gNeverSleep; }

double FramePeriodSeconds(int32_t targetFps, int32_t displayHz) {
  // Before the game asks (the logo scene), the display's rate; 60 when that is unknown.
  const int32_t display = displayHz > 0 ? displayHz : kDefaultFrameRate;
  const int32_t fps = targetFps > 0 ? std::min(targetFps, display) : display;
  return 1.0 / static_cast<double>(fps);
}

bool HoldsScreenAwake(std::string_view sceneName, bool neverSleepAsked) {
  // Ride scenes are "game" + location + time of day.
  return neverSleepAsked && sceneName.starts_with("game");
}

}  // namespace ls::app
