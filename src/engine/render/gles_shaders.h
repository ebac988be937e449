/*
 * Holds the GLSL text for four vertex and fragment shader pairs: world surfaces, sky, particles
 * and canvas. The LS_ names are tested here but not defined, so whoever compiles a source must
 * insert the defines after its #version line, which has to stay first. Both stages of a pair need
 * the same LS_KIND, LS_TEX, LS_LIGHTS and LS_FOG values, because these decide which varyings exist
 * and a mismatch breaks the link. The world vertex stage does the sun, ambient and linear fog
 * work, and its fragment stage adds spot and point lights, then fog. The sky needs no vertex
 * buffer: gl_VertexID 0, 1, 2 gives corners (-1,-1), (3,-1), (-1,3).
 */
#pragma once
// GLSL ES 3.00 sources of the GLES backend.

namespace ls::engine::gles_shaders {

// Lit, unlit, emissive, mirror and scrolling materials share one source, compiled into a
// variant per combination of these defines (a software rasterizer runs both sides of every
// branch, so uniforms must not pick the path):
//   LS_KIND    0 lit, 1 unlit, 2 emissive, 3 mirror
//   LS_TEX     1 when the material has a main texture
//   LS_LIGHTS  0 sun and ambient only, 1 exactly one spot light, 2 at most one spot and two
//              points (fixed loops, unused slots black), 3 up to 4 spots and 8 points
//   LS_FOG     0 off, 1 linear, 2 exp, 3 exp2
inline constexpr const char* kWorldVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
uniform vec3 uEye;
uniform vec3 uSunDir;    // towards the sun
uniform vec3 uSunColor;  // colour x intensity
uniform vec3 uAmbient;
uniform vec4 uUvST;      // tiling xy, offset zw
uniform float uScrollV;
uniform vec3 uFogParams;  // start, end, density
#define LS_SHADED (LS_KIND == 0 || LS_KIND == 3)
// Per-pixel work needs the position and normal; otherwise the sun and ambient are folded
// into the vertex colour (each varying costs every pixel on a software rasterizer).
#define LS_PER_PIXEL (LS_SHADED && (LS_LIGHTS > 0 || LS_KIND == 3))
// The headlight alone on a lit surface: what is affine in the position (the way to the lamp,
// its length along the beam and along the normal) is worked out per vertex and interpolates
// exactly across a flat face, which leaves the pixel a length and a few multiplies.
#define LS_ONE_SPOT (LS_KIND == 0 && LS_LIGHTS == 1)
#if LS_ONE_SPOT
uniform vec3 uSpotPos[1];
uniform vec3 uSpotDir[1];
out vec3 vToLight;
out vec2 vAlongFacing;  // (position - lamp) . beam, normal . (lamp - position)
out vec3 vVertexLight;
#elif LS_PER_PIXEL
out vec3 vWorldPos;
out vec3 vNormal;
out vec3 vVertexLight;
#endif
#if LS_TEX
out vec2 vUv;
#endif
out vec4 vColor;
#if LS_FOG == 1
out float vFog;  // unclamped linear fog factor: exact when interpolated
#elif LS_FOG > 1
out float vViewDist;
#endif
void main() {
  vec4 wp = uModel * vec4(aPos, 1.0);
  vColor = aColor;
#if LS_SHADED
  vec3 normal = normalize(uNormalMat * aNormal);
  // Sun and ambient per vertex: cheap on phones and enough for flat low-poly faces.
  vec3 vertexLight = uAmbient + uSunColor * max(dot(normal, uSunDir), 0.0);
#if LS_ONE_SPOT
  vToLight = uSpotPos[0] - wp.xyz;
  vAlongFacing = vec2(-dot(vToLight, uSpotDir[0]), dot(normal, vToLight));
  vVertexLight = vertexLight;
#elif LS_PER_PIXEL
  vWorldPos = wp.xyz;
  vNormal = normal;
  vVertexLight = vertexLight;
#else
  vColor.rgb *= vertexLight;
#endif
#endif
#if LS_TEX
  vUv = aUv * uUvST.xy + uUvST.zw + vec2(0.0, uScrollV);
#endif
#if LS_FOG == 1
  vFog = (uFogParams.y - length(wp.xyz - uEye)) / max(uFogParams.y - uFogParams.x, 0.001);
#elif LS_FOG > 1
  vViewDist = length(wp.xyz - uEye);
#endif
  gl_Position = uViewProj * wp;
}
)";

