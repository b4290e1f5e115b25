/*
 * Turns packed hex numbers into opaque float colours while compiling, so reading one costs no
 * conversion at run time. The prop builders wrap the constants in a Paint, which puts the colour
 * into the mesh itself.
 */
#pragma once
// The game's colours in one place so the world, cars and props agree with each other:
// warm, slightly desaturated tones that read well under flat shading.
#include <cstdint>

#include "platform/math/Color.h"

namespace g51 {

// Red sits in bits 16 to 23, green in 8 to 15, blue in 0 to 7, and each byte is divided by 255:
// 0xffc629 gives 1.0, 0.776 and 0.161. Higher bits are masked off, so alpha is 1 whatever they
// hold.
constexpr Color rgbHex(uint32_t rgb) {
  return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f,
          static_cast<float>((rgb >> 8) & 0xff) / 255.0f, static_cast<float>(rgb & 0xff) / 255.0f,
          1.0f};
}

namespace palette {
constexpr Color kSkyTop = rgbHex(0x5d9fd6);
constexpr Color kSkyHorizon = rgbHex(0xcfe6f2);
constexpr Color kGrass = rgbHex(0x7db35a);
constexpr Color kGrassDark = rgbHex(0x6a9f4b);
constexpr Color kGrassLight = rgbHex(0x92c267);
constexpr Color kSand = rgbHex(0xe2c990);
constexpr Color kDryGrass = rgbHex(0xb9b46a);
constexpr Color kDirt = rgbHex(0xa3825c);
// The boulder picks this or the darker rock per cell, so the two must stay close enough to read as
// one stone.
constexpr Color kRock = rgbHex(0x9a9389);
constexpr Color kRockDark = rgbHex(0x7f786f);
constexpr Color kAsphalt = rgbHex(0x4b4f58);
constexpr Color kAsphaltEdge = rgbHex(0x41454d);
constexpr Color kKerbRed = rgbHex(0xd8503f);
constexpr Color kKerbWhite = rgbHex(0xf2efe8);
constexpr Color kLineWhite = rgbHex(0xeeeae0);
constexpr Color kGold = rgbHex(0xffc629);
constexpr Color kGoldDeep = rgbHex(0xe89b12);
constexpr Color kGlass = rgbHex(0x2c3a4a);
constexpr Color kTyre = rgbHex(0x26272b);
constexpr Color kRim = rgbHex(0xc9cdd2);
constexpr Color kRimDark = rgbHex(0x6b7079);
constexpr Color kTrim = rgbHex(0x2f3136);
constexpr Color kChrome = rgbHex(0xd5d9de);
constexpr Color kHeadlight = rgbHex(0xfff4c7);
constexpr Color kTaillight = rgbHex(0xe0262a);
constexpr Color kIndicator = rgbHex(0xff9a1f);
constexpr Color kPoliceBlue = rgbHex(0x2a6cf0);
constexpr Color kPoliceRed = rgbHex(0xf02a3a);
constexpr Color kWood = rgbHex(0xa7744a);
constexpr Color kPine = rgbHex(0x3f7d4a);
constexpr Color kPineDark = rgbHex(0x336a3e);
constexpr Color kTrunk = rgbHex(0x7a5236);
// Paired with the dark gate colour on the checkpoint beam and the ramp's planks; the stripes
// depend on their contrast.
constexpr Color kGateYellow = rgbHex(0xffd23f);
constexpr Color kGateDark = rgbHex(0x2b2d33);
constexpr Color kConcrete = rgbHex(0xb9b4ab);
constexpr Color kGarageFloorA = rgbHex(0x8e9199);
constexpr Color kGarageFloorB = rgbHex(0x767982);
constexpr Color kGarageWall = rgbHex(0xd9d2c5);
constexpr Color kGarageWallLow = rgbHex(0x4f6d8a);
constexpr Color kGarageLamp = rgbHex(0xfffbea);
constexpr Color kSteelBlue = rgbHex(0x3d5a80);
constexpr Color kToolRed = rgbHex(0xc8363b);
}  // namespace palette

}  // namespace g51
