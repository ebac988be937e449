#pragma once
// Small listeners of the colour picker: each tints one thing with the picker's value when
// told to (subscribed to MyColorPicker::onChange when they start, also callable directly).
// A listener belongs to the picker's own panel: both live and go with the menu scene, so
// neither outlives the other while the picker can still raise.
#include "engine/core/component.h"
#include "engine/core/event.h"

namespace ls {

namespace ui {
class Widget;
}
namespace engine {
class MeshRenderer;
}
class MyColorPicker;

// Tints a widget (a swatch, the thumb's centre).
class UIColorWidget : public engine::Component {
 public:
  MyColorPicker* picker = nullptr;
  ui::Widget* widget = nullptr;  // the object's own widget when null
  void Start() override;
  void OnColorChange();

 private:
  engine::SubscriptionId sub_ = 0;
};

// Tints a 3D renderer's first material ("_Color").
class UIColorRenderer : public engine::Component {
 public:
  MyColorPicker* picker = nullptr;
  engine::MeshRenderer* meshRenderer = nullptr;  // the object's own renderer when null
  void Start() override;
  void OnColorChange();

 private:
  engine::SubscriptionId sub_ = 0;
};

}  // namespace ls
