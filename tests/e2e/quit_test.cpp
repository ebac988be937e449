// Every way of leaving the game keeps what was just changed: the real window loop runs the
// menu on a profile file, a setting and a selection are changed without a checkpoint, then
// the game is left one way; the profile is read back from the file by a fresh store.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <unistd.h>

#include "app/app_lifecycle.h"
#include "app/window_runner.h"
#include "content/content.h"
#include "core/records.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/platform/desktop_platform.h"
#include "engine/store/key_value_store.h"
#include "localization/localization.h"
#include "menus/menu_manager.h"
#include "persistence/save_constants.h"
#include "persistence/save_helper.h"
#include "persistence/save_manager.h"
#include "persistence/save_status.h"
#include "support/game_records.h"

namespace ls::test {
namespace {

enum class Way { WindowClose, SdlQuit, ExitDialogYes, EscapeThenYes, Sigterm, Sigint, AppTerminating, WillEnterBackground };

struct QuitCase {
  const char* name;
  Way way;
};

void Push(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  SDL_PushEvent(&e);
}

void PushKey(SDL_Keycode key, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = key;
  SDL_PushEvent(&e);
}

// What the profile file holds now, through a connection of its own.
struct OnDisk {
  bool showWeatherEffects = true;
  int32_t location = 0;
};
OnDisk ReadBack(const std::filesystem::path& file) {
  auto store = engine::OpenSqliteStore(file);
  EXPECT_TRUE(store) << (store ? "" : store.error().message);
  if (!store) return {};
  return {SaveHelper::LoadBool(**store, SaveConstants::showWeatherEffects, true),
          SaveHelper::LoadInt(**store, SaveConstants::lastSelectedLocation, 0)};
}

// Drives the menu from inside the loop: waits for the home screen, writes, then leaves.
class QuitScript : public engine::EngineSystem {
 public:
  QuitScript(Way way, std::filesystem::path file) : way_(way), file_(std::move(file)) {}

  void BeginFrame(engine::Engine& engine) override {
    ++frame_;
    if (frame_ > 2000) engine.RequestQuit();  // never hang the suite
    switch (phase_) {
      case 0:
        if (engine.activeSceneName() == "menuScene" && ++menuFrames_ > 30) phase_ = 1;
        break;
      case 1:
        // A setting and a selection: buffered, no checkpoint of their own.
        Globals::showWeatherEffects = false;
        SaveManager::SaveSettings();
        GameStateManager::location = Location::Desert;
        SaveManager::SaveSelections();
        phase_ = 2;
        break;
      case 2:
        Leave(engine);
        break;
      case 3:
        // The system's notice was handled last frame: the profile must be on disk already,
        // before any loop end (the process may be killed now).
        if (++waited_ > 2) {
          onDiskBeforeExit = ReadBack(file_);
          checkedBeforeExit = true;
          engine.RequestQuit();
          phase_ = 4;
        }
        break;
      default:
        break;
    }
  }

  bool checkedBeforeExit = false;
  OnDisk onDiskBeforeExit;

 private:
  void Leave(engine::Engine&) {
    switch (way_) {
      case Way::WindowClose: {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_CLOSE;
        e.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
        SDL_PushEvent(&e);
        phase_ = 4;
        break;
      }
      case Way::SdlQuit:
        Push(SDL_QUIT);
        phase_ = 4;
        break;
      case Way::ExitDialogYes:
        MenuManager::Instance().OnExitPanelYesClicked();
        phase_ = 4;
        break;
      case Way::EscapeThenYes:
        // Escape on the home screen opens the exit dialog; its Yes leaves.
        if (MenuGlobals::isExitPanelActive && MenuGlobals::IsButtonsReady()) {
          MenuManager::Instance().OnExitPanelYesClicked();
          phase_ = 4;
        } else if (escapes_ < 3 && ++sinceEscape_ > 40) {
          PushKey(SDLK_ESCAPE, true);
          PushKey(SDLK_ESCAPE, false);
          sinceEscape_ = 0;
          ++escapes_;
        }
        break;
      case Way::Sigterm:
        std::raise(SIGTERM);
        phase_ = 4;
        break;
      case Way::Sigint:
        std::raise(SIGINT);
        phase_ = 4;
        break;
      case Way::AppTerminating:
        Push(SDL_APP_TERMINATING);
        phase_ = 3;
        break;
      case Way::WillEnterBackground:
        Push(SDL_APP_WILLENTERBACKGROUND);
        phase_ = 3;
        break;
    }
  }

  Way way_;
  std::filesystem::path file_;
  int frame_ = 0, phase_ = 0, menuFrames_ = 0, waited_ = 0, escapes_ = 0, sinceEscape_ = 1000;
};

class LeavingTheGame : public testing::TestWithParam<QuitCase> {
 protected:
  void SetUp() override {
    ResetGameRecords();
    SaveStatus::ResetToDefaults();
    app::ClearQuitSignal();
    app::InstallQuitSignalHandlers();
    dir_ = std::filesystem::temp_directory_path() / ("ls_quit_" + std::to_string(::getpid()) + "_" + GetParam().name);
    std::filesystem::remove_all(dir_);
    file_ = dir_ / "profile.db";
  }
  void TearDown() override {
    app::ClearQuitSignal();
    ResetGameRecords();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::filesystem::path dir_, file_;
};

TEST_P(LeavingTheGame, KeepsTheLastWrites) {
  const QuitCase& c = GetParam();
  QuitScript* script = nullptr;
  {
    engine::Engine engine(1);
    engine.AddSystem(std::make_unique<engine::InputSystem>());
    engine.AddSystem(std::make_unique<engine::DesktopPlatform>());
    auto store = engine::OpenSqliteStore(file_);
    ASSERT_TRUE(store);
    engine.AddSystem(std::move(store.value()));
    content::RegisterContent(engine);
    Localization::InstallLookup();
    script = &engine.AddSystem(std::make_unique<QuitScript>(c.way, file_));
    app::WindowOptions options;
    options.scene = "mainScene";
    options.fixedDeltaSeconds = 0.05;
    options.width = 640;
    options.height = 360;
    options.seconds = 120;  // a bound, in steps: the script leaves long before
    EXPECT_EQ(app::RunWindow(engine, options), 0);
    if (c.way == Way::AppTerminating || c.way == Way::WillEnterBackground) {
      ASSERT_TRUE(script->checkedBeforeExit);
      EXPECT_FALSE(script->onDiskBeforeExit.showWeatherEffects);
      EXPECT_EQ(script->onDiskBeforeExit.location, static_cast<int32_t>(Location::Desert));
    }
  }
  const OnDisk after = ReadBack(file_);
  EXPECT_FALSE(after.showWeatherEffects);
  EXPECT_EQ(after.location, static_cast<int32_t>(Location::Desert));
}

INSTANTIATE_TEST_SUITE_P(EveryWay, LeavingTheGame,
                         testing::Values(QuitCase{"WindowClose", Way::WindowClose}, QuitCase{"SdlQuit", Way::SdlQuit},
                                         QuitCase{"ExitDialogYes", Way::ExitDialogYes},
                                         QuitCase{"EscapeThenYes", Way::EscapeThenYes},
                                         QuitCase{"Sigterm", Way::Sigterm}, QuitCase{"Sigint", Way::Sigint},
                                         QuitCase{"AppTerminating", Way::AppTerminating},
                                         QuitCase{"WillEnterBackground", Way::WillEnterBackground}),
                         [](const testing::TestParamInfo<QuitCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ls::test
