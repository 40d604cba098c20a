/*
 * Holds the GLSL text of three vertex and fragment pairs: lit surfaces, depth only, and sky. Lit
 * and depth vertices go through the same instance matrix, and the lit pair takes that world
 * position into the light's clip space to compare it with the depth stored in the shadow map. The
 * lit sources and the depth vertex source carry no #version line, so one must be put in front
 * before compiling; the other three bring their own. HW_SHADOWS and HW_HIGHLIGHTS need a value of
 * 0 or 1 in that prefix, as GLSL does not take an undefined name in #if as 0.
 */
#include "platform/render/scene_shaders.h"

namespace render::shaders {

// Pasted in front of a vertex source by literal concatenation. The locations must agree with
// kPosition and kInstanceFirst in the header. The four vectors are the matrix's columns, so
// iModel3 carries the translation. The invariant qualifier makes programs that compute the
// position by the same expressions from equal inputs get exactly equal results.
#define HW_INSTANCE_INPUTS                         \
  "layout(location = 0) in vec3 aPos;\n"           \
  "layout(location = 6) in vec4 iModel0;\n"        \
  "layout(location = 7) in vec4 iModel1;\n"        \
  "layout(location = 8) in vec4 iModel2;\n"        \
  "layout(location = 9) in vec4 iModel3;\n"        \
  "invariant gl_Position;\n"                       \
  "mat4 instanceModel() { return mat4(iModel0, iModel1, iModel2, iModel3); }\n"

const char* const kLitVertex = HW_INSTANCE_INPUTS R"(
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aFlags;
layout(location = 4) in vec4 aLook;
layout(location = 5) in vec2 aUv;
layout(location = 10) in vec4 iColor;
layout(location = 11) in vec4 iParams;
layout(location = 12) in vec4 iLook;
layout(location = 13) in vec3 iNormal0;
layout(location = 14) in vec3 iNormal1;
layout(location = 15) in vec3 iNormal2;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vNormal;
out vec3 vWorld;
#if HW_SHADOWS
out vec4 vLight;
#endif
out vec2 vUv;
out vec4 vColor;
flat out vec2 vMaterial;  // receives shadows, unlit
flat out vec4 vLook;      // texture layer, highlight strength and sharpness, sky reflection
void main() {
  vec4 w = instanceModel() * vec4(aPos, 1.0);
  vWorld = w.xyz;
  vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
#if HW_SHADOWS
  vLight = uLightViewProj * w;
#endif
  int flags = int(aFlags.x + 0.5);
  vColor = aColor * ((flags & 4) != 0 ? iColor : vec4(1.0, 1.0, 1.0, iColor.a));
  vMaterial = vec2(((flags & 1) != 0 && iParams.x > 0.5) ? 1.0 : 0.0,
                   ((flags & 2) != 0 || iParams.y > 0.5) ? 1.0 : 0.0);
  vec4 look = (flags & 8) != 0 ? iLook : aLook;
  vLook = vec4(look.x, look.y / 255.0, look.z, look.w / 255.0);
  vUv = aUv;
  gl_Position = uViewProj * w;
}
)";

// Written without branches but the shadow one and the view-dependent highlight and sky
// reflection, which are compiled in or out (HW_SHADOWS, HW_HIGHLIGHTS): a software
// rasteriser runs both sides of a branch for every pixel anyway.
const char* const kLitFragment = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
flat in vec2 vMaterial;
flat in vec4 vLook;
#if HW_SHADOWS
in vec4 vLight;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
#endif
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uSkyLight;
uniform vec3 uGroundLight;
uniform vec3 uZenith;
uniform sampler2DArray uTextures;
uniform float uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform vec3 uCamPos;
uniform float uTime;
uniform float uSnow;
out vec4 fragColor;

