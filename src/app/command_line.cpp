#include "app/command_line.h"

#include <CLI/CLI.hpp>

namespace ls::app {

std::optional<int> ParseCommandLine(int argc, char** argv, AppOptions& o) {
  CLI::App cli{"Lanesplit: ride an endless road through traffic."};
  cli.add_flag("--headless", o.headless, "Run without a window (tests, scripts, soak runs)");
  cli.add_option("--seconds", o.seconds, "Simulated seconds to run, then exit")->check(CLI::Range(0.0, 1e7));
  cli.add_option("--seed", o.seed, "Seed of the game's random source");
  cli.add_option("--profile", o.profile, "Profile file (default: $XDG_DATA_HOME/lanesplit/profile.db)");
  cli.add_option("--scene", o.scene, "Start in this scene (e.g. ui-gallery)");
  cli.add_option("--mode", o.mode, "Quick ride: career, endless, timetrial or freeride");
  cli.add_option("--traffic", o.traffic, "Quick ride: oneway or twoway");
  cli.add_option("--location", o.location, "Quick ride: highway, desert, city or winter");
  cli.add_option("--time", o.time, "Quick ride: noon, evening or night");
  cli.add_option("--bike", o.bike, "Quick ride: bike index in the catalogue")->check(CLI::Range(0, 1000));
  cli.add_flag("--autopilot", o.autopilot, "A bot rides (demo, tests)");
  cli.add_option("--screenshot", o.screenshot, "Save a PNG of the window after --seconds, then exit");
  cli.add_flag("--benchmark", o.benchmark, "Ride a fixed benchmark and print frame times");
  cli.add_flag("--no-vsync", o.noVsync, "Do not wait for the display's refresh");
  cli.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen (F11 toggles)");
  cli.add_option("--render-scale", o.renderScale, "Draw the world at this fraction of the window size")
      ->check(CLI::Range(0.5f, 1.f));
  cli.add_option("--frame-step", o.frameStep,
                 "Advance the game by this many seconds per window frame (repeatable screenshots)")
      ->check(CLI::Range(0.0, 0.25));
  cli.add_option("--width", o.width, "Window width")->check(CLI::Range(320, 7680));
  cli.add_option("--height", o.height, "Window height")->check(CLI::Range(240, 4320));
  cli.add_flag("--no-sound", o.noSound, "No audio device");
  cli.add_option("--record-audio", o.recordAudio, "Write what the mixer plays to a 16-bit WAV file");
  cli.add_option("--export-profile", o.exportProfile, "Write the profile as JSON to FILE and exit");
  cli.add_option("--import-profile", o.importProfile, "Check FILE and write it into the profile, then exit");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return cli.exit(e);
  }
  if (o.headless && o.seconds <= 0 && o.exportProfile.empty() && o.importProfile.empty()) {
    std::fprintf(stderr, "--headless needs --seconds\n");
    return 2;
  }
  return std::nullopt;
}

}  // namespace ls::app
