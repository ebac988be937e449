/*
 * Draws a FramePlan with OpenGL ES 3. Submit chooses where the world goes, runs DrawPass for each
 * camera, lays the canvas on top and swaps the window. DrawPass hands its items to DrawWorldItem,
 * DrawSky and DrawParticles, which share the cached program, material and blend state in Impl.
 * Mesh and texture notifications mostly mark copies as dirty, and Prepare and TextureName upload
 * them when next drawn. BeginDrawing must run before the passes because it resets that cached
 * state. Fingerprints let Submit skip an unchanged frame or reuse an unchanged world.
 */
#include "engine/render/gles_renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <limits>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/frame_signature.h"
#include "engine/render/gles_shaders.h"
#include "engine/render/screenshot.h"
#include "engine/render/sdl_window.h"

namespace ls::engine {
namespace {

// Returns 0 after logging the driver's message, and Link treats 0 as a failed stage.
GLuint Compile(GLenum type, const std::string& src, const char* what) {
  GLuint s = glCreateShader(type);
  const char* p = src.c_str();
  glShaderSource(s, 1, &p, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(s, sizeof(log), nullptr, log);
    Logf("render: %s shader failed: %s", what, log);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

std::string Expand(const char* src, const std::string& defines) {
  std::string s(src);
  // The marker is five characters long, and only its first occurrence is replaced by the shared
  // fog function.
  const auto at = s.find("%FOG%");
  if (at != std::string::npos) s.replace(at, 5, gles_shaders::kFogFunction);
  // Defines go right after the #version line.
  const auto eol = s.find('\n');
  // GLSL ES wants #version before anything else, so the defines can't simply be put in front of
  // the source.
  if (!defines.empty() && eol != std::string::npos) s.insert(eol + 1, defines);
  return s;
}

GLuint Link(const char* vs, const char* fs, const char* what, const std::string& defines = {}) {
  GLuint v = Compile(GL_VERTEX_SHADER, Expand(vs, defines), what);
  GLuint f = Compile(GL_FRAGMENT_SHADER, Expand(fs, defines), what);
  if (!v || !f) return 0;
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // The shaders are still attached, so this only flags them; GL frees them together with the
  // program.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(p, sizeof(log), nullptr, log);
    Logf("render: %s program failed: %s", what, log);
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

// Which compiled variant of the world shader a draw needs (see the shader's defines).
struct WorldVariant {
  int kind = 0;    // 0 lit, 1 unlit, 2 emissive, 3 mirror
  int tex = 0;     // 0 or 1
  int lights = 0;  // 0 none, 1 one spot, 2 at most a spot and two points, 3 several
  int fog = 0;     // 0 off, 1 linear, 2 exp, 3 exp2
  static constexpr int kLightVariants = 4;
  // 4 kinds x 2 texture states x 4 light sets x 4 fog modes make 128 slots.
  static constexpr int kCount = 4 * 2 * kLightVariants * 4;
  // A mixed-radix number, unique for each combination. Kind 3 with texture 1, lights 3 and fog 3
  // gives ((3 * 2 + 1) * 4 + 3) * 4 + 3 = 127, the last slot. A new value in any field needs its
  // factor here and in kCount raised.
  int index() const { return ((kind * 2 + tex) * kLightVariants + lights) * 4 + fog; }
  std::string defines() const {
    return "#define LS_KIND " + std::to_string(kind) + "\n#define LS_TEX " + std::to_string(tex) + "\n#define LS_LIGHTS " +
           std::to_string(lights) + "\n#define LS_FOG " + std::to_string(fog) + "\n";
  }
};

// One compiled variant with its uniform locations and a note of what was last uploaded to it.
// Uniform values stay with a GL program, so passSerial and lightMask let a later draw skip uploads
// the program already has.
struct WorldProgram {
  GLuint id = 0;
  bool tried = false;       // compiled on first use; a failure is not retried
  uint32_t passSerial = 0;  // the pass whose uniforms it holds
  int lightMask = -1;       // the lights it holds, as DrawItem::lightMask (-1: none yet)
  GLint model, viewProj, normalMat, eye, sunDir, sunColor, ambient, uvST, scrollV, tex, color, echo, emission, fresnel,
      spotCount, spotPos, spotDir, spotParams, spotColor, pointCount, pointPosRange, pointColor, fogColor, fogParams;
  void Init(const WorldVariant& v) {
    // Set before linking, so a variant that fails is left alone instead of being compiled again
    // for each draw.
    tried = true;
    id = Link(gles_shaders::kWorldVertex, gles_shaders::kWorldFragment, "world", v.defines());
    if (!id) return;
    // A uniform that a variant doesn't use has location -1, and GL ignores uploads to -1. That
    // lets the drawing code set most uniforms without asking which variant is active.
    auto u = [&](const char* n) { return glGetUniformLocation(id, n); };
    model = u("uModel"), viewProj = u("uViewProj"), normalMat = u("uNormalMat"), eye = u("uEye");
    sunDir = u("uSunDir"), sunColor = u("uSunColor"), ambient = u("uAmbient"), uvST = u("uUvST");
    scrollV = u("uScrollV"), tex = u("uTex"), color = u("uColor"), echo = u("uEcho");
    emission = u("uEmission"), fresnel = u("uFresnelPower"), spotCount = u("uSpotCount"), spotPos = u("uSpotPos");
    spotDir = u("uSpotDir"), spotParams = u("uSpotParams"), spotColor = u("uSpotColor"), pointCount = u("uPointCount");
    pointPosRange = u("uPointPosRange"), pointColor = u("uPointColor");
    fogColor = u("uFogColor"), fogParams = u("uFogParams");
  }
};

struct SkyProgram {
  GLuint id = 0;
  GLint invViewProj, top, horizon, bottom, sunDir, sunColor, sunSize;
  void Init(bool sun) {
    id = Link(gles_shaders::kSkyVertex, gles_shaders::kSkyFragment, "sky", sun ? "#define LS_SUN 1\n" : "#define LS_SUN 0\n");
    if (!id) return;
    auto u = [&](const char* n) { return glGetUniformLocation(id, n); };
    invViewProj = u("uInvViewProj"), top = u("uTop"), horizon = u("uHorizon"), bottom = u("uBottom");
    sunDir = u("uSunDir"), sunColor = u("uSunColor"), sunSize = u("uSunSize");
  }
};

struct ParticleProgram {
  GLuint id = 0;
  GLint viewProj, eye, camRight, camUp, stretch, tex, hasTex, additive, fogMode, fogColor, fogParams;
  void Init() {
    id = Link(gles_shaders::kParticleVertex, gles_shaders::kParticleFragment, "particle");
    if (!id) return;
    auto u = [&](const char* n) { return glGetUniformLocation(id, n); };
    viewProj = u("uViewProj"), eye = u("uEye"), camRight = u("uCamRight"), camUp = u("uCamUp");
    stretch = u("uStretch"), tex = u("uTex"), hasTex = u("uHasTex"), additive = u("uAdditive");
    fogMode = u("uFogMode"), fogColor = u("uFogColor"), fogParams = u("uFogParams");
  }
};

struct CanvasProgram {
  GLuint id = 0;
  GLint screen = -1, tex = -1;
  void Init(bool textured) {
    // The solid variant is compiled without texturing and serves groups whose texture resolves to
    // the plain white one.
    id = Link(gles_shaders::kCanvasVertex, gles_shaders::kCanvasFragment, textured ? "canvas" : "canvas solid",
              textured ? "#define LS_TEX 1\n" : "#define LS_TEX 0\n");
    if (!id) return;
    screen = glGetUniformLocation(id, "uScreen");
    tex = glGetUniformLocation(id, "uTex");
  }
};

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  // Starts true so that the first draw uploads the mesh.
  bool dirty = true;
};

struct GpuTexture {
  GLuint id = 0;
  bool dirty = true;
  bool external = false;  // a render target's colour: the target owns the GL texture
};

// An off-screen colour texture with a depth buffer.
struct GpuTarget {
  GLuint fbo = 0, color = 0, depth = 0;
  int width = 0, height = 0;
  bool mipmaps = false;
};

// Must match the attribute pointers set in the constructor: locations 1, 2 and 3 at offsets 0, 16
// and 32, with 44 bytes per particle.
struct ParticleInstance {
  float posSize[4];
  float color[4];
  float velocity[3];
};

}  // namespace

// The GL objects and cached state behind the renderer. Handles count from 1, so the vectors are
// indexed with the handle minus 1, and 0 means none. The "last" and "bound" members mirror GL
// state and are right only while changes go through the helpers below.
struct GlesRenderer::Impl {
  std::array<WorldProgram, WorldVariant::kCount> world;
  WorldProgram* active = nullptr;
  SkyProgram sky, skySun;
  ParticleProgram particle;
  CanvasProgram canvas, canvasSolid;
  std::vector<GpuMesh> meshes;     // index = MeshId - 1
  std::vector<GpuTexture> textures;  // index = TextureId - 1
  GLuint white = 0;
  GLuint dot = 0;
  GLuint emptyVao = 0;
  GLuint quadVao = 0, quadVbo = 0, instanceVbo = 0;
  // In bytes, like canvasCapacity; the buffers grow when needed and are not shrunk.
  size_t instanceCapacity = 0;
  std::vector<ParticleInstance> instances;
  GLuint canvasVao = 0, canvasVbo = 0;
  size_t canvasCapacity = 0;
  // Low-resolution world target for render scales below 1.
  GLuint fbo = 0, fboColor = 0, fboDepth = 0;
  int fboW = 0, fboH = 0;
  // The multisampled world (colour and depth renderbuffers), resolved into the frame.
  GLuint msFbo = 0, msColor = 0, msDepth = 0;
  int msW = 0, msH = 0, msAsked = 0;
  bool msOk = false;
  int lastEdgeSamples = 1;  // a change draws the next frame whatever it holds
  int msMaxSamples = -1;  // the driver's limit, asked once
  std::vector<GpuTarget> targets;  // index = RenderTargetId - 1
  GpuTarget frame;  // the whole frame, drawn here when a screenshot is due and read back
  // The world kept while it stands still (a menu's showroom under animated panels): a world
  // drawn the same two frames running goes here once and is copied to the screen after.
  GpuTarget stillWorld;
  uint64_t lastWorldSignature = 0;  // the world the last frame drew (0: none)
  uint64_t keptWorldSignature = 0;  // what `stillWorld` (or the scaled target) holds (0: nothing)
  Canvas noCanvas;                  // the world's fingerprint leaves the panels out
  // The canvas's batches regrouped by texture and clip (DrawCanvas), kept to spare allocations.
  struct CanvasGroup {
    uint32_t texture = 0;
    ClipRect clip;
    glm::vec4 box{0};  // min x, min y, max x, max y of what the group draws
    int first = 0, last = 0;  // batch indices; each batch links to the next of its group
    uint32_t firstVertex = 0, vertexCount = 0;
  };
  std::vector<CanvasGroup> canvasGroups;
  std::vector<int> canvasNext;
  std::vector<CanvasVertex> canvasOrdered;
  bool ready = false;
  // The last drawn frame's fingerprint (0: none, draw the next one) and what it counted.
  uint64_t lastSignature = 0;
  int lastDrawCalls = 0;
  int64_t lastTriangles = 0;
  int skipped = 0;

  // Per-frame state shared by the passes.
  const CameraPass* pass = nullptr;
  glm::mat4 viewProj{1.f};
  // Raised for each pass; a program with another number still holds an earlier pass's uniforms.
  uint32_t passSerial = 0;
  // The plan's lights in shader form, made once a pass and picked per draw.
  float spotPos[12], spotDir[12], spotParams[16], spotColor[12], pointPosRange[32], pointColor[24];
  int spotCount = 0, pointCount = 0;
  glm::vec3 sunDir{0, 1, 0};
  glm::vec3 sunColor{0};
  // The material whose uniforms and state are set in the active program; null makes the next draw
  // set them again.
  const Material* boundMaterial = nullptr;
  // -1 means unknown here and in the two fields below, so the next Set call reaches GL.
  int lastBlend = -1;
  int lastDepthWrite = -1;
  int lastCull = -1;
};

namespace {

void SetBlend(GlesRenderer::Impl& s, BlendMode mode) {
  const int m = static_cast<int>(mode);
  if (s.lastBlend == m) return;
  s.lastBlend = m;
  if (mode == BlendMode::Opaque) {
    glDisable(GL_BLEND);
    return;
  }
  glEnable(GL_BLEND);
  // Additive ignores alpha and just sums. Alpha blending treats the alpha channel separately so
  // that a transparent target gathers coverage: 0.5 drawn over 0.5 leaves 0.5 + 0.5 * 0.5 = 0.75.
  if (mode == BlendMode::Additive)
    glBlendFunc(GL_ONE, GL_ONE);
  else
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// glClear obeys the depth mask as well, so code that clears depth calls this with true first.
void SetDepthWrite(GlesRenderer::Impl& s, bool on) {
  if (s.lastDepthWrite == static_cast<int>(on)) return;
  s.lastDepthWrite = on;
  glDepthMask(on ? GL_TRUE : GL_FALSE);
}

void SetCull(GlesRenderer::Impl& s, bool on) {
  if (s.lastCull == static_cast<int>(on)) return;
  s.lastCull = on;
  if (on)
    glEnable(GL_CULL_FACE);
  else
    glDisable(GL_CULL_FACE);
}

void SetFogUniforms(const RenderSettings& rs, GLint mode, GLint color, GLint params) {
  // The shift by one leaves 0 for no fog, matching the fog numbers of WorldVariant. World programs
  // have the mode compiled in and pass -1 for the location.
  if (mode >= 0) glUniform1i(mode, rs.fog ? static_cast<int>(rs.fogMode) + 1 : 0);
  glUniform3f(color, rs.fogColor.r, rs.fogColor.g, rs.fogColor.b);
  glUniform3f(params, rs.fogStartDistance, rs.fogEndDistance, rs.fogDensity);
}

GLuint MakeTexture(const Image& img) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  // With fewer than width x height x 4 bytes the texture is only allocated, since GL would read
  // past the end of the data.
  const bool hasPixels = img.pixels.size() >= static_cast<size_t>(img.width) * static_cast<size_t>(img.height) * 4;
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               hasPixels ? img.pixels.data() : nullptr);
  const bool nearest = img.filter == TextureFilter::Nearest;
  const GLint wrap = img.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
  // Nearest filtering wins over mipmaps: such a texture gets no chain and a filter that doesn't
  // ask for one.
  if (img.mipmaps && !nearest) {
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  } else {
    // GL's default minifying filter expects mipmaps, and a texture without them would count as
    // incomplete, so the filter is set here too.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
  }
  return id;
}

void DeleteTarget(GpuTarget& t) {
  if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
  if (t.color) glDeleteTextures(1, &t.color);
  if (t.depth) glDeleteRenderbuffers(1, &t.depth);
  // Clearing the names makes a second call harmless and marks the target as absent.
  t = GpuTarget{};
}

// (Re)makes the target at a size, cleared to transparent black; false when the driver
// rejects the attachments.
bool MakeTarget(GpuTarget& t, int w, int h, bool mipmaps) {
  // Also discards the old picture, so callers check the size themselves when they want to reuse a
  // target.
  DeleteTarget(t);
  t.width = w;
  t.height = h;
  t.mipmaps = mipmaps;
  glGenTextures(1, &t.color);
  glBindTexture(GL_TEXTURE_2D, t.color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenRenderbuffers(1, &t.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
  glGenFramebuffers(1, &t.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (complete) {
    // A scissor rectangle left on would limit the clear to part of the target.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, w, h);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The mipmap filter needs a complete chain, and the texture may be shown before a camera has
    // drawn into it. The colour texture is still bound from above.
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  } else {
    Logf("render: render target %dx%d is incomplete", w, h);
  }
  // Leaves the window bound, so a caller that was drawing elsewhere has to bind its framebuffer
  // again.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return complete;
}

// The target's pixels, row 0 at the bottom.
void ReadTarget(const GpuTarget& t, std::vector<uint8_t>& pixels) {
  // Four bytes per pixel: 1280x720 takes 3,686,400 bytes.
  pixels.resize(static_cast<size_t>(t.width) * static_cast<size_t>(t.height) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, t.fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, t.width, t.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

}  // namespace

GlesRenderer::GlesRenderer(SdlWindow* window) : impl_(std::make_unique<Impl>()), window_(window) {
  Impl& s = *impl_;
  // The common variants now, so a broken driver shows at start; the rest on first use.
  bool worldOk = true;
  for (int lights = 0; lights < 3; ++lights) {
    // Lit, untextured and with linear fog, for no light, one spot and the few-lights set: indices
    // 1, 5 and 9.
    const WorldVariant v{.kind = 0, .tex = 0, .lights = lights, .fog = 1};
    WorldProgram& w = s.world[static_cast<size_t>(v.index())];
    w.Init(v);
    worldOk = worldOk && w.id;
  }
  s.sky.Init(false);
  s.skySun.Init(true);
  s.particle.Init();
  s.canvas.Init(true);
  s.canvasSolid.Init(false);
  // One failed program is enough to keep the renderer from drawing; Submit and SubmitToTargets
  // return early while this is false.
  s.ready = worldOk && s.sky.id && s.skySun.id && s.particle.id && s.canvas.id && s.canvasSolid.id;

  const Image white = Image::Solid(1, 1, 255, 255, 255, 255);
  // Stands in for missing textures, and its name tells the draw code to take an untextured
  // variant.
  s.white = MakeTexture(white);

  // The sky is drawn without vertex attributes, and this array object makes sure none are enabled
  // for it.
  glGenVertexArrays(1, &s.emptyVao);

  // Particle quad: two triangles of corners, plus the per-instance buffer.
  static const float kCorners[12] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
  glGenVertexArrays(1, &s.quadVao);
  glBindVertexArray(s.quadVao);
  glGenBuffers(1, &s.quadVbo);
  glBindBuffer(GL_ARRAY_BUFFER, s.quadVbo);
  glBufferData(GL_ARRAY_BUFFER, sizeof(kCorners), kCorners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glGenBuffers(1, &s.instanceVbo);
  // An attribute pointer remembers the buffer bound when it is set, so the instance buffer has to
  // be bound before the three pointers below.
  glBindBuffer(GL_ARRAY_BUFFER, s.instanceVbo);
  const GLsizei stride = sizeof(ParticleInstance);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ParticleInstance, posSize)));
  // A divisor of 1 moves to the next value once per particle, while the corners at location 0
  // advance with each vertex.
  glVertexAttribDivisor(1, 1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ParticleInstance, color)));
  glVertexAttribDivisor(2, 1);
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ParticleInstance, velocity)));
  glVertexAttribDivisor(3, 1);
  s.instances.reserve(4096);

