/*
 * Scales an item up or down, with an optional fade, and can park it far off its place before and
 * after. Both public calls end in ScaleTo, which drops the previous animation, starts the tweens
 * and schedules a start step and a finish step. Those steps read the arguments stored by the
 * latest call.
 */
#include "menus/menu_item_scaler.h"

#include "core/records.h"
#include "engine/core/engine.h"
#include "engine/ui/ui_tweens.h"

namespace ls {

void MenuItemScaler::Start() { Initialize(); }

// Runs once, from Start or from an earlier scale call. The authored position must be recorded
// before startOutside moves the item away, since the start step brings it back there.
void MenuItemScaler::Initialize() {
  if (initialized_) return;
  initialized_ = true;
  orjPos = transform().localPosition;
  if (startBig) transform().localScale = glm::vec3(scaleBig);
  if (startOutside) transform().localPosition = outPos;
}

void MenuItemScaler::ScaleToBig(float delay, bool blockButtons, bool goOutWhenFinished, AlphaTweenType att) {
  ScaleTo(scaleBig, delay, blockButtons, goOutWhenFinished, att);
}

void MenuItemScaler::ScaleToSmall(float delay, bool blockButtons, bool goOutWhenFinished, AlphaTweenType att) {
  ScaleTo(scaleSmall, delay, blockButtons, goOutWhenFinished, att);
}

void MenuItemScaler::ScaleTo(float scale, float delay, bool blockButtons, bool goOutWhenFinished, AlphaTweenType att) {
  Initialize();
  delay_ = delay;
  blockButtons_ = blockButtons;
  goOutWhenFinished_ = goOutWhenFinished;
  alphaTweenType_ = att;
  engine::TweenManager& tweens = engine().tweens();
  tweens.Kill(scaleTween_);
  tweens.Kill(alphaTween_);
  // Steps left over from the previous call would act on the new arguments, for example moving the
  // item out too early.
  if (startRoutine_) StopRoutine(startRoutine_);
  if (finishRoutine_) StopRoutine(finishRoutine_);
  startRoutine_ = finishRoutine_ = {};
  const auto options = MenuTweenOptions(delay, engine::Ease::InQuad);
  scaleTween_ = tweens.ScaleTo(transform(), glm::vec3(scale), MenuGlobals::animationDuration, options);
  if (att != AlphaTweenType::None)
    if (auto* w = gameObject().GetComponent<ui::Widget>())
      alphaTween_ = ui::TweenAlpha(*w, att == AlphaTweenType::ToOne ? 1.f : 0.f, MenuGlobals::animationDuration, options);
  // A short delay does not hold the start step back.
  if (delay <= 0.1f) RunStartStep();
  else if (gameObject().activeInHierarchy()) startRoutine_ = StartRoutine(ScaleStartRoutine(delay));
  // The finish step falls at the end of the tween: a delay of 0.5 s and a duration of 0.3 s would
  // make it 0.8 s. An inactive object gets no finish step.
  if (gameObject().activeInHierarchy())
    finishRoutine_ = StartRoutine(ScaleFinishRoutine(delay + MenuGlobals::animationDuration));
}

void MenuItemScaler::RunStartStep() {
  if (blockButtons_) MenuGlobals::BlockButtons();
  if (startOutside) transform().localPosition = orjPos;
}

engine::Routine MenuItemScaler::ScaleStartRoutine(float delay) {
  co_await WaitMenuSeconds(delay);
  RunStartStep();
}

engine::Routine MenuItemScaler::ScaleFinishRoutine(float delay) {
  co_await WaitMenuSeconds(delay);
  // Read when the wait ends; a newer call has stopped this routine by then, so the value belongs
  // to the call that started it.
  if (goOutWhenFinished_) transform().localPosition = outPos;
}

}  // namespace ls
