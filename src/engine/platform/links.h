#pragma once
// Which links the game may hand to the system opener: web pages and the app stores'
// own schemes, written with URL characters only, so the text cannot turn into an option,
// a second argument or a local file.
#include <string_view>

namespace ls::engine {

bool IsOpenableLink(std::string_view url);

}  // namespace ls::engine
