#pragma once
// Widget-building helpers shared by the start-up and menu layouts: panels, labels (plain or
// keyed), buttons with captions and the menus' code-drawn icons.
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/core/engine.h"
#include "engine/render/color.h"
#include "engine/ui/widget.h"

namespace ls::ui {
class Button;
class Label;
class Sprite;
}  // namespace ls::ui

namespace ls::content::menu {

using engine::Color;
using engine::Transform;

// The menus' palette.
inline constexpr Color kInk{0.06f, 0.07f, 0.09f, 1};
inline constexpr Color kPanel{0.10f, 0.12f, 0.16f, 0.92f};
inline constexpr Color kPanelLight{0.17f, 0.20f, 0.26f, 0.95f};
inline constexpr Color kAccent{1.f, 0.42f, 0.08f, 1};
inline constexpr Color kGreen{0.22f, 0.70f, 0.30f, 1};
inline constexpr Color kText{0.95f, 0.96f, 1, 1};
inline constexpr Color kDim{0.62f, 0.66f, 0.74f, 1};
inline constexpr Color kGold{1.f, 0.80f, 0.18f, 1};

// Adds the menus' icons to the engine's atlas once ("IconGear", "IconWrench", ...).
void AddMenuSprites(engine::Engine& engine);

struct WidgetBuilder {
  engine::Engine& e;

  engine::GameObject& Group(const char* name, Transform& parent, glm::vec2 pos = {0, 0},
                            glm::vec2 anchorAt = ui::anchor::kCenter);
  ui::Widget& Area(const char* name, Transform& parent, glm::vec2 size, glm::vec2 pos,
                   glm::vec2 anchorAt = ui::anchor::kCenter);
  ui::Sprite& Sprite(const char* name, Transform& parent, std::string_view sprite, glm::vec2 size, glm::vec2 pos,
                     Color color = Color::White(), glm::vec2 anchorAt = ui::anchor::kCenter);
  ui::Sprite& Panel(const char* name, Transform& parent, glm::vec2 size, glm::vec2 pos, Color color = kPanel,
                    glm::vec2 anchorAt = ui::anchor::kCenter);
  ui::Label& Text(const char* name, Transform& parent, std::string_view text, float fontSize, glm::vec2 size,
                  glm::vec2 pos, Color color = kText);
  ui::Label& Keyed(const char* name, Transform& parent, std::string_view key, float fontSize, glm::vec2 size,
                   glm::vec2 pos, Color color = kText);
  // A rounded button; its caption label is the child "Caption" (by key when `key` is set).
  ui::Button& Button(const char* name, Transform& parent, glm::vec2 size, glm::vec2 pos, Color color,
                     std::string_view key = {}, float fontSize = 22, glm::vec2 anchorAt = ui::anchor::kCenter);
  // An icon button: a tinted rounded square with an icon and a small keyed caption under it.
  ui::Button& IconButton(const char* name, Transform& parent, std::string_view icon, std::string_view key,
                         glm::vec2 size, glm::vec2 pos, Color color = kPanelLight);
};

}  // namespace ls::content::menu
