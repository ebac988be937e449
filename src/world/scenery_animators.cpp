/*
 * Drives small scenery motions from each object's Update: rotations, a material timer, and a strip
 * scaled by engine revs. Start fills in what was left unset, such as the material or the bike's
 * MotorMover, and Update goes without whatever was not found.
 */
#include "world/scenery_animators.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "bike/motor_mover.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/render/mesh_renderer.h"

namespace ls {
namespace {

engine::MaterialRef FirstMaterial(engine::GameObject& object) {
  auto* r = object.GetComponent<engine::MeshRenderer>();
  return r ? r->material() : nullptr;
}

void TurnLocal(engine::Transform& t, float degrees, glm::vec3 axis) {
  // Multiplying on the right turns about the object's own axis, whatever its present rotation.
  t.localRotation = t.localRotation * glm::angleAxis(glm::radians(degrees), axis);
}

}  // namespace

void WindMillRotator::Update() {
  if (rotatorTrans) TurnLocal(*rotatorTrans, kDegreesPerSecond * engine::Time::deltaTime(), {0, 1, 0});
}

void Rotate::Update() { transform().Rotate({0, speed, 0}, engine::Space::World); }

// The phase spans one second of turning: 0 to 60 degrees at the default speed.
void Rotate1::Start() { TurnLocal(transform(), speed * engine().random().Range(0.f, 1.f), {0, 0, 1}); }

void Rotate1::Update() { TurnLocal(transform(), speed * engine::Time::deltaTime(), {0, 0, 1}); }

void SetScrollSpeed::Start() {
  if (!material) material = FirstMaterial(gameObject());
}

void SetScrollSpeed::Update() {
  timer += (flipDirection ? -speed : speed) * engine::Time::deltaTime();
  if (material) material->SetFloat("_EnvTimer", timer);
}

float TextureTilingController::ScaleAt(float rpm) const {
  const float r = std::max(rpm, minRpm);
  // With the default scales, 9000 rpm gives 0.1 + 0.9 * 6000 / 12000 = 0.55. There is no upper
  // limit, so 18000 rpm gives 1.225.
  return scaleAt3000Rpm + (scaleAt15000Rpm - scaleAt3000Rpm) * (r - 3000) / (15000 - 3000);
}

void TextureTilingController::Start() {
  if (!material) material = FirstMaterial(gameObject());
  if (!motorMover)
    if (engine::GameObject* bike = engine().FindWithTag("Motor")) motorMover = bike->GetComponentInChildren<MotorMover>(true);
}

void TextureTilingController::Update() {
  glm::vec3 scale = transform().localScale;
  scale.x = ScaleAt(motorMover ? motorMover->GetRpm() : minRpm);
  transform().localScale = scale;
  const float worldScaleX = transform().lossyScale().x;
  // Tiling is rewritten only on a change; a world scale of 0.55 with the default texture settings
  // gives 5.5 / 2 = 2.75.
  if (worldScaleX == lastWorldScaleX_ && textureToMeshZ == lastTextureToMeshZ_) return;
  lastWorldScaleX_ = worldScaleX;
  lastTextureToMeshZ_ = textureToMeshZ;
  if (material && textureToMeshZ > 0 && textureAspect > 0)
    material->mainTextureScale = {worldScaleX * 10 / (textureToMeshZ * textureAspect), 1};
}

}  // namespace ls
