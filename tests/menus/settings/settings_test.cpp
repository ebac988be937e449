// The settings screen: every setting changed through its widget is in the profile at once
// and back after a restart; reset to defaults; the rules between settings; the language
// button; calibration with and without a tilt sensor; the desktop's display settings and the
// command line holding them for a run.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "bike/controller_gui_manager.h"
#include "bike/controller_states.h"
#include "bike/key_bindings.h"
#include "core/display_settings.h"
#include "core/records.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/popup_list.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/text_engine.h"
#include "localization/localization.h"
#include "localization/text_keys.h"
#include "mainmenu/menu_world.h"
#include "menus/garage/menu_garage_manager.h"
#include "menus/garage/menu_motor_painter.h"
#include "menus/menu_item_tweener.h"
#include "menus/settings/menu_settings_manager.h"

namespace ls {
namespace {

using test::MenuWorld;
using S = MenuSettingsManager;

// The tests build a MenuWorld, change settings through widgets or handlers, and compare the static
// records with what the widgets show. A restart is played by closing the world, destroying it and
// building a second one on the same store or file, so values that come back were loaded from the
// profile. The screen is fetched again through this call after a restart, because a reference from
// the first world belongs to a screen that is gone.
S& Settings() { return S::Instance(); }

// Selects by text, so the tests do not depend on the order of the list. A null list or a missing
// item fails the test, and the first match wins.
void Pick(ui::PopupList* list, std::string_view item) {
  ASSERT_NE(list, nullptr);
  for (size_t i = 0; i < list->items.size(); ++i)
    if (list->items[i] == item) {
      list->Select(static_cast<int>(i));
      return;
    }
  FAIL() << "no item " << item;
}

// The settings open, as a player opens them from the home screen.
void OpenSettings(MenuWorld& w) { w.Press(&MenuManager::OnMainSettingsButtonClicked); }
// A settings button pressed, and the click gate open again.
void Tap(MenuWorld& w, void (S::*handler)()) {
  (S::Instance().*handler)();
  w.Seconds(0.4);
}

// A profile file of this test's own; the app "crashes" by dropping its store unflushed.
struct ProfileFile {
  std::filesystem::path path;
  // The process id keeps test runs at the same time apart, and the name keeps tests within one
  // process apart. A file left by an earlier run is removed, so the profile starts empty.
  explicit ProfileFile(const char* name)
      : path(std::filesystem::temp_directory_path() / ("ls_settings_" + std::to_string(::getpid()) + name + ".db")) {
    std::filesystem::remove(path);
  }
  // SQLite may keep its write-ahead log and shared memory in files beside the database, so those
  // go too. The error_code overloads keep a missing file from throwing in a destructor.
  ~ProfileFile() {
    std::error_code ec;
    std::filesystem::remove(path, ec);
    std::filesystem::remove(path.string() + "-wal", ec);
    std::filesystem::remove(path.string() + "-shm", ec);
  }
  // Every call opens the same path, so a second call reads what the first store wrote. If opening
  // fails, the test is marked failed and goes on with a memory store instead of a null pointer.
  std::unique_ptr<engine::KeyValueStore> Open() const {
    auto store = engine::OpenSqliteStore(path);
    EXPECT_TRUE(store.ok());
    return store.ok() ? std::move(store.value()) : engine::CreateMemoryStore();
  }
};

// One setting: its change through the widget, and a check that must be false before the change and
// true after it.
struct SettingCase {
  const char* what;
  std::function<void(S&)> change;   // through the widget
  std::function<bool()> isChanged;  // in the records, here and after the restart
};

TEST(SettingsSaving, EachChangeIsInTheProfileAtOnceAndBackAfterARestart) {
  // The render scale row shows that the slider's value is not the scale itself: 0.4 on the slider
  // is 0.7 in the records, which fits 0.5 + 0.4 / 2.
  const SettingCase cases[] = {
      {"music off", [](S& s) { s.cbMusic->Click(); }, [] { return AudioManager::Instance().MusicMute(); }},
      {"effects off", [](S& s) { s.cbSoundFX->Click(); }, [] { return AudioManager::Instance().SfxMute(); }},
      {"music volume", [](S& s) { s.sldMusic->SetValue(0.25f); },
       [] { return AudioManager::Instance().MusicVolume() == 0.25f; }},
      {"effects volume", [](S& s) { s.sldSound->SetValue(0.4f); },
       [] { return AudioManager::Instance().SfxVolume() == 0.4f; }},
      {"low graphics", [](S& s) { Pick(s.comboGraphics, "Low"); },
       [] { return Globals::graphicsQuality == GraphicsQuality::Low; }},
      {"miles", [](S& s) { Pick(s.comboSpeedUnit, "Mph"); }, [] { return Globals::speedUnit == SpeedUnit::Mph; }},
      {"drive on left", [](S& s) { s.cbDriveOnLeft->Click(); }, [] { return Globals::driveOnLeft; }},
      {"no weather", [](S& s) { s.cbWeatherEffects->Click(); }, [] { return !Globals::showWeatherEffects; }},
      {"blood", [](S& s) { s.cbBloodEffect->Click(); }, [] { return Globals::showBloodEffects; }},
      {"handlebar", [](S& s) { Pick(s.comboSteering, "Handlebar"); },
       [] { return ControllerStates::steeringType == SteeringType::Handlebar; }},
      {"auto throttle", [](S& s) { Pick(s.comboThrottle, "Auto"); },
       [] { return ControllerStates::throttleType == ThrottleType::Auto; }},
      {"manual gears", [](S& s) { Pick(s.comboGear, "Manual"); },
       [] { return ControllerStates::gearType == GearType::Manual; }},
      {"inverted", [](S& s) { s.cbInvertControls->Click(); }, [] { return ControllerStates::invertControls; }},
      {"sensitivity", [](S& s) { s.sldSensitivity->SetValue(0.8f); },
       [] { return ControllerStates::sensitivity == 0.8f; }},
      {"window size", [](S& s) { Pick(s.comboWindowSize, "1600 x 900"); },
       [] { return DisplaySettings::windowWidth == 1600 && DisplaySettings::windowHeight == 900; }},
      {"fullscreen", [](S& s) { s.cbFullscreen->Click(); }, [] { return DisplaySettings::fullscreen; }},
      {"no vsync", [](S& s) { s.cbVsync->Click(); }, [] { return !DisplaySettings::vsync; }},
      {"render scale", [](S& s) { s.sldRenderScale->SetValue(0.4f); },
       [] { return DisplaySettings::renderScale == 0.7f; }},
  };
  for (const SettingCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new file for each row keeps one row's change out of the next. It is declared before both
    // worlds, so it is destroyed last, when no world has the database open any more.
    ProfileFile file("saving");
    // Held by pointer so that this world can be destroyed before the second one is built.
    auto world = std::make_unique<MenuWorld>(file.Open(), true);
    // A profile that steers with tilt, so every control setting is usable.
    ControllerStates::steeringType = SteeringType::Tilt;
    OpenSettings(*world);
    // If the setting already had its changed value, the checks below would pass without proving
    // anything. This also catches a value left in the static records by the row before.
    ASSERT_FALSE(c.isChanged());
    c.change(Settings());
    EXPECT_TRUE(c.isChanged());
    // Long enough for a slider's value to rest and reach the file; no panel is closed, and
    // the app goes without a word (what was not flushed is lost).
    world->Seconds(0.7);
    // Close hands back the store, and dropping it at once leaves the file as the only source for
    // the next world.
    world->Close().reset();
    world.reset();
    MenuWorld again(file.Open(), true);
    // Checked before the settings are opened, so the value must come from loading the profile and
    // not from the screen.
    EXPECT_TRUE(c.isChanged());
    // The widget shows it too.
    OpenSettings(again);
    S& s = Settings();
    // The widgets are compared with the records, not with fixed values, so the same lines serve
    // every row. The box is ticked when music plays, hence the negation of the mute.
    EXPECT_EQ(s.cbMusic->isOn(), !AudioManager::Instance().MusicMute());
    EXPECT_EQ(s.cbDriveOnLeft->isOn(), Globals::driveOnLeft);
    // The list holds text keys, so its value is compared with the key of the steering type and not
    // with translated text.
    EXPECT_EQ(s.comboSteering->valueText(), text_keys::KeyOf(ControllerStates::steeringType));
    EXPECT_FLOAT_EQ(s.sldSensitivity->value(), ControllerStates::sensitivity);
    EXPECT_EQ(s.cbFullscreen->isOn(), DisplaySettings::fullscreen);
  }
}

TEST(SettingsSaving, ResetToDefaultsKeepsTheCalibrationAndIsSaved) {
  auto world = std::make_unique<MenuWorld>();
  // Set in the records directly, to a value other than zero, so that a reset reaching the
  // calibration would show.
  ControllerStates::calibrationOffset = 0.3f;
  OpenSettings(*world);
  S& s = Settings();
  // Each value picked here differs from the default expected below, so every check sees a real
  // change back.
  Pick(s.comboSteering, "Gamepad");
  Pick(s.comboThrottle, "Auto");
  Pick(s.comboGear, "Manual");
  s.sldSensitivity->SetValue(0.9f);
  Tap(*world, &S::OnSettingsControlsButtonClicked);
  s.OnResetToDefaultsButtonClicked();
  // A desktop has no tilt: its default is the buttons, as for a new profile.
  EXPECT_EQ(ControllerStates::steeringType, SteeringType::Buttons);
  EXPECT_EQ(s.comboSteering->valueText(), "Buttons");
  EXPECT_EQ(ControllerStates::throttleType, ThrottleType::Manual);
  EXPECT_EQ(s.comboThrottle->valueText(), "Manual");
  EXPECT_EQ(ControllerStates::gearType, GearType::Auto);
  EXPECT_TRUE(ControllerStates::detachBrakes);
  EXPECT_FALSE(ControllerStates::invertControls);
  EXPECT_FLOAT_EQ(ControllerStates::sensitivity, 0.5f);
  EXPECT_FLOAT_EQ(s.sldSensitivity->value(), 0.5f);
  EXPECT_FLOAT_EQ(ControllerStates::calibrationOffset, 0.3f);
  // The store itself is passed on to the next world here, without going through a file.
  auto profile = world->Close();
  world.reset();
  MenuWorld again(std::move(profile), true);
  EXPECT_EQ(ControllerStates::throttleType, ThrottleType::Manual);
  EXPECT_EQ(ControllerStates::gearType, GearType::Auto);
  EXPECT_FLOAT_EQ(ControllerStates::sensitivity, 0.5f);
}

TEST(SettingsRules, SteeringAndThrottleGreyWhatTheyCannotUse) {
  MenuWorld world;
  // Set before the screen opens, so the test starts from tilt and manual throttle whatever the
  // profile's defaults are.
  ControllerStates::steeringType = SteeringType::Tilt;
  ControllerStates::throttleType = ThrottleType::Manual;
  OpenSettings(world);
  S& s = Settings();
  // Both switches must be on at the start, or their going off below could not be seen.
  s.cbInvertControls->Click();
  ASSERT_TRUE(ControllerStates::invertControls);
  ASSERT_TRUE(ControllerStates::detachBrakes);
  // Buttons with automatic throttle: invert goes off and greys; detach brakes too.
  Pick(s.comboSteering, "Buttons");
  Pick(s.comboThrottle, "Auto");
  EXPECT_FALSE(ControllerStates::invertControls);
  EXPECT_FALSE(s.cbInvertControls->isInteractable());
  EXPECT_FALSE(ControllerStates::detachBrakes);
  EXPECT_FALSE(s.cbDetachBrakes->isInteractable());
  EXPECT_FALSE(s.btnCalibrate->isInteractable());
  EXPECT_FALSE(s.sldSensitivity->enabled());
  // Manual throttle gives invert back, still off; tilt gives detach back, still off.
  Pick(s.comboThrottle, "Manual");
  EXPECT_TRUE(s.cbInvertControls->isInteractable());
  EXPECT_FALSE(ControllerStates::invertControls);
  Pick(s.comboSteering, "Tilt");
  EXPECT_TRUE(s.cbDetachBrakes->isInteractable());
  EXPECT_FALSE(ControllerStates::detachBrakes);
  EXPECT_TRUE(s.sldSensitivity->enabled());
  // The preview shows what the ride will show: tilt, pedals on both sides.
  auto& preview = ControllerGUIManager::Instance();
  // The first object of a group stands for the whole group.
  EXPECT_TRUE(preview.List(ControlGroup::Tilt).front()->activeSelf());
  EXPECT_FALSE(preview.List(ControlGroup::LeftArrowLeft).front()->activeSelf());
  Pick(s.comboSteering, "Gamepad");
  EXPECT_TRUE(preview.List(ControlGroup::Gamepad).front()->activeSelf());
  EXPECT_FALSE(preview.List(ControlGroup::Tilt).front()->activeSelf());
  EXPECT_TRUE(s.sldSensitivity->enabled());
}

TEST(SettingsRules, QualityNeverSwitchesWeatherOffAndReachesTheBikeOnShow) {
  MenuWorld world;
  OpenSettings(world);
  S& s = Settings();
  MenuMotorPainter* painter = MenuGarageManager::Instance().activeMotorPainter;
  ASSERT_NE(painter, nullptr);
  // An empty list would make the call to front below undefined, so the test stops here in that
  // case.
  ASSERT_FALSE(painter->toBeDeactivatedOnLowGfx.empty());
  engine::GameObject* detail = painter->toBeDeactivatedOnLowGfx.front();
  // The order takes the detail off, on again, leaves it on at Medium and takes it off once more.
  // Weather must stay on and usable through all of it.
  for (const char* q : {"Low", "High", "Medium", "Low"}) {
    Pick(s.comboGraphics, q);
    // Wrapped in a string_view because comparing two char pointers would compare addresses, not
    // text.
    EXPECT_EQ(detail->activeSelf(), std::string_view(q) != "Low") << q;
    EXPECT_TRUE(Globals::showWeatherEffects) << q;
    EXPECT_TRUE(s.cbWeatherEffects->isOn()) << q;
    EXPECT_TRUE(s.cbWeatherEffects->isInteractable()) << q;
  }
  // At Low the player may still switch it, and going to High keeps their choice.
  s.cbWeatherEffects->Click();
  EXPECT_FALSE(Globals::showWeatherEffects);
  Pick(s.comboGraphics, "High");
  EXPECT_FALSE(Globals::showWeatherEffects);
}

TEST(SettingsRules, ChangesBeforeTheFirstPhysicsStepChangeNothing) {
  MenuWorld world;
  S& s = Settings();
  // Cleared by hand to put the screen back into its state before the first physics step. Widget
  // changes made then must not reach the records.
  s.settingsInitialized = false;
  s.cbDriveOnLeft->SetOn(true);
  Pick(s.comboSteering, "Handlebar");
  s.sldSensitivity->SetValue(0.9f);
  EXPECT_FALSE(Globals::driveOnLeft);
  // Only a change to Handlebar is ruled out, so the check does not depend on which steering type
  // the profile starts with.
  EXPECT_NE(ControllerStates::steeringType, SteeringType::Handlebar);
  EXPECT_FLOAT_EQ(ControllerStates::sensitivity, 0.5f);
}

// Every keyed label on show prints its key's text in the language in force.
std::vector<std::string> StaleTexts(engine::Engine& e) {
  std::vector<std::string> stale;
  std::vector<ui::Label*> labels;
  e.FindObjectsOfType(labels);
  for (ui::Label* l : labels) {
    // Hidden labels are skipped, as are labels without a key, since there is no keyed text to
    // compare them with.
    if (!l->gameObject().activeInHierarchy() || l->key().empty()) continue;
    if (l->text() != Localization::Text(l->key())) stale.push_back(l->gameObject().name + " " + l->key());
  }
  return stale;
}

TEST(SettingsLanguage, TheButtonKeepsTheGameInChineseAndEveryTextFollows) {
  auto world = std::make_unique<MenuWorld>();
  OpenSettings(*world);
  // A language other than the one the game keeps, as the profile may hold.
  ASSERT_TRUE(Localization::SetLanguage("German"));
  world->Seconds(0.1);
  S& s = Settings();
  // The first press already moves from German to Chinese, and the other presses must leave it
  // there. The frames after each press let the labels catch up before they are read.
  for (int press = 0; press < 19; ++press) {
    SCOPED_TRACE(press);
    s.btnLanguage->Click();
    world->Seconds(0.1);
    EXPECT_EQ(Localization::CurrentLanguage(), "Chinese");
    EXPECT_EQ(s.lblLanguageName->text(), "中文");
    EXPECT_EQ(s.imgLanguage->spriteName(), "FlagChinese");
    // The label shows the translation, while the list's value stays a key, so the key is
    // translated before comparing.
    EXPECT_EQ(s.lblComboSteering->text(), Localization::Text(s.comboSteering->valueText()));
    EXPECT_TRUE(StaleTexts(world->engine).empty());
  }
  auto profile = world->Close();
  world.reset();
  MenuWorld again(std::move(profile), true);
  EXPECT_EQ(Localization::CurrentLanguage(), "Chinese");
}

TEST(SettingsLanguage, CycleOrderAndNames) {
  // The order by itself, apart from what the button does: English leads to Turkish, Korean wraps
  // round to English, and an unknown name continues as if it were English.
  EXPECT_EQ(S::NextLanguage("English"), "Turkish");
  EXPECT_EQ(S::NextLanguage("Hindi"), "Chinese");
  EXPECT_EQ(S::NextLanguage("Korean"), "English");
  EXPECT_EQ(S::NextLanguage("Klingon"), "Turkish");
  MenuWorld world;
  ui::SpriteAtlas& atlas = ui::SpriteAtlas::For(world.engine);
  // A language added to the list needs both a flag in the atlas and a name, or this fails and
  // prints which one.
  for (std::string_view language : Localization::kLanguages) {
    EXPECT_NE(atlas.Find(S::FlagSpriteName(language)), nullptr) << language;
    EXPECT_NE(S::NativeLanguageName(language), "") << language;
  }
}

TEST(SettingsLanguage, EveryTextOfTheScreenHasItsGlyphsInEveryLanguage) {
  MenuWorld world;
  ui::TextEngine& te = ui::TextEngine::For(world.engine);
  // Without the font on the machine the glyph checks would say nothing about the game, so the test
  // is skipped, not failed.
  if (!te.IsFontAvailable("DejaVu Sans")) GTEST_SKIP() << "no fonts";
  std::vector<ui::Label*> labels;
  S& s = Settings();
  for (MenuItemTweener* panel : {world.menu().panelSettingsTweener, s.panelAdvancedTweener, s.panelControlsTweener,
                                 s.panelCalibrationTweener, s.panelDisplayTweener, s.panelKeysTweener}) {
    ASSERT_NE(panel, nullptr);
    // Inactive labels are included because most of these panels are closed while the test runs.
    panel->gameObject().GetComponentsInChildren<ui::Label>(labels, /*includeInactive=*/true);
  }
  // A short or empty list would let the loops below pass with hardly anything checked.
  ASSERT_GT(labels.size(), 60u);
  for (std::string_view language : Localization::kLanguages) {
    // The language is switched before the texts are read, so each label is checked with the words
    // it has in that language. A result of 0 means that no glyph is missing.
    ASSERT_TRUE(Localization::SetLanguage(language));
    for (ui::Label* l : labels)
      EXPECT_EQ(te.FindMissingGlyph(l->text(), language), 0u) << language << ": " << l->gameObject().name << " \""
                                                               << l->text() << "\"";
    EXPECT_EQ(te.FindMissingGlyph(S::NativeLanguageName(language), language), 0u) << language;
    // Key names appear on the rebinding buttons in every language, so each font choice has to
    // cover them all. Count is the end of the range and not a key.
    for (int32_t k = 1; k < static_cast<int32_t>(engine::Key::Count); ++k) {
      const std::string_view name = KeyBindings::KeyName(static_cast<engine::Key>(k));
      EXPECT_EQ(te.FindMissingGlyph(name, language), 0u) << language << ": key " << name;
    }
  }
}

TEST(SettingsCalibration, WithoutATiltSensorItSaysSoAndChangesNothing) {
  MenuWorld world;
  ControllerStates::steeringType = SteeringType::Tilt;
  // A value other than zero, so that both a new calibration and a reset would be noticed.
  ControllerStates::calibrationOffset = 0.1f;
  OpenSettings(world);
  Tap(world, &S::OnSettingsControlsButtonClicked);
  Tap(world, &S::OnCalibrateButtonClicked);
  S& s = Settings();
  EXPECT_TRUE(MenuGlobals::isCalibrationActive);
  EXPECT_TRUE(s.lblNoTiltSensor->activeInHierarchy());
  EXPECT_FALSE(s.lblCalibrationDescription->activeSelf());
  EXPECT_FALSE(s.btnCalibrationCalibrate->isInteractable());
  // Calls the handler directly, past the greyed button, to show that the handler itself leaves the
  // offset alone.
  s.OnCalibrationCalibrateClicked();
  EXPECT_FLOAT_EQ(ControllerStates::calibrationOffset, 0.1f);
  EXPECT_FALSE(s.lblCalibrationSuccess->activeSelf());
  // The back key closes the calibration first, then the controls.
  world.BackKey();
  EXPECT_FALSE(MenuGlobals::isCalibrationActive);
  EXPECT_TRUE(MenuGlobals::isControlsActive);
}

TEST(SettingsCalibration, AFakeAccelerometersTiltIsClampedShownAndSaved) {
  auto world = std::make_unique<MenuWorld>();
  world->input->state().hasAccelerometer = true;
  // The reading has length 1, since 0.8 squared plus 0.6 squared is 1, like a device at rest under
  // gravity. Its 0.8 lies beyond the calibration's limit.
  world->input->state().acceleration = {0.8f, 0, -0.6f};
  // A few frames, so that the game has read the new sensor before the settings open.
  world->Seconds(0.1);
  ControllerStates::steeringType = SteeringType::Tilt;
  OpenSettings(*world);
  Tap(*world, &S::OnSettingsControlsButtonClicked);
  Tap(*world, &S::OnCalibrateButtonClicked);
  S& s = Settings();
  EXPECT_TRUE(s.lblCalibrationDescription->activeInHierarchy());
  EXPECT_FALSE(s.lblNoTiltSensor->activeSelf());
  s.OnCalibrationCalibrateClicked();
  // The tilt of 0.8 is cut to 0.5, the largest offset kept on this side.
  EXPECT_FLOAT_EQ(ControllerStates::calibrationOffset, 0.5f);
  EXPECT_TRUE(s.lblCalibrationSuccess->activeSelf());
  EXPECT_FALSE(s.lblCalibrationDescription->activeSelf());
  // The answer shows for 1.4 s, then the description is back.
  world->Seconds(1.3);
  EXPECT_TRUE(s.lblCalibrationSuccess->activeSelf());
  // Together with the 1.3 s before, this makes 1.5 s, just past the time the answer stays.
  world->Seconds(0.2);
  EXPECT_FALSE(s.lblCalibrationSuccess->activeSelf());
  EXPECT_TRUE(s.lblCalibrationDescription->activeSelf());
  auto profile = world->Close();
  world.reset();
  {
    MenuWorld again(std::move(profile), true);
    EXPECT_FLOAT_EQ(ControllerStates::calibrationOffset, 0.5f);
    // The second world has its own input, so the fake sensor has to be switched on again.
    again.input->state().hasAccelerometer = true;
    OpenSettings(again);
    Tap(again, &S::OnSettingsControlsButtonClicked);
    Tap(again, &S::OnCalibrateButtonClicked);
    Settings().OnCalibrationResetClicked();
    EXPECT_FLOAT_EQ(ControllerStates::calibrationOffset, 0);
    EXPECT_TRUE(Settings().lblCalibrationReset->activeSelf());
  }
}

TEST(SettingsDisplay, TheCommandLineHoldsForTheRunAndTheProfileKeepsThePlayersChoice) {
  auto world = std::make_unique<MenuWorld>();
  // Collects each state handed to the window, so the last entry is what the window would show now.
  std::vector<DisplayState> applied;
  // The hook's lambda captures nothing and reaches the list through this static pointer. The list
  // is local, so the hook must be cleared before the test ends.
  static std::vector<DisplayState>* sink = nullptr;
  sink = &applied;
  DisplayHooks::apply = [](const DisplayState& st) { sink->push_back(st); };
  // Takes the place of the command line: held values apply for this run, while the profile keeps
  // its own.
  DisplaySettings::held.renderScale = 0.5f;
  DisplaySettings::held.fullscreen = true;
  OpenSettings(*world);
  Tap(*world, &S::OnSettingsDisplayButtonClicked);
  S& s = Settings();
  // The panel shows what the window does now.
  EXPECT_EQ(s.lblRenderScaleValue->text(), "50%");
  EXPECT_TRUE(s.cbFullscreen->isOn());
  // Changing vsync saves the player's own render scale and fullscreen, not the held ones.
  s.cbVsync->Click();
  ASSERT_FALSE(applied.empty());
  // The new vsync goes to the window together with the held scale of 0.5, so the click does not
  // end the hold.
  EXPECT_FALSE(applied.back().vsync);
  EXPECT_FLOAT_EQ(applied.back().renderScale, 0.5f);
  // Choosing a scale takes over from the command line at once.
  s.sldRenderScale->SetValue(0.8f);
  // The slider's 0.8 becomes a scale of 0.9, as 0.5 + 0.8 / 2. The held value is dropped, or it
  // would go on hiding the player's choice.
  EXPECT_FLOAT_EQ(applied.back().renderScale, 0.9f);
  EXPECT_FALSE(DisplaySettings::held.renderScale.has_value());
  Tap(*world, &S::OnDisplayPanelCloseButtonClicked);
  auto profile = world->Close();
  world.reset();
  // Cleared before the second world is built, so that world does not add to the list and nothing
  // points to it after the test.
  DisplayHooks::apply = nullptr;
  MenuWorld again(std::move(profile), true);
  // Fullscreen was only held, so the profile still has it off. Vsync and the scale were chosen by
  // the player and come back.
  EXPECT_FALSE(DisplaySettings::fullscreen);
  EXPECT_FALSE(DisplaySettings::vsync);
  EXPECT_FLOAT_EQ(DisplaySettings::renderScale, 0.9f);
}

// A key pressed and let go, as the keyboard sends it.
void TapKey(MenuWorld& w, engine::Key key) {
  w.input->state().SetKey(key, true);
  // One frame with the key down is needed; set and cleared without a frame between, the press
  // would never be seen.
  w.engine.Frame(MenuWorld::kFrame);
  w.input->state().SetKey(key, false);
  w.Seconds(0.4);
}

TEST(SettingsKeys, ARebindWaitsForAKeySwapsRefusesTheGamesOwnAndIsSaved) {
  using engine::Key;
  ProfileFile file("keys");
  auto world = std::make_unique<MenuWorld>(file.Open(), true);
  OpenSettings(*world);
  Tap(*world, &S::OnSettingsKeysButtonClicked);
  S& s = Settings();
  // The labels and buttons are stored by action, so the action's number is the index.
  ui::Label* wheelie = s.lblKeyBindings[static_cast<size_t>(KeyAction::Wheelie)];
  ASSERT_NE(wheelie, nullptr);
  EXPECT_EQ(wheelie->text(), "W");
  s.btnKeyBindings[static_cast<size_t>(KeyAction::Wheelie)]->Click();
  // The wait lets the click pass before a key is sent.
  world->Seconds(0.4);
  EXPECT_EQ(wheelie->text(), Localization::Text("PressAKey"));
  TapKey(*world, Key::F9);  // the screenshot key stays the game's
  EXPECT_EQ(KeyBindings::Of(KeyAction::Wheelie), Key::W);
  // A refused key does not end the wait: the label still asks for one, and the next key is taken.
  EXPECT_EQ(wheelie->text(), Localization::Text("PressAKey"));
  TapKey(*world, Key::Q);
  EXPECT_EQ(KeyBindings::Of(KeyAction::Wheelie), Key::Q);
  EXPECT_EQ(wheelie->text(), "Q");
  // The horn takes Q: the wheelie gets the horn's R, so no key does two things.
  s.btnKeyBindings[static_cast<size_t>(KeyAction::Horn)]->Click();
  world->Seconds(0.4);
  // Q belongs to the wheelie at this point, so binding it to the horn has to swap the two and not
  // leave one action without a key.
  TapKey(*world, Key::Q);
  EXPECT_EQ(KeyBindings::Of(KeyAction::Horn), Key::Q);
  EXPECT_EQ(KeyBindings::Of(KeyAction::Wheelie), Key::R);
  EXPECT_EQ(wheelie->text(), "R");
  // Escape leaves the key as it was.
  s.btnKeyBindings[static_cast<size_t>(KeyAction::Throttle)]->Click();
  world->Seconds(0.4);
  TapKey(*world, Key::Escape);
  EXPECT_EQ(KeyBindings::Of(KeyAction::Throttle), Key::UpArrow);
  // No action is waiting for a key any more; while one waits, this holds its number.
  EXPECT_EQ(s.bindingAction, -1);
  // As in the saving test, the store is dropped so that the next world can read the bindings only
  // from the file.
  world->Close().reset();
  world.reset();
  {
    MenuWorld again(file.Open(), true);
    EXPECT_EQ(KeyBindings::Of(KeyAction::Horn), Key::Q);
    EXPECT_EQ(KeyBindings::Of(KeyAction::Wheelie), Key::R);
    OpenSettings(again);
    Tap(again, &S::OnSettingsKeysButtonClicked);
    Tap(again, &S::OnResetKeyBindingsClicked);
    // The whole table is compared, so the swapped horn and wheelie must both be back.
    EXPECT_EQ(KeyBindings::keys, KeyBindings::kDefaults);
  }
}

TEST(SettingsKeys, ADamagedSetOfKeysLoadsAsTheDefaults) {
  using engine::Key;
  std::array<Key, kKeyActionCount> twice = KeyBindings::kDefaults;
  // Two actions on one key make the whole set invalid, even though each key is allowed by itself.
  twice[1] = twice[0];
  EXPECT_FALSE(KeyBindings::IsValid(twice));
  std::array<Key, kKeyActionCount> reserved = KeyBindings::kDefaults;
  // Escape cancels a rebind, so a set that gives it to an action is refused as well.
  reserved[4] = Key::Escape;
  EXPECT_FALSE(KeyBindings::IsValid(reserved));
  EXPECT_TRUE(KeyBindings::IsValid(KeyBindings::kDefaults));
  // Bind refuses a key the game keeps for itself and returns false, and the table stays as it was.
  EXPECT_FALSE(KeyBindings::Bind(KeyAction::Horn, Key::F11));
  EXPECT_EQ(KeyBindings::keys, KeyBindings::kDefaults);
}

TEST(SettingsDisplay, TheDesktopPanelsOpenCloseAndTheBackKeyClosesThemFirst) {
  MenuWorld world;
  OpenSettings(world);
  S& s = Settings();
  // Both buttons have to be on show here, since the handler called below would not notice a hidden
  // one.
  ASSERT_TRUE(s.btnDisplay->activeInHierarchy());
  ASSERT_TRUE(s.btnKeys->activeInHierarchy());
  Tap(world, &S::OnSettingsKeysButtonClicked);
  EXPECT_TRUE(S::isKeysActive);
  EXPECT_TRUE(MenuGlobals::isModalBackgroundLevel2Active);
  // Each press of the back key closes one layer: the first takes away the keys panel and leaves
  // the settings open, the second closes the settings.
  world.BackKey();
  EXPECT_FALSE(S::isKeysActive);
  EXPECT_TRUE(MenuGlobals::isSettingsActive);
  world.BackKey();
  EXPECT_FALSE(MenuGlobals::isSettingsActive);
}

}  // namespace
}  // namespace ls
