// libFuzzer: a cloud snapshot as any device or service may hand it back. Decoding and
// applying must never crash; a refused snapshot must leave the profile exactly as it was,
// and an applied one must keep a starter bike, the first glove and a worn glove owned.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bike/motor_properties.h"
#include "career/mission.h"
#include "core/records.h"
#include "persistence/cloud_payload.h"

using namespace ls;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::vector<std::unique_ptr<MotorProperties>> bikes;
  static std::vector<MotorProperties*> pointers;
  if (bikes.empty())
    for (int32_t id : {1, 2, 5}) {
      bikes.push_back(std::make_unique<MotorProperties>());
      bikes.back()->uniqueId = id;
      pointers.push_back(bikes.back().get());
    }
  for (auto& bike : bikes) {
    bike->isOwned = bike->uniqueId == 1;
    bike->powerUpgradeCur = bike->decal1Index = 0;
  }
  std::vector<std::vector<Mission>> missions(2, std::vector<Mission>(3));
  PlayerStats::totalCash = 1234;
  Globals::gloveOwningList.assign(Globals::gloveCount, false);
  Globals::gloveOwningList[0] = true;
  Globals::selectedGloveIndex = 0;
  const cloud::ProfileRefs refs{pointers, &missions};

  // The first byte picks the layer: the Base64 text itself, or its content.
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string body(input.substr(size > 0 ? 1 : 0));
  const std::string text = size > 0 && (data[0] & 1) ? cloud::Base64Encode(body) : body;
  const std::string before = cloud::EncodePayload(cloud::BuildPayload(refs, DateTime{}));
  auto payload = cloud::DecodePayload(text);
  const bool applied = payload.ok() && cloud::ApplyPayload(payload.value(), refs).ok();
  if (!applied) {
    if (cloud::EncodePayload(cloud::BuildPayload(refs, DateTime{})) != before) __builtin_trap();
    return 0;
  }
  if (!bikes[0]->isOwned || !Globals::gloveOwningList[0]) __builtin_trap();
  if (!Globals::gloveOwningList[static_cast<size_t>(Globals::selectedGloveIndex)]) __builtin_trap();
  if (PlayerStats::totalCash < 0) __builtin_trap();
  return 0;
}
