#pragma once
// The settings screen: the main panel (sound, graphics, speed unit, language) and its
// sub-panels: advanced (drive on left, weather, blood), controls (steering, throttle, gears,
// detach brakes, invert, sensitivity, reset to defaults, with a preview of the on-screen
// controls), calibration (over the controls panel), and on the desktop the display panel
// (window size, fullscreen, vsync, render scale) and the keys panel (what the keyboard and a
// pad do). MenuManager opens and closes the main panel; the sub-panels open and close here.
//
// Each widget edits one setting in its record (AudioManager, Globals, ControllerStates,
// DisplaySettings) and every change is saved and flushed at once, so nothing a player set is
// lost to a crash; slider drags flush once they come to rest. Value-changed handlers do
// nothing before the first physics step, so the values pushed into the widgets at creation
// change nothing.
#include <array>
#include <cstdint>
#include <string_view>

#include "bike/key_bindings.h"
#include "core/records.h"
#include "engine/core/single_component.h"
#include "engine/render/color.h"
#include "menus/menu_panel.h"

namespace ls {

namespace ui {
class Button;
class Label;
class PopupList;
class Slider;
class Sprite;
class Toggle;
}  // namespace ui
class ControllerGUIManager;
class MenuItemTweener;

class MenuSettingsManager : public engine::SingleComponent<MenuSettingsManager> {
 public:
  // Seconds the calibration's answer stays before the description returns.
  static constexpr float kCalibrationFeedbackSeconds = 1.5f;
  // Menu seconds a slider must rest before its value is flushed.
  static constexpr float kSliderFlushDelaySeconds = 0.5f;

  bool settingsInitialized = false;
  float calibrationTime = -1;  // -1: idle; else seconds left of the calibration feedback
  // Greyed captions.
  engine::Color captionColor = engine::Color::White();
  engine::Color disabledCaptionColor{0.5f, 0.5f, 0.5f, 1};

  // --- main panel
  ui::Button* btnLanguage = nullptr;
  engine::GameObject* cloudRow = nullptr;  // the cloud caption and btnCloud
  ui::Sprite* imgLanguage = nullptr;  // the flag, named after the language
  ui::Label* lblLanguageName = nullptr;
  ui::Toggle* cbMusic = nullptr;
  ui::Toggle* cbSoundFX = nullptr;
  ui::Slider* sldMusic = nullptr;
  ui::Slider* sldSound = nullptr;
  ui::PopupList* comboGraphics = nullptr;
  ui::PopupList* comboSpeedUnit = nullptr;
  ui::Label* lblComboGraphics = nullptr;
  ui::Label* lblComboSpeedUnit = nullptr;
  // Desktop only: the display and keys buttons.
  engine::GameObject* btnDisplay = nullptr;
  engine::GameObject* btnKeys = nullptr;

  // --- advanced panel
  ui::Toggle* cbDriveOnLeft = nullptr;
  ui::Toggle* cbWeatherEffects = nullptr;
  ui::Toggle* cbBloodEffect = nullptr;
  ui::Label* lblWeatherEffects = nullptr;

  // --- controls panel
  ui::PopupList* comboSteering = nullptr;
  ui::PopupList* comboThrottle = nullptr;
  ui::PopupList* comboGear = nullptr;
  ui::Label* lblComboSteering = nullptr;
  ui::Label* lblComboThrottle = nullptr;
  ui::Label* lblComboGear = nullptr;
  ui::Toggle* cbDetachBrakes = nullptr;
  ui::Toggle* cbInvertControls = nullptr;
  ui::Label* lblDetachBrakes = nullptr;
  ui::Label* lblInvertControls = nullptr;
  ui::Slider* sldSensitivity = nullptr;
  ui::Label* lblSensitivity = nullptr;
  ui::Sprite* imgSensitivity = nullptr;
  ui::Button* btnCalibrate = nullptr;
  ui::Label* lblCalibrate = nullptr;

  // --- calibration panel
  engine::GameObject* lblCalibrationDescription = nullptr;
  engine::GameObject* lblCalibrationSuccess = nullptr;
  engine::GameObject* lblCalibrationReset = nullptr;
  // Shown instead of the description where the device senses no tilt.
  engine::GameObject* lblNoTiltSensor = nullptr;
  ui::Button* btnCalibrationCalibrate = nullptr;
  ui::Button* btnCalibrationReset = nullptr;

  // --- display panel (desktop)
  ui::PopupList* comboWindowSize = nullptr;
  ui::Label* lblComboWindowSize = nullptr;
  ui::Toggle* cbFullscreen = nullptr;
  ui::Toggle* cbVsync = nullptr;
  ui::Slider* sldRenderScale = nullptr;
  ui::Label* lblRenderScaleValue = nullptr;

