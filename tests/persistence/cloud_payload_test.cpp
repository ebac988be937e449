/*
 * Checks that the profile in memory survives the trip into a text snapshot and back, and that a
 * bad snapshot is refused without a trace. BuildPayload turns the records into key and value texts
 * and EncodePayload packs them; DecodePayload and ApplyPayload go the other way, while Summarize
 * only reads figures from a payload. The records are static, so the fixture resets them around
 * each test and lends its own bikes and missions through refs. Most checks compare two encodings
 * of the whole profile taken with the same empty date.
 */
#include "persistence/cloud_payload.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bike/motor_properties.h"
#include "career/mission.h"
#include "core/lock_info.h"
#include "core/records.h"
#include "persistence/date_packing.h"
#include "support/game_records.h"

namespace ls::cloud {
namespace {

// Four bikes (ids 1, 2, 5, 9; the first is the starter) and two small worlds of missions.
class CloudPayload : public testing::Test {
 protected:
  // The round-trip test also calls this by hand to wipe the profile, so it must work on a fixture
  // already in use. Without the two clear() calls a second run would leave eight bikes instead of
  // four.
  void SetUp() override {
    test::ResetGameRecords();
    bikes.clear();
    pointers.clear();
    Globals::gloveOwningList.assign(Globals::gloveCount, false);
    Globals::gloveOwningList[0] = true;
    for (int32_t id : {1, 2, 5, 9}) {
      auto bike = std::make_unique<MotorProperties>();
      bike->uniqueId = id;
      bike->defaultColorThumbPosition = {0.25f, -0.5f, 0};
      bike->selectedColorThumbPosition = bike->defaultColorThumbPosition;
      bike->isOwned = id == 1;
      // The raw pointer stays valid when bikes grows, because only the unique_ptr moves and not
      // the bike it owns.
      pointers.push_back(bike.get());
      bikes.push_back(std::move(bike));
    }
    missions.assign(2, std::vector<Mission>(3));
    missions[0][0].missionState = MissionState::ReadyEasy;
    // Built last, when pointers already holds all four bikes.
    refs = ProfileRefs{pointers, &missions};
  }
  void TearDown() override { test::ResetGameRecords(); }

  // Everything a snapshot holds, changed away from the defaults.
  void FillProfile() {
    PlayerStats::totalCash = 123456;
    PlayerStats::totalGold = 789;
    PlayerStats::totalKeys = 3;
    PlayerStats::extraLifeCount = 2;
    PlayerStats::experience = 4567;
    PlayerStats::level = 12;
    PlayerStats::localMaxScoreEndlessTwoWay = 99999;
    PlayerStats::lifetimeCash = 500000;
    PlayerStats::lifetimePlayCount = 42;
    PlayerStats::lifetimeDistanceTraveled = 1234.56f;
    PlayerStats::lifetimeMaxSpeed = 287.25f;
    PlayerStats::lifetimeOvertakes = 321;
    PlayerStats::hasPermanentRemoveAds = true;
    PlayerStats::everFollowedInstagram = true;
    PlayerStats::firstTimeTheGameOpened = DateTime::FromCivil(2026, 3, 5, 15, 7, 9);
    // Position 2 holds the bike with id 5. Payload keys end in the id, not the position, so its
    // ownership is under "285": 28, then 5.
    bikes[2]->isOwned = true;
    bikes[2]->powerUpgradeCur = 3;
    bikes[2]->brakingUpgradeCur = 1;
    bikes[2]->selectedColorThumbPosition = {-12.5f, 40.75f, 0};
    bikes[2]->decal2Index = 4;
    Globals::gloveOwningList[6] = true;
    Globals::selectedGloveIndex = 6;
    missions[0][0].missionState = MissionState::CompletedWithStar;
    missions[0][0].highestScore = 5150;
    missions[1][2].missionState = MissionState::ReadyHard;
    LockInfo::desertNightOwned = true;
    LockInfo::timeTrialTwoWayLevelOwned = true;
  }

