/*
 * Turns a text script into a time-ordered list of actions and plays that list back as SDL events.
 * LoadInputScript reads the file and hands its text to ParseInputScript, which splits and checks
 * one line at a time and gives up at the first bad one, so a script is accepted whole or not at
 * all. Play is then called with the run's time and delivers what has come due; next_ marks its
 * place, so an action is not sent twice. Widget names are looked up only at that moment, because
 * what is on screen depends on the run so far.
 */
#include "app/input_script.h"

#include <SDL2/SDL_keyboard.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/widget.h"

namespace ls::app {
namespace {

constexpr float kReferenceWidth = 1280, kReferenceHeight = 720;

// The words are views into the caller's text, so they must not outlive it. Runs of whitespace
// count as one gap, and a carriage return is whitespace too, so scripts with Windows line endings
// parse the same.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    const size_t start = i;
    while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// A whole word as a finite number.
bool Number(std::string_view word, double& out) {
  // strtod needs a terminated string, which a view does not promise, hence the copy. It stops at
  // the first character it cannot use, so "1.5x" leaves end at the x and is refused; the last test
  // also refuses "inf" and "nan", which strtod itself accepts.
  const std::string text(word);
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return end && *end == '\0' && !text.empty() && std::isfinite(out);
}

// The line without its comment: `#` at the start or after a space.
std::string_view StripComment(std::string_view line) {
  for (size_t i = 0; i < line.size(); ++i)
    if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1])))) return line.substr(0, i);
  return line;
}

// Puts a key name of several words back together with single spaces: "press Left   Shift" with
// from = 2 gives "Left Shift".
std::string Join(const std::vector<std::string_view>& words, size_t from) {
  std::string s;
  for (size_t i = from; i < words.size(); ++i) {
    if (!s.empty()) s += ' ';
    s += words[i];
  }
  return s;
}

std::string Quoted(std::string_view word) {
  std::string s;
  s.reserve(word.size() + 2);
  s += '"';
  s += word;
  s += '"';
  return s;
}

SDL_Event MouseButton(Uint32 type, glm::vec2 at) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  // SDL mouse positions are whole numbers, so the point is rounded to the nearest one rather than
  // cut off.
  e.button.x = static_cast<Sint32>(std::lround(at.x));
  e.button.y = static_cast<Sint32>(std::lround(at.y));
  return e;
}

SDL_Event KeyEvent(Uint32 type, const ScriptedAction& a) {
  SDL_Event e{};
  e.type = type;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = a.key;
  e.key.keysym.scancode = a.scancode;
  return e;
}

}  // namespace

// On failure key is left as it was, while scancode has already been overwritten with
// SDL_SCANCODE_UNKNOWN.
bool KeyFromName(std::string_view name, SDL_Keycode& key, SDL_Scancode& scancode) {
  const std::string text(name);
  scancode = SDL_GetScancodeFromName(text.c_str());
  if (scancode == SDL_SCANCODE_UNKNOWN) return false;
  // The keycode of a US layout, worked out here: SDL's own table is only filled once its
  // video subsystem runs, and headless runs have none.
  switch (scancode) {
    // These keys have character codes as their keycodes but names longer than one letter, so the
    // general rule below would give them a wrong, scancode-based keycode.
    case SDL_SCANCODE_RETURN: key = SDLK_RETURN; return true;
    case SDL_SCANCODE_ESCAPE: key = SDLK_ESCAPE; return true;
    case SDL_SCANCODE_BACKSPACE: key = SDLK_BACKSPACE; return true;
    case SDL_SCANCODE_TAB: key = SDLK_TAB; return true;
    case SDL_SCANCODE_SPACE: key = SDLK_SPACE; return true;
    case SDL_SCANCODE_DELETE: key = SDLK_DELETE; return true;
    default: break;
  }
  // A one-character name is a printable key, whose keycode is its lower-case character: "W" gives
  // 'w'. Longer names, such as "F3" or "Left", take the keycode that SDL derives from the
  // scancode.
  const char* canonical = SDL_GetScancodeName(scancode);
  if (canonical && canonical[0] != '\0' && canonical[1] == '\0')
    key = static_cast<SDL_Keycode>(std::tolower(static_cast<unsigned char>(canonical[0])));
  else
    key = SDL_SCANCODE_TO_KEYCODE(scancode);
  return true;
}

