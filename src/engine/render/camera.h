#pragma once
// A camera draws the world into its viewport rectangle. Cameras draw in order of depth
// (lowest first): a sky camera with depth -1 clears to its background colour and draws
// the sky, the main camera then clears depth only and draws the world over it.
//
// Conventions: the camera looks along its transform's +z. Screen points are pixels with
// the origin at the bottom-left and z = distance in front of the camera; viewport points
// are 0..1 across the camera's rectangle.
#include <cstdint>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/render/color.h"
#include "engine/render/texture.h"

namespace ls::engine {

enum class CameraClearFlags : int32_t { Skybox, SolidColor, Depth, Nothing };

struct Ray {
  glm::vec3 origin{0};
  glm::vec3 direction{0, 0, 1};
  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// Normalized viewport rectangle (0..1 of the screen), origin bottom-left.
struct ViewRect {
  float x = 0, y = 0, width = 1, height = 1;
};

// The size of the drawing surface in pixels (the current engine's renderer; 1280x720
// when there is none).
struct Screen {
  static int width();
  static int height();
};

class Camera : public Component {
 public:
  float fieldOfView = 60.f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.f;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.f};
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  float depth = 0;
  ViewRect rect;
  bool orthographic = false;
  float orthographicSize = 5.f;  // half the view height in world units
  uint32_t cullingMask = 0xffffffffu;  // bit n draws objects of layer n
  // Cameras that draw the HUD layer skip the render scale and draw at full resolution.
  bool isOverlay = false;
  // Set: the camera draws into this render target (each frame, before the screen's
  // cameras) instead of the screen; its rect, aspect and pixel sizes are the target's.
  RenderTargetId targetTexture;

  void OnEnable() override;
  void OnDisable() override;

  // The enabled camera tagged "MainCamera", else the first enabled camera that draws on the
  // screen; nullptr if none.
  static Camera* main();

  // --- matrices (OpenGL conventions: view space looks down -z, clip z in -1..1)
  float aspect() const;
  glm::vec4 pixelRect() const;  // x, y, width, height in pixels
  int pixelWidth() const;
  int pixelHeight() const;
  glm::mat4 projectionMatrix() const;
  // World to view: the override when set, else the transform's (with z flipped).
  glm::mat4 worldToCameraMatrix() const;
  // A shake writes this without touching the transform, so other code never sees it.
  void SetWorldToCameraMatrix(const glm::mat4& view);
  void ResetWorldToCameraMatrix();
  bool hasWorldToCameraOverride() const { return hasViewOverride_; }

  // --- conversions
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
  glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
  glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
  Ray ScreenPointToRay(const glm::vec2& screen) const;
  Ray ViewportPointToRay(const glm::vec2& viewport) const;

 private:
  glm::mat4 viewOverride_{1.f};
  bool hasViewOverride_ = false;
};

}  // namespace ls::engine
