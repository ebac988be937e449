// The settings screen. Index:
//   the cycle and the language names; engine calls (set-up, the first step, the calibration
//   feedback, the slider flush, key capture); pushing the records into the widgets; rules
//   between the settings; value-changed handlers; buttons (panels, language, calibration,
//   reset, display, keys).
#include "menus/settings/menu_settings_manager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "audio/audio_manager.h"
#include "bike/controller_gui_manager.h"
#include "bike/controller_states.h"
#include "core/display_settings.h"
#include "core/records.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/popup_list.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "localization/language_helper.h"
#include "localization/localization.h"
#include "localization/text_keys.h"
#include "menus/garage/menu_garage_manager.h"
#include "menus/garage/menu_motor_painter.h"
#include "menus/menu_manager.h"
#include "menus/menu_panel.h"
#include "menus/menu_widgets.h"
#include "persistence/save_manager.h"
#include "rewards/ad_facades.h"

namespace ls {

using namespace ls::menus;

namespace {

// Built afresh at each call, so it takes the tweener the manager holds at that moment, and the
// open and close handlers share one pairing of tweener and flag.
MenuPanel AdvancedPanel(MenuSettingsManager& s) { return {s.panelAdvancedTweener, &MenuGlobals::isAdvancedActive, 2}; }
MenuPanel ControlsPanel(MenuSettingsManager& s) { return {s.panelControlsTweener, &MenuGlobals::isControlsActive, 2}; }
MenuPanel CalibrationPanel(MenuSettingsManager& s) {
  return {s.panelCalibrationTweener, &MenuGlobals::isCalibrationActive, 3};
}
// The display and keys flags are statics of this class, not of MenuGlobals, so Awake and OnDestroy
// have to clear them here.
MenuPanel DisplayPanel(MenuSettingsManager& s) { return {s.panelDisplayTweener, &MenuSettingsManager::isDisplayActive, 2}; }
MenuPanel KeysPanel(MenuSettingsManager& s) { return {s.panelKeysTweener, &MenuSettingsManager::isKeysActive, 2}; }

// Each language's own name, in the cycle's order.
constexpr std::array<std::string_view, 19> kNativeNames = {
    "English",  "Türkçe",  "Dansk",   "Nederlands", "Français", "Deutsch",          "Magyar",
    "Italiano", "Polski",  "Português", "Română",  "Русский",  "Español",          "Svenska",
    "Bahasa Indonesia", "हिन्दी", "中文",      "日本語",       "한국어"};

// Matches by the item's text. With no match the list keeps its present choice; if two entries were
// equal, the last one would win.
void Select(ui::PopupList* list, std::string_view item) {
  if (!list) return;
  for (size_t i = 0; i < list->items.size(); ++i)
    if (list->items[i] == item) list->Select(static_cast<int>(i), false);
}

// Passes false as the second argument, unlike the plain SetOn(false) calls in the steering and
// throttle rules, which are meant to reach the handler.
void SetOn(ui::Toggle* t, bool on) {
  if (t) t->SetOn(on, false);
}

void SetInteractable(ui::Button* b, bool on) {
  if (b) b->SetInteractable(on);
}

// The item's text doubles as its data: ParseSizeItem reads the numbers back out of it, so both
// must use the same separator.
std::string SizeItem(int32_t w, int32_t h) { return std::to_string(w) + " x " + std::to_string(h); }

// "1280 x 720" to its numbers; false for anything else.
bool ParseSizeItem(std::string_view item, int32_t& w, int32_t& h) {
  const size_t x = item.find(" x ");
  if (x == std::string_view::npos) return false;
  // x + 3 steps over the separator: in "1280 x 720" x is 4, so a is "1280" and b is "720".
  const std::string_view a = item.substr(0, x), b = item.substr(x + 3);
  // from_chars needs at least one digit and reports overflow as an error, so " x 720" or a width
  // beyond int32_t gives false. w may already be written when h fails, so callers use the numbers
  // only on true.
  return std::from_chars(a.data(), a.data() + a.size(), w).ec == std::errc() &&
         std::from_chars(b.data(), b.data() + b.size(), h).ec == std::errc();
}

// The render-scale slider runs 0..1 over the scales the renderer accepts.
float ScaleOfSlider(float v) {
  // If the limits were 0.5 and 1, a slider at 0.5 would give a scale of 0.75, and
  // SliderOfScale(0.75) would give 0.5 back.
  return DisplaySettings::kMinRenderScale + v * (DisplaySettings::kMaxRenderScale - DisplaySettings::kMinRenderScale);
}
// The inverse of ScaleOfSlider; the two limits must differ, or this divides by zero.
float SliderOfScale(float s) {
  return (s - DisplaySettings::kMinRenderScale) / (DisplaySettings::kMaxRenderScale - DisplaySettings::kMinRenderScale);
}

}  // namespace

// ---- the cycle and the language names

std::string_view MenuSettingsManager::NextLanguage(std::string_view current) {
  const auto& all = Localization::kLanguages;
  // The modulo closes the cycle: at the last index i + 1 equals all.size(), which wraps to 0, the
  // first language.
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i] == current) return all[(i + 1) % all.size()];
  // Reached only when current is not in the table; it has no neighbour there, so a fixed name is
  // returned.
  return "Turkish";
}

