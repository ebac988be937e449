/*
 * Accepts a link only if it passes three checks in turn: length and characters, the form of the
 * scheme, and the scheme's place in one of two fixed lists. Web links must also show the start of
 * a host. An unlisted scheme, such as "file", is refused by default.
 */
#include "engine/platform/links.h"

#include <array>
#include <cctype>
#include <string>

namespace ls::engine {
namespace {

constexpr size_t kMaxLinkLength = 2048;
constexpr std::array<std::string_view, 2> kWebSchemes = {"http", "https"};
// Android market, Amazon app store, Apple and Windows stores.
constexpr std::array<std::string_view, 5> kStoreSchemes = {"market", "amzn", "itms-apps", "itms-appss",
                                                           "ms-windows-store"};

// RFC 3986 unreserved and reserved characters plus '%' escapes.
bool IsUrlChar(unsigned char c) {
  if (std::isalnum(c)) return true;
  constexpr std::string_view kOthers = "-._~:/?#[]@!$&'()*+,;=%";
  // The ASCII test comes before the cast to char.
  return c < 0x80 && kOthers.find(static_cast<char>(c)) != std::string_view::npos;
}

template <size_t N>
bool Contains(const std::array<std::string_view, N>& list, std::string_view s) {
  for (auto x : list)
    if (x == s) return true;
  return false;
}

}  // namespace

bool IsOpenableLink(std::string_view url) {
  if (url.empty() || url.size() > kMaxLinkLength) return false;
  for (char c : url)
    if (!IsUrlChar(static_cast<unsigned char>(c))) return false;

  size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  std::string scheme;
  for (size_t i = 0; i < colon; ++i) {
    auto c = static_cast<unsigned char>(url[i]);
    // The first character must be a letter, so text starting with "-" cannot pass; later ones may
    // be digits or "+-.", as in "itms-apps".
    bool ok = std::isalpha(c) || (i > 0 && (std::isdigit(c) || c == '+' || c == '-' || c == '.'));
    if (!ok) return false;
    scheme += static_cast<char>(std::tolower(c));
  }
  std::string_view rest = url.substr(colon + 1);
  if (Contains(kWebSchemes, scheme)) {
    // "//" and a host: "http:foo" and "https:///etc" are not web pages.
    return rest.size() > 2 && rest.substr(0, 2) == "//" && rest[2] != '/' && rest[2] != '?' &&
           rest[2] != '#';
  }
  // Store links need no "//", only something after the colon: "market:" alone is refused.
  if (Contains(kStoreSchemes, scheme)) return !rest.empty();
  return false;
}

}  // namespace ls::engine
