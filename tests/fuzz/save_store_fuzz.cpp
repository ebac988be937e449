// Fuzzes the profile scrambler and the loaders. Two targets share the time:
//   decode: arbitrary texts through the unscrambler, checking it never fails and that its
//           results scramble back to texts that decode the same;
//   store:  stores filled with arbitrary names and values, partly real scrambled keys with
//           hostile values, loaded through every group, exported and re-imported.
// Deterministic for a seed; stops at the time limit.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>

#include "persistence/profile_backup.h"
#include "persistence/profile_fixture.h"
#include "persistence/profile_schema.h"
#include "persistence/save_config.h"
#include "persistence/string_encryptor.h"
#include "persistence/xor_encryption_decryption.h"

namespace ls::test {
// Declared ahead of its definition because FuzzStoreOnce, in another namespace further up,
// compares the two exports with it.
std::string ReadWholeFile(const std::filesystem::path& p);
}

namespace ls {
namespace {

using Rng = std::mt19937_64;

// Reports the full size but dumps at most the first 200 bytes, then aborts, so a failure never
// reaches the closing "no failures" line. The loop reads unsigned chars: a byte 0xff prints as ff,
// not sign-extended to ffffffff. For a store case the dumped input is the "case seed N" text, not
// the stored data.
[[noreturn]] void Fail(const char* what, const std::string& input) {
  std::fprintf(stderr, "fuzz failure: %s\ninput (%zu bytes):", what, input.size());
  for (unsigned char c : input.substr(0, 200)) std::fprintf(stderr, " %02x", c);
  std::fprintf(stderr, "\n");
  std::abort();
}

// Gives 0 to n - 1. n must be above zero: zero would divide by zero, and a negative n would turn
// into a huge unsigned divisor.
int Pick(Rng& rng, int n) { return static_cast<int>(rng() % static_cast<uint64_t>(n)); }

// The + 1 lets the length reach maxLen itself; length 0 is drawn too, so callers get empty texts
// as well.
std::string RandomBytes(Rng& rng, size_t maxLen) {
  std::string s(static_cast<size_t>(Pick(rng, static_cast<int>(maxLen) + 1)), '\0');
  for (char& c : s) c = static_cast<char>(rng());
  return s;
}

// Characters stay in 0 to 127, NUL included. The exact round trip in FuzzDecodeOnce is demanded
// just for such texts.
std::string RandomAscii(Rng& rng, size_t maxLen) {
  std::string s(static_cast<size_t>(Pick(rng, static_cast<int>(maxLen) + 1)), '\0');
  for (char& c : s) c = static_cast<char>(Pick(rng, 128));
  return s;
}

// The index runs from 0 to 64, so kAlphabet must hold at least 65 characters. Such texts get past
// a plain alphabet test and reach deeper into the decoder than random bytes do.
std::string RandomAlphabetText(Rng& rng, size_t maxLen) {
  std::string s(static_cast<size_t>(Pick(rng, static_cast<int>(maxLen) + 1)), '\0');
  for (char& c : s) c = save_config::kAlphabet[static_cast<size_t>(Pick(rng, 65))];
  return s;
}

// Makes one to four edits: overwrite, insert, erase, or overwrite with the alphabet's last
// character. On an empty text the insert alone has an effect, and the result may equal the input,
// so callers can't count on a difference.
std::string Mutate(Rng& rng, std::string s) {
  const int edits = 1 + Pick(rng, 4);
  for (int e = 0; e < edits; ++e) {
    switch (Pick(rng, 4)) {
      case 0:
        if (!s.empty()) s[static_cast<size_t>(Pick(rng, static_cast<int>(s.size())))] = static_cast<char>(rng());
        break;
      case 1:
        // The position may equal the size, which appends; that is why this Pick takes size + 1
        // where the others take size.
        s.insert(s.begin() + Pick(rng, static_cast<int>(s.size()) + 1), static_cast<char>(rng()));
        break;
      case 2:
        if (!s.empty()) s.erase(s.begin() + Pick(rng, static_cast<int>(s.size())));
        break;
      default:
        if (!s.empty())
          s[static_cast<size_t>(Pick(rng, static_cast<int>(s.size())))] = save_config::kAlphabet.back();
    }
  }
  return s;
}

// The key is the control key in 1 of 4 cases, a random one in 3 of 16, and the main key in the
// remaining 9 of 16. A random key may be empty.
void FuzzDecodeOnce(Rng& rng) {
  std::string key(save_config::kMainKey);
  if (Pick(rng, 4) == 0) key = save_config::kControlKey;
  else if (Pick(rng, 4) == 0) key = RandomAscii(rng, 12);
  std::string data;
  switch (Pick(rng, 4)) {
    case 0: data = RandomBytes(rng, 64); break;
    case 1: data = RandomAlphabetText(rng, 64); break;
    case 2: data = Mutate(rng, XOREncryptionDecryption::Encode(RandomAscii(rng, 32), key)); break;
    default: {
      const std::string plain = RandomAscii(rng, 48);
      const std::string enc = XOREncryptionDecryption::Encode(plain, key);
      // An empty key still goes through Encode, but its result is not held to the round trip.
      if (!key.empty() && XOREncryptionDecryption::Decode(enc, key) != plain) Fail("ASCII round trip", plain);
      data = enc;
    }
  }
  // Both decoders run on whatever was built, empty key included, so a crash in either shows up
  // even where no result is compared.
  auto decoded = XOREncryptionDecryption::DecodeChecked(data, key);
  (void)XOREncryptionDecryption::Decode(data, key);
  if (!decoded || key.empty()) return;
  // Two stored characters make one decoded character, and the division rounds down: an accepted
  // text of 7 characters must give 3.
  if (decoded->size() != data.size() / 2) Fail("decoded length", data);
  for (char c : *decoded)
    if (static_cast<unsigned char>(c) > 127) Fail("non-ASCII decode", data);
  // The second decode is compared with the first one, not again with data, so an accepted text
  // that differs from what Encode would write still passes.
  const std::string again = XOREncryptionDecryption::Encode(*decoded, key);
  if (XOREncryptionDecryption::Decode(again, key) != *decoded) Fail("decode is not stable", data);
}

// A hostile plain value for an entry.
std::string HostileValue(Rng& rng) {
  // Holds texts at and just past number limits, such as 2147483647 and 2147483648, besides
  // non-finite numbers, odd spellings and trailing letters.
  static const char* const kTexts[] = {
      "",      "0",     "-1",          "1",      "7",        "99",          "-9999",      "2147483647",
      "-2147483648", "2147483648", "1e10", "0.5", "-0.5",  "nan",      "inf",         "-inf",
      "1E+38", "1e-45", "True",        "false",  "TRUE",     " 1 ",         "0x10",       "+5",
      "English", "German", "Chinese",  "Elvish", "-8589934592000000000", "9223372036854775807",
      "-5250000000000000000", "12abc"};
  // Two of the four draws fall to the default, so half the values come from the table.
  switch (Pick(rng, 4)) {
    case 0: return RandomBytes(rng, 24);
    case 1: return RandomAscii(rng, 24);
    default: return kTexts[Pick(rng, static_cast<int>(std::size(kTexts)))];
  }
}

// Reads the static records and the world's missions and bikes, so it tells something about a case
// only after LoadEverything has run on that case's store.
void CheckRecords(test::ProfileWorld& world, const std::string& seedText) {
  auto in = [](double v, double lo, double hi) { return std::isfinite(v) && v >= lo && v <= hi; };
  if (PlayerStats::level < 1 || PlayerStats::totalCash < 0 || PlayerStats::totalGold < 0)
    Fail("player stats out of range", seedText);
  if (!in(AudioManager::Instance().MusicVolume(), 0, 1) || !in(AudioManager::Instance().SfxVolume(), 0, 1))
    Fail("volume out of range", seedText);
  if (!in(ControllerStates::sensitivity, 0, 1) || !in(ControllerStates::calibrationOffset, -0.5, 0.5))
    Fail("controls out of range", seedText);
  // The unsigned cast lets one comparison catch both ends: a stored -1 becomes 4294967295 and
  // fails the same test as a value too large.
  if (static_cast<uint32_t>(ControllerStates::steeringType) > 3 ||
      static_cast<uint32_t>(GameStateManager::gameMode) > 3 ||
      static_cast<uint32_t>(GameStateManager::location) > 3 ||
      static_cast<uint32_t>(GameStateManager::timeOfDay) > 2 ||
      static_cast<uint32_t>(Globals::graphicsQuality) > 2 || static_cast<uint32_t>(Globals::speedUnit) > 1)
    Fail("enumeration out of range", seedText);
  if (Globals::gloveOwningList.size() != 10 || Globals::selectedGloveIndex < 0 || Globals::selectedGloveIndex > 9)
    Fail("gloves", seedText);
  if (GameStateManager::selectedMotorIndex < 0 || GameStateManager::selectedMotorIndex > 3) Fail("bike", seedText);
  for (const auto& w : world.missions().missionList)
    for (const Mission& m : w)
      if (static_cast<uint32_t>(m.missionState) > 7 || m.highestScore < 0) Fail("mission", seedText);
  // Each bike's upgrade level is held to that bike's own maximum, not to a shared one.
  for (size_t p = 0; p < 4; ++p) {
    const MotorProperties& b = world.bike(p);
    if (b.powerUpgradeCur < 0 || b.powerUpgradeCur > b.powerUpgradeMax) Fail("upgrade", seedText);
    for (int c = 0; c < 3; ++c)
      if (!std::isfinite(b.selectedColorThumbPosition[c])) Fail("colour", seedText);
  }
}

// The world is reused from case to case, hence the erase first. caseSeed serves the failure text
// alone, so the caller must have seeded rng with it for the report to lead back to the input.
void FuzzStoreOnce(Rng& rng, test::ProfileWorld& world, const std::filesystem::path& dir, uint64_t caseSeed) {
  const std::string seedText = "case seed " + std::to_string(caseSeed);
  world.store().EraseAll();
  const auto& members = ProfileMembers();
  // A member can be drawn more than once, so one entry may end up with its two copies from
  // different draws.
  const int entries = Pick(rng, 300);
  for (int e = 0; e < entries; ++e) {
    const ProfileMember& m = members[static_cast<size_t>(Pick(rng, static_cast<int>(members.size())))];
    const std::string value = HostileValue(rng);
    // Draws 4 and 5 both reach the default, so about a third of the entries have agreeing copies
    // and get their hostile text as far as the value parsing.
    switch (Pick(rng, 6)) {
      case 0:  // arbitrary names and values
        world.store().Set(RandomBytes(rng, 40), RandomBytes(rng, 40));
        break;
      case 1:  // only the main copy
        world.store().Set(StringEncryptor::EncryptStr(m.storageKey), StringEncryptor::EncryptStr(value));
        break;
      case 2:  // disagreeing copies
        world.store().Set(StringEncryptor::EncryptStr(m.storageKey), StringEncryptor::EncryptStr(value));
        world.store().Set(StringEncryptor::EncryptStrControl(m.storageKey), Mutate(rng, StringEncryptor::EncryptStrControl(value)));
        break;
      case 3:  // a real name with a scrambled-looking garbage value
        world.store().Set(StringEncryptor::EncryptStr(m.storageKey), RandomAlphabetText(rng, 30));
        world.store().Set(StringEncryptor::EncryptStrControl(m.storageKey), RandomAlphabetText(rng, 30));
        break;
      default:  // both copies agree on a hostile text (non-ASCII bytes scramble as they come)
        world.store().Set(StringEncryptor::EncryptStr(m.storageKey), StringEncryptor::EncryptStr(value));
        world.store().Set(StringEncryptor::EncryptStrControl(m.storageKey),
                          StringEncryptor::EncryptStrControl(value));
    }
  }
  world.Relaunch();
  world.LoadEverything();
  CheckRecords(world, seedText);

  // Whatever loaded exports, and the export imports again unchanged.
  const auto a = dir / "a.json", b = dir / "b.json";
  if (!ExportProfile(world.store(), a)) Fail("export", seedText);
  // Goes back into the same store. A refusal counts as a failure, since the importer has to accept
  // what the exporter wrote.
  auto imported = ImportProfile(world.store(), a);
  if (!imported) Fail(("re-import: " + imported.error().message).c_str(), seedText);
  if (!ExportProfile(world.store(), b)) Fail("export", seedText);
  if (test::ReadWholeFile(a) != test::ReadWholeFile(b)) Fail("re-import changed the profile", seedText);
}

}  // namespace
}  // namespace ls

