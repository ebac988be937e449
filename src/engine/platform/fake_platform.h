#pragma once
// A platform for tests: the clock stands still until set or advanced (or, when asked,
// runs with the engine's real frame time), and every device answer is settable. Links go
// through the same filter as on a device and are recorded instead of opened.
#include <chrono>
#include <string>
#include <vector>

#include "engine/platform/platform.h"

namespace ls::engine {

class FakePlatform final : public Platform {
 public:
  // Starts at 2026-01-01 12:00:00 UTC with a zero offset.
  FakePlatform();

  Instant Now() const override { return now_; }
  int32_t UtcOffsetSeconds(Instant) const override { return utcOffsetSeconds_; }
  std::string SystemLanguage() const override { return language_; }
  bool IsNetworkReachable() const override { return networkReachable_; }
  bool OpenLink(std::string_view url) override;

  void SetNow(Instant now) { now_ = now; }
  // Sets the clock and the offset so that the local reading is `local`.
  void SetLocalNow(const LocalDateTime& local);
  void Advance(std::chrono::system_clock::duration by) { now_ += by; }
  void AdvanceSeconds(double seconds);
  void SetUtcOffsetSeconds(int32_t offset) { utcOffsetSeconds_ = offset; }
  void SetSystemLanguage(std::string language) { language_ = std::move(language); }
  void SetNetworkReachable(bool reachable) { networkReachable_ = reachable; }
  // What OpenLink answers for a link the filter lets through.
  void SetOpenLinkSucceeds(bool succeeds) { openSucceeds_ = succeeds; }
  // When on, each frame moves the clock by the frame's real (unscaled) time.
  void SetAdvanceWithFrames(bool on) { advanceWithFrames_ = on; }

  // Links that passed the filter, in order.
  const std::vector<std::string>& openedLinks() const { return openedLinks_; }

  void BeginFrame(Engine& engine) override;

 private:
  Instant now_;
  int32_t utcOffsetSeconds_ = 0;
  std::string language_ = "English";
  bool networkReachable_ = true;
  bool openSucceeds_ = true;
  bool advanceWithFrames_ = false;
  std::vector<std::string> openedLinks_;
};

}  // namespace ls::engine
