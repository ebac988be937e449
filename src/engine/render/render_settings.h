#pragma once
// Scene-wide lighting: ambient colour, fog and the sky material. One set per renderer;
// scene builders and the weather set it.
#include <cstdint>

#include "engine/render/color.h"
#include "engine/render/material.h"

namespace ls::engine {

enum class FogMode : int32_t { Linear, Exponential, ExponentialSquared };

struct RenderSettings {
  Color ambientLight{0.21f, 0.23f, 0.26f, 1.f};
  bool fog = false;
  FogMode fogMode = FogMode::Linear;
  Color fogColor{0.5f, 0.5f, 0.5f, 1.f};
  float fogDensity = 0.01f;
  float fogStartDistance = 0.f;
  float fogEndDistance = 300.f;
  // Drawn behind the world by cameras that clear to the skybox (ShaderKind::Sky).
  MaterialRef skybox;

  // The current engine's settings (a process-wide fallback when no renderer is plugged in).
  static RenderSettings& Current();
};

}  // namespace ls::engine
