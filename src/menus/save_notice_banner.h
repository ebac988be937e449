#pragma once
// A strip at the top of the menu and of the results screen that tells the player about
// their profile in the language in force: that progress cannot be saved right now (until
// a checkpoint succeeds), or how the profile was opened (a damaged file set aside, a newer
// game's profile left untouched). A tap dismisses the opening notice; a save problem
// stays until it is gone. The menu shows it once past the start screen; the ride only
// while `showWhen` holds (the results).
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace ls {
namespace ui {
class Button;
class Label;
}  // namespace ui

class SaveNoticeBanner : public engine::Component {
 public:
  ui::Label* lblSaveNotice = nullptr;
  ui::Button* btnSaveNotice = nullptr;  // the strip's background; a tap dismisses
  engine::GameObject* strip = nullptr;  // shown and hidden as a whole
  bool isMenu = true;
  const bool* showWhen = nullptr;       // ride scene: the results panel's flag

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  // The text the strip shows now (empty: hidden).
  std::string CurrentText() const;

 private:
  // What the text depends on; the text is looked up again only when this changes, so a
  // frame allocates nothing.
  struct State {
    int32_t fault = -1, notice = -1;
    bool dismissed = false, visible = false;
    std::string language;  // short names: no heap
    bool operator==(const State&) const = default;
  };
  State StateNow() const;
  bool Visible() const;

  State state_;
  std::string shown_;
  uint64_t clickSub_ = 0;
};

}  // namespace ls
