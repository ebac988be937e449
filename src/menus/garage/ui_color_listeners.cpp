/*
 * Copies the colour picker's value onto a widget or a mesh material, once at Start and again
 * whenever onChange is raised.
 */
#include "menus/garage/ui_color_listeners.h"

#include "engine/render/mesh_renderer.h"
#include "engine/ui/widget.h"
#include "menus/garage/my_color_picker.h"

namespace ls {

void UIColorWidget::Start() {
  if (picker) sub_ = picker->onChange.Subscribe([this] { OnColorChange(); });
  // The subscription brings only later changes, so the current colour is applied here.
  OnColorChange();
}

void UIColorWidget::OnColorChange() {
  ui::Widget* target = widget ? widget : gameObject().GetComponent<ui::Widget>();
  if (!target || !picker) return;
  // The widget keeps its own alpha, so a half-transparent one stays so.
  const float alpha = target->color.a;
  target->color = picker->Value();
  target->color.a = alpha;
}

void UIColorRenderer::Start() {
  if (picker) sub_ = picker->onChange.Subscribe([this] { OnColorChange(); });
  OnColorChange();
}

void UIColorRenderer::OnColorChange() {
  engine::MeshRenderer* target = meshRenderer ? meshRenderer : gameObject().GetComponent<engine::MeshRenderer>();
  if (!target || !target->material() || !picker) return;
  target->material()->SetColor(picker->Value());
}

}  // namespace ls
