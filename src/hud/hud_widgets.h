#pragma once
// Small null-safe helpers the HUD's files share: a reference the layout left empty is skipped.
#include <cstdio>
#include <string_view>

#include <glm/vec4.hpp>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "audio/audio_manager.h"
#include "engine/core/engine.h"
#include "menus/menu_item_mover.h"

namespace ls::hud {

inline engine::Color ToColor(const glm::vec4& c) { return engine::Color(c.x, c.y, c.z, c.w); }

inline void SetIn(MenuItemMover* mover, bool inside) {
  if (mover) mover->isInside = inside;
}
inline void SetText(ui::Label* label, std::string_view text) {
  if (label) label->SetText(text);
}
inline void SetColor(ui::Widget* w, const glm::vec4& c) {
  if (w) w->color = ToColor(c);
}
inline void SetActive(engine::GameObject* o, bool active) {
  if (o) o->SetActive(active);
}
template <typename W>
inline void SetActive(W* w, bool active) {
  if (w) w->gameObject().SetActive(active);
}
inline void SetFill(ui::Sprite* s, float amount) {
  if (s) s->fillAmount = amount;
}
inline void SetInteractable(ui::Button* b, bool on) {
  if (b) b->SetInteractable(on);
}

// The scene's sound manager, without creating one where there is none (tests).
inline AudioManager* Audio() {
  if (!AudioManager::IsDestroyed()) return &AudioManager::Instance();
  return engine::Engine::Current().FindObjectOfType<AudioManager>();
}
inline void Click() {
  if (AudioManager* a = Audio()) a->PlayButtonClick();
}

}  // namespace ls::hud
