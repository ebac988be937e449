#pragma once
// The profile notice strip of the menu and of the results screen (see SaveNoticeBanner).
#include <glm/vec2.hpp>

#include "engine/core/engine.h"

namespace ls {
class SaveNoticeBanner;

namespace content {

struct SaveNoticePlace {
  float y;            // the strip's distance below the top edge
  glm::vec2 size;     // room for two lines of the longest language
  float fontSize;
};
// The menu's strip sits under the top bar; the results' is a slim one above the headline.
inline constexpr SaveNoticePlace kMenuNoticePlace{112, {960, 66}, 20};
inline constexpr SaveNoticePlace kResultsNoticePlace{2, {1240, 46}, 16};

// `showWhen` (ride scene): the strip shows only while it holds.
SaveNoticeBanner& BuildSaveNotice(engine::Engine& engine, engine::Transform& root, bool isMenu,
                                  const bool* showWhen, int depth, const SaveNoticePlace& place);

}  // namespace content
}  // namespace ls