// Looks up one table by the index of the other, so kNativeNames must keep the length and order of
// Localization::kLanguages. A language added to one needs its name at the same position in the
// other, or the names after it shift.
std::string_view MenuSettingsManager::NativeLanguageName(std::string_view language) {
  const auto& all = Localization::kLanguages;
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i] == language) return kNativeNames[i];
  // An unknown language is returned as it came in, so the result then lives only as long as the
  // caller's own string.
  return language;
}

// Plain joining: "Turkish" gives "FlagTurkish", so each language needs a sprite of that name.
std::string MenuSettingsManager::FlagSpriteName(std::string_view language) { return "Flag" + std::string(language); }

MenuBackEntries MenuSettingsManager::BackEntries() {
  // The settings screen stands last, after the panels that open over it. The lambdas capture
  // nothing and fetch the manager when they run, so this static table holds no pointer to a
  // manager of an earlier scene.
  static constexpr MenuBackEntry kEntries[] = {
      {&MenuGlobals::isCalibrationActive, [] { Instance().OnCalibrationCloseClicked(); }},
      {&MenuGlobals::isControlsActive, [] { Instance().OnControlsCloseClicked(); }},
      {&MenuGlobals::isAdvancedActive, [] { Instance().OnAdvancedCloseClicked(); }},
      {&MenuSettingsManager::isDisplayActive, [] { Instance().OnDisplayPanelCloseButtonClicked(); }},
      {&MenuSettingsManager::isKeysActive, [] { Instance().OnKeysPanelCloseButtonClicked(); }},
      {&MenuGlobals::isSettingsActive, [] { MenuManager::Instance().OnSettingsCloseButtonClicked(); }},
  };
  return kEntries;
}

// ---- engine calls

void MenuSettingsManager::Awake() {
  // These statics outlive a scene; a panel left open in an earlier one must not count as open in
  // this one.
  isDisplayActive = isKeysActive = false;
  // May be null; RefreshPreview tests it, so the screen also works without a controller preview.
  controllerGUIManager_ = gameObject().GetComponent<ControllerGUIManager>();
  // Each of the three helpers skips a missing widget. The subscriptions hold this manager as a raw
  // pointer, so it must live as long as the widgets can raise events.
  auto toggle = [](ui::Toggle* t, void (MenuSettingsManager::*h)(bool), MenuSettingsManager* self) {
    if (t) t->onChange.Subscribe([self, h](bool on) { (self->*h)(on); });
  };
  auto slider = [](ui::Slider* s, void (MenuSettingsManager::*h)(float), MenuSettingsManager* self) {
    if (s) s->onValueChanged.Subscribe([self, h](float v) { (self->*h)(v); });
  };
  // The event carries an index, but the handler gets the chosen item's text, so the order of a
  // list's items can change without touching the handler.
  auto list = [](ui::PopupList* l, void (MenuSettingsManager::*h)(std::string_view), MenuSettingsManager* self) {
    if (l) l->onChange.Subscribe([self, h, l](int) { (self->*h)(l->valueText()); });
  };
  toggle(cbMusic, &MenuSettingsManager::OnCbMusicValueChanged, this);
  toggle(cbSoundFX, &MenuSettingsManager::OnCbSoundFXValueChanged, this);
  toggle(cbDriveOnLeft, &MenuSettingsManager::OnCbDriveOnLeftValueChanged, this);
  toggle(cbWeatherEffects, &MenuSettingsManager::OnCbWeatherEffectsValueChanged, this);
  toggle(cbBloodEffect, &MenuSettingsManager::OnCbBloodEffectValueChanged, this);
  toggle(cbDetachBrakes, &MenuSettingsManager::OnCbDetachBrakesValueChanged, this);
  toggle(cbInvertControls, &MenuSettingsManager::OnCbInvertControlsValueChanged, this);
  toggle(cbFullscreen, &MenuSettingsManager::OnCbFullscreenValueChanged, this);
  toggle(cbVsync, &MenuSettingsManager::OnCbVsyncValueChanged, this);
  slider(sldMusic, &MenuSettingsManager::OnSldMusicValueChanged, this);
  slider(sldSound, &MenuSettingsManager::OnSldSoundValueChanged, this);
  slider(sldSensitivity, &MenuSettingsManager::OnSldSensitivityValueChanged, this);
  slider(sldRenderScale, &MenuSettingsManager::OnSldRenderScaleValueChanged, this);
  list(comboGraphics, &MenuSettingsManager::OnGraphicsValueChanged, this);
  list(comboSpeedUnit, &MenuSettingsManager::OnSpeedUnitValueChanged, this);
  list(comboSteering, &MenuSettingsManager::OnSteeringValueChanged, this);
  list(comboThrottle, &MenuSettingsManager::OnThrottleValueChanged, this);
  list(comboGear, &MenuSettingsManager::OnGearValueChanged, this);
  list(comboWindowSize, &MenuSettingsManager::OnWindowSizeValueChanged, this);
  // Must come before the push below, because PushDisplayValues selects a size by its index. A list
  // that already has items keeps them.
  if (comboWindowSize && comboWindowSize->items.empty())
    for (glm::ivec2 s : DisplaySettings::kWindowSizes) comboWindowSize->items.push_back(SizeItem(s.x, s.y));

  // The handlers are already subscribed here, so the push relies on lowering settingsInitialized
  // to keep them from writing the widgets' values back and saving them.
  PushValuesIntoWidgets();
  AdjustWeatherEffectsWRTGraphics();
  RefreshPreview();
  UpdateControlsWrtSteering();
  SetActive(lblCalibrationSuccess, false);
  SetActive(lblCalibrationReset, false);
  // Negative means no calibration message is up: FixedUpdate then counts nothing down, and opening
  // the panel is free to choose its resting text.
  calibrationTime = -1;
}