// The LS_SHADED, LS_PER_PIXEL and LS_ONE_SPOT macros must stay identical to the vertex stage's,
// and so must highp, since uniforms declared in both stages have to agree in precision. Falloff2
// reaches zero at the range: at half of it r2 is 0.25, giving 0.5625 / 3 = 0.19. The 1e-8 floor
// keeps inversesqrt finite when a surface point sits on the lamp. OneSpot gets the same cosines as
// Spot by scaling the interpolated vAlongFacing with the inverse distance. With LS_LIGHTS 2 the
// counts are not read, and both loop headers share one closing brace. Fog comes last and leaves
// alpha alone.
inline constexpr const char* kWorldFragment = R"(#version 300 es
precision highp float;
#define LS_SHADED (LS_KIND == 0 || LS_KIND == 3)
#define LS_PER_PIXEL (LS_SHADED && (LS_LIGHTS > 0 || LS_KIND == 3))
#define LS_ONE_SPOT (LS_KIND == 0 && LS_LIGHTS == 1)
#if LS_ONE_SPOT
in vec3 vToLight;
in vec2 vAlongFacing;
in vec3 vVertexLight;
#elif LS_PER_PIXEL
in vec3 vWorldPos;
in vec3 vNormal;
in vec3 vVertexLight;
#endif
#if LS_TEX
in vec2 vUv;
uniform sampler2D uTex;
#endif
in vec4 vColor;
#if LS_FOG == 1
in float vFog;
#elif LS_FOG > 1
in float vViewDist;
#endif
uniform vec4 uColor;
uniform vec3 uEye;
uniform vec4 uEcho;
uniform float uEmission;
uniform float uFresnelPower;
uniform vec3 uFogColor;
uniform vec3 uFogParams;  // start, end, density
#if LS_LIGHTS == 1
uniform vec3 uSpotPos[1];
uniform vec3 uSpotDir[1];
uniform vec4 uSpotParams[1];  // cos outer, 1 / (cos inner - cos outer), 1 / range^2, unused
uniform vec3 uSpotColor[1];   // colour x intensity
#elif LS_LIGHTS >= 2
uniform int uSpotCount;
uniform vec3 uSpotPos[4];
uniform vec3 uSpotDir[4];
uniform vec4 uSpotParams[4];
uniform vec3 uSpotColor[4];
uniform int uPointCount;
uniform vec4 uPointPosRange[8];
uniform vec3 uPointColor[8];
#endif
out vec4 fragColor;
#if LS_PER_PIXEL && LS_LIGHTS > 0
// r2: (distance / range)^2.
float Falloff2(float r2) {
  float k = max(1.0 - r2, 0.0);
  return k * k / (1.0 + 8.0 * min(r2, 1.0));
}
#if LS_ONE_SPOT
vec3 OneSpot() {
  float d2 = max(dot(vToLight, vToLight), 1e-8);
  float inv = inversesqrt(d2);
  float cone = clamp((vAlongFacing.x * inv - uSpotParams[0].x) * uSpotParams[0].y, 0.0, 1.0);
  float ndl = clamp(vAlongFacing.y * inv * 0.7 + 0.3, 0.0, 1.0);
  return uSpotColor[0] * (cone * cone * (3.0 - 2.0 * cone) * ndl * Falloff2(d2 * uSpotParams[0].z));
}
#else
vec3 Spot(int i, vec3 n) {
  vec3 toLight = uSpotPos[i] - vWorldPos;
  float d2 = max(dot(toLight, toLight), 1e-8);
  vec3 l = toLight * inversesqrt(d2);
  float cone = clamp((dot(-l, uSpotDir[i]) - uSpotParams[i].x) * uSpotParams[i].y, 0.0, 1.0);
  // Wrap lighting so the beam still reads on the road at grazing angles.
  float ndl = clamp(dot(n, l) * 0.7 + 0.3, 0.0, 1.0);
  return uSpotColor[i] * (cone * cone * (3.0 - 2.0 * cone) * ndl * Falloff2(d2 * uSpotParams[i].z));
}
#endif
#endif
void main() {
#if LS_TEX
  vec4 base = texture(uTex, vUv) * uColor * vColor;
#else
  vec4 base = uColor * vColor;
#endif
#if LS_ONE_SPOT
  vec3 c = base.rgb * (vVertexLight + OneSpot());
#elif LS_PER_PIXEL
  vec3 n = normalize(vNormal);
  vec3 light = vVertexLight;
#if LS_LIGHTS == 1
  light += Spot(0, n);
#elif LS_LIGHTS >= 2
  // A software rasterizer runs every iteration of these loops whatever the counts, so the
  // few-lights variant keeps them short and lets black slots add nothing.
#if LS_LIGHTS == 2
  light += Spot(0, n);
  for (int i = 0; i < 2; ++i) {
#else
  for (int i = 0; i < 4; ++i) {
    if (i >= uSpotCount) break;
    light += Spot(i, n);
  }
  for (int i = 0; i < 8; ++i) {
    if (i >= uPointCount) break;
#endif
    vec3 toLight = uPointPosRange[i].xyz - vWorldPos;
    float d2 = max(dot(toLight, toLight), 1e-8);
    float ndl = clamp(dot(n, toLight * inversesqrt(d2)) * 0.7 + 0.3, 0.0, 1.0);
    light += uPointColor[i] * ndl * Falloff2(d2 / (uPointPosRange[i].w * uPointPosRange[i].w));
  }
#endif
  vec3 c = base.rgb * light;
#if LS_KIND == 3
  vec3 v = normalize(uEye - vWorldPos);
  float rim = pow(1.0 - clamp(dot(n, v), 0.0, 1.0), max(uFresnelPower, 0.01));
  c += uColor.rgb * rim * uEmission;
#endif
#elif LS_KIND == 2
  vec3 c = base.rgb * uEmission * uEcho.rgb;
#else
  vec3 c = base.rgb;
#endif
#if LS_FOG == 1
  c = mix(uFogColor, c, clamp(vFog, 0.0, 1.0));
#elif LS_FOG == 2
  c = mix(uFogColor, c, exp(-uFogParams.z * vViewDist));
#elif LS_FOG == 3
  float k = uFogParams.z * vViewDist;
  c = mix(uFogColor, c, exp(-k * k));
#endif
  fragColor = vec4(c, base.a);
}
)";

