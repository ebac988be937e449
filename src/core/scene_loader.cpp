/*
 * Shows the loading screen while the scene named in Globals::sceneToBeLoaded loads in the
 * background. Start launches a routine that resets the widgets and begins the load; Update then
 * animates the dots and copies the load's progress to the bar.
 */
#include "core/scene_loader.h"

#include "core/records.h"
#include "engine/core/engine.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "localization/language_helper.h"
#include "localization/localization.h"

namespace ls {

void SceneLoader::Start() { StartRoutine(LoadTargetScene()); }

engine::Routine SceneLoader::LoadTargetScene() {
  // The game's texts are shown in Chinese from the first loading screen on, unless the
  // command line keeps another language in force.
  if (!Localization::ApplyPinnedLanguage()) LanguageHelper::SetLanguage("Chinese");
  if (lblDrifeSafelyObj) lblDrifeSafelyObj->SetActive(Globals::showDriveSafelyLabel);
  // Cleared once read, so the hint stays hidden on later loads unless the flag is set again.
  Globals::showDriveSafelyLabel = false;
  pointCount = 0;
  dots_[0] = '\0';
  if (lblPoint) lblPoint->SetText("");
  if (sldProgress) sldProgress->SetValue(0);
  operation_ = &engine().LoadSceneAsync(Globals::sceneToBeLoaded);
  engine::AsyncLoad* op = operation_;
  co_await engine::WaitUntil([op] { return op->isDone(); });
}

void SceneLoader::Update() {
  elapsedPointTime += engine::Time::deltaTime();
  if (elapsedPointTime > kPointSeconds) {
    if (lblPoint && lblLoading) {
      const glm::vec3 at = lblLoading->transform().localPosition;
      // Half the printed width leads from the centre of the text to its right edge; the dots start
      // 5 units beyond.
      lblPoint->transform().localPosition = {at.x + lblLoading->printedWidth() * 0.5f + 5, at.y, at.z};
    }
    pointCount = (pointCount + 1) % 4;
    // Count 1 gives ".", 3 gives "..." with its terminator in the last of the four chars, and 0
    // empties the text.
    dots_[pointCount == 0 ? 0 : pointCount - 1] = pointCount == 0 ? '\0' : '.';
    dots_[pointCount] = '\0';
    if (lblPoint) lblPoint->SetText(dots_);
    elapsedPointTime = 0;
  }
  if (sldProgress && operation_) sldProgress->SetValue(operation_->progress());
}

}  // namespace ls
