#pragma once
// The first scene: the terms panel on first start, else the studio logo fading in and out,
// then "mainScene".
#include "engine/core/component.h"

namespace ls {

namespace ui {
class Sprite;
}

class LogoManager : public engine::Component {
 public:
  static constexpr float kLogoDelaySeconds = 0.2f;
  static constexpr float kLogoFadeSeconds = 2.3f;

  ui::Sprite* imgVortelle = nullptr;               // the studio logo
  engine::GameObject* panelTerms = nullptr;        // the terms panel
  engine::GameObject* panelTermsRelated = nullptr;  // everything shown with it

  void Awake() override;
  void Start() override;

  void StartVortelleAnimation(float delay);
  // val in degrees, -90 .. 90: the logo's alpha is |cos(val)|.
  void FadeUpdate(float val);
  void FadeComplete();
  // The terms panel's start button.
  void OnStartButtonClicked();
};

}  // namespace ls
