#pragma once
// The widget gallery ("ui-gallery"): every widget kind, texts in English, Chinese, Korean and
// Hindi, the message box over its dimmer and each menu animator running on a loop. It plays
// the role of a living reference for the toolkit and the animators.
#include "engine/core/engine.h"

namespace ls::content {

inline constexpr const char* kUiGalleryScene = "ui-gallery";

void RegisterUiGallery(engine::Engine& engine);
// Builds the gallery into the current scene (the registered scene's builder).
void BuildUiGallery(engine::Engine& engine);

}  // namespace ls::content
