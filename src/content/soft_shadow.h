#pragma once
// The soft blob shadow under every vehicle and the rider's bike: a dark ellipse whose edge
// fades out, on a quad that lies on the road.
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace ls::engine {
class Renderer;
}

namespace ls::content {

// An alpha-blended unlit material with the blob texture (no texture without a renderer).
engine::MaterialRef MakeSoftShadowMaterial(engine::Renderer* renderer, float darkness);
// A flat quad `halfWidth` x `halfLength` on y = 0, its uvs spanning the blob.
engine::Mesh SoftShadowQuad(float halfWidth, float halfLength);

}  // namespace ls::content