  // The fixed date is the one the summary check expects back as "2026-12-24 20:00".
  std::string Encoded() { return EncodePayload(BuildPayload(refs, DateTime::FromCivil(2026, 12, 24, 20, 0))); }
  // The profile in memory, as the snapshot would write it: equal texts mean nothing changed.
  std::string Fingerprint() { return EncodePayload(BuildPayload(refs, DateTime{})); }

  std::vector<std::unique_ptr<MotorProperties>> bikes;
  std::vector<MotorProperties*> pointers;
  std::vector<std::vector<Mission>> missions;
  ProfileRefs refs;
};

// Returns the first entry with this key, or nullptr if there is none. The result points into p, so
// p must outlive it; callers therefore keep the payload in a named variable.
const std::string* Find(const Payload& p, std::string_view key) {
  for (const Entry& e : p)
    if (e.key == key) return &e.value;
  return nullptr;
}

TEST_F(CloudPayload, AFullProfileComesBackWhole) {
  FillProfile();
  const std::string saved = Encoded();
  const std::string before = Fingerprint();
  const Payload written = BuildPayload(refs, DateTime{});
  EXPECT_EQ(Find(written, "25"), nullptr);
  EXPECT_EQ(Find(written, "282"), nullptr) << "a bike not owned has no entries";
  EXPECT_EQ(Find(written, "292"), nullptr);
  ASSERT_NE(Find(written, "285"), nullptr);
  EXPECT_EQ(*Find(written, "285"), "True");
  // This is the distance, 1234.56 held as hundredths, and not the cash, which has the same digits
  // but goes under key "1".
  EXPECT_EQ(*Find(written, "16"), "123456");
  // The x of the chosen colour of bike 5, also in hundredths: -12.5 becomes -1250.
  EXPECT_EQ(*Find(written, "32x5"), "-1250");

  SetUp();  // a wiped profile
  // Proves that the wipe changed something; otherwise the equality after the load would hold even
  // if ApplyPayload did nothing.
  ASSERT_NE(Fingerprint(), before);
  auto decoded = DecodePayload(saved);
  ASSERT_TRUE(decoded.ok()) << decoded.error().message;
  auto applied = ApplyPayload(decoded.value(), refs);
  ASSERT_TRUE(applied.ok()) << applied.error().message;
  EXPECT_EQ(Fingerprint(), before);
  EXPECT_EQ(PlayerStats::totalCash, 123456);
  EXPECT_FLOAT_EQ(PlayerStats::lifetimeDistanceTraveled, 1234.56f);
  EXPECT_EQ(PlayerStats::firstTimeTheGameOpened, DateTime::FromCivil(2026, 3, 5, 15, 7, 9));
  EXPECT_TRUE(bikes[2]->isOwned);
  EXPECT_EQ(bikes[2]->powerUpgradeCur, 3);
  EXPECT_FLOAT_EQ(bikes[2]->selectedColorThumbPosition.y, 40.75f);
  EXPECT_TRUE(Globals::gloveOwningList[6]);  // owned; which one is worn stays this device's
  EXPECT_EQ(missions[1][2].missionState, MissionState::ReadyHard);
  EXPECT_TRUE(LockInfo::desertNightOwned);

  const Summary s = Summarize(decoded.value(), refs);
  EXPECT_EQ(s.date, "2026-12-24 20:00");
  EXPECT_EQ(s.cash, 123456);
  EXPECT_EQ(s.gold, 789);
  // Bikes 1 and 5.
  EXPECT_EQ(s.bikes, 2);
}

TEST_F(CloudPayload, ADamagedOrHostileSnapshotChangesNothing) {
  FillProfile();
  const std::string good = Encoded();
  // Appends one bad entry to an otherwise good snapshot. For a key the snapshot already writes,
  // such as "1", the bad value is a second entry that comes after the good one.
  auto with = [&](std::string key, std::string value) {
    Payload p = BuildPayload(refs, DateTime::FromCivil(2026, 12, 24, 20, 0));
    p.push_back({std::move(key), std::move(value)});
    return EncodePayload(p);
  };
  // Base64 text has a length divisible by four, so half of it plus one is odd and cannot be whole.
  // The key cases put an id or index after a prefix: "2877" is bike 77, "34_1_3" is mission 3 of
  // world 1, where only 0 to 2 exist. The ten megabytes of 'A' use valid Base64 letters and a
  // length divisible by four, so the alphabet alone does not rule them out.
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"truncated", good.substr(0, good.size() / 2 + 1)},
      {"not Base64", "!!!!" + good.substr(4)},
      {"padding inside", "QQ==" + good},
      {"not a profile", Base64Encode("[1,2,3]")},
      {"not JSON", Base64Encode("{\"1\": ")},
      {"a number, not a text", Base64Encode(R"({"1": 5})")},
      {"cash not a number", with("1", "lots")},
      {"huge cash", with("1", "99999999999999999999999")},
      {"negative gold", with("2", "-5")},
      {"unused key", with("25", "True")},
      {"unknown key", with("99", "1")},
      {"unknown bike", with("2877", "True")},
      {"too many upgrades", with("295", "4")},
      {"unknown mission", with("34_1_3", "5")},
      {"unknown world", with("34_7_0", "5")},
      {"mission state out of range", with("34_0_1", "8")},
      {"a glove past the last", with("3310", "True")},
      {"bool that is not", with("22", "yes")},
      {"a date out of the calendar", with("27", "9223372036854775807")},
      {"ten megabytes", std::string(10 << 20, 'A')},
  };
  const std::string before = Fingerprint();
  for (const auto& c : cases) {
    auto decoded = DecodePayload(c.text);
    // Either stage may refuse the text. A decoding error is carried into the same result type, so
    // one set of checks serves both.
    Result<void> result = decoded.ok() ? ApplyPayload(decoded.value(), refs) : Result<void>(decoded.error());
    EXPECT_FALSE(result.ok()) << c.what;
    EXPECT_FALSE(result.error().message.empty()) << c.what;
    EXPECT_EQ(Fingerprint(), before) << c.what;
  }
}