void MenuSettingsManager::Start() {
  SetLanguageSprite();
  RefreshKeyBindingLabels();
}

// Key capture, idle unless bindingAction holds the index of an action. Keys are tried in enum
// order from 1, so the value 0 is never bound, and the first pressed key that Bind accepts ends
// the wait.
void MenuSettingsManager::Update() {
  if (bindingAction < 0) return;
  // The wait ends with the panel however it was closed; otherwise a later key press elsewhere in
  // the menu would be taken as the new binding.
  if (!isKeysActive) {
    bindingAction = -1;
    RefreshKeyBindingLabels();
    return;
  }
  using engine::Key;
  for (int32_t k = 1; k < static_cast<int32_t>(Key::Count); ++k) {
    const Key key = static_cast<Key>(k);
    if (!engine::Input::GetKeyDown(key)) continue;
    // Tested before Bind, so Escape cancels the wait and can't be assigned from this screen.
    if (key == Key::Escape) {
      bindingAction = -1;
    } else if (KeyBindings::Bind(static_cast<KeyAction>(bindingAction), key)) {
      bindingAction = -1;
      SaveControlsNow();
    } else {
      continue;  // a key the game keeps: still waiting
    }
    // Leaving the loop here is needed: bindingAction is now -1, and a second key pressed in the
    // same frame would pass that to Bind as an action.
    RefreshKeyBindingLabels();
    return;
  }
}

void MenuSettingsManager::FixedUpdate() {
  // The first fixed step arms the value-changed handlers. Until the flag is true each of them
  // returns at once, so events raised while the screen is being set up change no setting and save
  // nothing.
  if (!settingsInitialized) {
    SetLanguageSprite();
    settingsInitialized = true;
  }
  const float dt = engine::Time::fixedDeltaTime();
  // Counts down the calibration message and ends with up to 0.1 s left: at 0.11 a step of 0.02
  // leaves 0.09, so the message gives way to the resting text that fits the device, and -1 stops
  // the count.
  if (calibrationTime > 0) {
    calibrationTime -= dt;
    if (calibrationTime <= 0.1f) {
      const bool hasTilt = engine::Input::hasAccelerometer();
      SetActive(lblCalibrationDescription, hasTilt);
      SetActive(lblNoTiltSensor, !hasTilt);
      SetActive(lblCalibrationSuccess, false);
      SetActive(lblCalibrationReset, false);
      calibrationTime = -1;
    }
  }
  // Each slider change sets this time anew, so the full save runs once the sliders have been still
  // long enough. Zero still counts as pending; falling below it triggers the save and clears the
  // request in one go.
  if (pendingFlushSeconds_ >= 0) {
    pendingFlushSeconds_ -= dt;
    if (pendingFlushSeconds_ < 0) SaveManager::SaveAllGameData();
  }
}

void MenuSettingsManager::OnDestroy() {
  // A slider's last value goes with the scene rather than wait for the next checkpoint.
  if (pendingFlushSeconds_ >= 0) SaveManager::SaveAllGameData();
  // The negative value marks the request as served, the same mark the two SaveNow methods leave.
  pendingFlushSeconds_ = -1;
  isDisplayActive = isKeysActive = false;
}

