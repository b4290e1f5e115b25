#pragma once
// Light, sky and fog of the 3D view. The fog colour is the sky's horizon so far terrain
// melts into the sky instead of ending at a hard edge.
#include "platform/math/Color.h"
#include "platform/math/Vec.h"
#include "platform/render/Palette.h"

namespace g51 {

struct SceneLighting {
  Vec3 sunDirection = Vec3{-0.35f, -0.85f, 0.4f}.normalized();  ///< direction the light travels
  Color sunColor = rgbHex(0xfff1d6);    ///< added on faces turned to the sun
  float sunIntensity = 0.62f;
  Color skyAmbient = rgbHex(0xb4c8dc);  ///< ambient on faces looking up
  Color groundAmbient = rgbHex(0x8a7f70);  ///< ambient on faces looking down
  float ambientIntensity = 0.64f;
  Color skyTop = palette::kSkyTop;
  Color skyHorizon = palette::kSkyHorizon;
  float fogStartM = 90.0f;   ///< metres from the camera where fog begins
  float fogEndM = 520.0f;    ///< metres where the horizon colour takes over
};

}  // namespace g51
