/*
 * Writes the profile held in a key-value store to a JSON file and loads such a file back. Both
 * directions go by the same member table: a member's rule picks its type and its check, and dates
 * travel as UTC text although the store keeps them packed. Export leaves out members whose stored
 * text is missing or refused. Import first parses and checks the whole document into a list of
 * store texts and only then changes the store, so a refused file leaves it as it was.
 */
#include "persistence/profile_backup.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "persistence/date_packing.h"
#include "persistence/profile_schema.h"
#include "persistence/save_helper.h"

namespace ls {
namespace {

using Json = nlohmann::ordered_json;
using K = ProfileValueKind;

// 4 MiB. ImportProfile tests the file's size before reading it, and ImportProfileText tests again
// because it can be called with text from elsewhere.
constexpr std::uintmax_t kMaxFileBytes = 4u << 20;
constexpr size_t kMaxTextLength = 64;

std::string DateToIso(DateTime local) {
  const int64_t utc = LocalTicksToUtcTicks(local.ticks).value_or(local.ticks);
  const CivilTime c = CivilFromTicks(utc);
  char buf[48];
  if (c.subsecondTicks)
    std::snprintf(buf, sizeof buf, "%04lld-%02d-%02dT%02d:%02d:%02d.%07lldZ",
                  static_cast<long long>(c.year), c.month, c.day, c.hour, c.minute, c.second,
                  static_cast<long long>(c.subsecondTicks));
  else
    std::snprintf(buf, sizeof buf, "%04lld-%02d-%02dT%02d:%02d:%02dZ", static_cast<long long>(c.year),
                  c.month, c.day, c.hour, c.minute, c.second);
  return buf;
}

// "YYYY-MM-DDTHH:MM:SS[.f{1,7}]Z" to local time.
std::optional<DateTime> IsoToDate(std::string_view s) {
  // from_chars stops at the first character it cannot use and still reports success, so the end
  // pointer is compared too; otherwise "1x" would pass as 1.
  auto number = [&](size_t pos, size_t len, int& out) {
    if (pos + len > s.size()) return false;
    auto [p, ec] = std::from_chars(s.data() + pos, s.data() + pos + len, out);
    return ec == std::errc() && p == s.data() + pos + len;
  };
  int y, mo, d, h, mi, se;
  // 20 is the length without a fraction, 19 characters and the Z, so s[19] below exists.
  if (s.size() < 20 || s[4] != '-' || s[7] != '-' || s[10] != 'T' || s[13] != ':' || s[16] != ':')
    return std::nullopt;
  if (!number(0, 4, y) || !number(5, 2, mo) || !number(8, 2, d) || !number(11, 2, h) ||
      !number(14, 2, mi) || !number(17, 2, se))
    return std::nullopt;
  int64_t sub = 0;
  size_t pos = 19;
  if (s[pos] == '.') {
    size_t digits = 0;
    ++pos;
    // Stops after seven digits, the resolution of a tick; an eighth digit then fails the test for
    // Z.
    while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9' && digits < 7) {
      sub = sub * 10 + (s[pos] - '0');
      ++pos;
      ++digits;
    }
    if (digits == 0) return std::nullopt;
    // Pads to whole ticks: ".5" gives 5, then six more zeros make 5'000'000.
    for (; digits < 7; ++digits) sub *= 10;
  }
  if (pos + 1 != s.size() || s[pos] != 'Z') return std::nullopt;
  // February has 29 here; the leap test below refuses 1900-02-29 and lets 2000-02-29 through.
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > kDays[mo - 1] || h > 23 || mi > 59 || se > 59)
    return std::nullopt;
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  if (mo == 2 && d == 29 && !leap) return std::nullopt;
  const int64_t utc = TicksFromCivil(CivilTime{y, mo, d, h, mi, se, sub});
  if (utc < 0 || utc > kMaxDateTicks) return std::nullopt;
  auto local = UtcTicksToLocalTicks(utc);
  // An instant inside the calendar in UTC can leave it in local time, such as 0001-01-01T00:00:00Z
  // in a zone behind UTC. UnpackDate clamps such a date; an import refuses it.
  if (!local || *local < 0 || *local > kMaxDateTicks) return std::nullopt;
  return DateTime{*local};
}