// Full-screen triangle; the view ray picks the gradient. LS_SUN 1 adds the sun's disc and glow.
inline constexpr const char* kSkyVertex = R"(#version 300 es
uniform mat4 uInvViewProj;
out vec3 vDir;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 nearP = uInvViewProj * vec4(p, -1.0, 1.0);
  vec4 farP = uInvViewProj * vec4(p, 1.0, 1.0);
  vDir = farP.xyz / farP.w - nearP.xyz / nearP.w;
  gl_Position = vec4(p, 0.9999, 1.0);
}
)";

// vDir arrives unnormalized, so its length is divided out per pixel. The square root makes the
// colour leave the horizon quickly: y = 0.25 is already halfway to uTop. Below the horizon the
// blend is complete at y = -0.25. A larger uSunSize lowers the exponent and so widens the disc.
// The cut at s = 0.6 leaves no visible edge for ordinary sun colours, as the glow there is 0.6^12
// * 0.25, about 0.0005, against 0.0039 for one 8-bit step. Raising that threshold or the glow
// strength needs this sum done again.
inline constexpr const char* kSkyFragment = R"(#version 300 es
precision highp float;
in vec3 vDir;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uSunSize;
out vec4 fragColor;
void main() {
  // A few multiplies per pixel: the sky fills half the screen on open roads.
  float y = vDir.y * inversesqrt(dot(vDir, vDir));
  vec3 c = y >= 0.0 ? mix(uHorizon, uTop, sqrt(y)) : mix(uHorizon, uBottom, clamp(-y * 4.0, 0.0, 1.0));
#if LS_SUN
  {
    float s = max(dot(vDir, uSunDir) * inversesqrt(dot(vDir, vDir)), 0.0);
    // Glow and disc only near the sun; elsewhere they are below one step of 8-bit colour.
    if (s > 0.6) {
      float s2 = s * s, s4 = s2 * s2, s8 = s4 * s4;
      c += uSunColor * (pow(s, 900.0 / uSunSize) * 1.5 + s8 * s4 * 0.25);
    }
  }
#endif
  fragColor = vec4(c, 1.0);
}
)";

// Text to paste into a fragment shader, so it has no #version line and must follow the host's
// precision statement, as fragment floats have no default precision. FogFactor returns 1 for the
// plain colour and 0 for full fog: with start 10 and end 50, distance 30 gives 0.5; in exp2 mode,
// density 0.02 at distance 50 gives exp(-1), about 0.37. The 0.001 floor guards the division when
// start equals end. The formulas match the world shader's LS_FOG branches and should change
// together with them, or particles would fade differently from the ground beneath them.
inline constexpr const char* kFogFunction = R"(
uniform int uFogMode;   // 0 off, 1 linear, 2 exp, 3 exp2
uniform vec3 uFogColor;
uniform vec3 uFogParams;  // start, end, density
float FogFactor(float d) {
  float f = 1.0;
  if (uFogMode == 1) f = clamp((uFogParams.y - d) / max(uFogParams.y - uFogParams.x, 0.001), 0.0, 1.0);
  else if (uFogMode == 2) f = exp(-uFogParams.z * d);
  else if (uFogMode == 3) { float k = uFogParams.z * d; f = exp(-k * k); }
  return f;
}
vec3 ApplyFog(vec3 c, float d) { return mix(uFogColor, c, FogFactor(d)); }
)";

