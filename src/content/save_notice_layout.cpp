/*
 * Builds a hidden notice strip, a button with a wrapped label under a top-anchored holder, and
 * wires its parts into the banner component on that holder.
 */
#include "content/save_notice_layout.h"

#include "content/menu_widgets.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/widget.h"
#include "menus/save_notice_banner.h"

namespace ls::content {

namespace {
constexpr float kTextMargin = 40;
constexpr engine::Color kStripColor{0.50f, 0.10f, 0.08f, 0.96f};
}  // namespace

SaveNoticeBanner& BuildSaveNotice(engine::Engine& engine, engine::Transform& root, bool isMenu,
                                  const bool* showWhen, int depth, const SaveNoticePlace& place) {
  menu::WidgetBuilder b{engine};
  const glm::vec2 stripSize = place.size;
  const float textWidth = stripSize.x - kTextMargin;
  // Half the height turns the strip's top edge into its centre: the menu's 112 + 66 / 2 gives
  // -145.
  ui::Widget& holder = b.Area("SaveNotice", root, {0, 0}, {0, -place.y - stripSize.y / 2}, ui::anchor::kTop);
  holder.depth = depth;
  auto& banner = holder.gameObject().AddComponent<SaveNoticeBanner>();
  banner.isMenu = isMenu;
  // Keeps the pointer, not the value, so the flag must outlive the banner.
  banner.showWhen = showWhen;
  ui::Button& strip = b.Button("btnSaveNotice", holder.transform(), stripSize, {0, 0}, kStripColor);
  banner.btnSaveNotice = &strip;
  banner.strip = &strip.gameObject();
  ui::Label& text = b.Text("lblSaveNotice", strip.transform(), "", place.fontSize, {textWidth, stripSize.y - 6}, {0, 0});
  text.SetWrapWidth(textWidth);
  banner.lblSaveNotice = &text;
  // Hides only the strip; the holder carrying the banner stays active.
  strip.gameObject().SetActive(false);
  return banner;
}

}  // namespace ls::content
