// The command line: every bad option stops with exit code 2 and one line that names the
// option and what it accepts; good ones fill the options and the ride they ask for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/quick_ride.h"

namespace ls::app {
namespace {

// Runs ParseArguments as a shell would, with a program name in front. The name is inserted before
// the pointers are gathered: argv points into the strings of args, and an insert moves them. args
// is a by-value copy that lives until the call returns, so the pointers stay good for the whole
// parse.
CommandLineResult Parse(std::vector<std::string> args, AppOptions& o) {
  args.insert(args.begin(), "lanesplit");
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  return ParseArguments(static_cast<int>(argv.size()), argv.data(), o);
}

TEST(CommandLine, BadOptionsExitTwoWithOneLineSayingWhatIsAllowed) {
  // A row holds the arguments and a part of the expected message. Only a part is compared, so the
  // bike rows stop at "(0.." and do not depend on how many bikes the catalogue has.
  struct Case {
    std::vector<std::string> args;
    std::string says;  // part of the line
  };
  // The rows sit at the edges. Missions 0:42 and 1:36 are one past the last index of their worlds,
  // and the very long numbers do not fit a 32-bit int, so they must be refused and not wrap into
  // range. C number parsing accepts nan and inf, and NaN compares false with everything, so a
  // plain range check could let it through. Some rows pair options that are fine alone but clash,
  // or leave out the one an option needs.
  const Case cases[] = {
      {{"--bike", "99"}, "--bike: no bike 99 in the catalogue (0.."},
      {{"--bike", "-3"}, "--bike: no bike -3 in the catalogue (0.."},
      {{"--bike", "x"}, "--bike"},
      {{"--seconds", "nan"}, "--seconds: nan is not a number (0 to 10000000)"},
      {{"--seconds", "-1"}, "--seconds: -1 is not in 0 to 10000000"},
      {{"--frame-step", "NaN"}, "--frame-step: NaN is not a number (0 to 0.25)"},
      {{"--render-scale", "inf"}, "--render-scale: inf is not a number (0.5 to 1)"},
      {{"--width", "100"}, "--width"},
      {{"--mode", "race"}, "--mode: \"race\" is not a mode (career, endless, timetrial or freeride)"},
      {{"--traffic", "both"}, "--traffic: \"both\" is not a traffic (oneway or twoway)"},
      {{"--location", "moon"}, "--location: \"moon\" is not a location (highway, desert, city or winter)"},
      {{"--time", "dawn"}, "--time: \"dawn\" is not a time of day (noon, evening or night)"},
      {{"--mission", "2:0"}, "--mission: \"2:0\" is not a Career mission (WORLD:INDEX, world 0 has 0..41 and world 1 has 0..35)"},
      {{"--mission", "0:42"}, "is not a Career mission"},
      {{"--mission", "1:36"}, "is not a Career mission"},
      {{"--mission", "18"}, "is not a Career mission"},
      {{"--mission", "-1:3"}, "is not a Career mission"},
      {{"--mission", "1:1.5"}, "is not a Career mission"},
      {{"--mission", "0:99999999999999"}, "is not a Career mission"},
      {{"--mission", "9999999999:1"}, "is not a Career mission"},
      {{"--mission", "0:0:1"}, "is not a Career mission"},
      {{"--mission", "1:18", "--mode", "endless"}, "--mission rides a Career mission: drop --mode endless"},
      {{"--mission", "1:18", "--time", "noon"}, "--time: a Career ride takes its mission's place, time and traffic"},
      {{"--mode", "career", "--location", "city"}, "--location: a Career ride takes its mission's place"},
      {{"--language", "Klingon"}, "--language: \"Klingon\" is not one of English, Turkish,"},
      {{"--headless"}, "--headless needs --seconds"},
      {{"--ads", "sometimes"}, "--ads"},
      {{"--weather", "snowy"}, "--weather"},
      {{"--quality", "high"}, "--quality requires --benchmark"},
      {{"--benchmark", "--quality", "ultra"}, "--quality"},
      {{"--fly"}, "--fly"},
  };
  for (const Case& c : cases) {
    AppOptions o;
    const CommandLineResult r = Parse(c.args, o);
    std::string joined;
    for (const auto& a : c.args) joined += a + " ";
    // exitCode is optional and empty means the run goes on, so this has to stop the test before
    // the next line dereferences it.
    ASSERT_TRUE(r.exitCode) << joined;
    EXPECT_EQ(*r.exitCode, 2) << joined;
    EXPECT_NE(r.error.find(c.says), std::string::npos) << joined << "-> " << r.error;
    EXPECT_EQ(r.error.find('\n'), std::string::npos) << joined << "-> " << r.error;
    // rfind from position 0 can match only at the very start, so this is a prefix test: the line
    // must open with the program's name.
    EXPECT_EQ(r.error.rfind("lanesplit: ", 0), 0u) << r.error;
  }
}

TEST(CommandLine, HelpExitsZeroAndListsTheNewOptions) {
  AppOptions o;
  // Help also stops the run, so exitCode is set here too, but with 0, and the text comes back in
  // output and not in error.
  const CommandLineResult r = Parse({"--help"}, o);
  ASSERT_TRUE(r.exitCode);
  EXPECT_EQ(*r.exitCode, 0);
  for (const char* option : {"--input", "--summary", "--mission", "--language", "--seconds"})
    EXPECT_NE(r.output.find(option), std::string::npos) << option;
}

// Goes through both steps: the arguments fill AppOptions, then ParseRideChoice turns those into a
// ride. No --mode is given, yet the ride must come out as Career, with "1:18" split into world 1
// and index 18.
TEST(CommandLine, AMissionRidesItsPlaceWhateverItsLock) {
  AppOptions o;
  const CommandLineResult r = Parse({"--mission", "1:18", "--bike", "2", "--summary", "s.json", "--input", "i.txt",
                                     "--language", "russian", "--seconds", "3"},
                                    o);
  ASSERT_FALSE(r.exitCode) << r.error;
  EXPECT_EQ(o.summary, "s.json");
  EXPECT_EQ(o.input, "i.txt");
  EXPECT_EQ(o.language, "Russian");  // the name as the text tables spell it
  // Holds because a mission and a bike were named; with --seconds alone, as in the next test, it
  // is false.
  EXPECT_TRUE(o.WantsRide());
  std::string error;
  const std::optional<RideChoice> ride = ParseRideChoice(o, error);
  ASSERT_TRUE(ride) << error;
  EXPECT_EQ(ride->mode, GameMode::Career);
  EXPECT_EQ(ride->missionWorld, 1);
  EXPECT_EQ(ride->missionIndex, 18);
  EXPECT_EQ(ride->bikeIndex, 2);
}

TEST(CommandLine, NoRideOptionsMeansTheGameStartsAtTheLogo) {
  AppOptions o;
  ASSERT_FALSE(Parse({"--seconds", "2.5"}, o).exitCode);
  EXPECT_FALSE(o.WantsRide());
  EXPECT_DOUBLE_EQ(o.seconds, 2.5);
  EXPECT_EQ(o.ads, "ok");  // the stand-in ad service plays its videos
  // Parses into the same options a second time, so the "ok" checked above must give way to the new
  // value.
  ASSERT_FALSE(Parse({"--ads", "slow"}, o).exitCode);
  EXPECT_EQ(o.ads, "slow");
}

}  // namespace
}  // namespace ls::app
