#pragma once
// Helpers for procedural low-poly models: each appends triangles to a mesh, so a model is
// a few calls into one Mesh. Faces get flat normals; `color` becomes the vertex colour.
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/color.h"
#include "engine/render/mesh.h"

namespace ls::engine::meshes {

// Box of `size` centred on `center`; uv spans 0..1 on each face (x `uvScale`).
void AddBox(Mesh& mesh, glm::vec3 center, glm::vec3 size, Color color = Color::White(), glm::vec2 uvScale = {1, 1});
// Cylinder along +y from `base`, with caps; `sides` >= 3.
void AddCylinder(Mesh& mesh, glm::vec3 base, float radius, float height, int sides, Color color = Color::White(),
                 bool caps = true);
// Closed 2D outline (x, y; counter-clockwise) extruded along +z from z0 to z1, with caps.
void AddExtrusion(Mesh& mesh, const std::vector<glm::vec2>& outline, float z0, float z1, Color color = Color::White(),
                  bool caps = true);
// Strip of quads between two polylines of equal length (road surfaces, kerbs, cables).
void AddQuadStrip(Mesh& mesh, const std::vector<glm::vec3>& left, const std::vector<glm::vec3>& right,
                  Color color = Color::White(), float vPerMetre = 0.1f);
// Flat quad: corners counter-clockwise seen from the side the normal faces.
void AddQuad(Mesh& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, Color color = Color::White(),
             glm::vec2 uvMax = {1, 1});
// Appends `other` transformed by `transform` (its sub-meshes are not kept: one range).
void Merge(Mesh& mesh, const Mesh& other, const glm::mat4& transform = glm::mat4(1.f));
// Starts a new sub-mesh at the current end; later triangles draw with the next material.
void BeginSubMesh(Mesh& mesh);
// Closes the sub-mesh list so every index belongs to one (call when done adding).
void Finish(Mesh& mesh);
// Reverses the triangle order inside each sub-mesh. Content built base first and details on
// top (a facade, then its windows) then draws the details first, and the depth test spares
// the pixels they cover from shading the base.
void DrawLastAddedFirst(Mesh& mesh);

Mesh Box(glm::vec3 size, Color color = Color::White());
Mesh Cylinder(float radius, float height, int sides, Color color = Color::White());

}  // namespace ls::engine::meshes
