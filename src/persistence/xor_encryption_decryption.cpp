#include "persistence/xor_encryption_decryption.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "persistence/save_config.h"

namespace ls {
namespace {

constexpr std::string_view kAlphabet = save_config::kAlphabet;

constexpr std::array<int8_t, 256> MakeReverseAlphabet() {
  std::array<int8_t, 256> table{};
  for (auto& v : table) v = -1;
  for (size_t i = 0; i < kAlphabet.size(); ++i)
    table[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
  return table;
}
constexpr std::array<int8_t, 256> kReverse = MakeReverseAlphabet();

int BitLength(unsigned v) {
  int n = 0;
  while (v) {
    ++n;
    v >>= 1;
  }
  return n;
}

}  // namespace

// The digit string of the description is kept as a bit accumulator: each character adds
// its value v as at least 8 bits (more only for non-ASCII input, which then misaligns
// exactly as the digit-string form would), and every 4 bits emit one character.
std::string XOREncryptionDecryption::Encode(std::string_view data, std::string_view key) {
  std::string out;
  if (data.empty() || key.empty()) return key.empty() ? std::string(data) : out;
  out.reserve(data.size() * 2);
  const unsigned length = static_cast<unsigned>(key.size());
  uint64_t bits = 0;
  int bitCount = 0;
  size_t group = 0;
  auto emit = [&](unsigned nibble) {
    out.push_back(kAlphabet[nibble * 4 + group % 4]);
    ++group;
  };
  for (size_t i = 0; i < data.size(); ++i) {
    const unsigned c = static_cast<uint8_t>(data[i]);
    const unsigned k = static_cast<uint8_t>(key[i % length]);
    const unsigned v = length + (c ^ k);
    const int width = std::max(8, BitLength(v));
    bits = (bits << width) | v;
    bitCount += width;
    while (bitCount >= 4) {
      bitCount -= 4;
      emit(static_cast<unsigned>(bits >> bitCount) & 0xF);
    }
    bits &= (uint64_t{1} << bitCount) - 1;
  }
  // A trailing short group (possible only after non-ASCII input) is read as its value.
  if (bitCount > 0) emit(static_cast<unsigned>(bits));
  return out;
}

std::optional<std::string> XOREncryptionDecryption::DecodeChecked(std::string_view data,
                                                                  std::string_view key) {
  std::string out;
  if (key.empty()) return std::string(data);
  out.reserve(data.size() / 2);
  const int length = static_cast<int>(key.size());
  unsigned byte = 0;
  bool haveHigh = false;
  for (size_t g = 0; g < data.size(); ++g) {
    const int n = kReverse[static_cast<uint8_t>(data[g])];
    const int d = (n - static_cast<int>(g % 4)) / 4;  // truncates toward zero
    if (d > 15) return std::nullopt;  // only the alphabet's last character can do this
    const unsigned nibble = d <= 0 ? 0u : static_cast<unsigned>(d);
    if (!haveHigh) {
      byte = nibble << 4;
      haveHigh = true;
      continue;
    }
    byte |= nibble;
    haveHigh = false;
    const size_t i = out.size();
    const int k = static_cast<uint8_t>(key[i % static_cast<size_t>(length)]);
    const int code = (k ^ (static_cast<int>(byte) - length)) & 0xFFFF;
    if (code > 127) return std::nullopt;
    out.push_back(static_cast<char>(code));
  }
  return out;  // a trailing half group is dropped
}

std::string XOREncryptionDecryption::Decode(std::string_view data, std::string_view key) {
  auto decoded = DecodeChecked(data, key);
  return decoded ? std::move(*decoded) : std::string();
}

std::string XOREncryptionDecryption::DecToBinary(int value, int length) {
  std::string digits;
  while (value > 0) {
    digits.insert(digits.begin(), static_cast<char>('0' + value % 2));
    value /= 2;
  }
  if (static_cast<int>(digits.size()) < length)
    digits.insert(0, static_cast<size_t>(length) - digits.size(), '0');
  return digits;
}

int XOREncryptionDecryption::BinToDec(std::string_view binary) {
  int value = 0;
  for (char c : binary) value = value * 2 + (c == '1' ? 1 : 0);
  return value;
}

char XOREncryptionDecryption::GetB64FromN(int n) {
  if (n < 0 || n >= static_cast<int>(kAlphabet.size())) return '=';
  return kAlphabet[static_cast<size_t>(n)];
}

int XOREncryptionDecryption::GetNFromB64(char n) { return kReverse[static_cast<uint8_t>(n)]; }

}  // namespace ls
