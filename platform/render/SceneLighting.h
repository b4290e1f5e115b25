#pragma once
// Light, sky and fog of the 3D view. The fog colour is the sky's horizon so far terrain
// melts into the sky instead of ending at a hard edge.
#include "platform/math/Color.h"
#include "platform/math/Vec.h"
#include "platform/render/Palette.h"

namespace g51 {

struct SceneLighting {
  Vec3 sunDirection = Vec3{-0.45f, -0.75f, 0.5f}.normalized();  ///< direction the light travels
  Color sunColor = rgbHex(0xfff1d6);    ///< added on faces turned to the sun
  float sunIntensity = 0.78f;
  Color skyAmbient = rgbHex(0xb4c8dc);  ///< ambient on faces looking up
  Color groundAmbient = rgbHex(0x8a7f70);  ///< ambient on faces looking down
  float ambientIntensity = 0.52f;
  Color skyTop = palette::kSkyTop;
  Color skyHorizon = palette::kSkyHorizon;
  float fogStartM = 90.0f;   ///< metres from the camera where fog begins
  float fogEndM = 520.0f;    ///< metres where the horizon colour takes over
  float clouds = 1.0f;       ///< 0 a clear sky, 1 a few clouds
  bool shadows = true;       ///< the sun's shadow map
  float shadowRadiusM = 38.0f;  ///< half width of the shadowed square around the focus
  float shadowDepthM = 160.0f;  ///< how far toward and away from the sun casters count
  /// Where the shadowed square is centred, ahead of the camera along its view on the
  /// ground, as a share of the radius (the car a chase camera looks at sits there).
  float shadowLead = 0.55f;
};

}  // namespace g51
