// The stored forms of a few keys and values, worked out by hand from the scrambling rule,
// so that a change which still round-trips (another key, alphabet, bit order or position
// term) is caught: every profile already on a device would stop loading.
//
// The rule: for character i, v = L + (char XOR key[i mod L]) with L = 9, written as 8 bits;
// the bits are cut into 4-bit groups, and group g becomes alphabet[d * 4 + g mod 4].
// Worked example, "a" under the main key "tarnvelqo": 'a' (97) XOR 't' (116) = 21,
// v = 9 + 21 = 30 = 0001 1110; group 0 is 1 -> alphabet[4] = 'z', group 1 is 14 ->
// alphabet[57] = 'I': "zI".
#include <gtest/gtest.h>

#include <string>

#include "engine/store/key_value_store.h"
#include "persistence/save_constants.h"
#include "persistence/save_helper.h"
#include "persistence/string_encryptor.h"
#include "persistence/xor_encryption_decryption.h"

namespace ls {
namespace {

struct KnownAnswer {
  const char* plain;
  const char* main;     // EncryptStr
  const char* control;  // EncryptStrControl
};

constexpr KnownAnswer kAnswers[] = {
    {"", "", ""},
    {"a", "zI", "zH"},
    {"True", "ihLkzFLV", "iMmViaLy"},
    {"-9999", "AND3wxDRwr", "AXdTwod8wN"},
    {"2147483647", "pHdTpHDGpoD2ArdRAx6k", "pID3Ar6PpgD2AF6kA46T"},
    // The storage key of totalCash: the store names of the player's cash.
    {"bvbbfgt46c", "zHmRzhLqzhK0i46EANmR", "zImUzNL-zHK0zh6-AXLP"},
};

TEST(ScramblerKnownAnswers, KeysAndValuesScrambleToTheirHandWorkedForms) {
  for (const KnownAnswer& a : kAnswers) {
    EXPECT_EQ(StringEncryptor::EncryptStr(a.plain), a.main) << a.plain;
    EXPECT_EQ(StringEncryptor::EncryptStrControl(a.plain), a.control) << a.plain;
    EXPECT_EQ(StringEncryptor::DecryptStr(a.main), a.plain);
    EXPECT_EQ(StringEncryptor::DecryptStrControl(a.control), a.plain);
  }
}

TEST(ScramblerKnownAnswers, ASavedEntryLandsUnderTheseExactStoreNames) {
  auto store = engine::CreateMemoryStore();
  SaveHelper::SaveInt(*store, SaveConstants::totalCash, 2147483647);
  EXPECT_EQ(store->Get("zHmRzhLqzhK0i46EANmR"), "pHdTpHDGpoD2ArdRAx6k");
  EXPECT_EQ(store->Get("zImUzNL-zHK0zh6-AXLP"), "pID3Ar6PpgD2AF6kA46T");
  // And a store holding exactly these texts loads as that value.
  auto handMade = engine::CreateMemoryStore();
  handMade->Set("zHmRzhLqzhK0i46EANmR", "pHdTpHDGpoD2ArdRAx6k");
  handMade->Set("zImUzNL-zHK0zh6-AXLP", "pID3Ar6PpgD2AF6kA46T");
  EXPECT_EQ(SaveHelper::LoadInt(*handMade, SaveConstants::totalCash, 0), 2147483647);
}

TEST(ScramblerKnownAnswers, HandEditedCharactersDecodeByTheRule) {
  // Not in the alphabet: read as the group 0, so "!I" is 0000 1110 -> 14 - 9 = 5, XOR 't' = 'q'.
  EXPECT_EQ(XOREncryptionDecryption::Decode("!I", "tarnvelqo"), "q");
  // The alphabet's 65th character at a position divisible by 4 would be a group above 15:
  // the entry is unreadable rather than misread.
  EXPECT_FALSE(XOREncryptionDecryption::DecodeChecked("_I", "tarnvelqo").has_value());
  // A trailing half group is dropped.
  EXPECT_EQ(XOREncryptionDecryption::Decode("zIz", "tarnvelqo"), "a");
}

}  // namespace
}  // namespace ls
