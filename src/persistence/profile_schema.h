#pragma once
// What the loader accepts for each profile entry: its value kind, the family its key
// belongs to, and the range a loaded value must fall in. A value outside it is treated as
// damaged and takes its default. The same rules check imported profiles, and the member
// list below is what export and import walk.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ls {

enum class ProfileValueKind : uint8_t { Bool, Int, Float, Text, Date };
enum class ProfileFamily : uint8_t { None, Bike, BikeVector, Glove, Mission, Group, Product };

struct ProfileRule {
  std::string_view field;  // SaveConstants field name
  std::string_view key;    // its storage key
  ProfileValueKind kind;
  ProfileFamily family;
  double min;  // ints and floats; inclusive
  double max;
};

// The rule of a SaveConstants field, by storage key (nullptr for an unknown key).
const ProfileRule* ProfileRuleForKey(std::string_view storageKey);
const ProfileRule* ProfileRuleForField(std::string_view field);
std::span<const ProfileRule> ProfileRules();

// Bike ids the profile tools look for (the catalogue's ids are small numbers).
inline constexpr int32_t kMaxProfileBikeId = 99;
// Upgrade steps any bike can have; the loader also holds each bike to its own maximum.
inline constexpr int32_t kMaxUpgradeSteps = 100;
// The store's product ids, in catalogue order.
std::span<const std::string_view> ProfileProductIds();

// Range checks of a parsed value against a rule (texts: a known language name).
bool ProfileIntAccepted(const ProfileRule& rule, int64_t value);
bool ProfileFloatAccepted(const ProfileRule& rule, double value);
bool ProfileTextAccepted(const ProfileRule& rule, std::string_view value);

// One logical entry of the profile: export name (field + suffix), the full storage key.
struct ProfileMember {
  std::string name;
  std::string storageKey;
  const ProfileRule* rule;
};
// Every member the profile can hold, in key-table order with families expanded.
const std::vector<ProfileMember>& ProfileMembers();
const ProfileMember* FindProfileMember(std::string_view name);

}  // namespace ls