  // --- keys panel (desktop): a button per rebindable key, showing the key it has
  std::array<ui::Button*, kKeyActionCount> btnKeyBindings{};
  std::array<ui::Label*, kKeyActionCount> lblKeyBindings{};
  // The action waiting for its new key, or -1.
  int32_t bindingAction = -1;

  // --- sub-panels
  MenuItemTweener* panelAdvancedTweener = nullptr;
  MenuItemTweener* panelControlsTweener = nullptr;
  MenuItemTweener* panelCalibrationTweener = nullptr;
  MenuItemTweener* panelDisplayTweener = nullptr;
  MenuItemTweener* panelKeysTweener = nullptr;
  // Open flags of the desktop panels (the others are MenuGlobals').
  static inline bool isDisplayActive = false;
  static inline bool isKeysActive = false;

  // The panels of this screen the back key closes, in closing order.
  static MenuBackEntries BackEntries();

  // --- engine calls
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  // Listens for the key while one is being bound.
  void Update() override;
  void OnDestroy() override;

  // --- value-changed handlers
  void OnCbMusicValueChanged(bool on);
  void OnCbSoundFXValueChanged(bool on);
  void OnSldMusicValueChanged(float value);
  void OnSldSoundValueChanged(float value);
  void OnGraphicsValueChanged(std::string_view item);
  void OnSpeedUnitValueChanged(std::string_view item);
  void OnCbDriveOnLeftValueChanged(bool on);
  void OnCbBloodEffectValueChanged(bool on);
  void OnCbWeatherEffectsValueChanged(bool on);
  void OnSteeringValueChanged(std::string_view item);
  void OnThrottleValueChanged(std::string_view item);
  void OnGearValueChanged(std::string_view item);
  void OnCbDetachBrakesValueChanged(bool on);
  void OnCbInvertControlsValueChanged(bool on);
  void OnSldSensitivityValueChanged(float value);
  void OnWindowSizeValueChanged(std::string_view item);
  void OnCbFullscreenValueChanged(bool on);
  void OnCbVsyncValueChanged(bool on);
  void OnSldRenderScaleValueChanged(float value);

  // --- button handlers
  void OnLanguageButtonClicked();
  void OnSettingsAdvancedButtonClicked();
  void OnAdvancedPanelCloseButtonClicked();
  void OnSettingsControlsButtonClicked();
  void OnControlsPanelCloseButtonClicked();
  void OnCalibrateButtonClicked();
  void OnCalibrationPanelCloseButtonClicked();
  void OnCalibrationCalibrateClicked();
  void OnCalibrationResetClicked();
  void OnResetToDefaultsButtonClicked();
  void OnSettingsDisplayButtonClicked();
  void OnDisplayPanelCloseButtonClicked();
  void OnSettingsKeysButtonClicked();
  void OnKeysPanelCloseButtonClicked();
  // The key's button: the next key pressed takes its place (Escape leaves it as it was).
  void OnKeyBindingClicked(KeyAction action);
  void OnResetKeyBindingsClicked();
  // The back key's rows (no click gate of their own beyond the handlers').
  void OnCalibrationCloseClicked() { OnCalibrationPanelCloseButtonClicked(); }
  void OnControlsCloseClicked() { OnControlsPanelCloseButtonClicked(); }
  void OnAdvancedCloseClicked() { OnAdvancedPanelCloseButtonClicked(); }

  // Called when the settings panel opens: the captions of the current values in the
  // language in force, and the widgets showing what is in force now.
  void RefreshComboTexts();
  void AdjustWeatherEffectsWRTGraphics();
  void UpdateControlsWrtSteering();
  void UpdateControlsWrtThrottle();

  // The language after `current` in the button's cycle; a name outside it is followed by
  // "Turkish".
  static std::string_view NextLanguage(std::string_view current);
  // "English" for "English", "Deutsch" for "German"...: each language's own name.
  static std::string_view NativeLanguageName(std::string_view language);
  // The flag sprite of a language ("Flag" + its name).
  static std::string FlagSpriteName(std::string_view language);

 private:
  void PushValuesIntoWidgets();
  void PushListValues();
  void PushDisplayValues();
  void SetLanguageSprite();
  void SaveSettingsNow();
  void SaveControlsNow();
  void SetCaption(ui::Label* label, bool enabled);
  void RefreshPreview();
  void RefreshKeyBindingLabels();
  ControllerGUIManager* controllerGUIManager_ = nullptr;
  // A slider moved: flush once it has rested this long.
  float pendingFlushSeconds_ = -1;
};

}  // namespace ls
