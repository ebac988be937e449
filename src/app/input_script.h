#pragma once
// Scripted input (--input FILE) for tests and bug reports: a text file of lines
// `SECONDS ACTION ARG`, played as SDL events through the same input source the window's
// event pump feeds, so a script presses what a player would press.
//
//   0.5  tap Return         # press and release in one frame
//   1.0  press Left         # KEY is an SDL key name: Left, Up, W, Escape, F3, Left Shift...
//   1.8  release Left
//   2.0  click 640 420      # window pixels of a 1280x720 window, origin top-left
//   2.5  click @btnPlay     # the centre of the visible widget with that object name
//   9.0  quit               # as closing the window
//
// SECONDS counts the run's time as --seconds does. `#` starts a comment.
#include <SDL2/SDL_events.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace ls::engine {
class Engine;
}

namespace ls::app {

struct ScriptedAction {
  enum class Kind { Press, Release, Tap, Click, ClickWidget, Quit };
  double seconds = 0;
  Kind kind = Kind::Quit;
  SDL_Keycode key = SDLK_UNKNOWN;
  SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN;
  glm::vec2 at{0};     // Click: pixels of the 1280x720 reference window
  std::string widget;  // ClickWidget: object name
  int line = 0;
};

// The actions of a script in time order; on a bad line, nullopt and "NAME:LINE: what".
std::optional<std::vector<ScriptedAction>> ParseInputScript(std::string_view text, std::string_view name,
                                                            std::string& error);
std::optional<std::vector<ScriptedAction>> LoadInputScript(const std::string& path, std::string& error);

// An SDL key name ("Left", "w", "F3", "Left Shift") as the keycode and scancode a
// keyboard sends; false for a name SDL does not know.
bool KeyFromName(std::string_view name, SDL_Keycode& key, SDL_Scancode& scancode);

// Where the events land: the window's size in points and its drawable size in pixels.
struct ScriptSurface {
  int windowWidth = 1280, windowHeight = 720;
  int drawableWidth = 1280, drawableHeight = 720;
};

// The centre of the visible widget named `name`, in drawable pixels from the bottom
// left; nullopt when none is on screen.
std::optional<glm::vec2> FindWidgetCentre(engine::Engine& engine, std::string_view name);

class ScriptedInput {
 public:
  explicit ScriptedInput(std::vector<ScriptedAction> actions) : actions_(std::move(actions)) {}

  // Hands every action due by `seconds` to `deliver` as SDL events. Returns false once
  // an action cannot be played (a widget that is not on screen); error() says why.
  bool Play(double seconds, engine::Engine& engine, const ScriptSurface& surface,
            const std::function<void(const SDL_Event&)>& deliver);
  const std::string& error() const { return error_; }
  bool finished() const { return next_ >= actions_.size(); }

 private:
  std::vector<ScriptedAction> actions_;
  size_t next_ = 0;
  std::string error_;
};

}  // namespace ls::app