std::optional<std::vector<ScriptedAction>> ParseInputScript(std::string_view text, std::string_view name,
                                                            std::string& error) {
  std::vector<ScriptedAction> actions;
  int lineNumber = 0;
  size_t pos = 0;
  auto fail = [&](const std::string& what) {
    error = std::string(name) + ":" + std::to_string(lineNumber) + ": " + what;
    return std::nullopt;
  };
  // The test is <= because a text that ends in a newline still has an empty last line at pos ==
  // size. That line, or a last line without a newline, has end == text.size() and leaves through
  // one of the breaks.
  while (pos <= text.size()) {
    const size_t end = std::min(text.find('\n', pos), text.size());
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNumber;
    // Blank lines and lines holding only a comment give no words and are skipped, but they were
    // counted already, so line numbers in errors match the file.
    const std::vector<std::string_view> words = Words(StripComment(line));
    if (words.empty()) {
      if (end == text.size()) break;
      continue;
    }
    ScriptedAction a;
    a.line = lineNumber;
    if (!Number(words[0], a.seconds) || a.seconds < 0)
      return fail(Quoted(words[0]) + " is not a time (seconds from the start, 0 or more)");
    if (words.size() < 2) return fail("no action after the time (press, release, tap, click or quit)");
    const std::string_view action = words[1];
    if (action == "press" || action == "release" || action == "tap") {
      a.kind = action == "press" ? ScriptedAction::Kind::Press
               : action == "release" ? ScriptedAction::Kind::Release
                                     : ScriptedAction::Kind::Tap;
      if (words.size() < 3) return fail(std::string(action) + " needs a key name (such as Left, Up, W, Escape, F3)");
      const std::string keyName = Join(words, 2);
      if (!KeyFromName(keyName, a.key, a.scancode))
        return fail("unknown key " + Quoted(keyName) + " (an SDL key name such as Left, Up, W, Escape, F3)");
    } else if (action == "click") {
      // A lone "@" has no name after it and falls through to the coordinate check, which refuses
      // it. The word count must be exactly 3, so a widget name with a space in it cannot be
      // written here.
      if (words.size() == 3 && words[2].size() > 1 && words[2][0] == '@') {
        a.kind = ScriptedAction::Kind::ClickWidget;
        a.widget = std::string(words[2].substr(1));
      } else {
        double x = 0, y = 0;
        if (words.size() != 4 || !Number(words[2], x) || !Number(words[3], y))
          return fail("click needs X Y (pixels of a 1280x720 window) or @NAME (a widget's object name)");
        if (x < 0 || x >= kReferenceWidth || y < 0 || y >= kReferenceHeight)
          return fail("click " + std::string(words[2]) + " " + std::string(words[3]) +
                      " is outside the 1280x720 window (X 0..1279, Y 0..719)");
        a.kind = ScriptedAction::Kind::Click;
        a.at = {static_cast<float>(x), static_cast<float>(y)};
      }
    } else if (action == "quit") {
      if (words.size() != 2) return fail("quit takes nothing after it");
      a.kind = ScriptedAction::Kind::Quit;
    } else {
      return fail("unknown action " + Quoted(action) + " (press, release, tap, click or quit)");
    }
    actions.push_back(std::move(a));
    if (end == text.size()) break;
  }
  // The sort must be stable: "1.0 press Left" followed by "1.0 release Left" has equal times, and
  // swapping the two would leave the key held down.
  std::stable_sort(actions.begin(), actions.end(),
                   [](const ScriptedAction& a, const ScriptedAction& b) { return a.seconds < b.seconds; });
  return actions;
}

std::optional<std::vector<ScriptedAction>> LoadInputScript(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // The text is a temporary that ends with this statement. The actions may outlive it because they
  // hold their widget names as strings of their own, not as views.
  return ParseInputScript(text.str(), path, error);
}

std::optional<glm::vec2> FindWidgetCentre(engine::Engine& engine, std::string_view name) {
  std::optional<glm::vec2> fallback;
  // The active scene is searched before the persistent one, so it wins when both have a match of
  // equal standing.
  for (engine::Scene* scene : {&engine.activeScene(), &engine.persistentScene()})
    for (const auto& object : scene->objects()) {
      if (!object || object->IsBeingDestroyed() || !object->activeInHierarchy() || object->name != name) continue;
      const ui::Widget* widget = object->GetComponent<ui::Widget>();
      const ui::UiRoot* root = ui::UiRoot::Of(*object);
      // A name alone is not enough: the widget must be enabled, laid out and not almost fully
      // transparent, and below its centre must lie on the screen. Otherwise a click could go to
      // something the player cannot see.
      if (!widget || !widget->enabled() || !root || !widget->isLaidOut() || widget->worldAlpha() < 0.05f) continue;
      const ui::Rect bounds = widget->screenBounds();
      const glm::ivec2 screen = root->screenSize();
      const glm::vec2 centre = bounds.center();
      if (bounds.size().x < 1 || bounds.size().y < 1 || centre.x < 0 || centre.y < 0 ||
          centre.x >= static_cast<float>(screen.x) || centre.y >= static_cast<float>(screen.y))
        continue;
      // Prefer the one a press there would reach (it or something inside it).
      for (const engine::GameObject* hit = root->HitTest(centre); hit;
           hit = hit->transform().parent() ? &hit->transform().parent()->gameObject() : nullptr)
        if (hit == object.get()) return centre;
      // Remembers the first visible match that something else covers. It is used only if no match
      // can be reached, and a click there lands on whatever lies on top.
      if (!fallback) fallback = centre;
    }
  return fallback;
}

