/*
 * Copies a light-map slot and scale-offset onto the object's own renderer once, at Start, so
 * AddData and AddRendererConnection only affect it when called before then.
 */
#include "world/lightmap_connection.h"

#include "engine/core/engine.h"
#include "engine/render/mesh_renderer.h"

namespace ls {

void LightmapConnection::AddData(int32_t index, const glm::vec4& scaleOffset) {
  lightmapIndex = index;
  lightmapScaleOffset = scaleOffset;
}

void LightmapConnection::AddRendererConnection(engine::MeshRenderer* renderer) { connectedRenderer = renderer; }

void LightmapConnection::Start() {
  auto* own = gameObject().GetComponent<engine::MeshRenderer>();
  if (!own) return;
  const engine::MeshRenderer* from = connectedRenderer;
  // An override object without a renderer yields null here and displaces connectedRenderer too, so
  // the stored values apply.
  if (useoverrideObject && overrideObject) from = overrideObject->GetComponent<engine::MeshRenderer>();
  if (from) {
    own->lightmapIndex = from->lightmapIndex;
    own->lightmapScaleOffset = from->lightmapScaleOffset;
  } else {
    own->lightmapIndex = lightmapIndex;
    own->lightmapScaleOffset = lightmapScaleOffset;
  }
}

}  // namespace ls
