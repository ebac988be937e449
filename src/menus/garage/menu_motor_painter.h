#pragma once
// On each bike shown in the garage: the materials that carry its paint, the details hidden
// at Low graphics, and the four decal slots (the objects shown while a slot has a decal and
// the material whose texture is that decal).
#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/color.h"
#include "engine/render/material.h"

namespace ls {

class MenuMotorPainter : public engine::Component {
 public:
  static constexpr int kDecalSlotCount = 4;

  std::vector<engine::MaterialRef> materialsToBeColored;
  std::vector<engine::GameObject*> toBeDeactivatedOnLowGfx;
  std::vector<engine::GameObject*> decal1Objects, decal2Objects, decal3Objects, decal4Objects;
  // One per slot (may be null): its main texture is the slot's decal.
  std::array<engine::MaterialRef, kDecalSlotCount> decalMaterials{};

  void SetColor(engine::Color color);
  // The first material's colour; white without one.
  engine::Color GetColor() const;
  // Details shown unless the graphics quality is Low.
  void AdjustGraphics();
  void SetDecal1Activation(bool active) { SetDecalActivation(0, active); }
  void SetDecal2Activation(bool active) { SetDecalActivation(1, active); }
  void SetDecal3Activation(bool active) { SetDecalActivation(2, active); }
  void SetDecal4Activation(bool active) { SetDecalActivation(3, active); }
  // Slot 0..3.
  void SetDecalActivation(int slot, bool active);
  void SetDecalTexture(int slot, engine::TextureId texture);
  std::vector<engine::GameObject*>* DecalObjects(int slot);
};

}  // namespace ls