// ---- pushing the records into the widgets (no handler runs for these)

void MenuSettingsManager::PushValuesIntoWidgets() {
  // The value found is put back, not true: this method calls two others that do the same, and
  // Awake calls it before the handlers are armed, so each must leave the flag as it was.
  const bool wasInitialized = settingsInitialized;
  settingsInitialized = false;
  // Without an audio manager the sound widgets stay as they are; the other values come from
  // statics and are still pushed.
  if (!AudioManager::IsDestroyed()) {
    const AudioManager& a = AudioManager::Instance();
    // The records store mute while the toggles show on, hence the negation here and in the
    // handlers. A muted channel shows its toggle off and hides its volume slider.
    SetOn(cbMusic, !a.MusicMute());
    SetOn(cbSoundFX, !a.SfxMute());
    if (sldMusic) sldMusic->SetValue(a.MusicVolume());
    if (sldSound) sldSound->SetValue(a.SfxVolume());
    if (sldMusic) SetActive(&sldMusic->gameObject(), !a.MusicMute());
    if (sldSound) SetActive(&sldSound->gameObject(), !a.SfxMute());
  }
  PushListValues();
  SetOn(cbDetachBrakes, ControllerStates::detachBrakes);
  SetOn(cbInvertControls, ControllerStates::invertControls);
  if (sldSensitivity) sldSensitivity->SetValue(ControllerStates::sensitivity);
  SetOn(cbDriveOnLeft, Globals::driveOnLeft);
  SetOn(cbBloodEffect, Globals::showBloodEffects);
  SetOn(cbWeatherEffects, Globals::showWeatherEffects);
  PushDisplayValues();
  settingsInitialized = wasInitialized;
}

void MenuSettingsManager::PushListValues() {
  const bool wasInitialized = settingsInitialized;
  settingsInitialized = false;
  // These keys must equal both the lists' items and the strings the handlers compare with. A key
  // renamed in only one place finds no match, and the list goes on showing its old choice.
  Select(comboGraphics, text_keys::KeyOf(Globals::graphicsQuality));
  Select(comboSpeedUnit, Globals::speedUnit == SpeedUnit::Mph ? "Mph" : "Kmh");
  Select(comboSteering, text_keys::KeyOf(ControllerStates::steeringType));
  Select(comboThrottle, text_keys::KeyOf(ControllerStates::throttleType));
  Select(comboGear, text_keys::KeyOf(ControllerStates::gearType));
  settingsInitialized = wasInitialized;
}

void MenuSettingsManager::PushDisplayValues() {
  const bool wasInitialized = settingsInitialized;
  settingsInitialized = false;
  const DisplayState s = DisplaySettings::InForce();
  if (comboWindowSize) {
    const int32_t index = DisplaySettings::WindowSizeIndex();
    // A negative index means the size in force is not in the list; the selection is then left
    // alone and only the caption below tells the size.
    if (index >= 0) comboWindowSize->Select(index, false);
    // A size of the command line's that the list does not offer still says what it is.
    SetText(lblComboWindowSize, SizeItem(s.width, s.height));
  }
  // The hook, when there is one, is asked first and overrides the state held by DisplaySettings.
  SetOn(cbFullscreen, DisplayHooks::isFullscreen ? DisplayHooks::isFullscreen() : s.fullscreen);
  SetOn(cbVsync, s.vsync);
  if (sldRenderScale) sldRenderScale->SetValue(SliderOfScale(s.renderScale));
  // Rounded rather than cut off, so a scale that comes out as 0.7499 still reads 75%.
  SetText(lblRenderScaleValue, std::to_string(static_cast<int>(std::lround(s.renderScale * 100))) + "%");
  settingsInitialized = wasInitialized;
}

void MenuSettingsManager::RefreshComboTexts() {
  // The lists show their items by key, so their captions follow the language by themselves;
  // what may have moved since the screen was built is the values (the ride's pause
  // settings, F11).
  PushValuesIntoWidgets();
  AdjustWeatherEffectsWRTGraphics();
  // Greys what the steering cannot use; opening the screen changes no setting.
  const bool wasInitialized = settingsInitialized;
  // With the flag down the rules only grey widgets. With it up they would also switch off the
  // brake and invert toggles, whose handlers write and save.
  settingsInitialized = false;
  UpdateControlsWrtSteering();
  settingsInitialized = wasInitialized;
  SetLanguageSprite();
  // Without a game service the cloud has nowhere to save.
  SetActive(cloudRow, TPGameServicesManager::serviceAttached);
}

