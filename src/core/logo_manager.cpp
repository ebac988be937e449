#include "core/logo_manager.h"

#include <cmath>

#include "core/records.h"
#include "engine/core/engine.h"
#include "engine/ui/sprite.h"
#include "core/service_hooks.h"
#include "localization/localization.h"
#include "persistence/save_manager.h"

namespace ls {

void LogoManager::Awake() {
  SaveManager::LoadLanguage();
  Localization::ApplyPinnedLanguage();
  CallHook(AdHooks::initFacades);
}

void LogoManager::Start() {
  // Screen rotation and sleep time-out are the device's own settings; the desktop build has
  // neither, and the notch only matters for the menus' side offsets.
  SaveManager::LoadPlayerTerms();
  if (PlayerStats::hasAgreedTerms) {
    if (panelTerms) panelTerms->SetActive(false);
    StartVortelleAnimation(kLogoDelaySeconds);
  }
}

void LogoManager::StartVortelleAnimation(float delay) {
  FadeUpdate(-90);
  engine::TweenOptions options;
  options.delaySeconds = delay;
  engine().tweens().Value(
      -90, 90, kLogoFadeSeconds, [this](float v) { FadeUpdate(v); }, [this] { FadeComplete(); }, options,
      &gameObject());
}

void LogoManager::FadeUpdate(float val) {
  if (!imgVortelle) return;
  constexpr float kDegToRad = 3.14159265f / 180.f;
  imgVortelle->color = engine::Color(1, 1, 1, std::fabs(std::cos(val * kDegToRad)));
}

void LogoManager::FadeComplete() { engine().LoadScene("mainScene"); }

void LogoManager::OnStartButtonClicked() {
  PlayerStats::hasAgreedTerms = true;
  SaveManager::SavePlayerTerms();
  // Committed at once: an app closed before the next checkpoint must not ask again.
  SaveManager::SaveAllGameData();
  if (panelTermsRelated) panelTermsRelated->SetActive(false);
  engine().LoadScene("mainScene");
}

}  // namespace ls
