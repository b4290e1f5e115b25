// The scene renderer against a real Runtime scene. Needs a display (Xvfb); skips without.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/core/MeshRenderer.h"
#include "platform/core/Runtime.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Screenshot.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/TestRuntime.h"

namespace g51 {
namespace {

void buildScene(Scene& s) {
  SceneObject& cam = s.createObject("Main Camera");
  cam.addComponent<Camera>().fieldOfView = 50;
  cam.setPosition({0, 3, -9});
  cam.lookAt({0, 0.8f, 0});
  SceneObject& ground = s.createObject("Ground");
  MeshRenderer& g = ground.addComponent<MeshRenderer>();
  g.mesh = "box";
  g.size = {40, 0.2f, 40};
  g.color = Color::hex("#7DB35A");
  ground.setPosition({0, -0.1f, 0});
  SceneObject& car = s.createObject("Car");
  for (const char* part : {"car.muscle.body", "car.muscle.cabin"}) {
    SceneObject& p = s.createObject(part, &car);
    p.addComponent<MeshRenderer>().mesh = part;
  }
  car.setEulerAngles({0, 35, 0});
  for (int i = 0; i < 4; ++i) {
    SceneObject& w = s.createObject("Wheel" + std::to_string(i), &car);
    w.addComponent<MeshRenderer>().mesh = "car.muscle.wheel";
    w.setLocalPosition({i % 2 ? 0.88f : -0.88f, 0.36f, i < 2 ? 1.45f : -1.4f});
  }
  SceneObject& hidden = s.createObject("Hidden");
  hidden.addComponent<MeshRenderer>().mesh = "star";
  hidden.setActive(false);

  SceneObject& canvas = s.createObject("Canvas");
  canvas.addComponent<Canvas>();
  canvas.addComponent<RectTransform>().stretchToParent();
  SceneObject& panel = s.createObject("Panel", &canvas);
  panel.addComponent<RectTransform>().place({0, 1}, {20, -20}, {300, 90});
  Image& img = panel.addComponent<Image>();
  img.color = Color{0.05f, 0.05f, 0.1f, 0.8f};
  img.sprite = "round";
  SceneObject& label = s.createObject("SpeedText", &panel);
  label.addComponent<RectTransform>().stretchToParent();
  Text& t = label.addComponent<Text>();
  t.text = "88 mph";
  t.fontSize = 48;
  t.bold = true;
  SceneObject& button = s.createObject("Button", &canvas);
  button.addComponent<RectTransform>().place({1, 0}, {-120, 80}, {200, 80});
  Image& bi = button.addComponent<Image>();
  bi.color = Color::hex("#2E7D32");
  Button& b = button.addComponent<Button>();
  b.targetGraphic = &bi;
  b.interactable = false;  // its disabled tint halves the alpha
}

TEST(SceneRenderer, DrawsTheSceneAndItsUi) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: run under Xvfb to draw";
  WindowSettings ws;
  ws.vsync = false;
  ws.resizable = false;
  SdlWindow window(ws);
  test::TestRuntime rt;
  rt.scenes().add("test", buildScene);
  ASSERT_TRUE(rt.loadSceneNow("test"));
  rt.frame(1.0f / 60);
  window.drawableSize(rt.screen().widthPx, rt.screen().heightPx);
  SceneRenderer sr;
  sr.render(rt);
  RgbaImage img = Screenshot::capture(rt.screen().widthPx, rt.screen().heightPx);
  EXPECT_TRUE(img.writePng(G51_BINARY_DIR "/scene_renderer.png"));
  EXPECT_GT(img.lumaVariance(), 150.0);
  // Ground, body, cabin, wheel (four copies), sky, two UI calls (the solid panels, then the
  // text); the hidden star is skipped. Every one of the four meshes casts into the shadow
  // map first.
  FrameStats st = sr.stats();
  EXPECT_EQ(st.drawCalls, 4 + 4 + 1 + 2);
  EXPECT_EQ(st.instances, 7);
  EXPECT_EQ(sr.meshes().cachedCount(), 4u);
  // The panel (top-left) is dark, its label white, and the car sits mid-screen.
  auto px = [&](int x, int y) { return &img.pixels[(static_cast<size_t>(y) * 1280 + static_cast<size_t>(x)) * 4]; };
  const uint8_t* panelPx = px(30, 30);
  EXPECT_LT(panelPx[0] + panelPx[1] + panelPx[2], 300);  // 80% dark over a pale sky
  int white = 0;
  for (int x = 20; x < 320; ++x)
    if (px(x, 65)[0] > 220 && px(x, 65)[2] > 220) ++white;
  EXPECT_GT(white, 10);
  // A second frame reuses the cached meshes.
  sr.render(rt);
  EXPECT_EQ(sr.meshes().cachedCount(), 4u);
}

}  // namespace
}  // namespace g51