void MenuSettingsManager::SetLanguageSprite() {
  const std::string_view language = Localization::CurrentLanguage();
  if (imgLanguage) imgLanguage->SetSprite(FlagSpriteName(language));
  SetText(lblLanguageName, std::string(NativeLanguageName(language)));
}

void MenuSettingsManager::SetCaption(ui::Label* label, bool enabled) {
  if (label) label->color = enabled ? captionColor : disabledCaptionColor;
}

// The handlers write ControllerStates before they call this, so the preview is adjusted to the new
// choice and not the old one.
void MenuSettingsManager::RefreshPreview() {
  if (controllerGUIManager_) controllerGUIManager_->AdjustControllerGUI();
}

// Does at once both halves of what a slider splits: SaveSettings, then SaveAllGameData. A pending
// slider flush is dropped because this full save covers it.
void MenuSettingsManager::SaveSettingsNow() {
  SaveManager::SaveSettings();
  SaveManager::SaveAllGameData();
  pendingFlushSeconds_ = -1;
}

// Key bindings are saved this way too. Dropping the timer loses no slider value: each slider
// handler has already made its own SaveSettings or SaveControllerStates call, and the full save
// has just run.
void MenuSettingsManager::SaveControlsNow() {
  SaveManager::SaveControllerStates();
  SaveManager::SaveAllGameData();
  pendingFlushSeconds_ = -1;
}

// ---- rules between the settings

void MenuSettingsManager::AdjustWeatherEffectsWRTGraphics() {
  // Rain and snow are the player's own choice at every quality (Low draws fewer
  // particles), so the toggle stays usable and shows the setting whatever the quality.
  SetInteractable(cbWeatherEffects, true);
  SetOn(cbWeatherEffects, Globals::showWeatherEffects);
  SetCaption(lblWeatherEffects, true);
}

// Detached brakes and calibration need tilt; sensitivity needs tilt or a gamepad. So Gamepad greys
// the brakes and calibration but keeps the sensitivity slider, while Buttons and Handlebar grey
// all three.
void MenuSettingsManager::UpdateControlsWrtSteering() {
  const SteeringType s = ControllerStates::steeringType;
  const bool tilt = s == SteeringType::Tilt;
  // Through the handler, so the setting follows the toggle (not while setting up).
  if (!tilt && settingsInitialized && cbDetachBrakes) cbDetachBrakes->SetOn(false);
  SetInteractable(cbDetachBrakes, tilt);
  SetCaption(lblDetachBrakes, tilt);
  SetInteractable(btnCalibrate, tilt);
  SetCaption(lblCalibrate, tilt);
  const bool sensitive = tilt || s == SteeringType::Gamepad;
  if (sldSensitivity) {
    // A greyed slider takes no drags.
    sldSensitivity->SetEnabled(sensitive);
    if (auto* w = sldSensitivity->gameObject().GetComponent<ui::Widget>()) w->alpha = sensitive ? 1.f : 0.45f;
  }
  SetCaption(lblSensitivity, sensitive);
  if (imgSensitivity) imgSensitivity->color = sensitive ? captionColor : disabledCaptionColor;
  // The invert rule depends on the steering as well as the throttle, so it has to run again after
  // a steering change.
  UpdateControlsWrtThrottle();
}

void MenuSettingsManager::UpdateControlsWrtThrottle() {
  // Inversion is ruled out for Buttons with automatic throttle and for Gamepad with either
  // throttle. Going from Buttons with Auto to Manual makes the toggle usable again but leaves it
  // off, since nothing restores its earlier value.
  const bool noInvert = (ControllerStates::steeringType == SteeringType::Buttons &&
                         ControllerStates::throttleType == ThrottleType::Auto) ||
                        ControllerStates::steeringType == SteeringType::Gamepad;
  // Greying alone would leave inversion in force, so the toggle is switched off too, through its
  // handler, unless values are merely being pushed.
  if (noInvert && settingsInitialized && cbInvertControls) cbInvertControls->SetOn(false);
  SetInteractable(cbInvertControls, !noInvert);
  SetCaption(lblInvertControls, !noInvert);
}

// ---- value-changed handlers

void MenuSettingsManager::OnCbMusicValueChanged(bool on) {
  if (!settingsInitialized) return;
  Click();
  AudioManager::Instance().SetMusicMute(!on);
  if (sldMusic) SetActive(&sldMusic->gameObject(), on);
  SaveSettingsNow();
}

void MenuSettingsManager::OnCbSoundFXValueChanged(bool on) {
  if (!settingsInitialized) return;
  Click();
  AudioManager::Instance().SetSfxMute(!on);
  if (sldSound) SetActive(&sldSound->gameObject(), on);
  SaveSettingsNow();
}

