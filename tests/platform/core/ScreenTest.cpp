#include <gtest/gtest.h>

#include "platform/core/Runtime.h"

namespace g51 {
namespace {

TEST(Screen, LandscapeWindowsAreDrawnWholeAndNarrowerOnesGetA16To9Band) {
  struct Case {
    int w, h;
    bool letterboxed;
    float canvasWidth, canvasHeight;
  } cases[] = {
      {1280, 720, false, 1280, 720}, {2400, 1080, false, 1600, 720},  // 16:9, 20:9
      {2560, 1600, false, 1280, 800},                                 // 16:10: as wide as 16:9, taller
      {2048, 1536, false, 1280, 960},                                 // 4:3, the narrowest drawn whole
      {720, 1280, true, 1280, 720},  {1000, 1000, true, 1280, 720},   // portrait and square: a band
  };
  for (const Case& c : cases) {
    Screen s;
    s.widthPx = c.w;
    s.heightPx = c.h;
    const Screen::Viewport v = s.viewport();
    EXPECT_EQ(v.letterboxed, c.letterboxed) << c.w << "x" << c.h;
    EXPECT_EQ(v.width, c.w);
    EXPECT_NEAR(s.canvasSize().x, c.canvasWidth, 2.0f) << c.w << "x" << c.h;
    EXPECT_NEAR(s.canvasSize().y, c.canvasHeight, 2.0f) << c.w << "x" << c.h;
    // The band sits in the middle, as many pixels of bar above as below.
    EXPECT_NEAR(v.y * 2 + v.height, c.h, 1) << c.w << "x" << c.h;
  }
}

TEST(Screen, TouchesMapIntoTheBandAndBack) {
  Screen s;
  s.widthPx = 720;
  s.heightPx = 1280;
  const Screen::Viewport v = s.viewport();
  // The window's middle is the canvas's middle; the band's top-left corner is the canvas's.
  const Vec2 mid = s.pixelsToCanvas(360, 640);
  EXPECT_NEAR(mid.x, 640, 1.5f);
  EXPECT_NEAR(mid.y, 360, 1.5f);
  const float bandTop = static_cast<float>(s.heightPx - v.y - v.height);
  const Vec2 corner = s.pixelsToCanvas(0, bandTop);
  EXPECT_NEAR(corner.x, 0, 1e-3f);
  EXPECT_NEAR(corner.y, 720, 1e-3f);
  // A touch on a bar lies off the canvas, so it reaches no widget.
  EXPECT_GT(s.pixelsToCanvas(360, 5).y, 720);
  const Vec2 back = s.canvasToPixels(s.pixelsToCanvas(123, 700));
  EXPECT_NEAR(back.x, 123, 1e-3f);
  EXPECT_NEAR(back.y, 700, 1e-3f);
}

// Where the canvas grows taller than 720 (a 4:3 screen), a touch still lands where the
// widget is drawn: the window's corners are the canvas's corners.
TEST(Screen, TouchesOnATallerCanvasMapToItsCorners) {
  Screen s;
  s.widthPx = 2048;
  s.heightPx = 1536;
  const Vec2 size = s.canvasSize();
  const Vec2 topLeft = s.pixelsToCanvas(0, 0), bottomRight = s.pixelsToCanvas(2048, 1536);
  EXPECT_NEAR(topLeft.x, 0, 1e-3f);
  EXPECT_NEAR(topLeft.y, size.y, 1e-3f);
  EXPECT_NEAR(bottomRight.x, size.x, 1e-3f);
  EXPECT_NEAR(bottomRight.y, 0, 1e-3f);
  const Vec2 back = s.canvasToPixels({640, 480});
  EXPECT_NEAR(back.x, 1024, 1e-2f);
  EXPECT_NEAR(back.y, 768, 1e-2f);
}

}  // namespace
}  // namespace g51
