/*
 * Keeps a light registered with the renderer while its component is enabled; without a renderer
 * nothing happens.
 */
#include "engine/render/light.h"

#include "engine/core/engine.h"
#include "engine/render/renderer.h"

namespace ls::engine {

void Light::OnEnable() {
  if (Renderer* r = engine().GetSystem<Renderer>()) r->Register(*this);
}

void Light::OnDisable() {
  if (Renderer* r = engine().GetSystem<Renderer>()) r->Unregister(*this);
}

}  // namespace ls::engine