void MenuSettingsManager::OnSldMusicValueChanged(float value) {
  if (!settingsInitialized) return;
  AudioManager::Instance().SetMusicVolume(value);
  SaveManager::SaveSettings();
  // A drag raises many changes: each is heard at once and passed to SaveSettings, but
  // SaveAllGameData waits for FixedUpdate, and every further change starts the delay again.
  pendingFlushSeconds_ = kSliderFlushDelaySeconds;
}

void MenuSettingsManager::OnSldSoundValueChanged(float value) {
  if (!settingsInitialized) return;
  AudioManager::Instance().SetSfxVolume(value);
  SaveManager::SaveSettings();
  pendingFlushSeconds_ = kSliderFlushDelaySeconds;
}

void MenuSettingsManager::OnGraphicsValueChanged(std::string_view item) {
  if (!settingsInitialized || item.empty()) return;
  // Any text other than Medium and High counts as Low, so a new quality level needs its own branch
  // here.
  const GraphicsQuality q = item == "Medium" ? GraphicsQuality::Medium
                            : item == "High" ? GraphicsQuality::High
                                             : GraphicsQuality::Low;
  // Choosing the quality already in force adjusts and saves nothing.
  if (q != Globals::graphicsQuality) {
    Globals::graphicsQuality = q;
    // Neither this call nor the painter's takes the quality as an argument, so the record has to
    // be set before both.
    Globals::AdjustGraphicsQuality();
    // The bike on show drops or regains its Low-graphics details at once.
    if (!MenuGarageManager::IsDestroyed())
      if (MenuMotorPainter* painter = MenuGarageManager::Instance().activeMotorPainter) painter->AdjustGraphics();
    SaveSettingsNow();
  }
  AdjustWeatherEffectsWRTGraphics();
}

void MenuSettingsManager::OnSpeedUnitValueChanged(std::string_view item) {
  if (!settingsInitialized || item.empty()) return;
  Globals::speedUnit = item == "Mph" ? SpeedUnit::Mph : SpeedUnit::Kmh;
  SaveSettingsNow();
}

void MenuSettingsManager::OnCbDriveOnLeftValueChanged(bool on) {
  if (!settingsInitialized) return;
  Click();
  Globals::driveOnLeft = on;
  SaveSettingsNow();
}

void MenuSettingsManager::OnCbBloodEffectValueChanged(bool on) {
  if (!settingsInitialized) return;
  Click();
  Globals::showBloodEffects = on;
  SaveSettingsNow();
}

void MenuSettingsManager::OnCbWeatherEffectsValueChanged(bool on) {
  if (!settingsInitialized) return;
  Click();
  Globals::showWeatherEffects = on;
  SaveSettingsNow();
}

void MenuSettingsManager::OnSteeringValueChanged(std::string_view item) {
  if (!settingsInitialized || item.empty()) return;
  // Tilt is the fallback for any text not named here, so a new steering type needs its own case.
  const SteeringType s = item == "Buttons"     ? SteeringType::Buttons
                         : item == "Handlebar" ? SteeringType::Handlebar
                         : item == "Gamepad"   ? SteeringType::Gamepad
                                               : SteeringType::Tilt;
  if (s == ControllerStates::steeringType) return;
  ControllerStates::steeringType = s;
  RefreshPreview();
  // Runs after the record is set, since the rules read it. Going from Tilt to Buttons, it switches
  // detached brakes off through their toggle; the save comes last, so it holds both the steering
  // and what the rules changed.
  UpdateControlsWrtSteering();
  SaveControlsNow();
}

void MenuSettingsManager::OnThrottleValueChanged(std::string_view item) {
  if (!settingsInitialized || item.empty()) return;
  const ThrottleType t = item == "Manual" ? ThrottleType::Manual : ThrottleType::Auto;
  if (t == ControllerStates::throttleType) return;
  ControllerStates::throttleType = t;
  RefreshPreview();
  // Only the invert rule looks at the throttle, so the wider steering rules need not run. With
  // Buttons, going from Manual to Auto switches inversion off and greys it.
  UpdateControlsWrtThrottle();
  SaveControlsNow();
}

void MenuSettingsManager::OnGearValueChanged(std::string_view item) {
  if (!settingsInitialized || item.empty()) return;
  // No greying rule depends on the gear, so the choice is only stored and saved.
  ControllerStates::gearType = item == "Manual" ? GearType::Manual : GearType::Auto;
  SaveControlsNow();
}

void MenuSettingsManager::OnCbDetachBrakesValueChanged(bool on) {
  if (!settingsInitialized) return;
  Click();
  ControllerStates::detachBrakes = on;
  RefreshPreview();
  SaveControlsNow();
}

void MenuSettingsManager::OnCbInvertControlsValueChanged(bool on) {
  if (!settingsInitialized) return;
  Click();
  ControllerStates::invertControls = on;
  RefreshPreview();
  SaveControlsNow();
}

