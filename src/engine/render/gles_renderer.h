#pragma once
// The OpenGL ES 3.0 backend ("#version 300 es" shaders). Needs a current context (the
// SdlWindow's). Draws the plan the base renderer builds: sky, opaque, particles,
// transparent, then the canvas and the frame-time overlay. Render targets are framebuffer
// objects (RGBA8 colour texture, 24-bit depth renderbuffer); a frame with a screenshot due
// is drawn into one and read back from it.
#include <memory>
#include <string>

#include "engine/render/renderer.h"

namespace ls::engine {

class SdlWindow;

class GlesRenderer : public Renderer {
 public:
  // `window` may be null for a context made elsewhere; sizes then come from SetScreenSize.
  explicit GlesRenderer(SdlWindow* window);
  ~GlesRenderer() override;

  // False when shaders failed to build (a log line says which).
  bool isReady() const;
  // World shader variants are built on first use; this builds them all now and returns how
  // many failed (a test, or a loading screen that wants no first-use stalls later).
  int BuildAllShaderVariants();
  // Swaps the window's buffers after each drawn frame (benchmarks may turn it off).
  bool presentEachFrame = true;
  bool ReadRenderTarget(RenderTargetId id, Image& out) override;
  // A frame that would draw what the last one drew (an idle menu) is not drawn nor
  // presented again: the window keeps showing it. Benchmarks turn it off to weigh frames.
  bool skipUnchangedFrames = true;
  // A 3D world that stands still is kept in a target and copied under the panels, not drawn
  // again (a benchmark turns it off to weigh the world itself).
  bool keepStillWorld = true;
  // The window's contents were lost or resized: draw the next frame whatever it holds.
  void RequestRedraw();
  // Frames skipped as unchanged since the renderer started (tests, the idle figures).
  int skippedFrames() const;

  struct Impl;  // GL objects and cached state (public so the .cpp's helpers can name it)

 protected:
  void Submit(const FramePlan& plan) override;
  void SubmitToTargets(const FramePlan& plan) override;
  void OnMeshChanged(MeshId id) override;
  void OnTextureChanged(TextureId id) override;
  void OnRenderTargetChanged(RenderTargetId id) override;

 private:
  void BeginDrawing(const FramePlan& plan);
  void DrawTargetPasses(const FramePlan& plan);
  void DrawPass(const CameraPass& pass, const FramePlan& plan, int targetW, int targetH);
  void DrawSky(const Material& m, const CameraPass& pass);
  void DrawWorldItem(const DrawItem& item);
  void DrawParticles(const CameraPass& pass);
  void DrawCanvas(int w, int h);
  std::unique_ptr<Impl> impl_;
  SdlWindow* window_;
};

}  // namespace ls::engine
