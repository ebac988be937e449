#pragma once
// Fades a widget (a dimmed background) in and out; hidden means deactivated.
#include "engine/core/component.h"
#include "engine/core/tween.h"

namespace ls {

namespace ui {
class Widget;
}

class MenuItemAlpha : public engine::Component {
 public:
  bool startInvisible = false;

  void Start() override;
  void Show(float delay, bool blockButtons);
  void Hide(float delay);
  void ShowImmediately();

 private:
  void FadeTo(float alpha, float seconds, float delay, bool linear, bool deactivateWhenDone);
  ui::Widget* widget();
  engine::TweenId tween_;
};

}  // namespace ls
