/*
 * Keeps shader properties in one list searched from the front, keyed by name and kind together.
 * Setters go through Upsert, which also raises version_; getters go through Find and fall back to
 * a default when nothing matches.
 */
#include "engine/render/material.h"

namespace ls::engine {

Material::Material(std::string n, ShaderKind s) : name(std::move(n)), shader(s) {
  if (shader == ShaderKind::Sky) {
    renderQueue = RenderQueue::kBackground;
    receiveFog = false;
  }
}

// Textures are copied as ids, so the clone refers to the same ones.
std::shared_ptr<Material> Material::Clone(std::string newName) const {
  auto copy = std::make_shared<Material>(*this);
  copy->name = std::move(newName);
  return copy;
}

// The same name may exist once per kind: after SetFloat, GetColor on that name still returns
// white.
const Material::Property* Material::Find(std::string_view property, Kind kind) const {
  for (const Property& p : properties_)
    if (p.kind == kind && p.name == property) return &p;
  return nullptr;
}

// The version rises even if the value written is the same. Write through the reference at once, as
// a later insertion may move the entries.
Material::Property& Material::Upsert(std::string_view property, Kind kind) {
  ++version_;
  for (Property& p : properties_)
    if (p.kind == kind && p.name == property) return p;
  properties_.push_back(Property{std::string(property), kind, glm::vec4(0), {}});
  return properties_.back();
}

void Material::SetColor(std::string_view property, Color value) { Upsert(property, Kind::Color).value = value.ToVec4(); }

Color Material::GetColor(std::string_view property) const {
  const Property* p = Find(property, Kind::Color);
  return p ? Color::FromVec4(p->value) : Color::White();
}

void Material::SetFloat(std::string_view property, float value) { Upsert(property, Kind::Float).value.x = value; }

float Material::GetFloat(std::string_view property) const { return GetFloat(property, 0.f); }

float Material::GetFloat(std::string_view property, float fallback) const {
  const Property* p = Find(property, Kind::Float);
  return p ? p->value.x : fallback;
}

void Material::SetVector(std::string_view property, glm::vec4 value) { Upsert(property, Kind::Vector).value = value; }

glm::vec4 Material::GetVector(std::string_view property) const {
  const Property* p = Find(property, Kind::Vector);
  return p ? p->value : glm::vec4(0);
}

void Material::SetTexture(std::string_view property, TextureId texture) { Upsert(property, Kind::Texture).texture = texture; }

TextureId Material::GetTexture(std::string_view property) const {
  const Property* p = Find(property, Kind::Texture);
  return p ? p->texture : TextureId{};
}

// Matches a name of any kind, so a true result does not mean a given getter will find it.
bool Material::HasProperty(std::string_view property) const {
  for (const Property& p : properties_)
    if (p.name == property) return true;
  return false;
}

// Blended surfaces leave depth unwritten so that they do not hide what is drawn behind them later.
void Material::MakeTransparent(BlendMode mode) {
  blend = mode;
  renderQueue = RenderQueue::kTransparent;
  depthWrite = false;
}

}  // namespace ls::engine
