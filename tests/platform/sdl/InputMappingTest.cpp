#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/sdl/AccelerometerRemap.h"
#include "platform/sdl/KeyMap.h"

#include <SDL2/SDL_keyboard.h>

namespace g51 {
namespace {

TEST(KeyMap, SdlKeysBecomeEngineKeys) {
  struct Case {
    SDL_Keycode sdl;
    int key;
  } cases[] = {
      {SDLK_ESCAPE, 27},         {SDLK_a, 'a'},          {SDLK_p, 'p'},
      {SDLK_z, 'z'},             {SDLK_0, '0'},          {SDLK_9, '9'},
      {SDLK_SPACE, ' '},         {SDLK_RETURN, 13},      {SDLK_KP_ENTER, 13},
      {SDLK_UP, Key::Up},        {SDLK_DOWN, Key::Down}, {SDLK_LEFT, Key::Left},
      {SDLK_RIGHT, Key::Right},  {SDLK_LSHIFT, Key::LeftShift}, {SDLK_RSHIFT, Key::RightShift},
      {SDLK_F1, Key::F1},        {SDLK_F5, Key::F1 + 4}, {SDLK_BACKSPACE, Key::Backspace},
      {SDLK_AC_BACK, Key::Escape}, {SDLK_CAPSLOCK, 0},   {SDLK_VOLUMEUP, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyMap::fromSdl(c.sdl), c.key) << SDL_GetKeyName(c.sdl);
}

TEST(AccelerometerRemap, FlatFaceUpReadsMinusOneGInEveryOrientation) {
  // SDL: lying flat face up, the reaction to gravity is +9.81 m/s^2 along the device's z.
  for (auto o : {DisplayOrientation::Portrait, DisplayOrientation::PortraitFlipped,
                 DisplayOrientation::Landscape, DisplayOrientation::LandscapeFlipped}) {
    Vec3 g = AccelerometerRemap::toScreenG({0, 0, AccelerometerRemap::kStandardGravity}, o);
    EXPECT_NEAR(g.x, 0, 1e-6f);
    EXPECT_NEAR(g.y, 0, 1e-6f);
    EXPECT_NEAR(g.z, -1, 1e-6f);
  }
}

TEST(AccelerometerRemap, BothLandscapesSteerTheSameWay) {
  const float g = AccelerometerRemap::kStandardGravity;
  // Held in landscape (right side up) and tipped so the screen's right edge goes down:
  // the device's +y axis (its top, now on the screen's left) points up.
  Vec3 right = AccelerometerRemap::toScreenG({0, g * 0.5f, 0}, DisplayOrientation::Landscape);
  // The same tilt in the other landscape: the device's top is on the screen's right,
  // now lower, so its -y axis points up.
  Vec3 flipped = AccelerometerRemap::toScreenG({0, -g * 0.5f, 0}, DisplayOrientation::LandscapeFlipped);
  EXPECT_NEAR(right.x, 0.5f, 1e-6f);
  EXPECT_NEAR(flipped.x, 0.5f, 1e-6f);
  // Upright in portrait, gravity pulls down the screen.
  Vec3 upright = AccelerometerRemap::toScreenG({0, g, 0}, DisplayOrientation::Portrait);
  EXPECT_NEAR(upright.y, -1, 1e-6f);
  Vec3 upsideDown = AccelerometerRemap::toScreenG({0, -g, 0}, DisplayOrientation::PortraitFlipped);
  EXPECT_NEAR(upsideDown.y, -1, 1e-6f);
}

}  // namespace
}  // namespace g51