void MenuSettingsManager::OnSldSensitivityValueChanged(float value) {
  if (!settingsInitialized) return;
  // Clamped before it is stored, so 1.2 would be kept as 1. The full save is delayed as for the
  // volume sliders, but the value goes through SaveControllerStates.
  ControllerStates::sensitivity = std::clamp(value, 0.f, 1.f);
  SaveManager::SaveControllerStates();
  pendingFlushSeconds_ = kSliderFlushDelaySeconds;
}

void MenuSettingsManager::OnWindowSizeValueChanged(std::string_view item) {
  if (!settingsInitialized) return;
  int32_t w = 0, h = 0;
  // An empty or unreadable item leaves the window as it is and saves nothing.
  if (!ParseSizeItem(item, w, h)) return;
  DisplaySettings::ChooseWindowSize(w, h);
  // The caption is read back from DisplaySettings rather than from w and h, so it shows the size
  // that was stored.
  SetText(lblComboWindowSize, SizeItem(DisplaySettings::windowWidth, DisplaySettings::windowHeight));
  SaveSettingsNow();
}

void MenuSettingsManager::OnCbFullscreenValueChanged(bool on) {
  if (!settingsInitialized) return;
  Click();
  DisplaySettings::ChooseFullscreen(on);
  SaveSettingsNow();
}

void MenuSettingsManager::OnCbVsyncValueChanged(bool on) {
  if (!settingsInitialized) return;
  Click();
  DisplaySettings::ChooseVsync(on);
  SaveSettingsNow();
}

void MenuSettingsManager::OnSldRenderScaleValueChanged(float value) {
  if (!settingsInitialized) return;
  // The slider's 0..1 has to be turned into a scale first; the caption then shows the stored
  // scale, not the slider's position.
  DisplaySettings::ChooseRenderScale(ScaleOfSlider(value));
  SetText(lblRenderScaleValue,
          std::to_string(static_cast<int>(std::lround(DisplaySettings::renderScale * 100))) + "%");
  SaveManager::SaveSettings();
  pendingFlushSeconds_ = kSliderFlushDelaySeconds;
}

// ---- buttons

void MenuSettingsManager::OnLanguageButtonClicked() {
  Click();
  Localization::SetLanguage(NextLanguage(Localization::CurrentLanguage()));
  // The game keeps its texts in Chinese, as every scene load does; a language the command
  // line pinned for this run stays.
  Localization::SetLanguage("Chinese");
  Localization::ApplyPinnedLanguage();
  // This and the calls below must follow ApplyPinnedLanguage, because they show and save the
  // language that is finally in force.
  SetLanguageSprite();
  if (!MenuManager::IsDestroyed()) MenuManager::Instance().OnChangeLanguage();
  PushListValues();
  SaveManager::SaveLanguage();
  SaveManager::SaveAllGameData();
}

void MenuSettingsManager::OnSettingsAdvancedButtonClicked() {
  // Tested before the click sound, so a press that comes while the buttons are not ready is
  // dropped silently. The panel, calibration, reset and key buttons all begin this way.
  if (!MenuGlobals::IsButtonsReady()) return;
  Click();
  AdjustWeatherEffectsWRTGraphics();
  AdvancedPanel(*this).Open(0);
}

void MenuSettingsManager::OnAdvancedPanelCloseButtonClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  Click();
  // The full save on closing also serves a slider change still waiting for its delay.
  SaveSettingsNow();
  AdvancedPanel(*this).Close();
}

void MenuSettingsManager::OnSettingsControlsButtonClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  Click();
  // Done before the panel opens, so it comes in with the preview already adjusted.
  RefreshPreview();
  ControlsPanel(*this).Open(0);
}

void MenuSettingsManager::OnControlsPanelCloseButtonClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  Click();
  SaveControlsNow();
  ControlsPanel(*this).Close();
}

void MenuSettingsManager::OnCalibrateButtonClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  Click();
  // Without a tilt sensor the panel says so plainly and offers nothing to press.
  const bool hasTilt = engine::Input::hasAccelerometer();
  // While a calibration or reset message is still counting down it is left up, or two texts would
  // show at once; FixedUpdate brings the resting text back afterwards.
  if (calibrationTime < 0) {
    SetActive(lblCalibrationDescription, hasTilt);
    SetActive(lblNoTiltSensor, !hasTilt);
  }
  SetInteractable(btnCalibrationCalibrate, hasTilt);
  CalibrationPanel(*this).Open(0);
}

void MenuSettingsManager::OnCalibrationPanelCloseButtonClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  Click();
  SaveControlsNow();
  CalibrationPanel(*this).Close();
}

