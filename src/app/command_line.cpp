/*
 * Turns argv into an AppOptions plus a verdict: carry on, or stop with an exit code and a text to
 * print. CLI11 converts the values and applies the checks attached to single options; checks that
 * span several options or need game data run afterwards, and only if that parse succeeded. A
 * failure at either stage goes through one helper, so it comes out as a single prefixed line with
 * code 2. The parsing half prints nothing itself; a thin wrapper sends its texts to stdout or
 * stderr and hands back the code.
 */
#include "app/command_line.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/quick_ride.h"
#include "localization/localization.h"

namespace ls::app {
namespace {

// A number in [lo, hi]; NaN and infinities are not numbers here (CLI11's range lets NaN by).
CLI::Validator FiniteIn(double lo, double hi) {
  char range[64];
  // Ten significant digits keep large bounds readable: 1e7 appears as 10000000 rather than in
  // exponent form.
  std::snprintf(range, sizeof range, "%.10g to %.10g", lo, hi);
  const std::string allowed = range;
  // CLI11 takes an empty string from a validator as acceptance and any other text as the reason
  // for refusal.
  return CLI::Validator(
      [lo, hi, allowed](std::string& text) -> std::string {
        double v = 0;
        // The finite test has to come before the range test: NaN compares false against both
        // bounds and would pass as in range.
        if (!CLI::detail::lexical_cast(text, v) || !std::isfinite(v)) return text + " is not a number (" + allowed + ")";
        if (v < lo || v > hi) return text + " is not in " + allowed;
        return {};
      },
      "NUMBER in " + allowed);
}

// Line breaks become spaces and trailing spaces are cut, so a message of "a\nb\n" leaves as "a b".
std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

CommandLineResult Fail(std::string line) {
  CommandLineResult r;
  r.exitCode = 2;
  r.error = "lanesplit: " + OneLine(std::move(line));
  return r;
}

}  // namespace

// Options are bound straight to the fields of `o`, so one not given keeps the value the caller put
// there. After a failure `o` may already hold some of the new values; use it only when the result
// has no exit code.
CommandLineResult ParseArguments(int argc, const char* const* argv, AppOptions& o) {
  CLI::App cli{"Lanesplit: ride an endless road through traffic."};
  cli.add_flag("--headless", o.headless, "Run without a window (tests, scripts, soak runs)");
  cli.add_option("--seconds", o.seconds, "Seconds to run (headless, or in the window), then exit")
      ->check(FiniteIn(0.0, 1e7));
  cli.add_option("--seed", o.seed, "Seed of the game's random source");
  cli.add_option("--profile", o.profile, "Profile file (default: $XDG_DATA_HOME/lanesplit/profile.db)");
  cli.add_option("--scene", o.scene, "Start in this scene (e.g. ui-gallery), or on a menu screen: home, mode, garage, career, settings, store, freecash or cloud");
  // The quick ride's names and numbers carry no value check here, except the weather; they are
  // tried after parsing, by ParseRideChoice.
  cli.add_option("--mode", o.mode, "Quick ride: career, endless, timetrial or freeride");
  cli.add_option("--traffic", o.traffic, "Quick ride: oneway or twoway");
  cli.add_option("--location", o.location, "Quick ride: highway, desert, city or winter");
  cli.add_option("--time", o.time, "Quick ride: noon, evening or night");
  cli.add_option("--weather", o.weather, "Quick ride: wet (rain, snow in Winter) or dry, whatever the settings")
      ->check(CLI::IsMember({"wet", "dry"}));
  cli.add_option("--mission", o.mission, "Quick ride: the Career mission WORLD:INDEX (e.g. 1:18), whatever its lock");
  cli.add_option("--bike", o.bike, "Quick ride: bike index in the catalogue");
  cli.add_flag("--autopilot", o.autopilot, "A bot rides (demo, tests)");
  cli.add_option("--screenshot", o.screenshot, "Save a PNG of the window after --seconds, then exit");
  // The handle is kept so that --quality can require this flag; without it the parse fails.
  // --merge depends on --import-profile in the same way.
  auto* benchmarkFlag = cli.add_flag("--benchmark", o.benchmark, "Ride a fixed benchmark and print frame times");
  cli.add_option("--quality", o.quality, "With --benchmark: measure at this graphics quality (high, medium or low)")
      ->check(CLI::IsMember({"high", "medium", "low"}))
      ->needs(benchmarkFlag);
  cli.add_flag("--no-vsync", o.noVsync, "Do not wait for the display's refresh");
  cli.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen (F11 toggles)");
  cli.add_option("--render-scale", o.renderScale, "Draw the world at this fraction of the window size")
      ->check(FiniteIn(0.5, 1.0));
  cli.add_option("--frame-step", o.frameStep,
                 "Advance the game by this many seconds per window frame (repeatable screenshots)")
      ->check(FiniteIn(0.0, 0.25));
  cli.add_option("--width", o.width, "Window width")->check(CLI::Range(320, 7680));
  cli.add_option("--height", o.height, "Window height")->check(CLI::Range(240, 4320));
  cli.add_flag("--no-sound", o.noSound, "No audio device");
  cli.add_option("--record-audio", o.recordAudio, "Write what the mixer plays to a 16-bit WAV file");
  cli.add_option("--export-profile", o.exportProfile, "Write the profile as JSON to FILE and exit");
  auto* importOption =
      cli.add_option("--import-profile", o.importProfile, "Check FILE and make it the profile, then exit");
  cli.add_flag("--merge", o.mergeImport, "With --import-profile: write FILE's entries over the profile, keep the rest")
      ->needs(importOption);
  cli.add_option("--input", o.input, "Play scripted input from FILE (lines: SECONDS press|release|tap KEY, click X Y, "
                                     "click @NAME, quit)");
  cli.add_option("--summary", o.summary, "At exit, write a JSON summary of the run to FILE");
  cli.add_option("--language", o.language, "Keep this language in force (an English name: English, German, Chinese...)");
  cli.add_option("--ads", o.ads, "The stand-in ad service: ok (videos play and pay), fail, close (closed early) or slow")
      ->check(CLI::IsMember({"ok", "fail", "close", "slow"}));
  cli.add_option("--game-service", o.gameService,
                 "The desktop game service: local (sign-in and cloud saves in a cloud folder beside the profile), "
                 "off, or fail (every call fails)")
      ->check(CLI::IsMember({"off", "local", "fail"}));
  try {
    cli.parse(argc, argv);
    // Counts are known only after the parse. They tell an explicit --width 1280 from the default
    // of 1280, which the value alone cannot.
    o.isWindowSizeGiven = cli.count("--width") > 0 || cli.count("--height") > 0;
    o.isRenderScaleGiven = cli.count("--render-scale") > 0;
  } catch (const CLI::CallForHelp&) {
    // CLI11 reports --help by throwing, and that type derives from ParseError, as does
    // ExtrasError. Both handlers must stay above the general one, or help would end as an error.
    CommandLineResult r;
    r.exitCode = 0;
    r.output = cli.help();
    return r;
  } catch (const CLI::ExtrasError& e) {
    return Fail(std::string(e.what()) + " (lanesplit --help lists the options)");
  } catch (const CLI::ParseError& e) {
    return Fail(e.what());
  }
  // Zero passes the range check on --seconds, but it is also the default, so a headless run
  // refuses it here. Exporting or importing a profile needs no duration.
  if (o.headless && o.seconds <= 0 && o.exportProfile.empty() && o.importProfile.empty())
    return Fail("--headless needs --seconds S (how long to run)");
  if (!o.language.empty()) {
    bool known = false;
    // The sizes are compared first because std::equal reads as many characters from the option as
    // the name has. Case is ignored, and the cast keeps tolower defined for bytes above 127.
    for (std::string_view name : Localization::kLanguages)
      if (name.size() == o.language.size() &&
          std::equal(name.begin(), name.end(), o.language.begin(),
                     [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); })) {
        // The listed spelling replaces what was typed, so later code can compare it exactly.
        o.language = std::string(name);
        known = true;
      }
    if (!known) {
      std::string names;
      for (std::string_view name : Localization::kLanguages) names += (names.empty() ? "" : ", ") + std::string(name);
      return Fail("--language: \"" + o.language + "\" is not one of " + names);
    }
  }
  if (o.WantsRide()) {
    std::string error;
    // Only success or the error text matters here; the parsed choice is dropped, and code that
    // starts a ride parses the options again.
    if (!ParseRideChoice(o, error)) return Fail(error);
  }
  return {};
}

std::optional<int> ParseCommandLine(int argc, char** argv, AppOptions& o) {
  const CommandLineResult r = ParseArguments(argc, argv, o);
  if (!r.output.empty()) std::fputs(r.output.c_str(), stdout);
  // OneLine removed any line break, so the newline is added here.
  if (!r.error.empty()) std::fprintf(stderr, "%s\n", r.error.c_str());
  return r.exitCode;
}

}  // namespace ls::app
