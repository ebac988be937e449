// lanesplit: the game's entry point. Builds the engine and its systems (input, store,
// platform), registers the game's content, then runs the window loop or the headless
// runner.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/app_lifecycle.h"
#include "app/autopilot.h"
#include "app/benchmark_runner.h"
#include "app/platform_services.h"
#include "app/command_line.h"
#include "app/headless_runner.h"
#include "app/input_script.h"
#include "app/quick_ride.h"
#include "app/scripted_run.h"
#include "app/window_runner.h"
#include "bike/key_bindings.h"
#include "core/display_settings.h"
#include "core/records.h"
#include "core/service_hooks.h"
#include "core/utility.h"
#include "content/content.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/sdl_input_source.h"
#include "engine/platform/android/android_game_service.h"
#include "engine/platform/android/android_java_bridge.h"
#include "engine/platform/desktop_platform.h"
#include "engine/platform/game_services.h"
#include "engine/store/key_value_store.h"
#include "localization/localization.h"
#include "menus/cloud/menu_cloud_manager.h"
#include "menus/menu_screen_openers.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "persistence/profile_backup.h"
#include "persistence/save_manager.h"
#include "rewards/ad_facades.h"
#include "rewards/stand_in_ad_service.h"
#include "world/weather_manager.h"
#include "persistence/save_status.h"

