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
  std::string weather;  // "wet" or "dry"; empty: as the ride draws it
  std::string mission;  // "WORLD:INDEX" of a Career mission
  static constexpr int kNoBike = -2147483647 - 1;
  int bike = kNoBike;
  bool autopilot = false;
  std::string screenshot;
  bool benchmark = false;
  std::string quality;  // with --benchmark: high, medium or low (empty: a new profile's)
  bool noVsync = false;
  bool fullscreen = false;
  float renderScale = 1.f;
  double frameStep = 0;  // > 0: each window frame advances the game by this much
  int width = 1280, height = 720;
  // Given on the command line: these hold over the profile's display settings for the run.
  bool isWindowSizeGiven = false;
  bool isRenderScaleGiven = false;
  bool noSound = false;
  std::string recordAudio;
  std::string exportProfile, importProfile;
  std::string input;     // scripted input file
  std::string summary;   // JSON written at exit
  std::string language;  // kept in force over every scene load
  std::string ads = "ok";  // the desktop stand-in ad service's behaviour
  std::string gameService = "local";  // off, local (files beside the profile) or fail
  bool mergeImport = false;  // --merge: the backup's entries over the profile, not in its place

  bool WantsRide() const {
    return !mode.empty() || !traffic.empty() || !location.empty() || !time.empty() || !weather.empty() ||
           !mission.empty() || bike != kNoBike;
  }
};

// What parsing decided: go on with the options, or stop with an exit code after printing
// `output` (help, on stdout) or `error` (one line, on stderr).
struct CommandLineResult {
  std::optional<int> exitCode;
  std::string output;
  std::string error;
};

// Parses and checks argv without starting anything (tests and the fuzzer call it). Every
// bad option ends in exit code 2 and one line naming the option and what it accepts.
CommandLineResult ParseArguments(int argc, const char* const* argv, AppOptions& out);

// ParseArguments, printing what it says; returns the exit code to stop with, if any.
std::optional<int> ParseCommandLine(int argc, char** argv, AppOptions& out);

}  // namespace ls::app
