/*
 * Tests the lower layers of the save path: the character scrambler, the store entries built on it,
 * and the packing of dates into integers. A value becomes text, the text is scrambled once with
 * each of two keys, and both copies go into a KeyValueStore under names that are the scrambled
 * entry key. A load has to find both copies and see them agree before it parses the text;
 * otherwise the caller's default comes back. The date tests change the time zone of the process
 * through a guard that restores it.
 */
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "persistence/date_packing.h"
#include "persistence/save_config.h"
#include "persistence/save_constants.h"
#include "persistence/save_helper.h"
#include "persistence/string_encryptor.h"
#include "persistence/xor_encryption_decryption.h"

namespace ls {
namespace {

using engine::KeyValueStore;

// Returns 330 texts: the empty one, the 128 single characters, all of them in one string, and 200
// random ones of 0 to 39 characters. The fixed seed makes a failing text appear again on the next
// run. Building with a count matters for c = 0, where a C string would give an empty text.
std::vector<std::string> AsciiTexts() {
  std::vector<std::string> texts = {""};
  std::string all;
  for (int c = 0; c < 128; ++c) {
    texts.push_back(std::string(1, static_cast<char>(c)));
    all.push_back(static_cast<char>(c));
  }
  texts.push_back(all);
  std::mt19937 rng(7);
  for (int i = 0; i < 200; ++i) {
    std::string s(rng() % 40, ' ');
    for (char& c : s) c = static_cast<char>(rng() % 128);
    texts.push_back(s);
  }
  return texts;
}

TEST(Scrambler, EveryAsciiTextRoundTripsWithBothKeysAtTwiceItsLength) {
  for (const std::string& text : AsciiTexts()) {
    const std::string main = StringEncryptor::EncryptStr(text);
    const std::string control = StringEncryptor::EncryptStrControl(text);
    ASSERT_EQ(main.size(), 2 * text.size());
    ASSERT_EQ(control.size(), 2 * text.size());
    ASSERT_EQ(StringEncryptor::DecryptStr(main), text);
    ASSERT_EQ(StringEncryptor::DecryptStrControl(control), text);
    for (char c : main) ASSERT_GE(XOREncryptionDecryption::GetNFromB64(c), 0);
    // The 65th character never comes out.
    ASSERT_EQ(main.find(save_config::kAlphabet.back()), std::string::npos);
  }
}

TEST(Scrambler, MatchesTheDigitStringSteps) {
  // The bit arithmetic must equal the description's digit strings, character by character.
  const std::string_view key = save_config::kMainKey;
  for (const std::string& text : AsciiTexts()) {
    std::string digits;
    for (size_t i = 0; i < text.size(); ++i) {
      // The sum is written as 8 binary digits, so it has to stay below 256. With the key "tkey"
      // from a later test, 'a' gives 4 + (0x61 ^ 0x74) = 25, or 00011001.
      const int v = static_cast<int>(key.size()) + (text[i] ^ key[i % key.size()]);
      digits += XOREncryptionDecryption::DecToBinary(v, 8);
    }
    std::string expected;
    // Each group of four digits becomes an alphabet index: its value times 4 plus its position
    // modulo 4. For 00011001 at the start of a text, 0001 gives 1 * 4 + 0 = 4 and 1001 gives 9 * 4
    // + 1 = 37. The highest index is 15 * 4 + 3 = 63, so entry 64 of the alphabet stays unused.
    for (size_t g = 0; g * 4 < digits.size(); ++g)
      expected += XOREncryptionDecryption::GetB64FromN(
          XOREncryptionDecryption::BinToDec(digits.substr(g * 4, 4)) * 4 + static_cast<int>(g % 4));
    ASSERT_EQ(XOREncryptionDecryption::Encode(text, key), expected);
  }
}

TEST(Scrambler, EqualCharactersDoNotLookAlikeAndKeysDiffer) {
  const std::string scrambled = StringEncryptor::EncryptStr("aaaa");
  // The two characters fill groups 0-1 and 2-3, so the position added to each index separates them
  // even under equal key characters.
  EXPECT_NE(scrambled.substr(0, 2), scrambled.substr(2, 2));
  EXPECT_NE(StringEncryptor::EncryptStr("totalCash"), StringEncryptor::EncryptStrControl("totalCash"));
}

TEST(Scrambler, HandEditedTextsNeverStopDecoding) {
  // A character outside the alphabet reads as a zero group; the rest decodes as before.
  const std::string_view key = "tkey";
  std::string foreign = XOREncryptionDecryption::Encode("ab", key);
  foreign[1] = '!';
  const int v = static_cast<int>(key.size()) + ('a' ^ key[0]);
  // foreign[1] held the low four bits of v, so only the high four survive. Here v is 25, the mask
  // leaves 16, minus the key length 4 is 12, and 't' ^ 12 is 'x'; the text decodes to "xb".
  const char expectedFirst = static_cast<char>(key[0] ^ ((v & 0xF0) - static_cast<int>(key.size())));
  EXPECT_EQ(XOREncryptionDecryption::Decode(foreign, key), std::string({expectedFirst, 'b'}));
  // The alphabet's last character at a position divisible by 4 has no ASCII reading.
  std::string bad = StringEncryptor::EncryptStr("ab");
  bad[0] = save_config::kAlphabet.back();
  EXPECT_FALSE(StringEncryptor::DecryptStrChecked(bad).has_value());
  EXPECT_EQ(StringEncryptor::DecryptStr(bad), "");
  // An odd length drops the trailing half group.
  const std::string odd = StringEncryptor::EncryptStr("xy") + "t";
  EXPECT_EQ(StringEncryptor::DecryptStr(odd), "xy");
}

TEST(SaveConstants, HasDistinctTenCharacterKeys) {
  // Keys must differ because the scrambled key is the entry's name in the store; two constants
  // sharing one would overwrite each other.
  std::set<std::string_view> names, keys;
  for (const auto& e : kSaveConstantEntries) {
    EXPECT_EQ(e.key.size(), 10u) << e.name;
    names.insert(e.name);
    keys.insert(e.key);
  }
  EXPECT_EQ(names.size(), 140u);
  EXPECT_EQ(keys.size(), 140u);
}

class SaveHelperTest : public testing::Test {
 protected:
  std::unique_ptr<KeyValueStore> store = engine::CreateMemoryStore();
};

TEST_F(SaveHelperTest, WritesTwoCopiesUnderStableNames) {
  SaveHelper::SaveInt(*store, "bvbbfgt46c", 1234);
  const std::string name1 = StringEncryptor::EncryptStr("bvbbfgt46c");
  const std::string name2 = StringEncryptor::EncryptStrControl("bvbbfgt46c");
  EXPECT_EQ(name1.size(), 20u);
  EXPECT_EQ(StringEncryptor::DecryptStr(*store->Get(name1)), "1234");
  EXPECT_EQ(StringEncryptor::DecryptStrControl(*store->Get(name2)), "1234");
  EXPECT_EQ(SaveHelper::LoadInt(*store, "bvbbfgt46c", 0), 1234);
}

TEST_F(SaveHelperTest, MissingControlCopyGivesDefaults) {
  SaveHelper::SaveString(*store, "k", "7");
  store->Erase(StringEncryptor::EncryptStrControl("k"));
  EXPECT_FALSE(SaveHelper::HasKey(*store, "k"));
  EXPECT_EQ(SaveHelper::LoadString(*store, "k", "d"), "d");
  EXPECT_EQ(SaveHelper::LoadInt(*store, "k", -1), -1);
  EXPECT_EQ(SaveHelper::LoadFloat(*store, "k", 2.5f), 2.5f);
}

TEST_F(SaveHelperTest, DisagreeingCopiesGiveDefaults) {
  SaveHelper::SaveInt(*store, "k", 100);
  // The new control copy is well formed and decodes to 999999, so only the comparison with the
  // main copy's 100 can reject it.
  store->Set(StringEncryptor::EncryptStrControl("k"), StringEncryptor::EncryptStrControl("999999"));
  EXPECT_FALSE(SaveHelper::HasKey(*store, "k"));
  EXPECT_EQ(SaveHelper::LoadInt(*store, "k", 5), 5);
  // The main copy replaced instead.
  SaveHelper::SaveInt(*store, "j", 100);
  store->Set(StringEncryptor::EncryptStr("j"), StringEncryptor::EncryptStr("101"));
  EXPECT_EQ(SaveHelper::LoadInt(*store, "j", 5), 5);
}

// SaveString writes two agreeing copies, so a default can come only from the parser. The whole
// text must be a number: 12abc is refused, not read as 12. 2147483648 is 2^31, one above the
// largest int32_t, and must not wrap.
TEST_F(SaveHelperTest, TypedLoadsFallBackOnTextsThatDoNotParse) {
  SaveHelper::SaveString(*store, "letters", "abc");
  SaveHelper::SaveInt(*store, "none", -9999);
  SaveHelper::SaveString(*store, "half", "12abc");
  SaveHelper::SaveString(*store, "big", "2147483648");
  EXPECT_EQ(SaveHelper::LoadInt(*store, "letters", 3), 3);
  EXPECT_EQ(SaveHelper::LoadInt(*store, "none", 0), -9999);
  EXPECT_EQ(SaveHelper::LoadInt(*store, "half", 3), 3);
  EXPECT_EQ(SaveHelper::LoadInt(*store, "big", 3), 3);
  EXPECT_EQ(SaveHelper::LoadFloat(*store, "letters", 0.25f), 0.25f);
  EXPECT_TRUE(SaveHelper::LoadBool(*store, "letters", true));
}

TEST_F(SaveHelperTest, BoolsAreWrittenAsTrueAndFalse) {
  SaveHelper::SaveBool(*store, "t", true);
  SaveHelper::SaveBool(*store, "f", false);
  EXPECT_EQ(SaveHelper::LoadString(*store, "t", ""), "True");
  EXPECT_EQ(SaveHelper::LoadString(*store, "f", ""), "False");
  EXPECT_TRUE(SaveHelper::LoadBool(*store, "t", false));
  EXPECT_FALSE(SaveHelper::LoadBool(*store, "f", true));
  SaveHelper::SaveString(*store, "lower", " true ");
  EXPECT_TRUE(SaveHelper::LoadBool(*store, "lower", false));
}

TEST_F(SaveHelperTest, FloatsReadBackAsTheSameValue) {
  // 1.4e-45f is the smallest subnormal. 16777217.f is 2^24 + 1, which a float cannot hold, so the
  // literal itself is already 16777216.
  const float values[] = {0.f, -0.f, 0.7f, 0.1f, -0.5f, 10800.f, 1.f / 3.f, 123456.789f,
                          1e-38f, 1.4e-45f, 3.4028235e38f, -1.17549435e-38f, 16777217.f};
  for (float v : values) {
    SaveHelper::SaveFloat(*store, "f", v);
    const float back = SaveHelper::LoadFloat(*store, "f", 99.f);
    // Bytes are compared because == treats 0.f and -0.f as equal and would miss a lost sign.
    EXPECT_EQ(std::memcmp(&back, &v, sizeof v), 0) << SaveHelper::FloatToText(v);
    for (char c : SaveHelper::FloatToText(v)) EXPECT_LT(static_cast<unsigned char>(c), 128);
  }
  // The general 7-digit form written by older profiles.
  struct Case { const char* text; float value; };
  for (Case c : {Case{"0.7", 0.7f}, Case{"1.234568E+07", 12345680.f}, Case{"-1E-05", -1e-5f},
                 Case{"3.402823E+38", 3.402823e38f}, Case{"10800", 10800.f}}) {
    SaveHelper::SaveString(*store, "g", c.text);
    EXPECT_EQ(SaveHelper::LoadFloat(*store, "g", 99.f), c.value) << c.text;
  }
}

TEST_F(SaveHelperTest, ColorsDropAlphaAndVectorsFillMissingComponents) {
  SaveHelper::SaveColor(*store, "c", {0.25f, 0.5f, 0.75f, 0.5f});
  // Saved alpha is 0.5 and the default's is 0, so the loaded 1 comes from neither; LoadColor
  // supplies it.
  EXPECT_EQ(SaveHelper::LoadColor(*store, "c", glm::vec4(0)), glm::vec4(0.25f, 0.5f, 0.75f, 1.f));
  EXPECT_TRUE(SaveHelper::HasKey(*store, "cr"));
  EXPECT_FALSE(SaveHelper::HasKey(*store, "ca"));

  SaveHelper::SaveFloat(*store, "v1", 4.5f);
  EXPECT_EQ(SaveHelper::LoadVec3(*store, "v", {1, 2, 3}), glm::vec3(1, 4.5f, 3));
  SaveHelper::SaveVec3(*store, "w", {-1, 0.125f, 7});
  EXPECT_EQ(SaveHelper::LoadVec3(*store, "w", {0, 0, 0}), glm::vec3(-1, 0.125f, 7));
}

TEST_F(SaveHelperTest, StorelessCallsUseTheEnginesStoreOrTheScopedOne) {
  {
    // Storeless calls use the engine's store except while a ScopedStore is alive. DeleteAllKeys
    // runs after that scope has ended, so it empties the engine's store and leaves the 7 in the
    // fixture's.
    engine::Engine engine(1);
    auto& engineStore = engine.AddSystem(engine::CreateMemoryStore());
    SaveHelper::SaveInt("k", 42);
    EXPECT_EQ(SaveHelper::LoadInt(engineStore, "k", 0), 42);
    {
      SaveHelper::ScopedStore scope(*store);
      SaveHelper::SaveInt("k", 7);
      EXPECT_EQ(SaveHelper::LoadInt("k", 0), 7);
    }
    EXPECT_EQ(SaveHelper::LoadInt("k", 0), 42);
    SaveHelper::DeleteAllKeys();
    EXPECT_FALSE(SaveHelper::HasKey("k"));
  }
  EXPECT_EQ(SaveHelper::LoadInt(*store, "k", 0), 7);
}

// The zone rules are POSIX TZ strings, so no zone database is needed.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* tz) {
    // Copied before Set runs, since setenv may invalidate the memory getenv points to. An unset
    // variable leaves old_ empty, which the destructor must tell apart from TZ set to an empty
    // text.
    if (const char* old = std::getenv("TZ")) old_ = old;
    Set(tz);
  }
  ~ScopedTimeZone() {
    if (old_) Set(old_->c_str());
    else {
      unsetenv("TZ");
      tzset();
    }
  }
  static void Set(const char* tz) {
    setenv("TZ", tz, 1);
    tzset();
  }