  glGenVertexArrays(1, &s.canvasVao);
  glBindVertexArray(s.canvasVao);
  glGenBuffers(1, &s.canvasVbo);
  glBindBuffer(GL_ARRAY_BUFFER, s.canvasVbo);
  // The pointers follow CanvasVertex, so a change to that struct has to be repeated here.
  const GLsizei cstride = sizeof(CanvasVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, cstride, reinterpret_cast<void*>(offsetof(CanvasVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, cstride, reinterpret_cast<void*>(offsetof(CanvasVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, cstride, reinterpret_cast<void*>(offsetof(CanvasVertex, color)));
  glBindVertexArray(0);

  // Without a window the screen size is left as it was.
  if (window_) SetScreenSize(window_->drawableWidth(), window_->drawableHeight());
  if (s.ready) {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    Logf("render: %s on %s", version ? version : "?", renderer ? renderer : "?");
  }
}

// Deletes GL objects directly, so the GL context must still exist and be current when the renderer
// is destroyed.
GlesRenderer::~GlesRenderer() {
  Impl& s = *impl_;
  for (GpuMesh& m : s.meshes) {
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.ibo) glDeleteBuffers(1, &m.ibo);
  }
  // External entries borrow their texture from a render target; DeleteTarget frees it below, and
  // deleting it here too would free the name twice.
  for (GpuTexture& t : s.textures)
    if (t.id && !t.external) glDeleteTextures(1, &t.id);
  glDeleteTextures(1, &s.white);
  for (const WorldProgram& w : s.world)
    if (w.id) glDeleteProgram(w.id);
  for (GLuint p : {s.sky.id, s.skySun.id, s.particle.id, s.canvas.id, s.canvasSolid.id})
    if (p) glDeleteProgram(p);
  glDeleteVertexArrays(1, &s.emptyVao);
  glDeleteVertexArrays(1, &s.quadVao);
  glDeleteVertexArrays(1, &s.canvasVao);
  GLuint buffers[] = {s.quadVbo, s.instanceVbo, s.canvasVbo};
  glDeleteBuffers(3, buffers);
  if (s.fbo) {
    glDeleteFramebuffers(1, &s.fbo);
    glDeleteTextures(1, &s.fboColor);
    glDeleteRenderbuffers(1, &s.fboDepth);
  }
  if (s.msFbo) {
    glDeleteFramebuffers(1, &s.msFbo);
    GLuint rbs[] = {s.msColor, s.msDepth};
    glDeleteRenderbuffers(2, rbs);
  }
  for (GpuTarget& t : s.targets) DeleteTarget(t);
  DeleteTarget(s.frame);
  DeleteTarget(s.stillWorld);
}

bool GlesRenderer::isReady() const { return impl_->ready; }

// Compiles the variants not tried yet and returns how many of the 128 are unusable, including
// those that failed earlier. 0 means that each one linked.
int GlesRenderer::BuildAllShaderVariants() {
  int failed = 0;
  for (int kind = 0; kind < 4; ++kind)
    for (int tex = 0; tex < 2; ++tex)
      for (int lights = 0; lights < WorldVariant::kLightVariants; ++lights)
        for (int fog = 0; fog < 4; ++fog) {
          const WorldVariant v{kind, tex, lights, fog};
          WorldProgram& w = impl_->world[static_cast<size_t>(v.index())];
          if (!w.tried) w.Init(v);
          failed += w.id == 0;
        }
  return failed;
}

// 0 never counts as a match in Submit, so the next frame is drawn in full and the kept world is
// not reused.
void GlesRenderer::RequestRedraw() { impl_->lastSignature = impl_->keptWorldSignature = 0; }

int GlesRenderer::skippedFrames() const { return impl_->skipped; }

void GlesRenderer::OnMeshChanged(MeshId id) {
  impl_->lastSignature = impl_->keptWorldSignature = 0;
  if (id.value == 0) return;
  // Grows the list to reach the handle: id 5 needs five entries. The upload waits for Prepare, so
  // several changes before a draw cost one upload.
  if (impl_->meshes.size() < id.value) impl_->meshes.resize(id.value);
  impl_->meshes[id.value - 1].dirty = true;
}

void GlesRenderer::OnTextureChanged(TextureId id) {
  // The handle stays the same while its pixels change, which the fingerprint can't see, so both
  // saved ones are dropped.
  impl_->lastSignature = impl_->keptWorldSignature = 0;
  if (id.value == 0) return;
  if (impl_->textures.size() < id.value) impl_->textures.resize(id.value);
  GpuTexture& t = impl_->textures[id.value - 1];
  if (t.external && GetImage(id)) return;  // still the target's colour
  if (t.external) t = GpuTexture{};  // destroyed: the target already freed the GL texture
  t.dirty = true;
}

// Frees the target's GL objects and, if the target still exists, makes new ones at its present
// size. The target's texture handle is then pointed at the new colour texture, so materials can
// show it like any other image.
void GlesRenderer::OnRenderTargetChanged(RenderTargetId id) {
  Impl& s = *impl_;
  if (id.value == 0) return;
  if (s.targets.size() < id.value) s.targets.resize(id.value);
  GpuTarget& t = s.targets[id.value - 1];
  // Unhook the colour from whatever texture handle showed it.
  for (GpuTexture& g : s.textures)
    if (g.external && t.color && g.id == t.color) g = GpuTexture{};
  // The loop above has to come first: once freed, the GL name may be given to another texture, and
  // an entry still holding it would show the wrong picture.
  DeleteTarget(t);
  const RenderTargetSlot* slot = GetRenderTarget(id);
  if (!slot) return;
  MakeTarget(t, slot->width, slot->height, slot->mipmaps);
  if (s.textures.size() < slot->texture.value) s.textures.resize(slot->texture.value);
  GpuTexture& g = s.textures[slot->texture.value - 1];
  // The handle may already own an ordinary texture, which would be lost when the target's name
  // replaces it.
  if (g.id && !g.external) glDeleteTextures(1, &g.id);
  g.id = t.color;
  // Keeps TextureName from uploading an image over what the cameras draw.
  g.dirty = false;
  g.external = true;
}

bool GlesRenderer::ReadRenderTarget(RenderTargetId id, Image& out) {
  const RenderTargetSlot* slot = GetRenderTarget(id);
  // False when the target doesn't exist or has no framebuffer; out is then left untouched.
  if (!slot || id.value > impl_->targets.size() || !impl_->targets[id.value - 1].fbo) return false;
  const GpuTarget& t = impl_->targets[id.value - 1];
  out.width = t.width;
  out.height = t.height;
  // Rows come bottom first, as GL stores them.
  ReadTarget(t, out.pixels);
  return true;
}

namespace {

// Uploads on first use and after a change; returns null for a missing mesh.
GpuMesh* Prepare(GlesRenderer::Impl& s, const Renderer& r, MeshId id) {
  const Mesh* mesh = r.GetMesh(id);
  // The list grows in OnMeshChanged, so a mesh that was never announced there is not drawn.
  if (!mesh || id.value > s.meshes.size()) return nullptr;
  GpuMesh& g = s.meshes[id.value - 1];
  if (!g.dirty) return &g;
  g.dirty = false;
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    // The index buffer binding belongs to the vertex array object, so binding that object is
    // enough on later uploads. The GL_ARRAY_BUFFER binding does not, which is why the other branch
    // binds it again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
  } else {
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  }
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(Vertex)), mesh->vertices.data(),
               GL_STATIC_DRAW);
  // Indices are 32-bit, which DrawWorldItem relies on for GL_UNSIGNED_INT and its byte offset.
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(uint32_t)),
               mesh->indices.data(), GL_STATIC_DRAW);
  return &g;
}

