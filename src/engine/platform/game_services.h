#pragma once
// The platform's game service as the game sees it: a signed-in player with a name, saved
// snapshots (whole-profile saves the player can take to another device), achievements and
// leaderboards. A phone binds its own service behind this; the desktop has a local one that
// keeps everything in files beside the profile. Every answer comes through its callback on
// the thread that asked (the main thread); a binding that works in the background must
// post its answers back to the main thread before calling them.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.h"

namespace ls::engine {

struct SnapshotInfo {
  std::string name;
  std::string description;
  int64_t modifiedUnixSeconds = 0;
};

class GameService {
 public:
  using Done = std::function<void(Result<void>)>;

  virtual ~GameService() = default;
  // The name the game's buttons show for this service.
  virtual std::string DisplayName() const = 0;

  // Silent: no window of the service's own, only an account it already knows.
  virtual void SignIn(bool silent, Done done) = 0;
  virtual void SignOut() = 0;
  virtual bool IsSignedIn() const = 0;
  virtual std::string PlayerName() const = 0;

  virtual void ListSnapshots(std::function<void(Result<std::vector<SnapshotInfo>>)> done) = 0;
  virtual void SaveSnapshot(std::string_view name, std::string_view bytes, std::string_view description, Done done) = 0;
  virtual void LoadSnapshot(std::string_view name, std::function<void(Result<std::string>)> done) = 0;
  virtual void DeleteSnapshot(std::string_view name, Done done) = 0;

  virtual Result<void> UnlockAchievement(std::string_view id) = 0;
  // Keeps the best score per board.
  virtual Result<void> PostScore(std::string_view board, int64_t score) = 0;
  virtual Result<std::vector<std::string>> Achievements() const = 0;
  virtual Result<int64_t> BestScore(std::string_view board) const = 0;
};

// Snapshot, achievement and board names: 1 to kMaxNameLength of [A-Za-z0-9_-], so a name
// is always a plain file name inside the service's folder.
inline constexpr size_t kMaxSnapshotNameLength = 64;
bool IsValidSnapshotName(std::string_view name);
// A snapshot's data is at most this large (a profile is a few kilobytes).
inline constexpr size_t kMaxSnapshotBytes = 1024 * 1024;

// The desktop's service: signs in as the local player (the OS user's name, or "Local Rider"),
// keeps each snapshot as NAME.snap in `folder`, written to a temporary file and renamed over
// the old one, and the achievements and best scores in services.txt there.
std::unique_ptr<GameService> CreateLocalGameService(std::filesystem::path folder, std::string displayName);
// Every call fails with `reason` (tests of the failure paths).
std::unique_ptr<GameService> CreateFailingGameService(std::string displayName, std::string reason);

// The local player's name: the OS user's, when it is a plain printable name.
std::string LocalPlayerName();

}  // namespace ls::engine
