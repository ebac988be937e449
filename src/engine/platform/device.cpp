/*
 * Looks up the current engine's Platform on every call, so no pointer is kept that could outlive
 * its engine. Without one, each question takes its own fallback, and the local-time helpers
 * inherit those by building on Now and UtcOffsetSeconds. Only a quit request leaves state here.
 */
#include "engine/platform/device.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/desktop_platform.h"
#include "engine/platform/system_language.h"

namespace ls::engine {
namespace {
// Shared by the whole process and not cleared here: once set, quitRequested stays true even if a
// platform is plugged in later.
bool gQuitWithoutPlatform = false;
}

Platform* Device::platform() { return Engine::HasCurrent() ? Engine::Current().GetSystem<Platform>() : nullptr; }

Instant Device::Now() {
  if (auto* p = platform()) return p->Now();
  return std::chrono::system_clock::now();
}

int32_t Device::UtcOffsetSeconds(Instant at) {
  if (auto* p = platform()) return p->UtcOffsetSeconds(at);
  return SystemUtcOffsetSeconds(at);
}

LocalDateTime Device::ToLocal(Instant at) { return ToLocalDateTime(at, UtcOffsetSeconds(at)); }

LocalDateTime Device::LocalNow() { return ToLocal(Now()); }

std::string Device::SystemLanguage() {
  if (auto* p = platform()) return p->SystemLanguage();
  return std::string(LanguageNameFromEnvironment(LocaleEnvironment::FromProcess()));
}

bool Device::IsNetworkReachable() {
  if (auto* p = platform()) return p->IsNetworkReachable();
  return false;
}

bool Device::OpenLink(std::string_view url) {
  if (auto* p = platform()) return p->OpenLink(url);
  Log("platform: no platform to open a link with");
  return false;
}

void Device::Quit() {
  if (auto* p = platform()) return p->Quit();
  gQuitWithoutPlatform = true;
  if (Engine::HasCurrent()) Engine::Current().RequestQuit();
}

bool Device::quitRequested() {
  // A false answer from the platform falls through, so a quit asked for before it existed still
  // counts.
  if (auto* p = platform(); p && p->quitRequested()) return true;
  return gQuitWithoutPlatform;
}

}  // namespace ls::engine
