#pragma once
// A material is shared by every renderer that uses it, so tinting one material recolours
// a whole group of objects (weather tints, paint). Properties are looked up by name
// ("_Color", "_EnvTimer", "_echoRGBA", "_FresnelPower", "_EmissionFactor", "_MainTex").
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/color.h"
#include "engine/render/texture.h"

namespace ls::engine {

enum class ShaderKind : int32_t {
  Lit,        // "_Color" x texture x vertex colour; sun and ambient per vertex, headlight and lamps per pixel, fog
  Unlit,      // "_Color" x texture x vertex colour, fog
  Emissive,   // lamps and lit windows: "_Color" x "_EmissionFactor" (1 when unset) x "_echoRGBA" (white when unset), fog
  Mirror,     // lit, plus a fresnel rim of "_Color": pow(1 - n.v, "_FresnelPower") x "_EmissionFactor"
  Scrolling,  // unlit, texture scrolled along v by "_EnvTimer" (moving road marks, water)
  Sky,        // drawn behind everything: vertical gradient "_BottomColor" -> "_HorizonColor" -> "_Color" (top)
};

enum class BlendMode : int32_t { Opaque, AlphaBlend, Additive };

// Draw order buckets; queues at or above kTransparent are sorted back to front.
namespace RenderQueue {
constexpr int kBackground = 1000;
constexpr int kGeometry = 2000;
constexpr int kTransparent = 3000;
constexpr int kOverlay = 4000;
}  // namespace RenderQueue

class Material {
 public:
  explicit Material(std::string name, ShaderKind shader = ShaderKind::Lit);

  // A separate copy (renderers that must not share a tint).
  std::shared_ptr<Material> Clone(std::string newName) const;

  std::string name;
  ShaderKind shader = ShaderKind::Lit;
  BlendMode blend = BlendMode::Opaque;
  int renderQueue = RenderQueue::kGeometry;
  bool doubleSided = false;
  bool receiveFog = true;
  // False: spot and point lights pass it by and it takes the cheap sun-and-ambient path
  // (a large backdrop whose glow is baked into its vertex colours).
  bool receiveLocalLights = true;
  bool depthWrite = true;  // transparent materials usually turn it off
  glm::vec2 mainTextureScale{1, 1};
  glm::vec2 mainTextureOffset{0, 0};

  // Missing properties read as their defaults: colour white, float 0, vector zero, no texture.
  void SetColor(std::string_view property, Color value);
  Color GetColor(std::string_view property) const;
  void SetFloat(std::string_view property, float value);
  float GetFloat(std::string_view property) const;
  float GetFloat(std::string_view property, float fallback) const;
  void SetVector(std::string_view property, glm::vec4 value);
  glm::vec4 GetVector(std::string_view property) const;
  void SetTexture(std::string_view property, TextureId texture);
  TextureId GetTexture(std::string_view property) const;
  bool HasProperty(std::string_view property) const;
  // Counts property writes (a changed frame shows it without comparing every property).
  uint32_t version() const { return version_; }

  // "_Color" and "_MainTex", the common case.
  Color color() const { return GetColor("_Color"); }
  void SetColor(Color value) { SetColor("_Color", value); }
  TextureId mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(TextureId texture) { SetTexture("_MainTex", texture); }

  bool isTransparent() const { return renderQueue >= RenderQueue::kTransparent || blend != BlendMode::Opaque; }
  // Makes this an alpha-blended material in the transparent queue.
  void MakeTransparent(BlendMode mode = BlendMode::AlphaBlend);

 private:
  enum class Kind : uint8_t { Color, Float, Vector, Texture };
  struct Property {
    std::string name;
    Kind kind;
    glm::vec4 value{0};
    TextureId texture;
  };
  const Property* Find(std::string_view property, Kind kind) const;
  Property& Upsert(std::string_view property, Kind kind);
  std::vector<Property> properties_;
  uint32_t version_ = 0;
};

using MaterialRef = std::shared_ptr<Material>;

inline MaterialRef MakeMaterial(std::string name, ShaderKind shader = ShaderKind::Lit, Color color = Color::White()) {
  auto m = std::make_shared<Material>(std::move(name), shader);
  m->SetColor(color);
  return m;
}

}  // namespace ls::engine
