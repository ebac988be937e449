// The fixed scene behind `lanesplit --benchmark`: its draw and triangle counts are part of
// the measurement, so change them only together with the published figures.
#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/gles_renderer.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/null_renderer.h"
#include "engine/render/render_demo.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl_window.h"

namespace ls::engine {
namespace {

// Drives a car along +z at a constant speed and loops it. The cars start between z = 10 and 316.8,
// and one that passes 330 goes back by 320, to just beyond 10, so the traffic never runs out.
class ReferenceCar : public Component {
 public:
  explicit ReferenceCar(float speed) : speed_(speed) {}
  void Update() override {
    glm::vec3 p = transform().localPosition;
    p.z += speed_ * engine().clock().deltaTime;
    // Subtracting keeps the overshoot, so the spacing between cars of equal speed survives the
    // jump.
    if (p.z > 330.f) p.z -= 320.f;
    transform().localPosition = p;
  }

 private:
  float speed_;
};

// A flat grid of quads facing up.
void AddGrid(Mesh& m, float x0, float x1, float z0, float z1, int nx, int nz, float y, Color c) {
  for (int i = 0; i < nx; ++i)
    for (int j = 0; j < nz; ++j) {
      // Edges come from the cell index rather than a running sum, so neighbouring cells compute
      // the same value and leave no cracks.
      const float ax = x0 + (x1 - x0) * static_cast<float>(i) / static_cast<float>(nx);
      const float bx = x0 + (x1 - x0) * static_cast<float>(i + 1) / static_cast<float>(nx);
      const float az = z0 + (z1 - z0) * static_cast<float>(j) / static_cast<float>(nz);
      const float bz = z0 + (z1 - z0) * static_cast<float>(j + 1) / static_cast<float>(nz);
      // Going along +z first and then +x makes the quad's normal point up. Each cell is two
      // triangles.
      meshes::AddQuad(m, {ax, y, az}, {ax, y, bz}, {bx, y, bz}, {bx, y, az}, c);
    }
}

// Hands the mesh over to the renderer and leaves the object with only its handle. Each call
// creates one object with one mesh.
void Place(Engine& engine, Renderer& r, const char* name, Mesh mesh, const MaterialRef& mat, glm::vec3 pos = {}) {
  GameObject& o = engine.CreateObject(name);
  o.transform().localPosition = pos;
  o.AddComponent<MeshRenderer>(r.CreateMesh(std::move(mesh)), mat);
}

}  // namespace

// Builds the whole scene from constants and loop indices, without random draws, so every run gets
// the same objects. It changes the renderer's options and settings as well as adding objects.
void BuildReferenceScene(Engine& engine) {
  Renderer* rp = engine.GetSystem<Renderer>();
  // Uses the renderer already in the engine and adds one that draws nothing only when there is
  // none, so the scene can also be built without a window.
  if (!rp) rp = &engine.AddSystem(std::make_unique<NullRenderer>());
  Renderer& r = *rp;
  // With culling and static batching off, the counts depend on what is built here and not on the
  // view or on merging.
  r.options().culling = false;
  r.options().staticBatching = false;
  RenderSettings& rs = r.settings();
  rs.ambientLight = Color(0.35f, 0.37f, 0.42f);
  rs.fog = true;
  rs.fogMode = FogMode::Linear;
  rs.fogColor = Color(0.66f, 0.72f, 0.8f);
  rs.fogStartDistance = 40.f;
  rs.fogEndDistance = 320.f;
  auto sky = std::make_shared<Material>("SkyboxMat_Reference", ShaderKind::Sky);
  sky->SetColor("_Color", Color(0.3f, 0.5f, 0.85f));
  // The same colour as the fog, so distant ground fades into the horizon without a visible edge.
  sky->SetColor("_HorizonColor", Color(0.66f, 0.72f, 0.8f));
  rs.skybox = sky;

  GameObject& sun = engine.CreateObject("Directional light");
  auto& l = sun.AddComponent<Light>(LightType::Directional);
  l.intensity = 1.1f;
  sun.transform().SetLocalEulerAngles({50.f, 30.f, 0});

  auto groundMat = MakeMaterial("RefGround", ShaderKind::Lit, Color(0.35f, 0.45f, 0.25f));
  auto roadMat = MakeMaterial("RefRoad", ShaderKind::Lit, Color::Grey(0.3f));
  auto markMat = MakeMaterial("RefMarks", ShaderKind::Lit, Color::Grey(0.9f));
  auto buildingMat = MakeMaterial("RefBuilding", ShaderKind::Lit, Color(0.7f, 0.66f, 0.6f));
  // Six paints: red rises from 0.3 to 0.9 while blue falls from 0.8 to 0.3.
  std::vector<MaterialRef> carMats;
  for (int i = 0; i < 6; ++i)
    carMats.push_back(MakeMaterial("RefCar", ShaderKind::Lit, Color(0.3f + 0.12f * static_cast<float>(i), 0.3f, 0.8f - 0.1f * static_cast<float>(i))));

  // Ground: 4 draws of 3,200 triangles.
  for (int i = 0; i < 4; ++i) {
    Mesh g;
    // Even pieces lie left of the road and odd ones right, leaving x from -8 to 8 free for it. The
    // first two cover z from -20 to 160, the others 160 to 340. Each has 40 x 40 cells of two
    // triangles, which makes 3,200.
    const float x0 = i % 2 == 0 ? -200.f : 8.f, x1 = i % 2 == 0 ? -8.f : 200.f;
    const float z0 = i < 2 ? -20.f : 160.f, z1 = i < 2 ? 160.f : 340.f;
    AddGrid(g, x0, x1, z0, z1, 40, 40, 0.f, Color::White());
    Place(engine, r, "RefGround", std::move(g), groundMat);
  }
  // Road: 10 draws of 1,200 triangles, lane marks: 10 draws of 120.
  for (int i = 0; i < 10; ++i) {
    // Ten pieces of 36 m run from -20 to 340, the same stretch as the ground. Each has 6 x 100
    // cells, so 1,200 triangles.
    const float z0 = -20.f + 36.f * static_cast<float>(i), z1 = z0 + 36.f;
    Mesh road;
    AddGrid(road, -8.f, 8.f, z0, z1, 6, 100, 0.f, Color::White());
    Place(engine, r, "RefRoad", std::move(road), roadMat);
    Mesh marks;
    for (int lane = 0; lane < 4; ++lane) {
      const float x = -6.f + 4.f * static_cast<float>(lane);
      for (int d = 0; d < 15; ++d) {
        // Dashes are 1.2 m long and start every 2.4 m. Fifteen of them fill exactly 36 m, so the
        // pattern continues across pieces; four lines of 15 quads give 120 triangles.
        const float z = z0 + 2.4f * static_cast<float>(d);
        // The marks sit 0.01 above the road, because at equal height the two surfaces would
        // flicker against each other in the depth test.
        meshes::AddQuad(marks, {x - 0.08f, 0.01f, z}, {x - 0.08f, 0.01f, z + 1.2f}, {x + 0.08f, 0.01f, z + 1.2f},
                        {x + 0.08f, 0.01f, z}, Color::White());
      }
    }
    Place(engine, r, "RefMarks", std::move(marks), markMat);
  }
  // Buildings: 140 boxes in 40 draws.
  int placed = 0;
  for (int d = 0; d < 40; ++d) {
    Mesh group;
    const int count = d < 20 ? 4 : 3;  // 20 x 4 + 20 x 3 = 140
    for (int k = 0; k < count; ++k, ++placed) {
      const float side = placed % 2 == 0 ? -1.f : 1.f;
      // The integer division gives both buildings of a left and right pair the same z. The last
      // pair, 69, stands at 307.4.
      const float z = -10.f + static_cast<float>(placed / 2) * 4.6f;
      // Scatters the heights between 8 and 30 in a repeatable way: building 0 is 8 high and
      // building 1 is 8 + 37 % 23 = 22.
      const float h = 8.f + static_cast<float>((placed * 37) % 23);
      // The box is centred on its position, so half the height as y puts its foot on the ground.
      // The nearest walls are 14 from the middle, clear of the road edge at 8.
      meshes::AddBox(group, {side * (18.f + static_cast<float>(placed % 5) * 3.f), h * 0.5f, z}, {8.f, h, 4.f}, Color::White());
    }
    Place(engine, r, "RefBuilding", std::move(group), buildingMat);
  }
  // Cars: 60 of 216 triangles, each its own draw, moving.
  for (int i = 0; i < 60; ++i) {
    Mesh car;
    meshes::AddBox(car, {0, 0.7f, 0}, {1.8f, 0.7f, 4.2f}, Color::White());
    meshes::AddBox(car, {0, 1.3f, -0.2f}, {1.6f, 0.5f, 2.2f}, Color::White());
    for (float x : {-0.9f, 0.9f})
      for (float z : {-1.3f, 1.3f}) {
        // Two body boxes make 24 triangles and four wheels of 12 sides make 4 x 48 = 192, together
        // the 216 per car. Changing the side count changes the figures.
        Mesh wheel = meshes::Cylinder(0.35f, 0.25f, 12, Color::Grey(0.1f));
        // The rotation applies first and lays the cylinder's axis along x, then the translation
        // moves the wheel to its corner. Its height equals the radius, so the tyre touches the
        // ground.
        meshes::Merge(car, wheel, glm::translate(glm::mat4(1.f), glm::vec3(x, 0.35f, z)) * glm::mat4_cast(QuatFromEuler({0, 0, 90})));
      }
    const float x = -6.f + 4.f * static_cast<float>(i % 4) + 2.f;
    GameObject& o = engine.CreateObject("RefCar");
    o.transform().localPosition = {x, 0, 10.f + static_cast<float>(i) * 5.2f};
    // The car is not marked static, as its transform changes every frame. Paints repeat after six
    // cars.
    o.AddComponent<MeshRenderer>(r.CreateMesh(std::move(car)), carMats[static_cast<size_t>(i) % carMats.size()]);
    o.AddComponent<ReferenceCar>(4.f + static_cast<float>(i % 7));
  }

  GameObject& camObj = engine.CreateObject("Main Camera");
  camObj.tag = "MainCamera";
  camObj.transform().localPosition = {0, 1.6f, -8.f};
  camObj.transform().SetLocalEulerAngles({4.f, 0, 0});
  auto& cam = camObj.AddComponent<Camera>();
  // The scenery ends at z = 340, which is 348 ahead of the camera and so within the far plane.
  cam.farClipPlane = 400.f;
}

void RegisterReferenceScene(Engine& engine) { engine.RegisterScene("render-reference", BuildReferenceScene); }

namespace {

// Nothing but a camera that clears the screen: what presenting a frame costs at all.
void BuildClearOnlyScene(Engine& engine) {
  GameObject& cam = engine.CreateObject("Main Camera");
  cam.tag = "MainCamera";
  cam.AddComponent<Camera>().clearFlags = CameraClearFlags::SolidColor;
}

// Runs one scene in an engine and window of its own and appends each frame time to out.ms, so
// several runs can collect into the same samples. The draw and triangle counts are overwritten by
// each run. Returns false, with out untouched, when the window or the renderer can't be set up.
bool MeasureSceneFrames(const char* scene, void (*build)(Engine&), double seconds, int width, int height,
                        ReferenceSamples& out) {
  Engine engine(1);
  auto& window = engine.AddSystem(std::make_unique<SdlWindow>(engine, WindowDesc{.title = "Lanesplit benchmark",
                                                                                  .width = width,
                                                                                  .height = height,
                                                                                  .vsync = false,
                                                                                  .resizable = false}));
  if (!window.isOpen()) return false;
  window.SetVsync(false);
  auto& renderer = engine.AddSystem(std::make_unique<GlesRenderer>(&window));
  if (!renderer.isReady()) {
    // The renderer was given a pointer to the window, so it is removed while the window still
    // exists. The normal exit does the same.
    engine.RemoveSystem<GlesRenderer>();
    return false;
  }
  renderer.skipUnchangedFrames = false;  // every frame drawn and timed
  // The renderer has to be in place before the scene loads, since the reference scene would
  // otherwise add one that draws nothing.
  engine.RegisterScene(scene, build);
  engine.LoadScene(scene);

  // Room for 4,096 more samples keeps the vector from reallocating inside the timed loop unless a
  // run exceeds that.
  out.ms.reserve(out.ms.size() + 4096);
  using Clock = std::chrono::steady_clock;
  // Empties the event queue and drops what it finds, so the window stays responsive and input
  // can't affect the run.
  const auto pump = [] {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
  };
  // Warm-up: uploads and driver shader compiles happen in the first frames.
  for (int i = 0; i < 30; ++i) {
    pump();
    engine.Frame(1.0 / 60.0);
  }
  // The clock starts after the warm-up, so those 30 frames are in neither the samples nor the time
  // limit.
  auto last = Clock::now();
  const auto end = last + std::chrono::duration<double>(seconds);
  while (Clock::now() < end) {
    pump();
    // The game step is fixed whatever the real frame time, so the cars move equally far per frame
    // on fast and slow machines.
    engine.Frame(1.0 / 60.0);
    const auto now = Clock::now();
    // Measures from the end of one frame to the end of the next, so event handling is included and
    // no time is lost between samples. The limit is tested only between frames, so the last one
    // may run past it.
    out.ms.push_back(std::chrono::duration<double, std::milli>(now - last).count());
    last = now;
  }
  out.drawCalls = renderer.stats().drawCalls;
  out.triangles = renderer.stats().triangles;
  engine.RemoveSystem<GlesRenderer>();
  return true;
}

}  // namespace

bool MeasureReferenceFrames(double seconds, int width, int height, ReferenceSamples& out) {
  return MeasureSceneFrames("render-reference", BuildReferenceScene, seconds, width, height, out);
}

bool MeasureClearFrames(double seconds, int width, int height, ReferenceSamples& out) {
  return MeasureSceneFrames("render-clear-only", BuildClearOnlyScene, seconds, width, height, out);
}

namespace {
// The frame times and counts of a measured scene; not ok when no frame was measured.
ReferenceBenchmarkResult ResultOf(ReferenceSamples& samples) {
  ReferenceBenchmarkResult result;
  // This sorts samples.ms in place, so the order in which the frames ran is lost afterwards.
  const FrameTimeSummary t = SummarizeFrameTimes(samples.ms);
  if (t.frames == 0) return result;
  result.frames = t.frames;
  result.minMs = t.minMs;
  result.medianMs = t.medianMs;
  result.p99Ms = t.p99Ms;
  result.drawCalls = samples.drawCalls;
  result.triangles = samples.triangles;
  result.ok = true;
  return result;
}
}  // namespace

ReferenceBenchmarkResult SummarizeClear(ReferenceSamples& samples, int width, int height) {
  const ReferenceBenchmarkResult result = ResultOf(samples);
  // Without a measured frame nothing is printed and the caller gets the result that is not ok.
  if (!result.ok) return result;
  std::printf("clear only %dx%d, vsync off, %d frames: min %.2f ms, median %.2f ms, p99 %.2f ms; %d draw calls per frame\n",
              width, height, result.frames, result.minMs, result.medianMs, result.p99Ms, result.drawCalls);
  return result;
}

FrameTimeSummary SummarizeFrameTimes(std::vector<double>& ms) {
  FrameTimeSummary r;
  if (ms.empty()) return r;
  std::sort(ms.begin(), ms.end());
  r.frames = static_cast<int>(ms.size());
  r.minMs = ms.front();
  // With an even count this takes the upper of the two middle values: index 2 of 4.
  r.medianMs = ms[ms.size() / 2];
  // The smallest sample that at least 99% of samples don't exceed. For 150 samples, 148.5 rounds
  // up to 149 and index 148 is read; a single sample gives index 0.
  r.p99Ms = ms[std::min(ms.size() - 1, static_cast<size_t>(std::ceil(0.99 * static_cast<double>(ms.size()))) - 1)];
  return r;
}

ReferenceBenchmarkResult SummarizeReference(ReferenceSamples& samples, int width, int height) {
  const ReferenceBenchmarkResult result = ResultOf(samples);
  if (!result.ok) return result;
  std::printf("reference scene %dx%d, vsync off, %d frames: min %.2f ms, median %.2f ms, p99 %.2f ms; %d draw calls, %lld triangles per frame\n",
              width, height, result.frames, result.minMs, result.medianMs, result.p99Ms, result.drawCalls, result.triangles);
  return result;
}

// Measures and prints in one call. If the window or renderer fails, it returns a default result
// and prints nothing.
ReferenceBenchmarkResult RunReferenceBenchmark(double seconds, int width, int height) {
  ReferenceSamples samples;
  if (!MeasureReferenceFrames(seconds, width, height, samples)) return {};
  return SummarizeReference(samples, width, height);
}

}  // namespace ls::engine