namespace {
using namespace ls;

// Headless runs without --profile never touch the player's profile.
bool AddStore(engine::Engine& engine, const app::AppOptions& opts) {
  if (opts.headless && opts.profile.empty()) {
    engine.AddSystem(engine::CreateMemoryStore());
    return true;
  }
  const auto path = opts.profile.empty() ? engine::DefaultProfilePath() : std::filesystem::path(opts.profile);
  engine::SqliteOpenReport report;
  auto store = engine::OpenSqliteStore(path, {.report = &report});
  SaveStatus::RecordOpen(report, store.ok());
  if (!store) {
    Logf("profile: %s; playing without saving", store.error().message.c_str());
    engine.AddSystem(engine::CreateMemoryStore());
    return false;
  }
  engine.AddSystem(std::move(store.value()));
  return true;
}

// The desktop's game service keeps its files in a cloud folder beside the profile; a
// headless run without --profile has no folder of the player's to use and gets none.
std::unique_ptr<engine::GameService> MakeGameService(const app::AppOptions& opts) {
  if (opts.gameService == "off") return nullptr;
  if (opts.gameService == "fail")
    return engine::CreateFailingGameService("local", "The game service is not reachable");
  if (opts.headless && opts.profile.empty()) return nullptr;
  const auto folder =
      (opts.profile.empty() ? engine::DefaultProfilePath() : std::filesystem::path(opts.profile)).parent_path();
  MenuCloudManager::profileFolder = folder;
  return engine::CreateLocalGameService(folder / "cloud", "local");
}

int RunHeadless(engine::Engine& engine, const app::AppOptions& opts, const RideChoice* ride, app::ScriptedRun& run) {
  app::HeadlessRunner runner(engine);
  if (ride) {
    if (opts.autopilot) {
      if (opts.profile.empty()) app::SkipRideHints();
      engine.AddSystem(std::make_unique<app::Autopilot>(engine));
    } else if (!run.hasInput()) {
      runner.input().SetKey(KeyBindings::Of(KeyAction::Throttle), true);  // a player holding the throttle
    }
  }
  // Scripted input goes through the SDL event translation the window uses, on the
  // 1280x720 virtual screen.
  std::unique_ptr<engine::SdlInputSource> source;
  if (run.hasInput())
    source = std::make_unique<engine::SdlInputSource>(*engine.GetSystem<engine::InputSystem>(),
                                                      engine::SdlInputSource::NoDevices{});
  app::RideWatch watch;
  if (ride) watch.Begin(engine);
  const auto frames = static_cast<long long>(std::llround(opts.seconds / runner.frameSeconds()));
  int exitCode = 0;
  for (long long i = 0; i < frames && !engine.quitRequested() && !app::QuitSignalReceived(); ++i) {
    const double now = static_cast<double>(i) * runner.frameSeconds();
    if (source) {
      if (!run.BeforeFrame(engine, now, app::ScriptSurface{}, [&](const SDL_Event& e) {
            if (app::ClassifyLifecycleEvent(e) == app::LifecycleAction::FlushNow) app::FlushProfile();
            source->HandleEvent(e);
          })) {
        exitCode = 1;
        break;
      }
      if (source->quitRequested()) break;
    }
    runner.StepFrames(1);
    run.AfterFrame(engine, now + runner.frameSeconds());
    if (ride) watch.Observe(engine);
  }
  if (ride)
    std::printf("%s\n", app::FormatSummary(app::SummarizeRide(*ride, engine.clock().realTime, watch)).c_str());
  else
    std::printf("headless: scene %s, %.1f s, %lld frames\n", engine.activeSceneName().c_str(), engine.clock().realTime,
                static_cast<long long>(engine.clock().frameCount));
  // Scripts and CI must see a run whose progress did not reach the disk.
  if (!app::FlushProfileOnExit()) {
    const std::string why =
        SaveStatus::LastSaveFailed() ? SaveStatus::SaveProblemText() : SaveStatus::OpenNoticeText();
    std::fprintf(stderr, "headless: progress not saved: %s\n", why.c_str());
    if (exitCode == 0) exitCode = 3;
  }
  return exitCode;
}

// The start scene asked for, checked once the content has named its scenes; a menu screen's
// name is one too.
bool CheckScene(const engine::Engine& engine, const std::string& scene) {
  if (scene.empty() || engine.HasScene(scene) || FindMenuScreenOpener(scene)) return true;
  std::string screens;
  for (const MenuScreenOpener& o : MenuScreenOpeners()) screens += (screens.empty() ? "" : ", ") + std::string(o.name);
  std::fprintf(stderr,
               "lanesplit: --scene: no scene named \"%s\" (logoScene, mainScene, menuScene, ui-gallery, a ride "
               "scene: game + Highway, Desert, City or Winter + Day or Night, e.g. gameCityNight, or a menu screen: "
               "%s)\n",
               scene.c_str(), screens.c_str());
  return false;
}

// --export-profile / --import-profile: the store alone, no game.
int RunProfileBackup(const app::AppOptions& opts) {
  const auto path = opts.profile.empty() ? engine::DefaultProfilePath() : std::filesystem::path(opts.profile);
  auto store = engine::OpenSqliteStore(path);
  if (!store) {
    std::fprintf(stderr, "profile: %s\n", store.error().message.c_str());
    return 1;
  }
  if (!opts.exportProfile.empty()) {
    if (auto r = ExportProfile(**store, opts.exportProfile); !r) {
      std::fprintf(stderr, "export: %s\n", r.error().message.c_str());
      return 1;
    }
    std::printf("profile exported to %s\n", opts.exportProfile.c_str());
    return 0;
  }
  if (auto r = ImportProfile(**store, opts.importProfile, opts.mergeImport ? ImportMode::Merge : ImportMode::Replace); !r) {
    std::fprintf(stderr, "import: %s\n", r.error().message.c_str());
    return 1;
  }
  std::printf("profile imported from %s\n", opts.importProfile.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  app::AppOptions opts;
  if (auto code = app::ParseCommandLine(argc, argv, opts)) return *code;
  if (!opts.exportProfile.empty() || !opts.importProfile.empty()) return RunProfileBackup(opts);
  // A look at one kind of weather, in a ride or in the benchmark's.
  if (!opts.weather.empty())
    WeatherManager::forced = opts.weather == "wet" ? WeatherManager::Forced::Wet : WeatherManager::Forced::Dry;
  if (opts.benchmark) return app::RunBenchmark(opts);
  std::string error;
  std::optional<RideChoice> ride;
  if (opts.WantsRide()) {
    ride = app::ParseRideChoice(opts, error);
    if (!ride) {
      std::fprintf(stderr, "lanesplit: %s\n", error.c_str());
      return 2;
    }
  }
  std::optional<app::ScriptedInput> script;
  if (!opts.input.empty()) {
    auto actions = app::LoadInputScript(opts.input, error);
    if (!actions) {
      std::fprintf(stderr, "lanesplit: --input: %s\n", error.c_str());
      return 2;
    }
    script.emplace(std::move(*actions));
  }
  if (!opts.summary.empty()) {
    const auto folder = std::filesystem::path(opts.summary).parent_path();
    std::error_code ec;
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
      std::fprintf(stderr, "lanesplit: --summary: no folder %s to write into\n", folder.string().c_str());
      return 2;
    }
  }
  app::ScriptedRun run(std::move(script), opts.summary);

  app::InstallQuitSignalHandlers();
  app::InstallPlatformServices();
  engine::Engine engine(opts.seed);
  engine.AddSystem(std::make_unique<engine::InputSystem>());
  engine.AddSystem(std::make_unique<engine::DesktopPlatform>());
#if defined(__ANDROID__)
  engine.AddSystem(engine::CreateAndroidJavaBridge());
#else
  // The desktop has no publisher's service: a stand-in answers behind the same bridge.
  StandInAdBehaviour ads = StandInAdBehaviour::Ok;
  ParseStandInAdBehaviour(opts.ads, ads);  // checked by the command line
  engine.AddSystem(std::make_unique<StandInAdService>(ads));
#endif
  AddStore(engine, opts);
#if defined(__ANDROID__)
  // The phone's own service, given its frames by the engine.
  TPGameServicesManager::AttachService(&engine.AddSystem(engine::CreateAndroidGameService()));
#else
  const std::unique_ptr<engine::GameService> gameService = MakeGameService(opts);
  TPGameServicesManager::AttachService(gameService.get());
#endif
  struct DetachService {
    ~DetachService() { TPGameServicesManager::AttachService(nullptr); }
  } detachService;
  // Sound first: the content registers its clips with it. A headless run mixes only when
  // it records, pulling the mixer by its frames so the recording follows the ride.
  const bool recording = !opts.recordAudio.empty();
  engine::AudioSystem::Install(engine, {.noSound = opts.noSound || (opts.headless && !recording), .offline = opts.headless},
                               opts.recordAudio);
  content::RegisterContent(engine);
  if (!CheckScene(engine, opts.scene)) return 2;
  // Keyed labels read the game's text tables; the first run asks the device.
  Localization::InstallLookup();
  if (!opts.language.empty()) Localization::PinLanguage(opts.language);
  SaveManager::systemLanguageSource = [] { return engine::Device::SystemLanguage(); };
  SaveManager::screenHeightSource = [] { return static_cast<int32_t>(engine::Screen::height()); };
  std::string startScene = opts.scene.empty() ? content::kStartScene : opts.scene;
  if (RequestMenuScreen(opts.scene)) {
    // A menu screen: start-up as usual after the logo (the profile loads in "mainScene"),
    // then the menu opens the screen.
    SaveManager::LoadLanguage();
    Localization::ApplyPinnedLanguage();
    CallHook(AdHooks::initFacades);
    startScene = "mainScene";
  }
  if (ride) {
    // A quick ride skips the start-up scenes, so it loads the profile here: its results
    // are saved over the profile and must add to what is there.
    SaveManager::InstallHooks();
    SaveManager::LoadLanguage();
    Localization::ApplyPinnedLanguage();
    Globals::InitializeSettings();
  }

  if (opts.headless) {
    if (ride)
      StartRide(*ride);
    else
      engine.LoadScene(startScene);
    return run.Finish(RunHeadless(engine, opts, ride ? &*ride : nullptr, run));
  }

  // The window comes first: scenes build their meshes for its renderer.
  app::WindowOptions window;
  window.width = opts.width;
  window.height = opts.height;
  window.vsync = !opts.noVsync;
  window.fullscreen = opts.fullscreen;
  window.renderScale = opts.renderScale;
  // What this run's options say about the window holds over the profile's display settings.
  if (opts.isWindowSizeGiven) DisplaySettings::held.size = glm::ivec2(opts.width, opts.height);
  if (opts.fullscreen) DisplaySettings::held.fullscreen = true;
  if (opts.noVsync) DisplaySettings::held.vsync = false;
  if (opts.isRenderScaleGiven) DisplaySettings::held.renderScale = opts.renderScale;
  window.seconds = opts.seconds;
  window.screenshotPath = opts.screenshot;
  if (!opts.screenshot.empty()) window.screenshotSeconds = opts.seconds > 0 ? opts.seconds : 2.0;
  window.controllerMappingFolder = (opts.profile.empty() ? engine::DefaultProfilePath() : std::filesystem::path(opts.profile))
                                       .parent_path()
                                       .string();
  window.screenshotFolder = (std::filesystem::path(window.controllerMappingFolder) / "screenshots").string();
  window.fixedDeltaSeconds = opts.frameStep;
  window.run = &run;
  if (ride) {
    // The bot rides in the window too (a demo, and the window tests).
    if (opts.autopilot) engine.AddSystem(std::make_unique<app::Autopilot>(engine));
    ApplyRideChoice(*ride);
    window.scene = std::string(Utility::RideSceneName(GameStateManager::location, GameStateManager::timeOfDay));
  } else {
    window.scene = startScene;
  }
  return run.Finish(app::RunWindow(engine, window));
}
