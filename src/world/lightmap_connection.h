#pragma once
// Gives its renderer a baked light-map slot and scale-offset when first enabled: those of
// `overrideObject` when `useoverrideObject`, else those of `connectedRenderer` when set, else
// its own stored values. Pieces placed at run time (a road part moved ahead) thus keep the
// light-map of the piece they were baked with.
#include <glm/vec4.hpp>

#include "engine/core/component.h"

namespace ls {

namespace engine {
class MeshRenderer;
}

class LightmapConnection : public engine::Component {
 public:
  bool useoverrideObject = false;
  engine::GameObject* overrideObject = nullptr;
  engine::MeshRenderer* connectedRenderer = nullptr;
  int32_t lightmapIndex = -1;
  glm::vec4 lightmapScaleOffset{1, 1, 0, 0};

  // Stores the values this piece takes when no other renderer gives them.
  void AddData(int32_t index, const glm::vec4& scaleOffset);
  // The renderer whose light-map this piece shares.
  void AddRendererConnection(engine::MeshRenderer* renderer);

  void Start() override;
};

}  // namespace ls