// Gives the GL texture for a handle, uploading it first if it changed. A missing or empty image
// gives the white texture. An upload changes the current texture binding, so callers bind the
// result after this call.
GLuint TextureName(GlesRenderer::Impl& s, const Renderer& r, TextureId id) {
  const Image* img = r.GetImage(id);
  if (!img || id.value > s.textures.size() || img->width <= 0 || img->height <= 0) return s.white;
  GpuTexture& t = s.textures[id.value - 1];
  if (t.external) return t.id;
  if (t.dirty) {
    // A changed image may have another size or filter, so the texture is made anew instead of
    // updated.
    if (t.id) glDeleteTextures(1, &t.id);
    t.id = MakeTexture(*img);
    t.dirty = false;
  }
  return t.id;
}

void EnsureTarget(GlesRenderer::Impl& s, int w, int h) {
  // When the size fits, the old picture is kept, which lets Submit copy a still world from here
  // again. A new size loses it, but the world's fingerprint includes the size and no longer
  // matches then.
  if (s.fbo && s.fboW == w && s.fboH == h) return;
  if (!s.fbo) {
    glGenFramebuffers(1, &s.fbo);
    glGenTextures(1, &s.fboColor);
    glGenRenderbuffers(1, &s.fboDepth);
  }
  s.fboW = w;
  s.fboH = h;
  glBindTexture(GL_TEXTURE_2D, s.fboColor);
  // Specifying the storage again under the same names replaces the old size without new objects.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glBindRenderbuffer(GL_RENDERBUFFER, s.fboDepth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, s.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, s.fboColor, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, s.fboDepth);
}