namespace ls::test {
// Opens in binary mode so the comparison is byte for byte. A file that can't be opened gives an
// empty text, just like an empty file, so the caller checks each export first.
std::string ReadWholeFile(const std::filesystem::path& p) {
  FILE* f = std::fopen(p.c_str(), "rb");
  if (!f) return {};
  std::string s;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
  std::fclose(f);
  return s;
}
}  // namespace ls::test

int main(int argc, char** argv) {
  double seconds = 60;
  uint64_t seed = 1;
  // Options come in pairs. A last option without a value is ignored and an unknown pair is
  // skipped, leaving 60 seconds and seed 1.
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--seconds")) seconds = std::atof(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--seed")) seed = std::strtoull(argv[i + 1], nullptr, 10);
  }
  namespace fs = std::filesystem;
  // With an error code, is_directory answers false instead of throwing where the path is absent,
  // and the temporary directory is used.
  std::error_code ec;
  const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
  // The process id keeps runs going on at the same time out of each other's a.json and b.json.
  const fs::path dir = base / ("ls_fuzz_" + std::to_string(::getpid()));
  fs::create_directories(dir);

  using Clock = std::chrono::steady_clock;
  // Both limits count from one start: with 60 seconds, decoding stops at about 20 and the store
  // cases run on to 60.
  const auto start = Clock::now();
  const auto decodeEnd = start + std::chrono::duration<double>(seconds / 3);
  const auto end = start + std::chrono::duration<double>(seconds);

  ls::Rng rng(seed);
  long decodeCases = 0, storeCases = 0;
  while (Clock::now() < decodeEnd) {
    // The clock is read once per thousand cases, so a batch may run slightly past the limit.
    for (int i = 0; i < 1000; ++i) ls::FuzzDecodeOnce(rng);
    decodeCases += 1000;
  }
  {
    ls::test::ProfileWorld world;
    while (Clock::now() < end) {
      // Each case gets a seed of its own from the main generator, so its store contents can be
      // built again from the reported number without the cases before it.
      const uint64_t caseSeed = rng();
      ls::Rng caseRng(caseSeed);
      ls::FuzzStoreOnce(caseRng, world, dir, caseSeed);
      ++storeCases;
    }
  }
  // The error code keeps a failed clean-up from throwing. After a Fail this line isn't reached, so
  // the exports stay on disk.
  fs::remove_all(dir, ec);
  std::printf("fuzz_save_store seed %llu: %ld decode cases, %ld store cases, no failures\n",
              static_cast<unsigned long long>(seed), decodeCases, storeCases);
  return 0;
}
