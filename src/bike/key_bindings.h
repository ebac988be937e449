#pragma once
// Which keyboard key does what in a ride, saved with the control settings. The settings'
// keys panel rebinds them; the bike reads them every frame. Back (Escape) and the window's
// own keys (F3, F9, F11) are the game's and cannot be taken.
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/input/input.h"

namespace ls {

enum class KeyAction : int32_t { SteerLeft, SteerRight, Throttle, Brake, Horn, Wheelie, GearUp, GearDown, Count };
constexpr size_t kKeyActionCount = static_cast<size_t>(KeyAction::Count);

struct KeyBindings {
  using Key = engine::Key;
  static constexpr std::array<Key, kKeyActionCount> kDefaults = {
      Key::LeftArrow, Key::RightArrow, Key::UpArrow, Key::DownArrow, Key::R, Key::W, Key::A, Key::Z};
  static inline std::array<Key, kKeyActionCount> keys = kDefaults;

  static Key Of(KeyAction action) { return keys[static_cast<size_t>(action)]; }
  // Binds the key; the action that had it takes this action's old key, so no key does two
  // things and none is lost. False (and nothing changes) for a key the game keeps.
  static bool Bind(KeyAction action, Key key);
  static bool IsReserved(Key key);
  // True when every action has its own key that may be bound (a loaded profile is checked).
  static bool IsValid(const std::array<Key, kKeyActionCount>& set);
  // What the key's cap shows: "W", "F5", arrows and symbols for the rest (no words, so every
  // language reads it).
  static std::string_view KeyName(Key key);
  static void ResetToDefaults() { keys = kDefaults; }
};

}  // namespace ls