// Bikes and gloves missing from a snapshot count as not owned, and such a bike goes back to its
// default upgrades, decals and colour. The starter bike and glove 0 are exempt, and missions
// missing from it are left alone.
TEST_F(CloudPayload, AShortSnapshotKeepsTheStarterBikeTheFirstGloveAndTheCareer) {
  FillProfile();
  bikes[3]->isOwned = true;
  bikes[3]->handlingUpgradeCur = 2;
  bikes[3]->decal4Index = 1;
  bikes[3]->selectedColorThumbPosition = {3, 3, 0};
  // Only the cash: no bike, no glove, no mission.
  ASSERT_TRUE(ApplyPayload(Payload{{"1", "10"}}, refs).ok());
  EXPECT_EQ(PlayerStats::totalCash, 10);
  EXPECT_TRUE(bikes[0]->isOwned) << "the starter bike stays";
  EXPECT_FALSE(bikes[3]->isOwned);
  EXPECT_EQ(bikes[3]->handlingUpgradeCur, 0);
  EXPECT_EQ(bikes[3]->decal4Index, 0);
  EXPECT_EQ(bikes[3]->selectedColorThumbPosition, bikes[3]->defaultColorThumbPosition);
  EXPECT_TRUE(Globals::gloveOwningList[0]);
  EXPECT_FALSE(Globals::gloveOwningList[6]);
  // Glove 6 was worn and is now lost, so the choice falls back to glove 0.
  EXPECT_EQ(Globals::selectedGloveIndex, 0) << "the worn glove is one the rider owns";
  EXPECT_EQ(missions[0][0].missionState, MissionState::CompletedWithStar) << "missions not named keep their state";
  EXPECT_EQ(missions[0][0].highestScore, 5150);
  // Even an explicit "False" cannot take away glove 0 (33, then 0) or the starter bike (28, then
  // 1).
  ASSERT_TRUE(ApplyPayload(Payload{{"330", "False"}, {"281", "False"}}, refs).ok());
  EXPECT_TRUE(Globals::gloveOwningList[0]);
  EXPECT_TRUE(bikes[0]->isOwned);
}

