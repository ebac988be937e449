/*
 * Keeps the renderer's shared state and turns it into a draw plan for a backend. Meshes, textures
 * and render targets live in slot tables behind ids, and the backend hears of each change through
 * the On...Changed hooks. Components register themselves, and EndFrame runs the frame: it
 * simulates particles, has BuildPlan collect the lights and fill one pass per camera, lets the
 * canvas sources draw, and hands the result to Submit. Static renderers are merged into batches,
 * which are rebuilt lazily when staticDirty_ is set.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <tuple>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace ls::engine {
namespace {

constexpr size_t kFrameHistory = 300;  // about five seconds at 60 Hz

// The six sides of a view volume in world space, taken from the rows of projection * view. A point
// is inside when all plane values are at least zero.
struct Frustum {
  glm::vec4 planes[6];
  explicit Frustum(const glm::mat4& m) {
    // Rows of the view-projection matrix (glm is column-major).
    const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    // Clip space keeps a point when -w <= x <= w, so r3 + r0 is the left side and r3 - r0 the
    // right; y and z follow the same way. The planes are left unnormalized because Overlaps only
    // compares values of the same scale.
    planes[0] = r3 + r0;
    planes[1] = r3 - r0;
    planes[2] = r3 + r1;
    planes[3] = r3 - r1;
    planes[4] = r3 + r2;
    planes[5] = r3 - r2;
  }
  bool Overlaps(const Bounds& b) const {
    const glm::vec3 c = b.center(), e = b.extents();
    for (const glm::vec4& p : planes) {
      // Half the box's size measured along the plane normal. The box is outside only if its centre
      // lies further than this behind one plane.
      const float r = e.x * std::abs(p.x) + e.y * std::abs(p.y) + e.z * std::abs(p.z);
      if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
    }
    // This errs towards drawing: a box near a corner of the volume can pass all six tests and
    // still be out of view.
    return true;
  }
};

// Clamping p into the box gives its nearest point, so the distance is 0 when p is inside.
float DistanceToBox(const glm::vec3& p, const Bounds& b) {
  const glm::vec3 q = glm::clamp(p, b.min, b.max);
  return glm::length(p - q);
}

// The range test comes first because shifting a 32-bit value by 32 or more is undefined. A layer
// outside 0 to 31 is not drawn.
bool LayerVisible(uint32_t mask, int32_t layer) { return layer >= 0 && layer < 32 && (mask >> layer) & 1u; }

RenderSettings gFallbackSettings;

// Stable and allocation-free (std::stable_sort takes a heap buffer); for short lists.
template <typename T, typename Less>
void InsertionSort(std::vector<T>& v, Less less) {
  for (size_t i = 1; i < v.size(); ++i) {
    T x = v[i];
    size_t j = i;
    // Moves only past items that x is strictly less than, so equal items keep their order.
    for (; j > 0 && less(x, v[j - 1]); --j) v[j] = v[j - 1];
    v[j] = x;
  }
}

template <typename T>
void AddUnique(std::vector<T*>& list, T& item) {
  // Registering twice is harmless, which EndFrame's scan needs as it may meet components that
  // registered themselves.
  if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

}  // namespace

// Look this up anew rather than keeping the reference: plugging in a renderer changes which
// settings it names.
RenderSettings& RenderSettings::Current() {
  Renderer* r = Renderer::Current();
  return r ? r->settings() : gFallbackSettings;
}

// Levels 2 and up smooth edges with four samples; lower ones use a single sample.
void ApplyQualityLevel(RendererOptions& options, int level) { options.edgeSamples = level >= 2 ? 4 : 1; }

Renderer* Renderer::Current() { return Engine::HasCurrent() ? Engine::Current().GetSystem<Renderer>() : nullptr; }

Renderer::Renderer() {
  // Room is taken up front so that usual frames need not grow these lists. The numbers are
  // starting sizes, not limits.
  frameTimes_.reserve(kFrameHistory);
  plan_.passes.reserve(4);
  plan_.spots.reserve(16);
  plan_.points.reserve(64);
}

Renderer::~Renderer() = default;

// --- resources

MeshId Renderer::CreateMesh(Mesh mesh) {
  // Bounds supplied by the caller are kept, so they must enclose the mesh or it will be culled
  // wrongly.
  if (mesh.bounds.empty()) mesh.RecalculateBounds();
  uint32_t index;
  // The last freed slot is used first. An id must therefore be forgotten after DestroyMesh, since
  // the same number can later name another mesh.
  if (!freeMeshes_.empty()) {
    index = freeMeshes_.back();
    freeMeshes_.pop_back();
  } else {
    index = static_cast<uint32_t>(meshes_.size());
    meshes_.emplace_back();
  }
  MeshSlot& slot = meshes_[index];
  slot.mesh = std::make_unique<Mesh>(std::move(mesh));
  // The count runs on when a slot is reused, so the new mesh never carries the version of the one
  // before it.
  ++slot.version;
  // Ids are the slot index plus one, which leaves 0 free to mean no mesh.
  MeshId id{index + 1};
  OnMeshChanged(id);
  return id;
}

// Replaces the contents inside the existing Mesh object, so the id and pointers from GetMesh stay
// valid. Returns false for a dead id.
bool Renderer::UpdateMesh(MeshId id, Mesh mesh) {
  if (!GetMesh(id)) return false;
  if (mesh.bounds.empty()) mesh.RecalculateBounds();
  MeshSlot& slot = meshes_[id.value - 1];
  *slot.mesh = std::move(mesh);
  ++slot.version;
  OnMeshChanged(id);
  return true;
}

// Hands out the stored mesh for changes in place. Follow it with EndMeshEdit, or the bounds stay
// old and the backend is not told.
Mesh* Renderer::BeginMeshEdit(MeshId id) {
  if (!GetMesh(id)) return nullptr;
  return meshes_[id.value - 1].mesh.get();
}

void Renderer::EndMeshEdit(MeshId id) {
  if (!GetMesh(id)) return;
  MeshSlot& slot = meshes_[id.value - 1];
  slot.mesh->RecalculateBounds();
  ++slot.version;
  OnMeshChanged(id);
}

void Renderer::DestroyMesh(MeshId id) {
  if (!GetMesh(id)) return;
  // The mesh goes before the hook runs, so a backend that asks GetMesh there gets null and can
  // tell a removal from a change. A second call stops at the check above, which keeps an index
  // from entering the free list twice.
  meshes_[id.value - 1].mesh.reset();
  freeMeshes_.push_back(id.value - 1);
  OnMeshChanged(id);
}

// Null for id 0, an id past the table or a freed slot. The other mesh functions use this as their
// validity test.
const Mesh* Renderer::GetMesh(MeshId id) const {
  if (id.value == 0 || id.value > meshes_.size()) return nullptr;
  return meshes_[id.value - 1].mesh.get();
}

// Textures follow the same slot scheme as meshes: freed slots first, a version that runs on, and
// ids that start at 1.
TextureId Renderer::CreateTexture(Image image) {
  uint32_t index;
  if (!freeTextures_.empty()) {
    index = freeTextures_.back();
    freeTextures_.pop_back();
  } else {
    index = static_cast<uint32_t>(textures_.size());
    textures_.emplace_back();
  }
  textures_[index].image = std::make_unique<Image>(std::move(image));
  ++textures_[index].version;
  TextureId id{index + 1};
  OnTextureChanged(id);
  return id;
}

bool Renderer::UpdateTexture(TextureId id, Image image) {
  if (!GetImage(id)) return false;
  *textures_[id.value - 1].image = std::move(image);
  ++textures_[id.value - 1].version;
  OnTextureChanged(id);
  return true;
}

// Empties the slot before telling the backend, as DestroyMesh does.
void Renderer::DestroyTexture(TextureId id) {
  if (!GetImage(id)) return;
  textures_[id.value - 1].image.reset();
  freeTextures_.push_back(id.value - 1);
  OnTextureChanged(id);
}

const Image* Renderer::GetImage(TextureId id) const {
  if (id.value == 0 || id.value > textures_.size()) return nullptr;
  return textures_[id.value - 1].image.get();
}

// --- render targets

RenderTargetId Renderer::CreateRenderTarget(int width, int height, bool mipmaps) {
  RenderTargetSlot slot;
  // Sizes out of range are adjusted, not refused: 0 becomes 1 and 5000 becomes 4096.
  slot.width = std::clamp(width, 1, 4096);
  slot.height = std::clamp(height, 1, 4096);
  slot.mipmaps = mipmaps;
  slot.alive = true;
  // The texture holds no pixels: the backend's colour attachment stands behind it.
  Image image;
  image.name = "render target";
  image.width = slot.width;
  image.height = slot.height;
  image.wrap = TextureWrap::Clamp;
  image.mipmaps = mipmaps;
  slot.texture = CreateTexture(std::move(image));
  // Targets have no free list; the first dead slot is taken, and the table grows only when all are
  // alive.
  uint32_t index = 0;
  while (index < targets_.size() && targets_[index].alive) ++index;
  if (index == targets_.size()) targets_.emplace_back();
  targets_[index] = slot;
  const RenderTargetId id{index + 1};
  OnRenderTargetChanged(id);
  return id;
}

void Renderer::DestroyRenderTarget(RenderTargetId id) {
  const RenderTargetSlot* slot = GetRenderTarget(id);
  if (!slot) return;
  // The id is copied because slot points into the table, and the next line resets that entry.
  const TextureId texture = slot->texture;
  targets_[id.value - 1] = RenderTargetSlot{};
  // The backend hears of the target's end while its texture still exists; the texture is destroyed
  // after that.
  OnRenderTargetChanged(id);
  DestroyTexture(texture);
}

// The pointer leads into a vector, so do not keep it across CreateRenderTarget, which may move the
// entries.
const Renderer::RenderTargetSlot* Renderer::GetRenderTarget(RenderTargetId id) const {
  if (id.value == 0 || id.value > targets_.size() || !targets_[id.value - 1].alive) return nullptr;
  return &targets_[id.value - 1];
}

TextureId Renderer::RenderTargetTexture(RenderTargetId id) const {
  const RenderTargetSlot* slot = GetRenderTarget(id);
  // An unknown target gives the default id, and RenderTargetSize likewise gives 0 by 0.
  return slot ? slot->texture : TextureId{};
}

glm::ivec2 Renderer::RenderTargetSize(RenderTargetId id) const {
  const RenderTargetSlot* slot = GetRenderTarget(id);
  return slot ? glm::ivec2(slot->width, slot->height) : glm::ivec2(0);
}

// Draws one camera outside the normal frame. It works in nowPlan_ so that the frame's own plan is
// left alone, and the camera keeps the target as its targetTexture afterwards.
bool Renderer::RenderCameraNow(Camera& camera, RenderTargetId target) {
  if (!GetRenderTarget(target)) return false;
  // Batches must be current before the pass is built, because BuildPass skips static renderers and
  // relies on them.
  if (staticDirty_) RebuildStaticBatches();
  camera.targetTexture = target;  // the pass takes its aspect from the target
  CollectLights(nowPlan_);
  nowPlan_.passes.resize(1);
  BuildPass(camera, nowPlan_, nowPlan_.passes[0]);
  SubmitToTargets(nowPlan_);
  // The plan outlives this call, so the camera pointer is dropped in case the camera is destroyed
  // before the next use.
  nowPlan_.passes[0].camera = nullptr;
  return true;
}

// The base class cannot read pixels back: it reports failure and leaves the image untouched.
bool Renderer::ReadRenderTarget(RenderTargetId, Image&) { return false; }

void Renderer::AdoptResources(Renderer& other) {
  // Batch meshes sit in the same table as the others. Destroying them first returns their slots to
  // the free list before both are moved, and this renderer builds its own later.
  other.ClearStaticBatches();
  // The tables move whole, so every index keeps its place and ids held by components stay valid
  // here.
  meshes_ = std::move(other.meshes_);
  freeMeshes_ = std::move(other.freeMeshes_);
  textures_ = std::move(other.textures_);
  freeTextures_ = std::move(other.freeTextures_);
  targets_ = std::move(other.targets_);
  other.targets_.clear();
  settings_ = other.settings_;
  options_ = other.options_;
  canvasSources_ = other.canvasSources_;
  renderScale_ = other.renderScale_;
  other.meshes_.clear();
  other.textures_.clear();
  // Freed slots are announced too, so the hooks must cope with an id for which GetMesh or GetImage
  // returns null.
  for (uint32_t i = 0; i < meshes_.size(); ++i) OnMeshChanged(MeshId{i + 1});
  for (uint32_t i = 0; i < textures_.size(); ++i) OnTextureChanged(TextureId{i + 1});
  // What the old backend drew into them is gone with it.
  for (uint32_t i = 0; i < targets_.size(); ++i)
    if (targets_[i].alive) OnRenderTargetChanged(RenderTargetId{i + 1});
  staticDirty_ = true;
}

void Renderer::AddCanvasSource(CanvasSource* source) {
  // Null and repeated sources are ignored.
  if (source && std::find(canvasSources_.begin(), canvasSources_.end(), source) == canvasSources_.end())
    canvasSources_.push_back(source);
}

void Renderer::RemoveCanvasSource(CanvasSource* source) { std::erase(canvasSources_, source); }

void Renderer::SetScreenSize(int width, int height) {
  // A window of 0 by 0 counts as 1 by 1, so divisions by the size stay defined.
  screenWidth_ = std::max(1, width);
  screenHeight_ = std::max(1, height);
}

void Renderer::SetRenderScale(float scale) { renderScale_ = std::clamp(scale, 0.25f, 1.f); }

bool Renderer::RequestScreenshot(const std::string& path) {
  // Only notes the path; a second request made before the first is served replaces it.
  pendingScreenshot_ = path;
  return true;
}

// --- registration

void Renderer::Register(Camera& c) { AddUnique(cameras_, c); }
void Renderer::Unregister(Camera& c) { std::erase(cameras_, &c); }
void Renderer::Register(MeshRenderer& r) {
  AddUnique(renderers_, r);
  // A static renderer reaches the screen through a batch, so the batches must be rebuilt when it
  // comes or goes. The flag puts the work off until the next plan, and many changes cost one
  // rebuild.
  if (r.isStatic) staticDirty_ = true;
}
void Renderer::Unregister(MeshRenderer& r) {
  std::erase(renderers_, &r);
  if (r.isStatic) staticDirty_ = true;
}
void Renderer::Register(Light& l) { AddUnique(lights_, l); }
void Renderer::Unregister(Light& l) { std::erase(lights_, &l); }
void Renderer::Register(ParticleEmitter& p) { AddUnique(emitters_, p); }
void Renderer::Unregister(ParticleEmitter& p) { std::erase(emitters_, &p); }

// --- frame times

void Renderer::RecordFrameTime(float ms) {
  // Until the history is full the oldest entry is at index 0. After that frameHead_ marks the
  // oldest, which is the next to be overwritten.
  if (frameTimes_.size() < kFrameHistory) {
    frameTimes_.push_back(ms);
    frameHead_ = 0;
    return;
  }
  frameTimes_[frameHead_] = ms;
  frameHead_ = (frameHead_ + 1) % kFrameHistory;
}

float Renderer::FrameTimePercentile(float p) const {
  if (frameTimes_.empty()) return 0;
  // A buffer kept per thread, since selecting reorders the values and the history must keep its
  // order.
  static thread_local std::vector<float> scratch;
  scratch.reserve(kFrameHistory);
  scratch.assign(frameTimes_.begin(), frameTimes_.end());
  // Nearest rank, turned into an index: for p = 50 and five frames, ceil(2.5) - 1 = 2, the third
  // smallest. For p = 0 nothing is subtracted, which avoids going below zero.
  const size_t k = std::min(scratch.size() - 1, static_cast<size_t>(std::ceil(p / 100.f * scratch.size())) - (p > 0 ? 1 : 0));
  // Puts only the k-th value in its sorted place, which is cheaper than a full sort.
  std::nth_element(scratch.begin(), scratch.begin() + static_cast<long>(k), scratch.end());
  return scratch[k];
}

void Renderer::DrawFrameOverlay(Canvas& canvas) {
  const float w = static_cast<float>(screenWidth_), h = static_cast<float>(screenHeight_);
  const float panelW = std::min(w - 20.f, 480.f), panelH = 96.f;
  const glm::vec2 origin(10.f, h - 10.f - panelH);
  canvas.AddRect(origin, origin + glm::vec2(panelW, panelH), Color(0, 0, 0, 0.6f));
  // Bars: one per frame, green under 16.7 ms, amber under 33.3 ms, red above.
  const size_t n = frameTimes_.size();
  const float barW = panelW / static_cast<float>(kFrameHistory);
  for (size_t i = 0; i < n; ++i) {
    // Starts at the oldest frame, so the newest bar is the last one drawn.
    const float ms = frameTimes_[(frameHead_ + i) % n];
    // Bars reach full height at 50 ms. The 60 Hz line below uses the same 50 and 56, so change
    // them together.
    const float bh = std::min(ms / 50.f, 1.f) * 56.f;
    const Color c = ms < 16.7f ? Color(0.3f, 0.9f, 0.4f, 0.9f) : ms < 33.4f ? Color(1, 0.75f, 0.2f, 0.9f) : Color(1, 0.25f, 0.2f, 0.9f);
    const glm::vec2 a(origin.x + static_cast<float>(i) * barW, origin.y + 4.f);
    canvas.AddRect(a, a + glm::vec2(std::max(barW, 1.f), bh), c);
  }
  const float line60 = origin.y + 4.f + 16.7f / 50.f * 56.f;
  canvas.AddRect({origin.x, line60}, {origin.x + panelW, line60 + 1.f}, Color(1, 1, 1, 0.5f));
  char text[192];
  const std::string extra = frameOverlayExtra ? frameOverlayExtra() : std::string();
  // A long extra text is cut at the buffer's size. The counts come from the last finished frame,
  // because shownStats_ is copied only after Submit.
  std::snprintf(text, sizeof(text), "%.2f ms  p99 %.2f ms  draws %d  tris %lld%s%s", LastFrameTimeMs(),
                FrameTimePercentile(99.f), shownStats_.drawCalls, static_cast<long long>(shownStats_.triangles),
                extra.empty() ? "" : "  ", extra.c_str());
  canvas.AddDebugText({origin.x + 6.f, origin.y + panelH - 6.f}, text, Color::White(), 1.5f);
}

// --- static batches

void Renderer::ClearStaticBatches() {
  // The batch meshes belong to this class, so they must be destroyed before the list that holds
  // their ids is cleared.
  for (StaticBatch& b : staticBatches_) DestroyMesh(b.mesh);
  staticBatches_.clear();
  staticMaterials_.clear();
}

void Renderer::RebuildStaticBatches() {
  ClearStaticBatches();
  // Cleared before the early return, so that with batching off this does not run again every
  // frame. BuildPass then draws static renderers one by one.
  staticDirty_ = false;
  if (!options_.staticBatching) return;
  // Group by layer, material and area so that culling still drops far groups.
  using Key = std::tuple<int32_t, const Material*, int, int>;
  std::map<Key, Mesh> groups;
  // Batches hold raw material pointers; these references are kept in staticMaterials_ so the
  // materials live as long as the batches.
  std::map<const Material*, MaterialRef> keep;
  for (MeshRenderer* r : renderers_) {
    if (!r->isStatic) continue;
    const Mesh* mesh = GetMesh(r->mesh);
    if (!mesh) continue;
    const glm::mat4 model = r->transform().LocalToWorld();
    // Normals need the inverse transpose to stay at right angles to their surface when the model
    // is scaled unevenly.
    const glm::mat3 normalM = glm::inverseTranspose(glm::mat3(model));
    const Bounds wb = mesh->bounds.Transformed(model);
    // The centre of the box picks the cell, so a large mesh is never split. floor keeps cells
    // equal across zero: with a size of 50, x = -10 falls in cell -1, not 0.
    const int cx = static_cast<int>(std::floor(wb.center().x / options_.batchCellSize));
    const int cz = static_cast<int>(std::floor(wb.center().z / options_.batchCellSize));
    // Sub-meshes without a matching material are left out, as in BuildPass.
    for (int s = 0; s < mesh->subMeshCount() && s < static_cast<int>(r->materials.size()); ++s) {
      const MaterialRef& mat = r->materials[static_cast<size_t>(s)];
      if (!mat) continue;
      keep[mat.get()] = mat;
      Mesh& out = groups[Key{r->gameObject().layer, mat.get(), cx, cz}];
      const SubMesh sm = mesh->GetSubMesh(s);
      // Copy only the vertices this sub-mesh uses.
      std::map<uint32_t, uint32_t> remap;
      for (uint32_t i = sm.firstIndex; i < sm.firstIndex + sm.indexCount; ++i) {
        const uint32_t src = mesh->indices[i];
        // The first use of a vertex gives it the next index in the group, and later uses find it
        // again. With 100 vertices already merged, source indices 7, 9, 7 become 100, 101, 100.
        auto [it, inserted] = remap.try_emplace(src, static_cast<uint32_t>(out.vertices.size()));
        if (inserted) {
          Vertex v = mesh->vertices[src];
          // Vertices are stored in world space, which is why batches are drawn with an identity
          // matrix.
          v.position = glm::vec3(model * glm::vec4(v.position, 1.f));
          v.normal = glm::normalize(normalM * v.normal);
          out.vertices.push_back(v);
        }
        out.indices.push_back(it->second);
      }
    }
  }
  for (auto& [key, mesh] : groups) {
    mesh.name = "static batch";
    mesh.RecalculateBounds();
    // Copied first, because the mesh is moved away while the batch is being filled in.
    Bounds b = mesh.bounds;
    StaticBatch batch{CreateMesh(std::move(mesh)), std::get<1>(key), b};
    batch.layer = std::get<0>(key);
    staticBatches_.push_back(batch);
  }
  for (auto& [ptr, ref] : keep) staticMaterials_.push_back(ref);
}

// --- the plan

void Renderer::BuildPass(const Camera& camera, const FramePlan& plan, CameraPass& pass) {
  pass.camera = &camera;
  pass.view = camera.worldToCameraMatrix();
  pass.projection = camera.projectionMatrix();
  // The last column of the inverted view matrix is the camera's world position.
  pass.eye = glm::vec3(glm::inverse(pass.view)[3]);
  pass.opaque.clear();
  pass.transparent.clear();
  pass.particles.clear();
  pass.drawSky = camera.clearFlags == CameraClearFlags::Skybox && settings_.skybox != nullptr;
  const Frustum frustum(pass.projection * pass.view);
  // The third row of the view matrix points backwards, since a camera looks along -z in its own
  // space.
  const glm::vec3 forward = -glm::vec3(glm::transpose(pass.view)[2]);

  // Past the end of linear fog everything is drawn in the fog colour, which the camera
  // cleared to already: the far plane effectively ends there.
  const bool fogEnds = options_.cullAtFogEnd && settings_.fog && settings_.fogMode == FogMode::Linear &&
                       settings_.fogEndDistance > settings_.fogStartDistance;
  const float farLimit = fogEnds ? std::min(camera.farClipPlane, settings_.fogEndDistance) : camera.farClipPlane;
  auto visible = [&](const Bounds& b, float maxDistance) {
    if (!options_.culling) return true;
    // A maxDistance of 0 means the object sets no limit of its own.
    const float limit = maxDistance > 0 ? std::min(maxDistance, farLimit) : farLimit;
    // Measures to the nearest point of the box, so a wide object is kept while any part of it is
    // in range.
    if (DistanceToBox(pass.eye, b) > limit) return false;
    return frustum.Overlaps(b);
  };
  // Which bounds a spot or point light can reach: inside its range and, for a spot, not
  // wholly behind the lamp.
  auto ownedBy = [](const MeshRenderer* r, const Transform* root) {
    // Walks up the parents, so a renderer counts as owned at any depth below root.
    if (!r || !root) return false;
    for (const Transform* t = &r->transform(); t; t = t->parent())
      if (t == root) return true;
    return false;
  };
  auto reachingLights = [&](const Bounds& b, const MeshRenderer* r) {
    // Bits 0 to 3 stand for spots and 4 to 11 for points, in the plan's order. Spot 0 with point 2
    // gives 1 + 64 = 65. Lights beyond the first four and eight get no bit here.
    uint16_t mask = 0;
    for (size_t i = 0; i < plan.spots.size() && i < 4; ++i) {
      const Light* l = plan.spots[i];
      // Unless lightsItsParent is set, a lamp leaves out the object it is mounted on and all that
      // hangs below it.
      if (!l->lightsItsParent && ownedBy(r, l->transform().parent())) continue;
      const glm::vec3 p = l->transform().position();
      if (DistanceToBox(p, b) > l->range) continue;
      const glm::vec3 d = l->transform().forward();
      // The box's farthest point along the beam.
      const glm::vec3 c = b.center() - p, e = b.extents();
      const float ahead = glm::dot(c, d) + e.x * std::abs(d.x) + e.y * std::abs(d.y) + e.z * std::abs(d.z);
      if (ahead > 0) mask |= static_cast<uint16_t>(1u << i);
    }
    for (size_t i = 0; i < plan.points.size() && i < 8; ++i) {
      const Light* l = plan.points[i];
      if (!l->lightsItsParent && ownedBy(r, l->transform().parent())) continue;
      if (DistanceToBox(l->transform().position(), b) <= l->range) mask |= static_cast<uint16_t>(1u << (4 + i));
    }
    return mask;
  };
  auto push = [&](DrawItem item, const Bounds& b) {
    const bool shaded = (item.material->shader == ShaderKind::Lit || item.material->shader == ShaderKind::Mirror) &&
                        item.material->receiveLocalLights;
    // Materials that take no local light get an empty mask, which also saves the distance tests.
    item.lightMask = shaded && (!plan.spots.empty() || !plan.points.empty()) ? reachingLights(b, item.renderer) : 0;
    if (item.material->isTransparent())
      pass.transparent.push_back(item);
    else
      pass.opaque.push_back(item);
  };

  for (const MeshRenderer* r : renderers_) {
    // These are already part of a batch and would be drawn twice.
    if (r->isStatic && options_.staticBatching) continue;
    if (!LayerVisible(camera.cullingMask, r->gameObject().layer)) continue;
    const Mesh* mesh = GetMesh(r->mesh);
    if (!mesh || r->materials.empty()) continue;
    const glm::mat4 model = r->transform().LocalToWorld();
    const Bounds wb = mesh->bounds.Transformed(model);
    // A sky mesh surrounds the scene and may lie past the far limit, so it is not culled.
    const bool isSky = r->materials.front() && r->materials.front()->shader == ShaderKind::Sky;
    if (!isSky && !visible(wb, r->maxDrawDistance)) {
      ++stats_.culledRenderers;
      continue;
    }
    ++stats_.visibleRenderers;
    // Depth along the view direction, not the straight distance. It is measured at the box centre
    // and is negative behind the eye.
    const float dist = glm::dot(wb.center() - pass.eye, forward);
    for (int s = 0; s < mesh->subMeshCount() && s < static_cast<int>(r->materials.size()); ++s) {
      const Material* m = r->materials[static_cast<size_t>(s)].get();
      if (m) push(DrawItem{r->mesh, static_cast<uint32_t>(s), m, model, dist, r}, wb);
    }
  }
  for (const StaticBatch& b : staticBatches_) {
    if (!LayerVisible(camera.cullingMask, b.layer)) continue;
    if (!visible(b.bounds, 0)) {
      ++stats_.culledRenderers;
      continue;
    }
    // A batch has no single renderer, so the parent rule for lights does not apply to it.
    push(DrawItem{b.mesh, 0, b.material, glm::mat4(1.f), glm::dot(b.bounds.center() - pass.eye, forward), nullptr}, b.bounds);
  }
  // What sits right at the eye (the rider's dash, tank and hands) goes first whatever its
  // material: it hides much of the screen, and depth rejection then skips the road behind it.
  constexpr float kAtTheEye = 4.f;
  // Render queue comes first, then things near the eye, then material, which places equal
  // materials side by side. The last comparisons settle ties, because std::sort does not keep the
  // order of equal items.
  std::sort(pass.opaque.begin(), pass.opaque.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.material->renderQueue != b.material->renderQueue) return a.material->renderQueue < b.material->renderQueue;
    const bool nearA = a.viewDistance < kAtTheEye, nearB = b.viewDistance < kAtTheEye;
    if (nearA != nearB) return nearA;
    if (a.material != b.material) return a.material < b.material;
    // Near first inside a material, so early depth rejection saves fill on slow GPUs.
    if (a.viewDistance != b.viewDistance) return a.viewDistance < b.viewDistance;
    return a.mesh.value < b.mesh.value;
  });
  // Blending needs what lies behind to be drawn first, so within a queue the order is far to near.
  std::sort(pass.transparent.begin(), pass.transparent.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.material->renderQueue != b.material->renderQueue) return a.material->renderQueue < b.material->renderQueue;
    if (a.viewDistance != b.viewDistance) return a.viewDistance > b.viewDistance;
    // Sub-meshes of one renderer keep their order.
    if (a.renderer != b.renderer) return std::less<const MeshRenderer*>()(a.renderer, b.renderer);
    return a.subMesh < b.subMesh;
  });
  for (const ParticleEmitter* e : emitters_)
    if (LayerVisible(camera.cullingMask, e->gameObject().layer) && e->particleCount() > 0) pass.particles.push_back(e);
  // Emitters are ordered far to near by their own position, not by that of their particles.
  InsertionSort(pass.particles, [&](const ParticleEmitter* a, const ParticleEmitter* b) {
    return glm::dot(a->transform().position() - pass.eye, forward) > glm::dot(b->transform().position() - pass.eye, forward);
  });
}

void Renderer::CollectLights(FramePlan& plan) const {
  plan.sun = nullptr;
  plan.spots.clear();
  plan.points.clear();
  for (const Light* l : lights_) {
    if (!l->IsActiveAndEnabled() || l->intensity <= 0) continue;
    if (l->type == LightType::Directional) {
      // One sun only: the strongest directional light wins, and on equal strength the one
      // registered first.
      if (!plan.sun || l->intensity > plan.sun->intensity) plan.sun = l;
    } else if (l->type == LightType::Spot) {
      plan.spots.push_back(l);
    } else {
      plan.points.push_back(l);
    }
  }
  const Camera* mainCam = Camera::main();
  // All passes share one light list, ranked from the main camera, or from the world origin when
  // there is none.
  const glm::vec3 eye = mainCam ? mainCam->transform().position() : glm::vec3(0);
  auto nearer = [&](const Light* a, const Light* b) {
    return glm::length(a->transform().position() - eye) < glm::length(b->transform().position() - eye);
  };
  InsertionSort(plan.spots, nearer);
  InsertionSort(plan.points, nearer);
  // The list is sorted near to far, so the cut drops the most distant lights.
  if (plan.spots.size() > static_cast<size_t>(options_.maxSpotLights)) plan.spots.resize(static_cast<size_t>(options_.maxSpotLights));
  if (plan.points.size() > static_cast<size_t>(options_.maxPointLights)) plan.points.resize(static_cast<size_t>(options_.maxPointLights));

}

void Renderer::BuildPlan() {
  // Starts the frame's counts afresh, including what RenderCameraNow added since the last plan.
  stats_ = FrameStats{};
  if (staticDirty_) RebuildStaticBatches();
  stats_.staticBatches = static_cast<int>(staticBatches_.size());

  sortedCameras_.clear();
  for (Camera* c : cameras_)
    if (c->IsActiveAndEnabled()) sortedCameras_.push_back(c);
  // Lower depth draws first, and cameras of equal depth keep the order in which they registered.
  InsertionSort(sortedCameras_, [](const Camera* a, const Camera* b) { return a->depth < b->depth; });

  // Lights come before the passes, because BuildPass works out each item's light mask from them.
  CollectLights(plan_);
  // Passes are reused from frame to frame, so their lists keep the memory they already have.
  plan_.passes.resize(sortedCameras_.size());
  for (size_t i = 0; i < sortedCameras_.size(); ++i) BuildPass(*sortedCameras_[i], plan_, plan_.passes[i]);
  for (const ParticleEmitter* e : emitters_) stats_.particles += e->particleCount();
}

void Renderer::OnObjectDestroyed(GameObject& object) {
  // Drops sources that are components of the dying object, so that EndFrame does not call into
  // freed memory. Sources that are not components stay until RemoveCanvasSource.
  std::erase_if(canvasSources_, [&](CanvasSource* s) {
    auto* c = dynamic_cast<Component*>(s);
    return c && &c->gameObject() == &object;
  });
}

void Renderer::EndFrame(Engine& engine) {
  // Runs on the first frame only; later components have to register themselves.
  if (!scanned_) {
    // Objects made before the renderer was plugged in.
    scanned_ = true;
    std::vector<Camera*> cams;
    engine.FindObjectsOfType(cams);
    for (Camera* c : cams)
      if (c->IsActiveAndEnabled()) Register(*c);
    std::vector<MeshRenderer*> rs;
    engine.FindObjectsOfType(rs);
    for (MeshRenderer* r : rs)
      if (r->IsActiveAndEnabled()) Register(*r);
    std::vector<Light*> ls;
    engine.FindObjectsOfType(ls);
    for (Light* l : ls)
      if (l->IsActiveAndEnabled()) Register(*l);
    std::vector<ParticleEmitter*> es;
    engine.FindObjectsOfType(es);
    for (ParticleEmitter* e : es)
      if (e->IsActiveAndEnabled()) Register(*e);
  }
  const float dt = engine.clock().deltaTime;
  // Simulated before the plan is built, so that emitter counts and drawing refer to the same
  // state.
  for (ParticleEmitter* e : emitters_) e->Simulate(dt);
  BuildPlan();
  canvas_.SetBounds(screenWidth_, screenHeight_);
  for (CanvasSource* s : canvasSources_) {
    // With drawCanvas off all sources are skipped, but the frame overlay below can still be shown.
    if (!drawCanvas) break;
    // A source on a disabled component draws nothing, wherever it registered.
    if (auto* c = dynamic_cast<Component*>(s); c && !c->IsActiveAndEnabled()) continue;
    s->DrawCanvas(canvas_, screenWidth_, screenHeight_);
  }
  // Added after all sources so that it lies on top of them.
  if (showFrameOverlay) DrawFrameOverlay(canvas_);
  Submit(plan_);
  shownStats_ = stats_;
  // Emptied only after Submit, which still needs the canvas content; the next frame then starts
  // blank.
  canvas_.Clear();
}

}  // namespace ls::engine