 private:
  std::optional<std::string> old_;
};

// POSIX offsets count hours west of Greenwich, so CET-1 is UTC+1. Summer time runs from the last
// Sunday of March to the last Sunday of October at 03:00.
constexpr const char* kBerlin = "CET-1CEST,M3.5.0,M10.5.0/3";
constexpr const char* kNewYork = "EST5EDT,M3.2.0,M11.1.0";

TEST_F(SaveHelperTest, DateKeepsItsInstantAcrossATimeZoneChange) {
  ScopedTimeZone zone(kBerlin);
  // Noon in Berlin is 10:00 UTC in July but 11:00 UTC in January, which makes both 06:00 in New
  // York.
  SaveHelper::SaveDateTime(*store, "summer", DateTime::FromCivil(2026, 7, 1, 12, 0, 0).AddSeconds(0.5));
  SaveHelper::SaveDateTime(*store, "winter", DateTime::FromCivil(2026, 1, 15, 12, 0, 0));
  // A local date is stored as its UTC instant with the local kind: a negative number.
  const auto text = SaveHelper::LoadString(*store, "winter", "");
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text[0], '-');
  EXPECT_EQ(static_cast<uint64_t>(*SaveHelper::ParseInt64(text)),
            static_cast<uint64_t>(DateTime::FromCivil(2026, 1, 15, 11, 0, 0).ticks) | (1ull << 63));

  ScopedTimeZone::Set(kNewYork);
  EXPECT_EQ(SaveHelper::LoadDateTime(*store, "summer", {}),
            DateTime::FromCivil(2026, 7, 1, 6, 0, 0).AddSeconds(0.5));  // EDT, UTC-4
  EXPECT_EQ(SaveHelper::LoadDateTime(*store, "winter", {}),
            DateTime::FromCivil(2026, 1, 15, 6, 0, 0));  // EST, UTC-5
}