TEST_F(CloudPayload, ALoadKeepsThisProfilesReceivedKitsAndPromotions) {
  bool* const received[] = {&PlayerStats::hasReceivedStarterKitRewards, &PlayerStats::hasReceivedHolidayKitRewards,
                            &PlayerStats::hasReceivedPremiumKitRewards, &PlayerStats::hasReceivedBestofKitRewards,
                            &PlayerStats::hasReceivedCashPromRewards,   &PlayerStats::hasReceivedGoldPromRewards,
                            &PlayerStats::hasReceivedBikePromRewards};
  // Another device took the odd ones, this one the even ones.
  FillProfile();
  // The snapshot gets flags 1, 3 and 5, then this device gets 0, 2, 4 and 6. The patterns differ
  // at every index, so both copying the snapshot's flags and merging them with "or" would fail the
  // last loop.
  for (size_t i = 0; i < std::size(received); ++i) *received[i] = i % 2 == 1;
  const std::string other = Encoded();
  for (size_t i = 0; i < std::size(received); ++i) *received[i] = i % 2 == 0;
  auto decoded = DecodePayload(other);
  ASSERT_TRUE(decoded.ok());
  ASSERT_TRUE(ApplyPayload(decoded.value(), refs).ok());
  for (size_t i = 0; i < std::size(received); ++i) EXPECT_EQ(*received[i], i % 2 == 0) << "flag " << i;
}

TEST_F(CloudPayload, HundredthsRoundToTheNearestAndHoldToTheIntegerRange) {
  // 0.29f is stored slightly below 0.29, so cutting off the exact product would give 28 instead of
  // 29. 1e30 times 100 does not fit in 64 bits either, so the limit has to be applied before the
  // conversion to an integer.
  const struct {
    float value;
    const char* text;
  } cases[] = {{0.29f, "29"}, {1234.567f, "123457"}, {0.004f, "0"}, {3e9f, "2147483647"}, {1e30f, "2147483647"}};
  for (const auto& c : cases) {
    PlayerStats::lifetimeWheelieTimer = c.value;
    const Payload p = BuildPayload(refs, DateTime{});
    EXPECT_EQ(*Find(p, "18"), c.text) << c.value;
  }
}

TEST_F(CloudPayload, AnEmptySnapshotSummarisesAsDashesAndZeros) {
  const Summary s = Summarize(Payload{}, refs);
  EXPECT_EQ(s.date, "-");
  EXPECT_EQ(s.cash + s.gold + s.bikes, 0);
  // Summarize replaces what it cannot use instead of failing: the date becomes a dash and the
  // negative cash 0, while the gold still counts. "289" is the ownership of bike 9.
  const Summary damaged = Summarize(Payload{{"0", "x"}, {"1", "-3"}, {"2", "7"}, {"289", "True"}}, refs);
  EXPECT_EQ(damaged.date, "-");
  EXPECT_EQ(damaged.cash, 0);
  EXPECT_EQ(damaged.gold, 7);
  EXPECT_EQ(damaged.bikes, 1);
}

TEST(CloudBase64, RoundTripsEveryLengthAndRefusesBrokenText) {
  std::string bytes;
  for (int n = 0; n < 40; ++n) {
    auto back = Base64Decode(Base64Encode(bytes));
    ASSERT_TRUE(back.ok()) << n;
    EXPECT_EQ(back.value(), bytes) << n;
    // Added after the check, so n is also the length being tested, from 0 to 39, which covers all
    // three padding cases. From n = 4 (159) on, some bytes have the high bit set, and the cast
    // keeps only the low eight bits.
    bytes += static_cast<char>(n * 37 + 11);
  }
  EXPECT_EQ(Base64Encode("Lanesplit"), "TGFuZXNwbGl0");
  // In order: padding in the middle, an incomplete group, a letter after padding, a line break,
  // and a whole group of padding.
  for (const char* bad : {"TGFu=XNw", "TGF", "TG=u", "TGFu\nZXNw", "TGFuZXNwbGl0===="}) EXPECT_FALSE(Base64Decode(bad).ok()) << bad;
}

}  // namespace
}  // namespace ls::cloud
