#pragma once
// GLSL ES 3.00 sources of the 3D pass (the same text runs on phones, desktops and WebGL 2).
#include <string>

namespace g51::shaders {

/// Lit meshes: hemisphere ambient, the sun with its shadow map, distance fog.
extern const char* const kMeshVs;
/// `shadowed`: with the shadow map's lookup; without it, for frames with no shadows.
std::string meshFs(bool shadowed);
/// Depth only, from the sun, for the shadow map.
extern const char* const kShadowVs;
extern const char* const kShadowFs;
/// The sky behind everything: gradient, sun disc and halo, a few clouds.
extern const char* const kSkyVs;
extern const char* const kSkyFs;

}  // namespace g51::shaders
