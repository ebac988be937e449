#pragma once
// The command line of the lanesplit binary.
#include <cstdint>
#include <optional>
#include <string>

namespace ls::app {

struct AppOptions {
  bool headless = false;
  double seconds = 0;  // 0: until quit (window) / required for headless
  uint64_t seed = 1;
  std::string profile;  // empty: the default profile path
  std::string scene;    // start in this scene instead of the logo
  // Quick ride: any of these jumps straight into a ride.
  std::string mode, traffic, location, time;
  int bike = -1;
  bool autopilot = false;
  std::string screenshot;
  bool benchmark = false;
  bool noVsync = false;
  bool fullscreen = false;
  float renderScale = 1.f;
  double frameStep = 0;  // > 0: each window frame advances the game by this much
  int width = 1280, height = 720;
  bool noSound = false;
  std::string recordAudio;
  std::string exportProfile, importProfile;

  bool WantsRide() const { return !mode.empty() || !traffic.empty() || !location.empty() || !time.empty() || bike >= 0; }
};

// Parses argv; on --help or an error prints and returns the exit code to use.
std::optional<int> ParseCommandLine(int argc, char** argv, AppOptions& out);

}  // namespace ls::app