// The multisampled world target at a size; false when the driver cannot make it (the
// frame is then drawn with hard edges rather than not at all).
bool EnsureMultisampleTarget(GlesRenderer::Impl& s, int w, int h, int samples) {
  if (s.msMaxSamples < 0) glGetIntegerv(GL_MAX_SAMPLES, &s.msMaxSamples);
  // A request above the driver's limit is lowered to it; with a limit of 4, asking for 8 gives 4.
  samples = std::min(samples, s.msMaxSamples);
  if (samples <= 1) return false;
  // A failure is remembered as well, so a size the driver rejects is neither tried nor logged
  // again each frame.
  if (s.msFbo && s.msW == w && s.msH == h && s.msAsked == samples) return s.msOk;
  if (!s.msFbo) {
    glGenFramebuffers(1, &s.msFbo);
    glGenRenderbuffers(1, &s.msColor);
    glGenRenderbuffers(1, &s.msDepth);
  }
  // Holds the lowered sample count, the same value the test above compares.
  s.msW = w, s.msH = h, s.msAsked = samples;
  glBindRenderbuffer(GL_RENDERBUFFER, s.msColor);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
  glBindRenderbuffer(GL_RENDERBUFFER, s.msDepth);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, s.msFbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, s.msColor);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, s.msDepth);
  s.msOk = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (!s.msOk) Logf("render: no %dx multisampled target at %dx%d; edges stay hard", samples, w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return s.msOk;
}

// Uploads the pass's camera, sun, fog and lights into a program the first time the pass uses it.
void SetPassUniforms(GlesRenderer::Impl& s, WorldProgram& w, const RenderSettings& rs) {
  // The caller has already made this program current, as glUniform writes to the current program.
  w.passSerial = s.passSerial;
  const CameraPass& pass = *s.pass;
  glUniformMatrix4fv(w.viewProj, 1, GL_FALSE, glm::value_ptr(s.viewProj));
  glUniform3fv(w.eye, 1, glm::value_ptr(pass.eye));
  glUniform3fv(w.sunDir, 1, glm::value_ptr(s.sunDir));
  glUniform3fv(w.sunColor, 1, glm::value_ptr(s.sunColor));
  glUniform3f(w.ambient, rs.ambientLight.r, rs.ambientLight.g, rs.ambientLight.b);
  SetFogUniforms(rs, -1, w.fogColor, w.fogParams);
  glUniform1i(w.tex, 0);
  // The light arrays are rebuilt for each pass, so an equal mask could still mean other values; -1
  // forces an upload.
  w.lightMask = -1;
}

void PreparePassLights(GlesRenderer::Impl& s, const FramePlan& plan) {
  // The arrays have room for four spots and eight points, the same bits a light mask has. Lights
  // beyond that are left out.
  s.spotCount = static_cast<int>(std::min<size_t>(plan.spots.size(), 4));
  for (int i = 0; i < s.spotCount; ++i) {
    const Light& l = *plan.spots[static_cast<size_t>(i)];
    const glm::vec3 p = l.transform().position(), d = l.transform().forward();
    // The spot angle is the full cone, so 60 degrees gives a half angle of 30. The clamp keeps the
    // cone from vanishing or opening to a half space.
    const float half = glm::radians(std::clamp(l.spotAngle, 1.f, 179.f) * 0.5f);
    const glm::vec3 c = l.color.rgb() * l.intensity;
    const float range = std::max(l.range, 0.01f);
    std::memcpy(s.spotPos + 3 * i, &p, sizeof(p));
    std::memcpy(s.spotDir + 3 * i, &d, sizeof(d));
    std::memcpy(s.spotColor + 3 * i, &c, sizeof(c));
    // The light is full within three quarters of the half angle and fades from there to the edge.
    // For a 60 degree spot that is 22.5 to 30 degrees, with cosines of about 0.924 and 0.866.
    const float cosOuter = std::cos(half), cosInner = std::cos(half * 0.75f);
    float* params = s.spotParams + 4 * i;
    params[0] = cosOuter;
    // Stored as a reciprocal, about 17.3 for a 60 degree spot. A very narrow cone has nearly equal
    // cosines, and the floor keeps the factor at 10000 or less.
    params[1] = 1.f / std::max(cosInner - cosOuter, 1e-4f);
    params[2] = 1.f / (range * range);
    params[3] = 0;
  }
  s.pointCount = static_cast<int>(std::min<size_t>(plan.points.size(), 8));
  for (int i = 0; i < s.pointCount; ++i) {
    const Light& l = *plan.points[static_cast<size_t>(i)];
    const glm::vec3 p = l.transform().position(), c = l.color.rgb() * l.intensity;
    float* pr = s.pointPosRange + 4 * i;
    // The range shares the vector with the position; its floor keeps it above zero.
    pr[0] = p.x, pr[1] = p.y, pr[2] = p.z, pr[3] = std::max(l.range, 0.01f);
    std::memcpy(s.pointColor + 3 * i, &c, sizeof(c));
  }
}

// The few-lights variant's slots (see the world shader).
constexpr int kFewSpots = 1, kFewPoints = 2;

int LightVariant(uint16_t mask) {
  // The cheapest variant that can hold the lights wins. Spot 0 alone gives 1; spot 1 alone has
  // mask 2 and gives 2, as do two points (0x30). Three points (0x70) give 3.
  if (mask == 0) return 0;
  if (mask == 1) return 1;
  const int spots = std::popcount(static_cast<unsigned>(mask & 0xFu));
  const int points = std::popcount(static_cast<unsigned>(mask >> 4));
  return spots <= kFewSpots && points <= kFewPoints ? 2 : 3;
}