TEST(DatePacking, KindsAndRangeOfThePackedForm) {
  ScopedTimeZone zone("UTC0");
  const DateTime noon = DateTime::FromCivil(2020, 2, 29, 12, 0, 0);
  EXPECT_EQ(UnpackDate(PackLocalDate(noon)), noon);
  // The two top bits hold the kind: neither is set here, bit 62 means UTC and bit 63 local. Under
  // UTC0 they read alike, so one expected value serves.
  EXPECT_EQ(UnpackDate(noon.ticks), noon);                                  // unspecified kind
  EXPECT_EQ(UnpackDate(static_cast<int64_t>(noon.ticks | (1ull << 62))), noon);  // UTC kind
  EXPECT_FALSE(UnpackDate(kMaxDateTicks + 1).has_value());
  EXPECT_EQ(UnpackDate(PackLocalDate(DateTime{0})), DateTime{0});
  // Day one of the calendar east of Greenwich lies before the calendar in UTC; it wraps and
  // comes back.
  ScopedTimeZone::Set(kBerlin);
  EXPECT_EQ(UnpackDate(PackLocalDate(DateTime{0})), DateTime{0});
}

TEST(DatePacking, CivilFieldsRoundTrip) {
  for (int64_t ticks : {int64_t{0}, int64_t{636'000'000'000'000'123}, kMaxDateTicks}) {
    EXPECT_EQ(TicksFromCivil(CivilFromTicks(ticks)), ticks);
  }
  const CivilTime c = CivilFromTicks(DateTime::FromCivil(2024, 12, 31, 23, 59, 58).ticks);
  EXPECT_EQ(c.year, 2024);
  EXPECT_EQ(c.month, 12);
  EXPECT_EQ(c.day, 31);
  EXPECT_EQ(c.second, 58);
}

}  // namespace
}  // namespace ls