void MenuSettingsManager::OnCalibrationCalibrateClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  Click();
  // Tested again here because the button is greyed only once, when the panel opens.
  if (!engine::Input::hasAccelerometer()) return;
  // The four labels are alternatives: the other three are hidden before the one for this result is
  // shown.
  SetActive(lblCalibrationDescription, false);
  SetActive(lblNoTiltSensor, false);
  SetActive(lblCalibrationReset, false);
  SetActive(lblCalibrationSuccess, true);
  // One reading, the sideways acceleration at the moment of the press, is all the calibration is
  // given.
  ControllerStates::Calibrate(engine::Input::acceleration().x);
  // A second press during the message starts its time over.
  calibrationTime = kCalibrationFeedbackSeconds;
  SaveControlsNow();
}

void MenuSettingsManager::OnCalibrationResetClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  Click();
  SetActive(lblCalibrationDescription, false);
  SetActive(lblNoTiltSensor, false);
  SetActive(lblCalibrationSuccess, false);
  SetActive(lblCalibrationReset, true);
  // Needs no tilt sensor, unlike calibrating, so there is no sensor test in this handler.
  ControllerStates::ResetCalibration();
  calibrationTime = kCalibrationFeedbackSeconds;
  SaveControlsNow();
}

// Resets the control settings only; sound, display and key bindings are untouched, and the keys
// have their own reset below.
void MenuSettingsManager::OnResetToDefaultsButtonClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  Click();
  // The steering a new profile gets here: tilt where the device senses it, else the
  // buttons. The calibration stays.
  ControllerStates::steeringType = ControllerStates::NewProfileSteering();
  ControllerStates::throttleType = ThrottleType::Manual;
  ControllerStates::gearType = GearType::Auto;
  ControllerStates::detachBrakes = true;
  ControllerStates::invertControls = false;
  ControllerStates::sensitivity = 0.5f;
  // With handlers live, the steering rules would undo a default: where the new steering is Buttons
  // they would switch off detachBrakes, just set to true. With the flag down the value stays true
  // and its toggle is only greyed.
  const bool wasInitialized = settingsInitialized;
  settingsInitialized = false;
  PushListValues();
  SetOn(cbDetachBrakes, true);
  SetOn(cbInvertControls, false);
  if (sldSensitivity) sldSensitivity->SetValue(0.5f);
  RefreshPreview();
  // Greys what the default steering cannot use but keeps the defaults' values, as a new
  // profile has them.
  UpdateControlsWrtSteering();
  settingsInitialized = wasInitialized;
  SaveControlsNow();
}

void MenuSettingsManager::OnSettingsDisplayButtonClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  Click();
  // Pushed again at each opening, as fullscreen can change outside this screen.
  PushDisplayValues();
  DisplayPanel(*this).Open(0);
}

void MenuSettingsManager::OnDisplayPanelCloseButtonClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  Click();
  SaveSettingsNow();
  DisplayPanel(*this).Close();
}

void MenuSettingsManager::OnSettingsKeysButtonClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  Click();
  KeysPanel(*this).Open(0);
}

void MenuSettingsManager::OnKeysPanelCloseButtonClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  Click();
  // Ends a running wait here rather than leave it to Update, so the label drops its prompt at
  // once.
  bindingAction = -1;
  RefreshKeyBindingLabels();
  KeysPanel(*this).Close();
}

void MenuSettingsManager::OnKeyBindingClicked(KeyAction action) {
  // Count is not an action; it is refused before it can become bindingAction, which Update casts
  // back to KeyAction for Bind.
  if (!MenuGlobals::IsButtonsReady() || action == KeyAction::Count) return;
  Click();
  // There is one wait at a time: clicking another action moves it there, and the refresh gives the
  // first label its key name back.
  bindingAction = static_cast<int32_t>(action);
  RefreshKeyBindingLabels();
}

void MenuSettingsManager::OnResetKeyBindingsClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  Click();
  KeyBindings::ResetToDefaults();
  // A wait left running would put the next pressed key over the restored defaults.
  bindingAction = -1;
  RefreshKeyBindingLabels();
  SaveControlsNow();
}

// The same index serves the labels, the keys and bindingAction, so all follow the order of
// KeyAction. With bindingAction at 2 the third label shows the prompt and the rest their key
// names; at -1 no label matches and each shows its key.
void MenuSettingsManager::RefreshKeyBindingLabels() {
  for (size_t i = 0; i < kKeyActionCount; ++i) {
    ui::Label* l = lblKeyBindings[i];
    if (!l) continue;
    if (static_cast<int32_t>(i) == bindingAction)
      l->SetKey("PressAKey");
    else
      l->SetText(KeyBindings::KeyName(KeyBindings::keys[i]));
  }
}

}  // namespace ls