// Uploads the lights of `mask` (bit i: spot i, bit 4 + i: point i) packed from index 0; the
// few-lights variant gets its fixed slots filled, the unused ones black.
void SetDrawLights(GlesRenderer::Impl& s, WorldProgram& w, uint16_t mask) {
  // The program still holds these lights from an earlier draw in this pass.
  if (w.lightMask == mask) return;
  w.lightMask = mask;
  const bool few = LightVariant(mask) == 2;
  float pos[12] = {}, dir[12] = {}, params[16] = {}, color[12] = {};
  int n = 0;
  for (int i = 0; i < s.spotCount; ++i) {
    // Chosen lights are packed without gaps: mask 0x5 puts spot 0 in slot 0 and spot 2 in slot 1.
    if (!(mask & (1u << i))) continue;
    std::memcpy(pos + 3 * n, s.spotPos + 3 * i, 3 * sizeof(float));
    std::memcpy(dir + 3 * n, s.spotDir + 3 * i, 3 * sizeof(float));
    std::memcpy(params + 4 * n, s.spotParams + 4 * i, 4 * sizeof(float));
    std::memcpy(color + 3 * n, s.spotColor + 3 * i, 3 * sizeof(float));
    ++n;
  }
  // The few-lights variant has a fixed spot slot. Without a spot it uploads the zeros the arrays
  // began with, a black light that adds nothing.
  if (few) n = kFewSpots;
  if (w.spotCount >= 0) glUniform1i(w.spotCount, n);
  if (n) {
    glUniform3fv(w.spotPos, n, pos);
    glUniform3fv(w.spotDir, n, dir);
    glUniform4fv(w.spotParams, n, params);
    glUniform3fv(w.spotColor, n, color);
  }
  float ppos[32] = {}, pcol[24] = {};
  int m = 0;
  for (int i = 0; i < s.pointCount; ++i) {
    // Points begin at bit 4, after the four spot bits, so point 2 is bit 6.
    if (!(mask & (1u << (4 + i)))) continue;
    std::memcpy(ppos + 4 * m, s.pointPosRange + 4 * i, 4 * sizeof(float));
    std::memcpy(pcol + 3 * m, s.pointColor + 3 * i, 3 * sizeof(float));
    ++m;
  }
  if (few) {
    for (int i = m; i < kFewPoints; ++i) ppos[4 * i + 3] = 1.f;  // a black slot needs a range
    m = kFewPoints;
  }
  if (w.pointCount >= 0) glUniform1i(w.pointCount, m);
  if (m && w.pointPosRange >= 0) {
    glUniform4fv(w.pointPosRange, m, ppos);
    glUniform3fv(w.pointColor, m, pcol);
  }
}

}  // namespace

void GlesRenderer::BeginDrawing(const FramePlan& plan) {
  Impl& s = *impl_;
  if (plan.sun) {
    // The light travels along its forward axis, while sunDir points back towards the sun.
    s.sunDir = -plan.sun->transform().forward();
    s.sunColor = plan.sun->color.rgb() * plan.sun->intensity;
  } else {
    // Without a sun the direction still has unit length, and the black colour removes its light.
    s.sunDir = glm::vec3(0, 1, 0);
    s.sunColor = glm::vec3(0);
  }
  // Reset cached state: other code (or a previous frame's failure) may have touched GL.
  s.lastBlend = s.lastDepthWrite = s.lastCull = -1;
  SetBlend(s, BlendMode::Opaque);
  SetDepthWrite(s, true);
  SetCull(s, true);
  glCullFace(GL_BACK);
  // Meshes wind counter-clockwise around their outward normal in the world's left-handed
  // axes; the z flip of the view makes those clockwise on screen.
  glFrontFace(GL_CW);
  glEnable(GL_DEPTH_TEST);
  // Less-or-equal rather than less, so that the sky at the far plane still passes where the depth
  // buffer holds its cleared value of 1.
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_SCISSOR_TEST);
}

