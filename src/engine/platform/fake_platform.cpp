/*
 * Keeps the clock and offset as plain fields, moved by the setters or by BeginFrame.
 */
#include "engine/platform/fake_platform.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/links.h"

namespace ls::engine {

FakePlatform::FakePlatform() : now_(ToInstant(LocalDateTime{2026, 1, 1, 12, 0, 0, 0})) {}

void FakePlatform::SetLocalNow(const LocalDateTime& local) {
  // Both fields must change together: 12:00 with an offset of 3600 is stored as 11:00 UTC and
  // reads back as 12:00.
  utcOffsetSeconds_ = local.utcOffsetSeconds;
  now_ = ToInstant(local);
}

void FakePlatform::AdvanceSeconds(double seconds) {
  now_ += std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(seconds));
}

bool FakePlatform::OpenLink(std::string_view url) {
  if (!IsOpenableLink(url)) {
    Log("platform: refused to open a link (not a web or store link)");
    return false;
  }
  // Recorded before the settable answer, so a link whose opening "fails" is still listed.
  openedLinks_.emplace_back(url);
  return openSucceeds_;
}

void FakePlatform::BeginFrame(Engine& engine) {
  if (advanceWithFrames_) AdvanceSeconds(engine.clock().unscaledDeltaTime);
}

}  // namespace ls::engine
