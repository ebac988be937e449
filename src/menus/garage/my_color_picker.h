#pragma once
// The garage's paint control: a thumb dragged over a colour spectrum. The thumb's local
// position (root units from the spectrum's centre, clamped to its edges) is what a bike
// keeps as its paint; the colour is read back from the spectrum picture under it, so the
// same position always gives the same colour. Listeners in `onChange` hear every change of
// `Value` while the picker is active.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/event.h"
#include "engine/core/single_component.h"
#include "engine/render/color.h"
#include "engine/render/texture.h"
#include "engine/ui/widget.h"

namespace ls {

namespace ui {
class UiTexture;
}

class MyColorPicker : public engine::SingleComponent<MyColorPicker>, public ui::PointerHandler {
 public:
  // The widget that shows the spectrum; its size is the thumb's range.
  ui::UiTexture* colorSpectrum = nullptr;
  // The marker, a child of the spectrum's object anchored at its centre.
  engine::Transform* thumb = nullptr;
  // The spectrum's pixels (the texture is drawn from the same picture); not owned.
  const engine::Image* spectrum = nullptr;
  engine::Color mValue = engine::Color::White();
  engine::Event<> onChange;

  engine::Color Value() const { return mValue; }
  // Stores a colour that differs from the current one and tells the listeners.
  void SetValue(engine::Color value);

  // The spectrum under the thumb, sampled bilinearly (white without a spectrum).
  engine::Color GetColor() const;
  // Puts the thumb there (clamped to the spectrum) and takes the colour under it.
  void SetThumbPosition(glm::vec3 localPosition);
  glm::vec3 GetThumbPosition() const;
  glm::vec2 SpectrumSize() const;

  // The colour a kept thumb position gives on a spectrum picture of that size.
  static engine::Color SampleAt(const engine::Image& image, glm::vec2 size, glm::vec3 thumbPosition);
  static glm::vec3 ClampToSpectrum(glm::vec3 position, glm::vec2 size);

  void OnPointerDown(const ui::PointerEvent& e) override { MoveThumbTo(e.screenPosition); }
  void OnPointerDrag(const ui::PointerEvent& e) override { MoveThumbTo(e.screenPosition); }
  bool KeepsDrag() const override { return true; }

 private:
  void MoveThumbTo(glm::vec2 screen);
};

}  // namespace ls
