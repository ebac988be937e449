#pragma once
// The renderer system: owns meshes and textures (behind handles), the scene lighting and
// the HUD canvas, and at the end of each frame draws every enabled camera in depth order.
//
// EndFrame, in order: simulate particles, rebuild static batches when static renderers
// changed, then per camera: cull renderers by view and distance, sort opaque draws by
// material and transparent draws back to front, and hand the plan to the backend
// (Submit). The backend draws the world (at the render scale), then the canvas at full
// size, then the frame-time overlay, then takes a requested screenshot.
//
// Render targets (render to texture): an off-screen RGBA8 colour texture with a 24-bit
// depth buffer. Its colour is an ordinary TextureId, so a material or a ui::UiTexture shows
// it. Two ways to fill one:
//   - a camera whose `targetTexture` names it draws into it every frame (a mirror); such
//     passes are drawn before the screen's;
//   - RenderCameraNow(camera, target) draws one camera's view into it at once, outside the
//     frame (pictures made at start-up); the camera may be disabled, which keeps it out of
//     the frames. Its cullingMask picks the set of objects it sees.
// The clear colour's alpha is kept in a target (a transparent background), unlike on the
// screen. ReadRenderTarget copies the pixels back; screenshots are taken that way too.
// The null backend keeps the sizes and handles but draws and reads nothing.
#include <cstdint>
#include <memory>
#include <functional>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/core/engine_system.h"
#include "engine/render/camera.h"
#include "engine/render/canvas.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/render_settings.h"
#include "engine/render/texture.h"

namespace ls::engine {

class Engine;

// One draw: a sub-mesh with a material at a transform.
struct DrawItem {
  MeshId mesh;
  uint32_t subMesh = 0;
  const Material* material = nullptr;
  glm::mat4 model{1.f};
  float viewDistance = 0;  // from the camera to the bounds' centre
  const MeshRenderer* renderer = nullptr;  // nullptr for a static batch
  // Which of the plan's lights reach the bounds: bit i for spots[i], bit 4 + i for points[i].
  // Only those are shaded for this draw (a building lit by one street lamp of eight); with
  // none, the backend takes its cheaper sun-only program.
  uint16_t lightMask = 0;
};

struct CameraPass {
  const Camera* camera = nullptr;
  glm::mat4 view{1.f};
  glm::mat4 projection{1.f};
  glm::vec3 eye{0};
  std::vector<DrawItem> opaque;       // sorted by queue, then near to far
  std::vector<DrawItem> transparent;  // sorted by queue, then far to near
  std::vector<const ParticleEmitter*> particles;  // far to near
  bool drawSky = false;
};

struct FramePlan {
  std::vector<CameraPass> passes;  // in camera depth order
  const Light* sun = nullptr;      // the brightest enabled directional light
  std::vector<const Light*> spots;   // enabled spot lights, nearest to the main camera first
  std::vector<const Light*> points;  // enabled point lights, nearest first
};

struct FrameStats {
  int drawCalls = 0;
  int64_t triangles = 0;
  int visibleRenderers = 0;
  int culledRenderers = 0;
  int staticBatches = 0;
  int particles = 0;
};

struct RendererOptions {
  bool culling = true;         // by view frustum and distance
  bool cullAtFogEnd = true;    // linear fog: nothing beyond its end distance is drawn
  bool staticBatching = true;  // merge static renderers that share a material
  float batchCellSize = 80.f;  // static batches group by this many metres along x and z
  int maxSpotLights = 4;
  int maxPointLights = 8;
  // Samples per pixel of the world and the overlay cameras: above 1 smooths their edges
  // (multisampling, as many as the driver gives up to this); the HUD stays sharp.
  int edgeSamples = 1;
};

// The engine's quality levels as the game asks for them (PlatformHooks::setQualityLevel):
// up to 1 the world's edges stay hard, 2 and above multisample them 4x.
void ApplyQualityLevel(RendererOptions& options, int level);

class Renderer : public EngineSystem {
 public:
  Renderer();
  ~Renderer() override;

  // --- resources
  MeshId CreateMesh(Mesh mesh);
  // Replaces the mesh data behind a handle (re-uploaded before the next draw).
  bool UpdateMesh(MeshId id, Mesh mesh);
  // Rewrites the data behind a handle in place: its buffers keep their capacity, so a
  // read-out redrawn whenever it changes allocates nothing. End takes the new bounds and
  // has it uploaded before the next draw. Begin returns nullptr for an unknown handle.
  Mesh* BeginMeshEdit(MeshId id);
  void EndMeshEdit(MeshId id);
  void DestroyMesh(MeshId id);
  const Mesh* GetMesh(MeshId id) const;
  TextureId CreateTexture(Image image);
  bool UpdateTexture(TextureId id, Image image);
  void DestroyTexture(TextureId id);
  const Image* GetImage(TextureId id) const;

  // --- render targets (see the top of this file)
  // Width and height are clamped to 1..4096. `mipmaps`: RenderCameraNow leaves a mip chain so
  // a picture shown smaller than it was drawn stays smooth (per-frame targets leave none).
  RenderTargetId CreateRenderTarget(int width, int height, bool mipmaps = false);
  void DestroyRenderTarget(RenderTargetId id);
  // The colour texture (none for an unknown target) and the size (0, 0 for an unknown one).
  TextureId RenderTargetTexture(RenderTargetId id) const;
  glm::ivec2 RenderTargetSize(RenderTargetId id) const;
  // Draws the camera's view into the target now and leaves the target as the camera's
  // targetTexture; false for an unknown target.
  bool RenderCameraNow(Camera& camera, RenderTargetId target);
  // The target's pixels, row 0 at the bottom; false when the backend cannot read back.
  virtual bool ReadRenderTarget(RenderTargetId id, Image& out);