bool ScriptedInput::Play(double seconds, engine::Engine& engine, const ScriptSurface& surface,
                         const std::function<void(const SDL_Event&)>& deliver) {
  // Factors from drawable pixels to window points: a 1280-point window with a 2560-pixel drawable
  // gives 0.5. The max keeps a drawable of size 0 from dividing by zero.
  const float toPointsX = static_cast<float>(surface.windowWidth) / static_cast<float>(std::max(1, surface.drawableWidth));
  const float toPointsY = static_cast<float>(surface.windowHeight) / static_cast<float>(std::max(1, surface.drawableHeight));
  // The small allowance lets an action play in its own frame when rounding puts the computed frame
  // time a hair below the written one. Several actions can fall due in one call, and no frame runs
  // between them.
  while (next_ < actions_.size() && actions_[next_].seconds <= seconds + 1e-9) {
    const ScriptedAction& a = actions_[next_];
    switch (a.kind) {
      case ScriptedAction::Kind::Press: deliver(KeyEvent(SDL_KEYDOWN, a)); break;
      case ScriptedAction::Kind::Release: deliver(KeyEvent(SDL_KEYUP, a)); break;
      case ScriptedAction::Kind::Tap:
        deliver(KeyEvent(SDL_KEYDOWN, a));
        deliver(KeyEvent(SDL_KEYUP, a));
        break;
      case ScriptedAction::Kind::Click:
      case ScriptedAction::Kind::ClickWidget: {
        glm::vec2 at;  // window points, origin top-left
        if (a.kind == ScriptedAction::Kind::Click) {
          // Scales from the reference window to the real one: x = 640 in a window 1920 points wide
          // becomes 960.
          at = {a.at.x * static_cast<float>(surface.windowWidth) / kReferenceWidth,
                a.at.y * static_cast<float>(surface.windowHeight) / kReferenceHeight};
        } else {
          const std::optional<glm::vec2> centre = FindWidgetCentre(engine, a.widget);
          if (!centre) {
            char when[32];
            std::snprintf(when, sizeof when, "%.2f", seconds);
            error_ = "input line " + std::to_string(a.line) + ": no visible widget named \"" + a.widget + "\" at " +
                     when + " s (scene " + engine.activeSceneName() + ")";
            // Steps past the failed action, so a caller that goes on playing does not meet the
            // same failure again. Events delivered earlier in this call stay delivered.
            ++next_;
            return false;
          }
          // Widget positions count up from the bottom and mouse positions down from the top, so y
          // is flipped in pixels before scaling: with a 1440-pixel drawable and a factor of 0.5, a
          // centre at y = 360 becomes (1440 - 360) * 0.5 = 540.
          at = {centre->x * toPointsX, (static_cast<float>(surface.drawableHeight) - centre->y) * toPointsY};
        }
        // The motion goes first, so a receiver that tracks the pointer has it in place when the
        // button goes down.
        SDL_Event move{};
        move.type = SDL_MOUSEMOTION;
        move.motion.x = static_cast<Sint32>(std::lround(at.x));
        move.motion.y = static_cast<Sint32>(std::lround(at.y));
        deliver(move);
        deliver(MouseButton(SDL_MOUSEBUTTONDOWN, at));
        deliver(MouseButton(SDL_MOUSEBUTTONUP, at));
        break;
      }
      // Quit is delivered like any other event and does not end the loop; later actions that are
      // also due still go out in this call.
      case ScriptedAction::Kind::Quit: {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        deliver(quit);
        break;
      }
    }
    // The place moves on only after delivery, so deliver must not call Play itself: it would get
    // the same action again.
    ++next_;
  }
  return true;
}

}  // namespace ls::app