// The member as the loader would read it, or a null value when it would take its default.
Json ReadMember(const engine::KeyValueStore& store, const ProfileMember& m) {
  auto text = SaveHelper::ReadText(store, m.storageKey);
  if (!text) return nullptr;
  const ProfileRule& rule = *m.rule;
  switch (rule.kind) {
    case K::Bool:
      if (auto v = SaveHelper::ParseBool(*text)) return *v;
      break;
    case K::Int:
      if (auto v = SaveHelper::ParseInt(*text); v && ProfileIntAccepted(rule, *v)) return *v;
      break;
    case K::Float:
      // Widening a float to double is exact, and CheckMember narrows it again, so a finite value
      // comes back from the backup unchanged.
      if (auto v = SaveHelper::ParseFloat(*text); v && ProfileFloatAccepted(rule, *v))
        return static_cast<double>(*v);
      break;
    case K::Text:
      if (ProfileTextAccepted(rule, *text)) return *text;
      break;
    case K::Date:
      if (auto packed = SaveHelper::ParseInt64(*text))
        if (auto date = UnpackDate(*packed)) return DateToIso(*date);
      break;
  }
  return nullptr;
}

// Member names in messages: printable and short, whatever the file holds.
std::string Printable(std::string_view name) {
  std::string out;
  for (char c : name.substr(0, 64))
    out.push_back(static_cast<unsigned char>(c) >= 32 && static_cast<unsigned char>(c) < 127 ? c : '?');
  if (name.size() > 64) out += "...";
  return out;
}

Error BadMember(std::string_view name, const char* why) {
  return Error{"profile member \"" + Printable(name) + "\": " + why};
}

// The store text of one member, or the reason it is refused.
Result<std::string> CheckMember(const ProfileMember& m, const Json& value) {
  const ProfileRule& rule = *m.rule;
  switch (rule.kind) {
    case K::Bool:
      if (!value.is_boolean()) return BadMember(m.name, "expected true or false");
      return std::string(SaveHelper::BoolToText(value.get<bool>()));
    case K::Int: {
      if (!value.is_number_integer()) return BadMember(m.name, "expected an integer");
      int64_t v = 0;
      // The parser keeps non-negative integers as unsigned. One above INT64_MAX, such as
      // 9223372036854775808, would turn negative in the signed conversion, so it is refused first.
      if (value.is_number_unsigned()) {
        const auto u = value.get<uint64_t>();
        if (u > static_cast<uint64_t>(INT64_MAX)) return BadMember(m.name, "out of range");
        v = static_cast<int64_t>(u);
      } else {
        v = value.get<int64_t>();
      }
      // The rule must see the 64-bit value before it is narrowed: 4294967297 cast to int32_t would
      // be 1 and could pass as a valid number.
      if (!ProfileIntAccepted(rule, v)) return BadMember(m.name, "out of range");
      return SaveHelper::IntToText(static_cast<int32_t>(v));
    }
    case K::Float: {
      if (!value.is_number()) return BadMember(m.name, "expected a number");
      const double d = value.get<double>();
      // Tested before the cast, because converting a double beyond float's range, such as 1e39, is
      // undefined.
      if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        return BadMember(m.name, "out of range");
      const float f = static_cast<float>(d);
      if (!ProfileFloatAccepted(rule, f)) return BadMember(m.name, "out of range");
      return SaveHelper::FloatToText(f);
    }
    case K::Text: {
      if (!value.is_string()) return BadMember(m.name, "expected a string");
      const auto& s = value.get_ref<const std::string&>();
      if (s.size() > kMaxTextLength) return BadMember(m.name, "text too long");
      if (!ProfileTextAccepted(rule, s)) return BadMember(m.name, "not a known language");
      return s;
    }
    case K::Date: {
      if (!value.is_string()) return BadMember(m.name, "expected a UTC date string");
      const auto& s = value.get_ref<const std::string&>();
      if (s.size() > kMaxTextLength) return BadMember(m.name, "text too long");
      auto date = IsoToDate(s);
      if (!date) return BadMember(m.name, "not a date (YYYY-MM-DDTHH:MM:SSZ)");
      // The longest int64_t text has 20 characters, sign included, so the buffer always suffices.
      char buf[24];
      auto [end, ec] = std::to_chars(buf, buf + sizeof buf, PackLocalDate(*date));
      return std::string(buf, end);
    }
  }
  return BadMember(m.name, "unsupported");
}

}  // namespace

