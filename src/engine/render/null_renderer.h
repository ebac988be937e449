#pragma once
// The renderer that draws nothing: tests and headless runs. Plans are still built, so
// culling, sorting and batching are visible through plan() and stats().
#include "engine/render/renderer.h"

namespace ls::engine {

class NullRenderer : public Renderer {
 public:
  bool RequestScreenshot(const std::string&) override { return false; }

 protected:
  void Submit(const FramePlan& plan) override;
};

}  // namespace ls::engine