void main() {
  float water = vLook.x == 6.0 ? 1.0 : 0.0;
  vec4 t = texture(uTextures, vec3(vUv + water * uTime * vec2(0.021, 0.013), vLook.x));
  vec3 base = mix(t.rgb, vColor.rgb * t.rgb, t.a);  // alpha 0: the texture's own colour (paint, glass)
  vec3 n = normalize(vNormal) * (gl_FrontFacing ? 1.0 : -1.0);
  // Water's ripples tilt its normal, so the sun's highlight shimmers as they drift.
  n = normalize(n + water * vec3(t.r - 0.55, 0.0, t.g - 0.55) * 0.9);
  base = mix(base, vec3(0.93, 0.95, 0.98), uSnow * smoothstep(0.55, 0.9, n.y) * (1.0 - water));
  float ndl = max(dot(n, uToLight), 0.0);
  float s = 1.0;
#if HW_SHADOWS
  {
    vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
    float bias = max(0.004 * (1.0 - ndl), 0.0008);
    float inside = step(0.0, p.x) * step(p.x, 1.0) * step(0.0, p.y) * step(p.y, 1.0) * step(p.z, 1.0);
    float shade = texture(uShadowMap, vec3(p.xy, p.z - bias));
    s = mix(1.0, mix(1.0 - uShadowStrength, 1.0, shade), inside * vMaterial.x);
  }
#endif
  vec3 ambient = mix(uGroundLight, uSkyLight, n.y * 0.5 + 0.5);
  vec3 c = base * (ambient + uLightColor * (ndl * s));
  vec3 toEye = uCamPos - vWorld;
#if HW_HIGHLIGHTS
  // Highlight: a power of the half-angle cosine, by squaring (cheaper than pow).
  vec3 v = normalize(toEye);
  float x = clamp(1.0 - (1.0 - dot(n, normalize(uToLight + v))) * vLook.z * 0.125, 0.0, 1.0);
  x *= x; x *= x; x *= x;
  c += uLightColor * (vLook.y * s * x * step(0.0, ndl));
  // Glass, water and paint show the sky more as they turn away.
  float f = 1.0 - max(dot(n, v), 0.0);
  float fresnel = vLook.w * (0.25 + 0.75 * f * f * f);
  float up = clamp(reflect(-v, n).y, 0.0, 1.0);
  c = mix(c, mix(uFogColor, uZenith, up), fresnel);
#else
  // Without the view-dependent terms glass and water still take a share of the sky's colour.
  c = mix(c, mix(uFogColor, uZenith, 0.5), vLook.w * 0.4);
#endif
  c = mix(c, base, vMaterial.y);  // lamps glow as they are
  float d = length(toEye);
  float fog = clamp((d - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
  c = mix(c, uFogColor, uFog * fog * fog * (3.0 - 2.0 * fog));
  fragColor = vec4(c, vColor.a);
}
)";

// Multiplies in the same order as the lit shader, so a vertex lands at the depth the lit pass
// works out for it when uViewProj here equals uLightViewProj there. It reads only locations 0 and
// 6 to 9.
const char* const kDepthVertex = HW_INSTANCE_INPUTS R"(
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * (instanceModel() * vec4(aPos, 1.0)); }
)";

// Empty because no colour is written; the depth comes from the rasteriser.
const char* const kDepthFragment = R"(#version 330 core
void main() {}
)";

// One triangle over the whole viewport at the far plane: only what nothing covers.
const char* const kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uToLight;
uniform vec3 uSunColor;
uniform vec3 uHorizon;
uniform vec3 uZenith;
out vec4 fragColor;
void main() {
  vec4 a = uInvViewProj * vec4(vNdc, -1.0, 1.0);
  vec4 b = uInvViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 d = normalize(b.xyz / b.w - a.xyz / a.w);
  float up = clamp(d.y, 0.0, 1.0);
  vec3 c = mix(uHorizon, uZenith, pow(up, 0.55));
  if (d.y < 0.0) c = uHorizon * (1.0 + d.y * 0.25);  // haze below the horizon
  float sun = max(dot(d, uToLight), 0.0);
  c += uSunColor * (pow(sun, 600.0) * 0.9 + pow(sun, 24.0) * 0.12);
  if (sun > 0.99985) c = mix(c, vec3(1.0, 0.95, 0.82), 0.95);  // the disc itself
  fragColor = vec4(c, 1.0);
}
)";

#undef HW_INSTANCE_INPUTS

}  // namespace render::shaders
