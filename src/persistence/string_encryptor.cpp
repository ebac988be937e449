/*
 * Binds the scrambler's encoding and decoding to one of two fixed keys, so a caller picks the copy
 * by the function it calls, without handling a key.
 */
#include "persistence/string_encryptor.h"

#include "persistence/save_config.h"
#include "persistence/xor_encryption_decryption.h"

namespace ls {

std::string StringEncryptor::EncryptStr(std::string_view valueStr) {
  return XOREncryptionDecryption::Encode(valueStr, save_config::kMainKey);
}
// Gives the empty text both for an empty entry and for one that cannot be decoded;
// DecryptStrChecked keeps the two apart.
std::string StringEncryptor::DecryptStr(std::string_view valueStr) {
  return XOREncryptionDecryption::Decode(valueStr, save_config::kMainKey);
}
std::string StringEncryptor::EncryptStrControl(std::string_view valueStr) {
  return XOREncryptionDecryption::Encode(valueStr, save_config::kControlKey);
}
std::string StringEncryptor::DecryptStrControl(std::string_view valueStr) {
  return XOREncryptionDecryption::Decode(valueStr, save_config::kControlKey);
}
std::optional<std::string> StringEncryptor::DecryptStrChecked(std::string_view valueStr) {
  return XOREncryptionDecryption::DecodeChecked(valueStr, save_config::kMainKey);
}
std::optional<std::string> StringEncryptor::DecryptStrControlChecked(std::string_view valueStr) {
  return XOREncryptionDecryption::DecodeChecked(valueStr, save_config::kControlKey);
}

}  // namespace ls
