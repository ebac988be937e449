#include "localization/text_keys.h"

#include <cstddef>

namespace ls::text_keys {
namespace {

// Out-of-range values read as the first name, like other look-ups that miss.
template <typename E, size_t N>
std::string_view NameOf(E v, const std::array<std::string_view, N>& names) {
  const auto i = static_cast<size_t>(static_cast<int32_t>(v));
  return i < N ? names[i] : names[0];
}

constexpr std::array<std::string_view, 4> kGameModes = {"Career", "Endless", "TimeTrial", "Relax"};
constexpr std::array<std::string_view, 2> kDifficulties = {"OneWay", "TwoWay"};
constexpr std::array<std::string_view, 4> kLocations = {"Highway", "Desert", "City", "Winter"};
constexpr std::array<std::string_view, 3> kTimes = {"Noon", "Evening", "Night"};
constexpr std::array<std::string_view, 3> kQualities = {"High", "Medium", "Low"};
constexpr std::array<std::string_view, 4> kSteering = {"Tilt", "Buttons", "Handlebar", "Gamepad"};
constexpr std::array<std::string_view, 2> kAutoManual = {"Auto", "Manual"};

}  // namespace

std::string_view KeyOf(GameMode v) { return NameOf(v, kGameModes); }
std::string_view KeyOf(DifficultyMode v) { return NameOf(v, kDifficulties); }
std::string_view KeyOf(Location v) { return NameOf(v, kLocations); }
std::string_view KeyOf(TimeOfDay v) { return NameOf(v, kTimes); }
std::string_view KeyOf(GraphicsQuality v) { return NameOf(v, kQualities); }
std::string_view KeyOf(SteeringType v) { return NameOf(v, kSteering); }
std::string_view KeyOf(ThrottleType v) { return NameOf(v, kAutoManual); }
std::string_view KeyOf(GearType v) { return NameOf(v, kAutoManual); }

}  // namespace ls::text_keys
