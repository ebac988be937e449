#pragma once
// The profile as a cloud snapshot: short numeric keys ("1" is the cash, "28" + a bike's id
// says it is owned...) mapped to value texts, serialized as a JSON object of strings and
// written as Base64.
//
// Applying is all or nothing: the whole payload is decoded and every entry checked (a known
// key, a value of its type and range, a bike and a mission the game has) before anything in
// memory changes, so a damaged or hostile snapshot changes nothing. A snapshot never takes
// away the starter bike or the first glove, and missions it does not name keep their state.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/date_time.h"
#include "engine/core/result.h"

namespace ls {

class MotorProperties;
struct Mission;

namespace cloud {

struct Entry {
  std::string key;
  std::string value;
};
// In the order the snapshot writes them: scalars, owned bikes, gloves, missions, unlocks.
using Payload = std::vector<Entry>;

// Larger texts are refused before decoding; a full profile is a few kilobytes.
inline constexpr size_t kMaxEncodedBytes = 256 * 1024;

// The records a snapshot reads and writes besides the static ones (PlayerStats, LockInfo):
// the bike catalogue (index 0 is the starter bike) and the mission table by world.
struct ProfileRefs {
  std::span<MotorProperties* const> bikes;
  std::vector<std::vector<Mission>>* missions = nullptr;
};

Payload BuildPayload(const ProfileRefs& refs, DateTime now);
std::string EncodePayload(const Payload& payload);
// Base64, then the JSON object; the error says what was wrong.
Result<Payload> DecodePayload(std::string_view encoded);

// What the cloud column shows of a snapshot; "-" and zeros for what it does not hold.
struct Summary {
  std::string date = "-";
  int32_t cash = 0;
  int32_t gold = 0;
  int32_t bikes = 0;
};
Summary Summarize(const Payload& payload, const ProfileRefs& refs);

// Checks every entry, then applies them all to the records in memory; on an error nothing
// has changed. Saving is the caller's (it knows which groups to write and when to flush).
Result<void> ApplyPayload(const Payload& payload, const ProfileRefs& refs);

// Standard Base64 with padding; decoding refuses any other character or a broken end.
std::string Base64Encode(std::string_view bytes);
Result<std::string> Base64Decode(std::string_view text);

}  // namespace cloud
}  // namespace ls
