// The --input script: what a line means, and the line number of every line it refuses.
#include <gtest/gtest.h>

#include <string>

#include "app/input_script.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/sdl_input_source.h"
#include "engine/ui/button.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_test_util.h"

namespace ls::app {
namespace {

using Kind = ScriptedAction::Kind;

// Nine lines give seven actions: the comment and the blank line yield none, and a comment after an
// action is cut off. The text also mixes in leading spaces, a tab as separator and a last line
// without a newline, all of which must parse.
TEST(InputScript, ReadsEveryActionInTimeOrder) {
  std::string error;
  const auto actions = ParseInputScript(
      "# a ride\n"
      "\n"
      "2.5 click @btnPlay   # the play button\n"
      "0.5 tap Return\n"
      "1 press left shift\n"
      "  1.25\trelease Left Shift\n"
      "3 click 1279 0\n"
      "9 quit\n"
      "0.5 press F3",  // no newline at the end
      "ride.txt", error);
  ASSERT_TRUE(actions) << error;
  ASSERT_EQ(actions->size(), 7u);
  const auto& a = *actions;
  // Stable order by time: the two 0.5 s lines keep their file order.
  EXPECT_EQ(a[0].kind, Kind::Tap);
  EXPECT_EQ(a[0].key, SDLK_RETURN);
  // Lines are counted in the file, from 1 and with comments and blanks included, so the tap on the
  // fourth line reports 4 although it is played first.
  EXPECT_EQ(a[0].line, 4);
  EXPECT_EQ(a[1].kind, Kind::Press);
  EXPECT_EQ(a[1].key, SDLK_F3);
  // Written "left shift" in the script and "Left Shift" in the release, so key names ignore case.
  // Action words do not: "Tap" is refused further down.
  EXPECT_EQ(a[2].key, SDLK_LSHIFT);
  EXPECT_EQ(a[3].kind, Kind::Release);
  EXPECT_DOUBLE_EQ(a[3].seconds, 1.25);
  EXPECT_EQ(a[4].kind, Kind::ClickWidget);
  EXPECT_EQ(a[4].widget, "btnPlay");
  EXPECT_EQ(a[5].kind, Kind::Click);
  EXPECT_EQ(a[5].at, glm::vec2(1279, 0));
  EXPECT_EQ(a[6].kind, Kind::Quit);
}

// A letter's keycode is the lowercase one, so "W" must give SDLK_w, the value a real key press
// carries. A script that sent another code would not match what the game listens for.
TEST(InputScript, KeyNamesAreSdlsWithTheKeycodesAKeyboardSends) {
  struct Case {
    const char* name;
    SDL_Keycode key;
  };
  for (Case c : {Case{"Left", SDLK_LEFT}, Case{"Up", SDLK_UP}, Case{"W", SDLK_w}, Case{"r", SDLK_r},
                 Case{"Escape", SDLK_ESCAPE}, Case{"F3", SDLK_F3}, Case{"F11", SDLK_F11}, Case{"Space", SDLK_SPACE},
                 Case{"Return", SDLK_RETURN}, Case{"7", SDLK_7}, Case{"Right Ctrl", SDLK_RCTRL}}) {
    // Both outputs start as unknown, so a call that returns true without filling them fails the
    // checks below.
    SDL_Keycode key = SDLK_UNKNOWN;
    SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN;
    EXPECT_TRUE(KeyFromName(c.name, key, scancode)) << c.name;
    EXPECT_EQ(key, c.key) << c.name;
    EXPECT_NE(scancode, SDL_SCANCODE_UNKNOWN) << c.name;
  }
}

TEST(InputScript, RefusesABadLineWithItsNumberAndWhatWouldDo) {
  struct Case {
    const char* text;
    const char* error;  // the whole message
  };
  const Case cases[] = {
      {"1 tap Up\n2 jump\n", "s.txt:2: unknown action \"jump\" (press, release, tap, click or quit)"},
      {"\n\n# x\nsoon tap Up", "s.txt:4: \"soon\" is not a time (seconds from the start, 0 or more)"},
      {"-1 tap Up", "s.txt:1: \"-1\" is not a time (seconds from the start, 0 or more)"},
      {"nan tap Up", "s.txt:1: \"nan\" is not a time (seconds from the start, 0 or more)"},
      {"inf quit", "s.txt:1: \"inf\" is not a time (seconds from the start, 0 or more)"},
      {"1", "s.txt:1: no action after the time (press, release, tap, click or quit)"},
      {"1 press", "s.txt:1: press needs a key name (such as Left, Up, W, Escape, F3)"},
      {"1 tap Lft", "s.txt:1: unknown key \"Lft\" (an SDL key name such as Left, Up, W, Escape, F3)"},
      {"1 click 10", "s.txt:1: click needs X Y (pixels of a 1280x720 window) or @NAME (a widget's object name)"},
      {"1 click @", "s.txt:1: click needs X Y (pixels of a 1280x720 window) or @NAME (a widget's object name)"},
      {"1 click 10 nan", "s.txt:1: click needs X Y (pixels of a 1280x720 window) or @NAME (a widget's object name)"},
      {"1 click 1280 10", "s.txt:1: click 1280 10 is outside the 1280x720 window (X 0..1279, Y 0..719)"},
      {"1 click 5 -1", "s.txt:1: click 5 -1 is outside the 1280x720 window (X 0..1279, Y 0..719)"},
      {"1 quit now", "s.txt:1: quit takes nothing after it"},
      {"1 Tap Up", "s.txt:1: unknown action \"Tap\" (press, release, tap, click or quit)"},
  };
  for (const Case& c : cases) {
    // Fresh for each row, so a message left from the row before cannot pass for this one.
    std::string error;
    EXPECT_FALSE(ParseInputScript(c.text, "s.txt", error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

TEST(InputScript, AMissingFileSaysSo) {
  std::string error;
  EXPECT_FALSE(LoadInputScript("/nonexistent/input.txt", error));
  EXPECT_EQ(error, "/nonexistent/input.txt: cannot be read");
}

// Play takes the time since the start and delivers what has come due and was not sent before. At
// 0.5 that is the tap alone, at 1.0 the click, whose time is reached exactly, and at 5.0 the quit.
TEST(InputScript, PlaysDueActionsAsSdlEventsScaledToTheWindow) {
  std::string error;
  auto actions = ParseInputScript("0 tap W\n1 click 640 360\n2 quit\n", "s.txt", error);
  ASSERT_TRUE(actions) << error;
  ScriptedInput script(std::move(*actions));
  std::vector<SDL_Event> events;
  auto deliver = [&](const SDL_Event& e) { events.push_back(e); };
  engine::Engine engine{1};
  // The first pair is the window's size in points, the second its size in pixels. They differ here
  // so that scaling by the wrong pair shows.
  const ScriptSurface window{640, 360, 1280, 720};  // a half-size window on a 2x screen
  ASSERT_TRUE(script.Play(0.5, engine, window, deliver));
  // A tap is one action but two events, key down and then key up, both sent in the same call.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].type, static_cast<Uint32>(SDL_KEYDOWN));
  EXPECT_EQ(events[0].key.keysym.sym, SDLK_w);
  EXPECT_EQ(events[1].type, static_cast<Uint32>(SDL_KEYUP));
  events.clear();
  ASSERT_TRUE(script.Play(1.0, engine, window, deliver));
  // A click is three events: the pointer moves to the place first, then the button goes down and
  // up.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].type, static_cast<Uint32>(SDL_MOUSEMOTION));
  EXPECT_EQ(events[1].type, static_cast<Uint32>(SDL_MOUSEBUTTONDOWN));
  // 640 * 640 / 1280 = 320 and 360 * 360 / 720 = 180. Scaling by the pixel size would leave 640
  // and 360, outside this window.
  EXPECT_EQ(events[1].button.x, 320);  // window points: half of the reference 640
  EXPECT_EQ(events[1].button.y, 180);
  EXPECT_EQ(events[2].type, static_cast<Uint32>(SDL_MOUSEBUTTONUP));
  // The quit at 2 seconds is still waiting, so the script is not finished although everything due
  // has been sent.
  EXPECT_FALSE(script.finished());
  events.clear();
  ASSERT_TRUE(script.Play(5.0, engine, window, deliver));
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].type, static_cast<Uint32>(SDL_QUIT));
  EXPECT_TRUE(script.finished());
}

// A click @NAME lands on the centre of the visible widget of that name, through the same
// SDL translation the window uses, and clicks it; a hidden one stops the script.
TEST(InputScript, ClicksAWidgetByItsNameAndStopsOnAHiddenOne) {
  engine::Engine engine{1};
  auto& input = engine.AddSystem(std::make_unique<engine::InputSystem>());
  // Turns the delivered SDL events into input state, so the script reaches the button by way of
  // the InputSystem and not by calling onClick.
  engine::SdlInputSource source(input, engine::SdlInputSource::NoDevices{});
  ui::UiRoot& root = ui::test::MakeRoot(engine);
  auto& target = ui::test::AddWidget<ui::Sprite>(engine, root.transform(), "btnGo", {120, 60}, {300, -200});
  int clicks = 0;
  target.gameObject().AddComponent<ui::Button>().onClick.Subscribe([&] { ++clicks; });
  auto& hidden = ui::test::AddWidget<ui::Sprite>(engine, root.transform(), "btnGone", {120, 60});
  hidden.gameObject().SetActive(false);
  std::string error;
  auto actions = ParseInputScript("0 click @btnGo\n0.5 click @btnGone\n", "s.txt", error);
  ASSERT_TRUE(actions) << error;
  ScriptedInput script(std::move(*actions));
  auto deliver = [&](const SDL_Event& e) { source.HandleEvent(e); };
  engine.Frame(1.0 / 60);
  const std::optional<glm::vec2> centre = FindWidgetCentre(engine, "btnGo");
  ASSERT_TRUE(centre);
  // The root's middle is (640, 360) in the 1280x720 reference, and the widget sits at (300, -200)
  // from it, which gives (940, 160).
  EXPECT_EQ(*centre, glm::vec2(640 + 300, 360 - 200));
  ASSERT_TRUE(script.Play(0, engine, ScriptSurface{}, deliver));
  // The button reacts to the delivered events while frames run, not inside Play. The count is read
  // after two frames and must still be one, so the click neither gets lost nor repeats.
  engine.Frame(1.0 / 60);
  engine.Frame(1.0 / 60);
  EXPECT_EQ(clicks, 1);
  // btnGone exists but its object is inactive. Play returns false instead of skipping the click,
  // and the error names the script line, so a script cannot go on past a button that was not
  // there.
  EXPECT_FALSE(script.Play(0.5, engine, ScriptSurface{}, deliver));
  EXPECT_NE(script.error().find("input line 2: no visible widget named \"btnGone\""), std::string::npos)
      << script.error();
}

}  // namespace
}  // namespace ls::app
