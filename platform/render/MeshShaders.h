#pragma once
// GLSL ES 3.00 sources of the 3D pass (the same text runs on phones, desktops and WebGL 2),
// compiled by the Renderer through ShaderProgram.

namespace g51::shaders {

/// Lit meshes: hemisphere ambient, the sun with its shadow map, distance fog. The instanced
/// attributes (the model matrix in four columns and the tint) are shared with kShadowVs.
inline constexpr char kMeshVs[] = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iTint;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform vec3 uCamPos;
uniform vec3 uToSun;
uniform vec3 uSun;
uniform vec3 uSkyAmb;
uniform vec3 uGroundAmb;
uniform vec2 uFog;
uniform float uNormalOffset;
out vec4 vAmbient;
out vec3 vDirect;
out highp vec3 vShadow;
out float vFog;
// Both variants of the lit program draw the same surfaces, the second on the depth the first
// left (depth test equal): their positions must come out bit for bit the same.
invariant gl_Position;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPos, 1.0);
  vec3 n = normalize(mat3(model) * aNormal);
  // The vertex alpha says how the face takes light: 0 plain, 0.5 unlit, 0.75 unlit in
  // the draw's tint (glowing), 1 painted.
  float surface = aColor.a;
  vec3 base = aColor.rgb;
  if (surface > 0.625) base *= iTint.rgb;
  bool unlit = surface > 0.25 && surface < 0.875;
  vec3 ambient = mix(uGroundAmb, uSkyAmb, n.y * 0.5 + 0.5);
  float toSun = max(dot(n, uToSun), 0.0);
  // A translucent glow (a beacon, a star's halo, a gate's beam, sparks) fades out in the last
  // few metres before the eye: at full strength round the camera it tinted the whole screen,
  // as when a chase car's beacon came up behind the player's car. From 5 m on (where the
  // player's own car and its effects are) it shows as it is.
  float alpha = iTint.a;
  if (unlit && alpha < 1.0) alpha *= clamp((distance(world.xyz, uCamPos) - 1.0) * 0.25, 0.0, 1.0);
  vAmbient = vec4(unlit ? base : base * ambient, alpha);
  vDirect = unlit ? vec3(0.0) : base * uSun * toSun;
  // Looked up a little off the surface, along its normal, so a face does not shadow itself.
  vec4 ls = uLightViewProj * vec4(world.xyz + n * uNormalOffset, 1.0);
  vShadow = ls.xyz * 0.5 + 0.5;
  vFog = clamp((distance(world.xyz, uCamPos) - uFog.x) * uFog.y, 0.0, 1.0);
  gl_Position = uViewProj * world;
}
)";

/// The lit fragment shader comes in two variants, with the shadow lookup and without (a
/// branch around the lookup would not save it: a software rasteriser runs both sides of a
/// branch for the pixels it shades together). Compile kMeshFs after one of these.
inline constexpr char kWithShadows[] = "#version 300 es\n#define SHADOWED 1\n";
inline constexpr char kWithoutShadows[] = "#version 300 es\n#define SHADOWED 0\n";
inline constexpr char kMeshFs[] = R"(
precision mediump float;
precision lowp sampler2DShadow;
in vec4 vAmbient;
in vec3 vDirect;
in highp vec3 vShadow;
in float vFog;
uniform vec3 uFogColor;
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;
void main() {
  vec3 direct = vDirect;
#if SHADOWED
  // One compare with linear filtering: the four nearest texels' results blended, a 2x2
  // percentage-closer filter. More taps soften further but a software rasteriser pays for
  // each one on every pixel of the ground.
  float lit = texture(uShadowMap, vShadow);
  // Fade out towards the map's border so its edge never shows as a line on the ground.
  vec2 edge = abs(vShadow.xy - 0.5) * 2.0;
  float fade = clamp((max(edge.x, edge.y) - 0.85) * 6.67, 0.0, 1.0);
  if (vShadow.z > 1.0) fade = 1.0;
  direct *= mix(lit, 1.0, fade);
#endif
  vec3 col = vAmbient.rgb + direct;
  fragColor = vec4(mix(col, uFogColor, vFog), vAmbient.a);
}
)";

/// Depth only, from the sun, for the shadow map.
inline constexpr char kShadowVs[] = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
uniform mat4 uLightViewProj;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  gl_Position = uLightViewProj * (model * vec4(aPos, 1.0));
}
)";
inline constexpr char kShadowFs[] = R"(#version 300 es
precision mediump float;
void main() {}
)";

/// The sky behind everything: gradient, sun disc and halo, a few clouds. One triangle over
/// the whole screen at the far plane; the depth test keeps it to the pixels no mesh
/// covered, so the sky costs only what shows.
inline constexpr char kSkyVs[] = R"(#version 300 es
out vec2 vNdc;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";
inline constexpr char kSkyFs[] = R"(#version 300 es
precision mediump float;
in vec2 vNdc;
uniform vec3 uForward;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uToSun;
uniform vec3 uSun;
uniform float uClouds;
out vec4 fragColor;
float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  f = f * f * (3.0 - 2.0 * f);
  return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), f.x), mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0, 1.0)), f.x), f.y);
}
void main() {
  vec3 dir = normalize(uForward + uRight * vNdc.x + uUp * vNdc.y);
  float h = max(dir.y, 0.0);
  vec3 col = mix(uHorizon, uTop, pow(h, 0.55));
  float s = max(dot(dir, uToSun), 0.0);
  col += uSun * (pow(s, 900.0) * 1.6 + pow(s, 24.0) * 0.18);
  if (uClouds > 0.0 && dir.y > 0.02) {
    // A cloud layer seen as a plane overhead: two octaves of value noise, thresholded
    // so only a few soft patches show, thinning out towards the horizon.
    vec2 p = dir.xz / dir.y * 1.6;
    float c = noise(p) * 0.65 + noise(p * 2.7 + 3.1) * 0.35;
    c = smoothstep(0.62 - 0.12 * uClouds, 0.86, c) * smoothstep(0.02, 0.25, dir.y);
    col = mix(col, vec3(1.0, 1.0, 0.98), c * 0.85);
  }
  fragColor = vec4(col, 1.0);
}
)";

}  // namespace g51::shaders
