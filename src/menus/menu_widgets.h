/*
 * One-line wrappers over tweeners, movers, game objects, labels and the click sound; AllIn and
 * AllOut walk an array of panels and hand each entry to In or Out, whose null test lets the array
 * have empty slots.
 */
#pragma once
// Null-safe helpers of the menu screens: a missing widget only skips what it would show.
#include <array>
#include <cstddef>
#include <string>

#include "audio/audio_manager.h"
#include "core/records.h"
#include "engine/core/game_object.h"
#include "engine/ui/label.h"
#include "menus/menu_item_mover.h"
#include "menus/menu_item_tweener.h"

namespace ls::menus {

inline void Click() { AudioManager::Instance().PlayButtonClick(); }

inline void In(MenuItemTweener* t, float delay = MenuGlobals::animationDelay) {
  if (t) t->MoveIn(delay, true, true);
}
inline void Out(MenuItemTweener* t) {
  if (t) t->MoveOut(0, true);
}
// Every entry gets the same delay, so the panels are not staggered; N is deduced from the array
// passed in.
template <size_t N>
void AllIn(const std::array<MenuItemTweener*, N>& panels, float delay = MenuGlobals::animationDelay) {
  for (MenuItemTweener* t : panels) In(t, delay);
}
template <size_t N>
void AllOut(const std::array<MenuItemTweener*, N>& panels) {
  for (MenuItemTweener* t : panels) Out(t);
}
inline void SetInside(MenuItemMover* m, bool inside) {
  if (m) m->isInside = inside;
}
inline void SetActive(engine::GameObject* o, bool active) {
  if (o) o->SetActive(active);
}
inline void SetText(ui::Label* label, const std::string& text) {
  if (label) label->SetText(text);
}

}  // namespace ls::menus