// Draws the cameras that have a render target. Runs before the screen's passes so that materials
// showing a target use this frame's picture, and ends with the window's framebuffer bound.
void GlesRenderer::DrawTargetPasses(const FramePlan& plan) {
  Impl& s = *impl_;
  for (const CameraPass& pass : plan.passes) {
    const RenderTargetId id = pass.camera ? pass.camera->targetTexture : RenderTargetId{};
    if (!id || !GetRenderTarget(id) || id.value > s.targets.size()) continue;
    const GpuTarget& t = s.targets[id.value - 1];
    if (!t.fbo) continue;
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    DrawPass(pass, plan, t.width, t.height);
    // Drawing changes only the largest level, so the smaller ones have to be rebuilt from it.
    if (t.mipmaps) {
      glBindTexture(GL_TEXTURE_2D, t.color);
      glGenerateMipmap(GL_TEXTURE_2D);
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Draws the render targets alone, with no canvas and no swap. The saved fingerprints are dropped
// because a target's handle stays the same while its picture changes.
void GlesRenderer::SubmitToTargets(const FramePlan& plan) {
  if (!impl_->ready) return;
  impl_->lastSignature = impl_->keptWorldSignature = 0;  // a texture the next frame may show has new pixels
  BeginDrawing(plan);
  DrawTargetPasses(plan);
}

// Draws a whole frame in order: render targets, world cameras, overlay cameras, canvas,
// screenshot, swap. The world may go to the multisampled, the scaled or the kept target or
// straight to the screen; except in the last case it is copied to the screen before the canvas is
// drawn.
void GlesRenderer::Submit(const FramePlan& plan) {
  Impl& s = *impl_;
  if (!s.ready) {
    // A request that can't be served is dropped, so it doesn't wait for some later frame.
    pendingScreenshot_.clear();
    return;
  }
  if (window_) {
    const int w = window_->drawableWidth(), h = window_->drawableHeight();
    // A window reporting a zero size leaves the last usable size in place.
    if (w > 0 && h > 0 && (w != screenWidth() || h != screenHeight())) SetScreenSize(w, h);
  }
  const int fullW = screenWidth(), fullH = screenHeight();
  // The sample count is not part of FrameSignature, so a change has to cancel the saved
  // fingerprint by hand.
  if (options().edgeSamples != s.lastEdgeSamples) {
    s.lastEdgeSamples = options().edgeSamples;
    s.lastSignature = 0;
  }
  // Skipping is tried only when a complete, ordinary frame goes to a window. A pending screenshot,
  // a hidden world or canvas, or the frame overlay makes the frame draw.
  if (skipUnchangedFrames && pendingScreenshot_.empty() && drawWorld && drawCanvas && !showFrameOverlay && window_ &&
      presentEachFrame) {
    const uint64_t signature = FrameSignature(plan, canvas(), settings(), fullW, fullH, renderScale());
    if (signature != 0 && signature == s.lastSignature) {
      // Returns without a swap, so the window keeps its picture, and the counts of the frame still
      // on show are reported.
      stats_.drawCalls = s.lastDrawCalls;
      stats_.triangles = s.lastTriangles;
      ++s.skipped;
      return;
    }
    s.lastSignature = signature;
  } else {
    // What is drawn now may not be a complete frame, so it must not serve as the one to compare
    // with next time.
    s.lastSignature = 0;
  }
  const bool scaled = renderScale() < 0.999f;
  // Multisampled edges at full size only: a world drawn smaller is softened by its filtered
  // stretch to the screen already.
  const bool multisampled = options().edgeSamples > 1 && !scaled && drawWorld &&
                            EnsureMultisampleTarget(s, fullW, fullH, options().edgeSamples);
  // At scale 0.5 a 1280x720 window gets a 640x360 world. The floor of one pixel keeps a tiny
  // window from asking for an empty target.
  const int worldW = scaled ? std::max(1, static_cast<int>(std::lround(fullW * renderScale()))) : fullW;
  const int worldH = scaled ? std::max(1, static_cast<int>(std::lround(fullH * renderScale()))) : fullH;

  BeginDrawing(plan);
  DrawTargetPasses(plan);

  // A frame with a screenshot due is drawn into a render target, read back from there and
  // then copied to the window: the window's own pixels may be undefined where another
  // window covers it.
  bool shooting = false;
  if (!pendingScreenshot_.empty())
    shooting = (s.frame.fbo && s.frame.width == fullW && s.frame.height == fullH) || MakeTarget(s.frame, fullW, fullH, false);
  // Stands for the window for the rest of the frame: the screenshot target if there is one, else
  // framebuffer 0.
  const GLuint screen = shooting ? s.frame.fbo : 0;
  glBindFramebuffer(GL_FRAMEBUFFER, screen);
  if (multisampled)
    glBindFramebuffer(GL_FRAMEBUFFER, s.msFbo);
  else if (scaled)
    EnsureTarget(s, worldW, worldH);
  // Clear once here only when no camera clears the whole target itself (fill is dear on
  // software and tiled GPUs alike).
  auto onScreen = [](const CameraPass& pass) { return pass.camera && !pass.camera->targetTexture; };
  // Overlay cameras don't count, because they draw after the world. A Skybox camera counts whether
  // or not a sky is drawn, as DrawPass clears to a colour when there is none.
  bool coveredByCamera = false;
  for (const CameraPass& pass : plan.passes) {
    if (!onScreen(pass)) continue;
    const Camera& c = *pass.camera;
    if (!c.isOverlay && c.rect.x <= 0 && c.rect.y <= 0 && c.rect.width >= 1 && c.rect.height >= 1 &&
        (c.clearFlags == CameraClearFlags::Skybox || c.clearFlags == CameraClearFlags::SolidColor)) {
      coveredByCamera = true;
      break;
    }
  }
  // A world that stood still since the last frame is drawn once more into a kept target and
  // then only copied while it stays so: filling the screen with the 3D scene costs a software
  // renderer more than the panels over it. A moving world (a ride) is drawn straight.
  const uint64_t worldSignature =
      drawWorld && keepStillWorld && !multisampled ? FrameSignature(plan, s.noCanvas, settings(), worldW, worldH, renderScale()) : 0;
  // For an unmoving world under changing panels, frame 1 is drawn straight, frame 2 matches it and
  // is drawn into the kept target, and frame 3 only copies. The world's movement ends this at
  // once, as the fingerprints then differ.
  const bool still = worldSignature != 0 && worldSignature == s.lastWorldSignature;
  s.lastWorldSignature = worldSignature;
  // Being still isn't enough: the kept target must hold this very world, and a change to a mesh or
  // texture resets that to 0.
  const bool kept = still && worldSignature == s.keptWorldSignature;
  bool toKept = false;
  // A scaled world already lies in its own target and needs no second one. If the target can't be
  // made, the world goes straight to the screen as before.
  if (still && !scaled && !kept)
    toKept = (s.stillWorld.fbo && s.stillWorld.width == fullW && s.stillWorld.height == fullH) || MakeTarget(s.stillWorld, fullW, fullH, false);
  const GLuint worldFbo = multisampled ? s.msFbo : scaled ? s.fbo : toKept || kept ? s.stillWorld.fbo : screen;
  if (!kept) {
    // Making a target above may have left another framebuffer bound, so the destination is bound
    // again here.
    glBindFramebuffer(GL_FRAMEBUFFER, worldFbo);
    glViewport(0, 0, worldW, worldH);
    if (!coveredByCamera || !drawWorld) {
      glClearColor(0, 0, 0, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (const CameraPass& pass : plan.passes)
      if (drawWorld && onScreen(pass) && !pass.camera->isOverlay) DrawPass(pass, plan, worldW, worldH);
    // Only a target that outlives the frame may be marked as holding the world. Drawing straight
    // to the screen sets 0, as does a moving scaled world, whose target is drawn over each frame.
    s.keptWorldSignature = still && (scaled || toKept) ? worldSignature : 0;
  }
  if (worldFbo != screen && !multisampled) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, worldFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, screen);
    // Stretching needs linear filtering, while an equal size is copied pixel for pixel.
    glBlitFramebuffer(0, 0, worldW, worldH, 0, 0, fullW, fullH, GL_COLOR_BUFFER_BIT, scaled ? GL_LINEAR : GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, screen);
    // The copy brings colour but no depth, so depth is cleared for the overlay cameras, and the
    // mask must be on for the clear to work.
    SetDepthWrite(s, true);
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  glViewport(0, 0, fullW, fullH);
  // Called for the overlay cameras; the world's cameras were handled above, where a kept world can
  // skip them.
  auto drawPasses = [&](bool overlay, int tw, int th) {
    if (!drawWorld) return;
    for (const CameraPass& pass : plan.passes)
      if (onScreen(pass) && pass.camera->isOverlay == overlay) DrawPass(pass, plan, tw, th);
  };
  if (multisampled) {
    // The overlay cameras (the rider's view) are smoothed with the world, then all of it is
    // resolved into the frame; the HUD goes on top at one sample.
    SetDepthWrite(s, true);
    // The overlay starts with empty depth, so things near the camera aren't cut off by the world.
    glClear(GL_DEPTH_BUFFER_BIT);
    drawPasses(true, fullW, fullH);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.msFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, screen);
    // A multisampled source can't be stretched: GL demands equal rectangles here, which is why
    // multisampling is refused for scaled worlds.
    glBlitFramebuffer(0, 0, fullW, fullH, 0, 0, fullW, fullH, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, screen);
  } else {
    drawPasses(true, fullW, fullH);
  }
  DrawCanvas(fullW, fullH);

  if (!pendingScreenshot_.empty()) {
    if (shooting) {
      std::vector<uint8_t> pixels;
      // Read after the canvas has been drawn, so the picture includes the HUD.
      ReadTarget(s.frame, pixels);
      if (WritePng(pendingScreenshot_, fullW, fullH, pixels, RowOrder::BottomUp))
        Logf("render: screenshot saved to %s", pendingScreenshot_.c_str());
      // The frame was drawn away from the window and still has to be shown there.
      glBindFramebuffer(GL_READ_FRAMEBUFFER, s.frame.fbo);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
      glBlitFramebuffer(0, 0, fullW, fullH, 0, 0, fullW, fullH, GL_COLOR_BUFFER_BIT, GL_NEAREST);
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
    } else {
      Logf("render: no screenshot: the frame target could not be made");
    }
    pendingScreenshot_.clear();
  }
  // Kept for skipped frames, which report these counts instead of zero.
  s.lastDrawCalls = stats_.drawCalls;
  s.lastTriangles = stats_.triangles;
  if (window_ && presentEachFrame) window_->Swap();
}

// Draws one camera into the framebuffer bound by the caller, using the camera's share of a target
// of the given size. The order is opaque items, sky, see-through backdrop, particles, then the
// other see-through items.
void GlesRenderer::DrawPass(const CameraPass& pass, const FramePlan& plan, int targetW, int targetH) {
  Impl& s = *impl_;
  const Camera& cam = *pass.camera;
  // A camera with x 0.5 and width 0.5 on a 1280 pixel target gets x 640 and width 640.
  const int vx = static_cast<int>(std::lround(cam.rect.x * targetW));
  const int vy = static_cast<int>(std::lround(cam.rect.y * targetH));
  // A rectangle that rounds to nothing still gets one pixel, as the scissor and viewport share
  // this size.
  const int vw = std::max(1, static_cast<int>(std::lround(cam.rect.width * targetW)));
  const int vh = std::max(1, static_cast<int>(std::lround(cam.rect.height * targetH)));
  glViewport(vx, vy, vw, vh);
  if (cam.clearFlags != CameraClearFlags::Nothing) {
    // glClear ignores the viewport, so without the scissor one camera would wipe its neighbours'
    // parts of the target.
    glEnable(GL_SCISSOR_TEST);
    glScissor(vx, vy, vw, vh);
    SetDepthWrite(s, true);
    GLbitfield bits = GL_DEPTH_BUFFER_BIT;
    // A drawn sky covers every pixel the world leaves, so only the depth needs clearing.
    if (cam.clearFlags == CameraClearFlags::SolidColor || (cam.clearFlags == CameraClearFlags::Skybox && !pass.drawSky)) {
      // A Skybox camera with no sky to draw takes the fog colour when fog is on, so that distant
      // things fade into the background.
      const Color bg = cam.clearFlags == CameraClearFlags::Skybox && settings().fog ? settings().fogColor : cam.backgroundColor;
      // A target keeps the alpha (a picture over a transparent background).
      glClearColor(bg.r, bg.g, bg.b, cam.targetTexture ? bg.a : 1.f);
      bits |= GL_COLOR_BUFFER_BIT;
    }
    glClear(bits);
    glDisable(GL_SCISSOR_TEST);
  }
  const glm::mat4 viewProj = pass.projection * pass.view;

  // Programs take this pass's uniforms when the pass first uses them (SetPassUniforms).
  PreparePassLights(s, plan);
  s.pass = &pass;
  s.viewProj = viewProj;
  // Makes each program's stored serial outdated, so its camera, fog and light uniforms are
  // uploaded again when first used.
  ++s.passSerial;
  s.active = nullptr;
  s.boundMaterial = nullptr;
  // The sky goes after the opaque world, depth-tested at the far plane, so only the pixels
  // the world left uncovered pay for it.
  const Material* sky = pass.drawSky ? settings().skybox.get() : nullptr;
  for (const DrawItem& item : pass.opaque) {
    // Sky materials are held back from the opaque draws. The settings' skybox comes first; without
    // one, the first such item supplies the sky and its mesh is not drawn.
    if (item.material->shader == ShaderKind::Sky) {
      if (!sky) sky = item.material;
      continue;
    }
    DrawWorldItem(item);
  }
  if (sky) DrawSky(*sky, pass);
  // See-through things queued before the transparent queue belong to the backdrop (clouds,
  // the sun): they go before the particles, so rain and snow fall in front of them.
  size_t backdrop = 0;
  // Relies on the list being ordered by render queue: the loop stops at the first item of the
  // transparent queue or later.
  for (; backdrop < pass.transparent.size() && pass.transparent[backdrop].material->renderQueue < RenderQueue::kTransparent;
       ++backdrop)
    DrawWorldItem(pass.transparent[backdrop]);
  DrawParticles(pass);
  for (size_t i = backdrop; i < pass.transparent.size(); ++i) DrawWorldItem(pass.transparent[i]);
  // Unbinds the vertex array so that later buffer bindings can't alter the last mesh's.
  glBindVertexArray(0);
}

// Fills the pixels the world left free with a three-colour gradient and, if the material asks for
// it, a sun. It needs the depth of the opaque world to be in place already.
void GlesRenderer::DrawSky(const Material& m, const CameraPass& pass) {
  Impl& s = *impl_;
  const Color sunTint = m.HasProperty("_SunColor") ? m.GetColor("_SunColor") : Color::Black();
  // Skies without a sun tint take the variant without the sun's disc and glow.
  const bool sunShows = sunTint.r > 0 || sunTint.g > 0 || sunTint.b > 0;
  const SkyProgram& sky = sunShows ? s.skySun : s.sky;
  glUseProgram(sky.id);
  // Rotation only: the sky is infinitely far away.
  glm::mat4 view = pass.view;
  // Without this the camera's position would shift the sky.
  view[3] = glm::vec4(0, 0, 0, 1);
  // Leads from clip space back to world directions, from which a sky colour can be found for each
  // pixel.
  const glm::mat4 inv = glm::inverse(pass.projection * view);
  glUniformMatrix4fv(sky.invViewProj, 1, GL_FALSE, glm::value_ptr(inv));
  const Color top = m.GetColor("_Color");
  // A missing horizon colour falls back to the top colour and a missing bottom colour to the
  // horizon, so a material with just "_Color" gives an even sky.
  const Color horizon = m.HasProperty("_HorizonColor") ? m.GetColor("_HorizonColor") : top;
  const Color bottom = m.HasProperty("_BottomColor") ? m.GetColor("_BottomColor") : horizon;
  glUniform3f(sky.top, top.r, top.g, top.b);
  glUniform3f(sky.horizon, horizon.r, horizon.g, horizon.b);
  glUniform3f(sky.bottom, bottom.r, bottom.g, bottom.b);
  glUniform3fv(sky.sunDir, 1, glm::value_ptr(s.sunDir));
  glUniform3f(sky.sunColor, sunTint.r, sunTint.g, sunTint.b);
  glUniform1f(sky.sunSize, std::max(m.GetFloat("_SunSize", 1.f), 0.01f));
  SetBlend(s, BlendMode::Opaque);
  // The sky leaves the depth buffer alone and is drawn without culling, since its triangle has no
  // mesh winding to rely on.
  SetDepthWrite(s, false);
  SetCull(s, false);
  glBindVertexArray(s.emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
  ++stats_.triangles;
  // The sky changed the program and the blend state behind the cache, so the next item has to set
  // its own again.
  s.boundMaterial = nullptr;
  s.active = nullptr;
}

// Draws one submesh: it uploads the mesh if needed, picks the shader variant from material, lights
// and fog, and then sends only the uniforms that differ from the previous draw. A missing mesh, an
// empty submesh or a failed variant draws nothing.
void GlesRenderer::DrawWorldItem(const DrawItem& item) {
  Impl& s = *impl_;
  const Material& m = *item.material;
  GpuMesh* g = Prepare(s, *this, item.mesh);
  if (!g) return;
  const Mesh& mesh = *GetMesh(item.mesh);
  const SubMesh sm = mesh.GetSubMesh(static_cast<int>(item.subMesh));
  if (sm.indexCount == 0) return;
  WorldVariant v;
  switch (m.shader) {
    case ShaderKind::Lit: v.kind = 0; break;
    case ShaderKind::Unlit: v.kind = 1; break;
    // Scrolling shares the unlit program; only the scrollV uniform set below tells them apart.
    case ShaderKind::Scrolling: v.kind = 1; break;
    case ShaderKind::Emissive: v.kind = 2; break;
    case ShaderKind::Mirror: v.kind = 3; break;
    case ShaderKind::Sky: v.kind = 1; break;
  }
  const GLuint tex = TextureName(s, *this, m.mainTexture());
  // The white texture means there is nothing to sample, so the untextured variant is used.
  v.tex = tex != s.white;
  // One spot alone (the headlight) takes the loop-free variant.
  const uint16_t lightMask = v.kind == 0 || v.kind == 3 ? item.lightMask : 0;
  v.lights = LightVariant(lightMask);
  const RenderSettings& rs = settings();
  // Fog needs both the material's and the scene's consent. The shift by one leaves 0 for off.
  v.fog = m.receiveFog && rs.fog ? static_cast<int>(rs.fogMode) + 1 : 0;
  WorldProgram& program = s.world[static_cast<size_t>(v.index())];
  if (!program.tried) program.Init(v);
  if (!program.id) return;
  if (&program != s.active) {
    s.active = &program;
    glUseProgram(program.id);
    // A program used earlier in this pass keeps its camera and fog uniforms, so switching back to
    // it costs no upload.
    if (program.passSerial != s.passSerial) SetPassUniforms(s, program, rs);
    s.boundMaterial = nullptr;  // material uniforms live in each program
  }
  // Outside the program check, since two items may share a program and yet be reached by different
  // lights.
  if (v.lights) SetDrawLights(s, program, lightMask);
  // Consecutive items with the same material skip this block and send just their matrices.
  if (s.boundMaterial != &m) {
    s.boundMaterial = &m;
    const Color c = m.color();
    glUniform4f(s.active->color, c.r, c.g, c.b, c.a);
    const glm::vec4 echo = m.HasProperty("_echoRGBA") ? m.GetVector("_echoRGBA") : glm::vec4(1);
    glUniform4fv(s.active->echo, 1, glm::value_ptr(echo));
    glUniform1f(s.active->emission, m.GetFloat("_EmissionFactor", 1.f));
    glUniform1f(s.active->fresnel, m.GetFloat("_FresnelPower", 4.f));
    glUniform4f(s.active->uvST, m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x, m.mainTextureOffset.y);
    // Other shaders send 0, as the unlit program may still hold the offset of a scrolling
    // material.
    glUniform1f(s.active->scrollV, m.shader == ShaderKind::Scrolling ? m.GetFloat("_EnvTimer") : 0.f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, tex);
    SetBlend(s, m.blend);
    SetDepthWrite(s, m.depthWrite);
    SetCull(s, !m.doubleSided);
  }
  glUniformMatrix4fv(s.active->model, 1, GL_FALSE, glm::value_ptr(item.model));
  // Keeps normals perpendicular to their surface under uneven scaling, where the model matrix
  // itself would tilt them.
  const glm::mat3 normalMat = glm::inverseTranspose(glm::mat3(item.model));
  glUniformMatrix3fv(s.active->normalMat, 1, GL_FALSE, glm::value_ptr(normalMat));
  glBindVertexArray(g->vao);
  // The last argument is a byte offset into the bound index buffer: a first index of 300 becomes
  // 1200.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(sm.indexCount), GL_UNSIGNED_INT,
                 reinterpret_cast<void*>(static_cast<uintptr_t>(sm.firstIndex) * sizeof(uint32_t)));
  ++stats_.drawCalls;
  stats_.triangles += sm.indexCount / 3;
}

// Draws each emitter with one instanced call: particles are turned into world-space instances,
// uploaded to a shared buffer and expanded from a common quad.
void GlesRenderer::DrawParticles(const CameraPass& pass) {
  Impl& s = *impl_;
  if (pass.particles.empty()) return;
  glUseProgram(s.particle.id);
  const glm::mat4 viewProj = pass.projection * pass.view;
  glUniformMatrix4fv(s.particle.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform3fv(s.particle.eye, 1, glm::value_ptr(pass.eye));
  const glm::mat4 camToWorld = glm::inverse(pass.view);
  // The camera's right and up axes in world space, used to turn the quads towards the viewer.
  // Normalizing removes any scale in the view matrix.
  const glm::vec3 right = glm::normalize(glm::vec3(camToWorld[0])), up = glm::normalize(glm::vec3(camToWorld[1]));
  glUniform3fv(s.particle.camRight, 1, glm::value_ptr(right));
  glUniform3fv(s.particle.camUp, 1, glm::value_ptr(up));
  SetFogUniforms(settings(), s.particle.fogMode, s.particle.fogColor, s.particle.fogParams);
  glUniform1i(s.particle.tex, 0);
  // Particles are still hidden by the world in front of them, but don't hide each other.
  SetDepthWrite(s, false);
  SetCull(s, false);
  glBindVertexArray(s.quadVao);
  glBindBuffer(GL_ARRAY_BUFFER, s.instanceVbo);
  for (const ParticleEmitter* e : pass.particles) {
    const auto& ps = e->particles();
    if (ps.empty()) continue;
    s.instances.clear();
    const bool local = e->simulationSpace == ParticleSpace::Local;
    const glm::mat4 m = local ? e->transform().LocalToWorld() : glm::mat4(1.f);
    for (const Particle& p : ps) {
      const glm::vec3 pos = local ? glm::vec3(m * glm::vec4(p.position, 1.f)) : p.position;
      // Velocity is a direction, so the 3x3 part applies the emitter's rotation and scale without
      // its position.
      const glm::vec3 vel = local ? glm::mat3(m) * p.velocity : p.velocity;
      const Color c = e->ColorAt(p);
      s.instances.push_back(ParticleInstance{{pos.x, pos.y, pos.z, p.size}, {c.r, c.g, c.b, c.a}, {vel.x, vel.y, vel.z}});
    }
    const size_t bytes = s.instances.size() * sizeof(ParticleInstance);
    // Growing to twice the need avoids a new allocation for small increases: 100 particles need
    // 4400 bytes and get 8800, enough for 200.
    if (bytes > s.instanceCapacity) {
      s.instanceCapacity = bytes * 2;
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.instanceCapacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), s.instances.data());
    const bool stretched = e->renderMode == ParticleRenderMode::StretchedBillboard;
    // A length of -1 marks an ordinary billboard.
    glUniform2f(s.particle.stretch, stretched ? e->lengthScale : -1.f, e->velocityScale);
    const bool additive = e->blend == BlendMode::Additive;
    glUniform1i(s.particle.additive, additive ? 1 : 0);
    glUniform1i(s.particle.hasTex, e->texture ? 1 : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, TextureName(s, *this, e->texture));
    // Emitters know two modes here: anything that isn't additive is alpha blended, even if marked
    // opaque.
    SetBlend(s, additive ? BlendMode::Additive : BlendMode::AlphaBlend);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(s.instances.size()));
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int64_t>(s.instances.size()) * 2;
  }
  // Forces the see-through items that follow to select their program and material state again.
  s.boundMaterial = nullptr;
  s.active = nullptr;
}

// Draws the canvas in three steps: regroup its batches to save draws, copy the vertices in group
// order into one buffer, then draw each group with its texture and clip.
void GlesRenderer::DrawCanvas(int w, int h) {
  Impl& s = *impl_;
  const Canvas& c = canvas();
  if (c.empty()) return;
  // The whole window, whatever size the world was drawn at.
  glViewport(0, 0, w, h);
  // Both programs may be needed below, and each keeps its own uniforms, so both get the screen
  // size.
  for (const CanvasProgram* p : {&s.canvasSolid, &s.canvas}) {
    glUseProgram(p->id);
    glUniform2f(p->screen, static_cast<float>(w), static_cast<float>(h));
  }
  // Works because the loop ends with the textured program in use; active starts with the same one,
  // so the two have to stay in step.
  glUniform1i(s.canvas.tex, 0);
  const CanvasProgram* active = &s.canvas;
  // Panels are layered by drawing order alone, so the depth left by the cameras must not hide
  // them.
  glDisable(GL_DEPTH_TEST);
  SetCull(s, false);
  SetBlend(s, BlendMode::AlphaBlend);
  // Each draw costs a software renderer about as much as filling a big panel, and a screen
  // of cards switches texture every few quads (panel, icon, text, button...). A batch is
  // drawn with the last earlier one of the same texture and clip when it overlaps nothing
  // drawn in between: the pixels come out the same, in a handful of draws.
  const std::vector<CanvasBatch>& batches = c.batches();
  const std::vector<CanvasVertex>& vertices = c.vertices();
  s.canvasGroups.clear();
  // Forms a linked list per group: each entry names the next batch of the same group, and -1 ends
  // it.
  s.canvasNext.assign(batches.size(), -1);
  for (int i = 0; i < static_cast<int>(batches.size()); ++i) {
    const CanvasBatch& b = batches[static_cast<size_t>(i)];
    // Starts inside out, so the first vertex sets all four sides.
    glm::vec4 box(std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                  std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest());
    for (uint32_t v = b.firstVertex; v < b.firstVertex + b.vertexCount; ++v) {
      const glm::vec2 p = vertices[v].position;
      box = glm::vec4(std::min(box.x, p.x), std::min(box.y, p.y), std::max(box.z, p.x), std::max(box.w, p.y));
    }
    box += glm::vec4(-1, -1, 1, 1);  // a pixel's margin for edges that share a pixel
    int into = -1;
    // Searches backwards from the newest group. Take a panel, an icon on it and a second panel
    // elsewhere with the first one's texture: the second panel clears the icon, joins the first
    // and saves a draw. If it touched the icon, it would begin a new group and be drawn on top.
    for (int g = static_cast<int>(s.canvasGroups.size()) - 1; g >= 0; --g) {
      const Impl::CanvasGroup& group = s.canvasGroups[static_cast<size_t>(g)];
      // Tested before the overlap, because a batch may cover its own group: it is appended at the
      // end and still drawn later.
      if (group.texture == b.texture.value && group.clip == b.clip) {
        into = g;
        break;
      }
      const bool overlaps = group.box.x < box.z && box.x < group.box.z && group.box.y < box.w && box.y < group.box.w;
      // Moving the batch past this group would change what lies on top, so the search ends.
      if (overlaps) break;
    }
    if (into < 0) {
      s.canvasGroups.push_back(Impl::CanvasGroup{b.texture.value, b.clip, box, i, i});
      continue;
    }
    Impl::CanvasGroup& group = s.canvasGroups[static_cast<size_t>(into)];
    s.canvasNext[static_cast<size_t>(group.last)] = i;
    group.last = i;
    // The group's box has to cover the new batch too, or a later batch could be moved underneath
    // it.
    group.box = glm::vec4(std::min(group.box.x, box.x), std::min(group.box.y, box.y), std::max(group.box.z, box.z),
                          std::max(group.box.w, box.w));
  }
  s.canvasOrdered.clear();
  for (Impl::CanvasGroup& group : s.canvasGroups) {
    // Following the links lays a group's vertices side by side, so that one draw call covers them.
    group.firstVertex = static_cast<uint32_t>(s.canvasOrdered.size());
    for (int i = group.first; i >= 0; i = s.canvasNext[static_cast<size_t>(i)]) {
      const CanvasBatch& b = batches[static_cast<size_t>(i)];
      s.canvasOrdered.insert(s.canvasOrdered.end(), vertices.begin() + b.firstVertex,
                             vertices.begin() + b.firstVertex + b.vertexCount);
    }
    group.vertexCount = static_cast<uint32_t>(s.canvasOrdered.size()) - group.firstVertex;
  }

  glBindVertexArray(s.canvasVao);
  glBindBuffer(GL_ARRAY_BUFFER, s.canvasVbo);
  const size_t bytes = s.canvasOrdered.size() * sizeof(CanvasVertex);
  // Grows to twice the need, like the particle buffer, so a HUD that gains a few quads doesn't
  // allocate each frame.
  if (bytes > s.canvasCapacity) {
    s.canvasCapacity = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.canvasCapacity), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), s.canvasOrdered.data());
  glActiveTexture(GL_TEXTURE0);
  for (const Impl::CanvasGroup& group : s.canvasGroups) {
    // The scissor is switched for each group, because one without a clip may follow one that has
    // it.
    if (group.clip.enabled()) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(group.clip.x, group.clip.y, group.clip.width, group.clip.height);
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    const GLuint tex = TextureName(s, *this, TextureId{group.texture});
    // Groups without a usable texture resolve to white and take the solid program, which samples
    // nothing.
    const CanvasProgram* want = tex == s.white ? &s.canvasSolid : &s.canvas;
    if (want != active) glUseProgram((active = want)->id);
    if (want == &s.canvas) glBindTexture(GL_TEXTURE_2D, tex);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(group.firstVertex), static_cast<GLsizei>(group.vertexCount));
    ++stats_.drawCalls;
  }
  // Leaves no scissor behind, since it would also cut the screenshot's copy to the window.
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_DEPTH_TEST);
  glBindVertexArray(0);
}

}  // namespace ls::engine
