#pragma once
// Rounded shapes for what the rider sees up close (fingers, grips, levers, fork tubes, the
// headlamp bowl): tubes swept along a path with an elliptical section, smooth-shaded, with
// u round the section and v along the path (so a glove's pattern wraps its fingers).
#include <initializer_list>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/color.h"
#include "engine/render/mesh.h"

namespace ls::content::shapes {

// One ring of a tube: its centre and its half sizes across (side, up) the path.
struct Ring {
  glm::vec3 centre{0};
  glm::vec2 radius{0.01f, 0.01f};
};

// A tube through the rings (at least two). `up` orients the sections: their y half size
// lies along it (as near as the path allows). Caps close the ends with a flat fan.
void AddTube(engine::Mesh& mesh, std::initializer_list<Ring> rings, int sides, engine::Color color,
             glm::vec3 up = {0, 1, 0}, bool capStart = true, bool capEnd = true);

// A flat polygon facing `normal` (corners in either order; the fan is turned to face it).
void AddFlat(engine::Mesh& mesh, std::initializer_list<glm::vec3> corners, glm::vec3 normal, engine::Color color);

}  // namespace ls::content::shapes