// Expands a particle into a quad around aPosSize.xyz. Corners are expected in -0.5 to 0.5, as vUv
// adds 0.5, so size is the full width. A stretched quad lies along the velocity and turns its flat
// side to the eye: size 0.1, uStretch (2, 0.05) and speed 10 give a length of 0.2 + 0.5 = 0.7. A
// nearly still particle has no usable axis and is drawn as a billboard even when stretching is on.
// When it flies straight at the eye the cross product vanishes, and uCamRight stands in for the
// side.
inline constexpr const char* kParticleVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aPosSize;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec3 aVelocity;
uniform mat4 uViewProj;
uniform vec3 uEye;
uniform vec3 uCamRight;
uniform vec3 uCamUp;
uniform vec2 uStretch;  // length scale, velocity scale; x < 0: billboard
out vec2 vUv;
out vec4 vColor;
out float vViewDist;
void main() {
  vec3 p = aPosSize.xyz;
  float size = aPosSize.w;
  vec3 wp;
  float speed = length(aVelocity);
  if (uStretch.x >= 0.0 && speed > 0.0001) {
    vec3 axis = aVelocity / speed;
    vec3 side = cross(axis, normalize(uEye - p));
    side = length(side) > 0.0001 ? normalize(side) : uCamRight;
    float len = size * uStretch.x + speed * uStretch.y;
    wp = p + side * aCorner.x * size + axis * aCorner.y * len;
  } else {
    wp = p + (uCamRight * aCorner.x + uCamUp * aCorner.y) * size;
  }
  vUv = aCorner + 0.5;
  vColor = aColor;
  vViewDist = length(wp - uEye);
  gl_Position = uViewProj * vec4(wp, 1.0);
}
)";

// The %FOG% marker is not GLSL: kFogFunction has to replace it before compiling, and it sits after
// the precision line and before main for that reason. A texture gives only its alpha; the colour
// comes from vColor. The additive path multiplies alpha into the colour here, so a blend that
// weighted by source alpha again would count it twice: alpha 0.5 with fog factor 0.5 leaves a
// quarter of the colour. The other path keeps colour and alpha separate.
inline constexpr const char* kParticleFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in float vViewDist;
uniform sampler2D uTex;
uniform int uHasTex;
uniform int uAdditive;
out vec4 fragColor;
%FOG%
void main() {
  float a = uHasTex == 1 ? texture(uTex, vUv).a : smoothstep(0.5, 0.1, length(vUv - 0.5));
  vec4 c = vColor * vec4(1.0, 1.0, 1.0, a);
  // Additive particles fade into fog instead of taking its colour.
  if (uAdditive == 1) c.rgb *= FogFactor(vViewDist) * c.a;
  else c.rgb = ApplyFog(c.rgb, vViewDist);
  fragColor = c;
}
)";

// LS_TEX 0 draws plain-colour quads (panel centres, bars) without the texture fetch, the
// dearest part of a canvas pixel on a software rasterizer.
inline constexpr const char* kCanvasVertex = R"(#version 300 es
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
#if LS_TEX
out vec2 vUv;
#endif
out vec4 vColor;
void main() {
#if LS_TEX
  vUv = aUv;
#endif
  vColor = aColor;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Needs the same LS_TEX as kCanvasVertex, because vUv exists in both stages or in neither. The
// vertex stage maps pixels to clip space with the origin at the bottom left: on an 800 by 600
// screen, (400, 150) becomes (0, -0.5). Texture and vertex colour are multiplied, alpha included,
// so a white texture with shaped alpha takes on the quad's tint.
inline constexpr const char* kCanvasFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
#if LS_TEX
in vec2 vUv;
uniform sampler2D uTex;
#endif
out vec4 fragColor;
void main() {
#if LS_TEX
  fragColor = texture(uTex, vUv) * vColor;
#else
  fragColor = vColor;
#endif
}
)";

}  // namespace ls::engine::gles_shaders
