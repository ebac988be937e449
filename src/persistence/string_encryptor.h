#pragma once
// The scrambler bound to the profile's two fixed keys: the main copy of each entry uses the
// main key, the control copy the control key.
#include <optional>
#include <string>
#include <string_view>

namespace ls {

struct StringEncryptor {
  static std::string EncryptStr(std::string_view valueStr);
  static std::string DecryptStr(std::string_view valueStr);
  static std::string EncryptStrControl(std::string_view valueStr);
  static std::string DecryptStrControl(std::string_view valueStr);
  // nullopt for a text that no ASCII text scrambles to.
  static std::optional<std::string> DecryptStrChecked(std::string_view valueStr);
  static std::optional<std::string> DecryptStrControlChecked(std::string_view valueStr);
};

}  // namespace ls