Result<void> ExportProfile(const engine::KeyValueStore& store, const std::filesystem::path& jsonPath) {
  Json out = Json::object();
  // The ordered JSON type keeps insertion order, so the file lists members in the table's order.
  for (const ProfileMember& m : ProfileMembers()) {
    Json value = ReadMember(store, m);
    if (!value.is_null()) out[m.name] = std::move(value);
  }
  // The temporary file sits beside the target so that the rename stays within one directory and an
  // earlier backup is replaced only by a fully written one.
  std::filesystem::path temp = jsonPath;
  temp += ".tmp";
  {
    std::ofstream file(temp, std::ios::binary | std::ios::trunc);
    if (!file) return Error{"cannot write " + temp.string()};
    file << out.dump(2) << '\n';
    // Buffered output may fail only when flushed, for example on a full disk; without this test a
    // cut-off file would be renamed over a good one.
    if (!file.flush()) return Error{"cannot write " + temp.string()};
  }
  std::error_code ec;
  std::filesystem::rename(temp, jsonPath, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    return Error{"cannot write " + jsonPath.string()};
  }
  return Ok();
}

Result<void> ImportProfile(engine::KeyValueStore& store, const std::filesystem::path& jsonPath, ImportMode mode) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(jsonPath, ec);
  if (ec) return Error{"cannot read " + jsonPath.string()};
  if (size > kMaxFileBytes) return Error{"profile file too large"};
  std::ifstream file(jsonPath, std::ios::binary);
  if (!file) return Error{"cannot read " + jsonPath.string()};
  std::stringstream buffer;
  buffer << file.rdbuf();
  return ImportProfileText(store, buffer.str(), mode);
}

Result<void> ImportProfileText(engine::KeyValueStore& store, std::string_view content, ImportMode mode) {
  if (content.size() > kMaxFileBytes) return Error{"profile file too large"};

  // The parser keeps the last of two equal names; a backup that names a member twice is
  // ambiguous, so it is refused.
  std::vector<std::set<std::string>> names;
  std::string duplicate;
  // Keeps one set of names per open object, so a name repeated at another depth is no duplicate.
  // Only the first duplicate is recorded for the message, and returning true keeps every parsed
  // value in the document.
  const Json::parser_callback_t watchNames = [&](int, Json::parse_event_t event, Json& parsed) {
    if (event == Json::parse_event_t::object_start) names.emplace_back();
    if (event == Json::parse_event_t::object_end && !names.empty()) names.pop_back();
    if (event == Json::parse_event_t::key && !names.empty() && duplicate.empty() &&
        !names.back().insert(parsed.get<std::string>()).second)
      duplicate = parsed.get<std::string>();
    return true;
  };
  Json doc = Json::parse(content, watchNames, /*allow_exceptions=*/false);
  if (doc.is_discarded()) return Error{"profile file is not valid JSON"};
  if (!duplicate.empty()) return BadMember(duplicate, "given twice");
  if (!doc.is_object()) return Error{"profile file must hold one JSON object"};

  // Nothing may touch the store until this list is complete, since any member can still be
  // refused. The member pointers must stay valid until the writing loop ends.
  std::vector<std::pair<const ProfileMember*, std::string>> writes;
  writes.reserve(doc.size());
  for (const auto& [name, value] : doc.items()) {
    const ProfileMember* member = FindProfileMember(name);
    if (!member) return BadMember(name, "unknown key");
    auto text = CheckMember(*member, value);
    if (!text) return text.error();
    writes.emplace_back(member, std::move(text.value()));
  }
  // Erasing and writing go to the disk in the same transaction.
  if (mode == ImportMode::Replace) store.EraseAll();
  // Without Replace, members the file does not name keep their stored values. An empty object
  // passes every check, so with Replace it leaves the store erased.
  for (const auto& [member, text] : writes) SaveHelper::SaveString(store, member->storageKey, text);
  return SaveHelper::WriteToDisc(store);
}

}  // namespace ls
