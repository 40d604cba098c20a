// The GLSL of the 3D passes: the lit surfaces (sun, sky and ground light, shadow map,
// textures by surface, fog towards the horizon), the shadow map's depth, and the sky.
// Internal to platform/render: the layer check keeps other modules out.
#pragma once

namespace render::shaders {

// Attribute locations shared by every mesh and chunk.
inline constexpr unsigned kPosition = 0, kNormal = 1, kColor = 2, kFlags = 3, kLook = 4, kUv = 5;
// Per instance: the world matrix in 6..9, colour 10, params 11, look 12, normal matrix 13..15.
inline constexpr unsigned kInstanceFirst = 6, kInstanceCount = 10;

extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;

}  // namespace render::shaders
