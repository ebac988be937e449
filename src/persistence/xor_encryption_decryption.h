#pragma once
// The profile scrambler: each character is XORed with a repeating key, offset by the key's
// length, and written as two 4-bit groups through a 65-character alphabet whose pick also
// depends on the group's position, so equal characters do not look alike. A scrambled
// text is twice as long as its plain text. Only 7-bit ASCII round-trips.
#include <optional>
#include <string>
#include <string_view>

namespace ls {

struct XOREncryptionDecryption {
  static std::string Encode(std::string_view data, std::string_view key);
  // Never fails: characters outside the alphabet read as the group 0. A text that no
  // ASCII text scrambles to (a group above 15, a character code outside 0..127) gives
  // the empty text; DecodeChecked tells that case apart.
  static std::string Decode(std::string_view data, std::string_view key);
  static std::optional<std::string> DecodeChecked(std::string_view data, std::string_view key);

  // The steps, in their text form.
  // Base-2 digits of `value`, left-padded with '0' to `length`; a value <= 0 gives only
  // padding. Longer forms are not cut.
  static std::string DecToBinary(int value, int length);
  // Value of a text of base-2 digits (other characters count as 0 digits).
  static int BinToDec(std::string_view binary);
  // Alphabet character at `n`; '=' outside the alphabet.
  static char GetB64FromN(int n);
  // Index of `n` in the alphabet, or -1.
  static int GetNFromB64(char n);
};

}  // namespace ls
