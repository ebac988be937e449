/*
 * Puts paint, decals and graphics-dependent details onto one bike model's materials and objects. A
 * decal slot has two independent halves: one call shows or hides its objects, another swaps its
 * material's texture, and neither triggers the other.
 */
#include "menus/garage/menu_motor_painter.h"

#include "core/records.h"
#include "engine/core/game_object.h"

namespace ls {

void MenuMotorPainter::SetColor(engine::Color color) {
  for (const engine::MaterialRef& m : materialsToBeColored)
    if (m) m->SetColor(color);
}

engine::Color MenuMotorPainter::GetColor() const {
  // Only the first entry is consulted: if it is null the result is white, even when later
  // materials have a colour.
  if (materialsToBeColored.empty() || !materialsToBeColored.front()) return engine::Color::White();
  return materialsToBeColored.front()->color();
}

void MenuMotorPainter::AdjustGraphics() {
  const bool detailed = Globals::graphicsQuality != GraphicsQuality::Low;
  for (engine::GameObject* o : toBeDeactivatedOnLowGfx)
    if (o) o->SetActive(detailed);
}

std::vector<engine::GameObject*>* MenuMotorPainter::DecalObjects(int slot) {
  switch (slot) {
    case 0: return &decal1Objects;
    case 1: return &decal2Objects;
    case 2: return &decal3Objects;
    case 3: return &decal4Objects;
    default: return nullptr;
  }
}

void MenuMotorPainter::SetDecalActivation(int slot, bool active) {
  if (auto* objects = DecalObjects(slot))
    for (engine::GameObject* o : *objects)
      if (o) o->SetActive(active);
}

void MenuMotorPainter::SetDecalTexture(int slot, engine::TextureId texture) {
  // The range test has to come before the cast, since slot -1 would become a huge size_t index.
  if (slot < 0 || slot >= kDecalSlotCount || !decalMaterials[static_cast<size_t>(slot)]) return;
  decalMaterials[static_cast<size_t>(slot)]->SetMainTexture(texture);
}

}  // namespace ls