  RenderSettings& settings() { return settings_; }
  RendererOptions& options() { return options_; }
  Canvas& canvas() { return canvas_; }
  void AddCanvasSource(CanvasSource* source);
  void RemoveCanvasSource(CanvasSource* source);

  // --- surface
  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  // The window sets this when it is resized; tests set it directly.
  void SetScreenSize(int width, int height);
  // The world is drawn at this fraction of the screen size (0.25..1), the HUD at full size.
  float renderScale() const { return renderScale_; }
  void SetRenderScale(float scale);

  // Saves the next drawn frame as a PNG; false when the backend cannot read pixels back.
  virtual bool RequestScreenshot(const std::string& path);
  // F3: frame time, p99 over the last seconds, draw calls, and whatever the game adds.
  bool showFrameOverlay = false;
  // Extra figures for the overlay's line ("vehicles 12"); called only while it shows.
  std::function<std::string()> frameOverlayExtra;
  void ToggleFrameOverlay() { showFrameOverlay = !showFrameOverlay; }
  // Measurements switch parts of the frame off to weigh them (the benchmark's menu figures).
  bool drawWorld = true;
  bool drawCanvas = true;

  // Last frame's figures and plan (tests and the overlay).
  const FrameStats& stats() const { return stats_; }
  const FramePlan& plan() const { return plan_; }
  // Real frame times of the last few seconds, oldest first (for the overlay).
  void RecordFrameTime(float ms);
  float FrameTimePercentile(float p) const;
  float LastFrameTimeMs() const { return frameTimes_.empty() ? 0.f : frameTimes_[(frameHead_ + frameTimes_.size() - 1) % frameTimes_.size()]; }

  // Takes over another renderer's meshes, textures and lighting (a window replacing the
  // null renderer keeps every handle valid).
  void AdoptResources(Renderer& other);

  // Static renderers moved or changed material: rebuild their batches.
  void MarkStaticDirty() { staticDirty_ = true; }

  // --- registration (components call these when enabled / disabled)
  void Register(Camera& c);
  void Unregister(Camera& c);
  void Register(MeshRenderer& r);
  void Unregister(MeshRenderer& r);
  void Register(Light& l);
  void Unregister(Light& l);
  void Register(ParticleEmitter& p);
  void Unregister(ParticleEmitter& p);
  const std::vector<Camera*>& cameras() const { return cameras_; }

  void EndFrame(Engine& engine) override;
  // Drops canvas sources that belong to the object (a source registered with a renderer
  // that was since swapped for this one cannot unregister itself).
  void OnObjectDestroyed(GameObject& object) override;
  // Builds the plan for the current state without drawing (tests, benchmarks).
  void BuildPlan();

  // The current engine's renderer, or nullptr.
  static Renderer* Current();

 protected:
  // The backend draws the plan (null backend: nothing).
  virtual void Submit(const FramePlan& plan) = 0;
  // Mesh data behind a handle changed or the handle was destroyed.
  virtual void OnMeshChanged(MeshId) {}
  virtual void OnTextureChanged(TextureId) {}
  // A render target was made, resized by adoption or destroyed (its texture handle stays).
  virtual void OnRenderTargetChanged(RenderTargetId) {}
  // Draws a plan whose passes all have a target camera, outside the frame (RenderCameraNow).
  virtual void SubmitToTargets(const FramePlan& plan) { (void)plan; }
  struct RenderTargetSlot {
    TextureId texture;
    int width = 0, height = 0;
    bool mipmaps = false;
    bool alive = false;
  };
  const RenderTargetSlot* GetRenderTarget(RenderTargetId id) const;
  void DrawFrameOverlay(Canvas& canvas);
  const std::vector<CanvasSource*>& canvasSources() const { return canvasSources_; }
  FrameStats stats_;
  FrameStats shownStats_;  // the last finished frame's, for the overlay
  std::string pendingScreenshot_;

 private:
  struct MeshSlot {
    std::unique_ptr<Mesh> mesh;
    uint32_t version = 0;
  };
  struct TextureSlot {
    std::unique_ptr<Image> image;
    uint32_t version = 0;
  };
  struct StaticBatch {
    MeshId mesh;
    const Material* material;
    Bounds bounds;
    int32_t layer = 0;
  };
  void RebuildStaticBatches();
  void ClearStaticBatches();
  // `plan` gives the lights the pass picks from.
  void BuildPass(const Camera& camera, const FramePlan& plan, CameraPass& pass);
  void CollectLights(FramePlan& plan) const;

  std::vector<MeshSlot> meshes_;  // index = id - 1
  std::vector<uint32_t> freeMeshes_;
  std::vector<TextureSlot> textures_;
  std::vector<uint32_t> freeTextures_;
  std::vector<RenderTargetSlot> targets_;  // index = id - 1
  FramePlan nowPlan_;  // RenderCameraNow's, kept to reuse its buffers
  RenderSettings settings_;
  RendererOptions options_;
  Canvas canvas_;
  std::vector<CanvasSource*> canvasSources_;
  std::vector<Camera*> cameras_;
  std::vector<MeshRenderer*> renderers_;
  std::vector<Light*> lights_;
  std::vector<ParticleEmitter*> emitters_;
  std::vector<StaticBatch> staticBatches_;
  std::vector<MaterialRef> staticMaterials_;  // keeps batched materials alive
  std::vector<Camera*> sortedCameras_;
  FramePlan plan_;
  std::vector<float> frameTimes_;
  size_t frameHead_ = 0;
  int screenWidth_ = 1280;
  int screenHeight_ = 720;
  float renderScale_ = 1.f;
  bool staticDirty_ = true;
  bool scanned_ = false;
};

}  // namespace ls::engine
