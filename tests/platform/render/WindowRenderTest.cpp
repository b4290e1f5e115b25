// Draws through a real GL ES 3.0 context. Needs a display: run under Xvfb
// (Xvfb :99 -screen 0 1280x720x24 & DISPLAY=:99); without one these tests skip.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <memory>

#include "platform/render/CarMeshes.h"
#include "platform/render/ClosedSpline.h"
#include "platform/render/Font.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/PropMeshes.h"
#include "platform/render/Renderer.h"
#include "platform/render/RoadMesh.h"
#include "platform/render/Screenshot.h"
#include "platform/render/TerrainMesh.h"
#include "platform/render/UiRenderer.h"
#include "platform/sdl/SdlEventPump.h"
#include "platform/sdl/SdlWindow.h"

namespace g51 {
namespace {

class WindowRender : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: run under Xvfb to draw";
    WindowSettings ws;
    ws.vsync = false;
    ws.resizable = false;
    try {
      window_ = std::make_unique<SdlWindow>(ws);
    } catch (const std::exception& e) {
      FAIL() << e.what();
    }
    window_->drawableSize(w_, h_);
  }
  std::unique_ptr<SdlWindow> window_;
  int w_ = 0, h_ = 0;
};

const uint8_t* pixel(const RgbaImage& img, int x, int y) {
  return &img.pixels[(static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) * 4];
}

TEST_F(WindowRender, ContextIsGlEs3) {
  std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  EXPECT_NE(version.find("OpenGL ES 3"), std::string::npos) << version;
  EXPECT_EQ(w_, 1280);
  EXPECT_EQ(h_, 720);
}

TEST_F(WindowRender, BoxInFrontIsDrawnAndTheSkyAroundIt) {
  Renderer r;
  MeshBuilder b;
  b.box({0, 0, 0}, {1, 1, 1}, {Color{1, 1, 1, 1}, Surface::Paint});
  MeshHandle box = r.upload(b.take());
  RenderCamera cam;
  cam.position = {0, 0, -6};  // looking along +z at the box
  SceneLighting light;
  r.beginFrame(w_, h_);
  r.draw(box, Mat4::identity(), Color{0.9f, 0.1f, 0.1f, 1});
  r.render(cam, light);
  RgbaImage img = Screenshot::capture(w_, h_);
  const uint8_t* centre = pixel(img, w_ / 2, h_ / 2);
  // The face toward the camera survives culling and takes the tint.
  EXPECT_GT(centre[0], 60);
  EXPECT_GT(centre[0], centre[1] * 2);
  EXPECT_GT(centre[0], centre[2] * 2);
  // A corner shows sky: bluer than red.
  const uint8_t* corner = pixel(img, 5, 5);
  EXPECT_GT(corner[2], corner[0]);
  // The box into the shadow map, the box, its shadow volume into the stencil, the sky (a
  // caster is no receiver: nothing is drawn a second time).
  EXPECT_EQ(r.stats().drawCalls, 4);

  // From behind the box we see its back face, not through it.
  cam.position = {0, 0, 6};
  cam.rotation = Quat::euler(0, 180, 0);
  r.beginFrame(w_, h_);
  r.draw(box, Mat4::identity(), Color{0.1f, 0.8f, 0.1f, 1});
  r.render(cam, light);
  RgbaImage back = Screenshot::capture(w_, h_);
  EXPECT_GT(pixel(back, w_ / 2, h_ / 2)[1], pixel(back, w_ / 2, h_ / 2)[0] * 2);
}

TEST_F(WindowRender, CopiesOfAMeshShareOneDrawCall) {
  Renderer r;
  std::vector<MeshHandle> meshes;
  for (int i = 0; i < 5; ++i) {
    MeshBuilder b;
    b.box({0, 0, 0}, {0.3f + 0.1f * static_cast<float>(i), 0.3f, 0.3f}, {});
    meshes.push_back(r.upload(b.take()));
  }
  r.beginFrame(w_, h_);
  for (int k = 0; k < 150; ++k)
    r.draw(meshes[static_cast<size_t>(k) % 5], Mat4::translation({static_cast<float>(k % 15) - 7, static_cast<float>(k / 15) - 5, 20}));
  r.draw(meshes[0], Mat4::translation({0, 0, 10}), Color{1, 1, 1, 0.5f});  // blended: its own pass
  SceneLighting noShadows;
  noShadows.shadows = false;
  r.render({}, noShadows);
  EXPECT_EQ(r.stats().instances, 151);
  EXPECT_EQ(r.stats().drawCalls, 5 + 1 + 1);

  // A released mesh is invalid and drawing it does nothing.
  r.release(meshes[2]);
  EXPECT_FALSE(r.valid(meshes[2]));
  MeshHandle reused = r.upload(PropMeshes::star());
  EXPECT_EQ(reused.index, meshes[2].index);
  EXPECT_NE(reused.generation, meshes[2].generation);
  r.beginFrame(w_, h_);
  r.draw(meshes[2], Mat4::identity());
  r.render({}, {});
  EXPECT_EQ(r.stats().instances, 0);
}

// Screen pixel of a world point seen through `cam` on a w x h frame (y from the top).
void toPixel(const RenderCamera& cam, int w, int h, const Vec3& p, int& x, int& y) {
  const Mat4 vp = Mat4::perspective(cam.fieldOfViewDeg, static_cast<float>(w) / static_cast<float>(h), cam.nearM,
                                    cam.farM) *
                  Mat4::view(cam.position, cam.rotation);
  const float cw = vp.at(3, 0) * p.x + vp.at(3, 1) * p.y + vp.at(3, 2) * p.z + vp.at(3, 3);
  const Vec3 c = vp.transformPoint(p) / cw;
  x = static_cast<int>((c.x * 0.5f + 0.5f) * static_cast<float>(w));
  y = static_cast<int>((0.5f - c.y * 0.5f) * static_cast<float>(h));
}

int brightness(const RgbaImage& img, int x, int y) {
  const uint8_t* p = pixel(img, x, y);
  return p[0] + p[1] + p[2];
}

TEST_F(WindowRender, ABoxShadowsTheGroundOnTheFarSideFromTheSun) {
  Renderer r;
  MeshBuilder ground, box;
  ground.rect({0, 0, 0}, {0, 0, 20}, {20, 0, 0}, {Color{0.5f, 0.7f, 0.4f, 1}});  // z x x = +y
  box.box({0, 0, 0}, {0.5f, 0.5f, 0.5f}, {});
  MeshHandle g = r.upload(ground.take()), b = r.upload(box.take());
  RenderCamera cam;
  cam.position = {0, 10, 0};
  cam.rotation = Quat::lookRotation({0, -1, 0}, {0, 0, 1});
  SceneLighting light;
  light.sunDirection = Vec3{0, -1, 0.6f}.normalized();  // the shadow falls 0.6 m along +z per metre down
  auto frame = [&](bool shadows) {
    light.shadows = shadows;
    r.beginFrame(w_, h_);
    r.draw(g, Mat4::identity(), Color::white(), false);
    r.draw(b, Mat4::translation({0, 2, 0}));
    r.render(cam, light);
    return Screenshot::capture(w_, h_);
  };
  int sx, sy, lx, ly;
  toPixel(cam, w_, h_, {0, 0, 1.3f}, sx, sy);   // in the box's shadow, beside the box
  toPixel(cam, w_, h_, {0, 0, -1.3f}, lx, ly);  // the sunny side
  RgbaImage shaded = frame(true);
  EXPECT_LT(brightness(shaded, sx, sy) * 10, brightness(shaded, lx, ly) * 8)
      << "shadow " << brightness(shaded, sx, sy) << " sun " << brightness(shaded, lx, ly);
  EXPECT_GT(r.stats().shadowTriangles, 0);
  RgbaImage flat = frame(false);
  EXPECT_NEAR(brightness(flat, sx, sy), brightness(flat, lx, ly), 6);
  EXPECT_EQ(r.stats().shadowTriangles, 0);

  // An eye inside the shadow's volume, under the box looking down at the shaded ground: no
  // face of the volume lies between it and the ground, and the shadow must show all the same.
  cam.position = Vec3{0, 2, 0} + light.sunDirection * (1.0f / -light.sunDirection.y);  // 1 m up, under the box
  toPixel(cam, w_, h_, {0, 0, cam.position.z}, sx, sy);
  RgbaImage under = frame(true), underFlat = frame(false);
  EXPECT_LT(brightness(under, sx, sy) * 10, brightness(underFlat, sx, sy) * 8)
      << "under the box " << brightness(under, sx, sy) << " without shadows " << brightness(underFlat, sx, sy);
}

// A caster under another's shadow is shaded too (a car under a tree, a car over a ramp's
// shadow), while a caster of the same mesh out in the sun stays lit.
TEST_F(WindowRender, ACasterInAnothersShadowIsShadedAndOneInTheSunIsNot) {
  Renderer r;
  MeshBuilder ground, plate, box;
  ground.rect({0, 0, 0}, {0, 0, 20}, {20, 0, 0}, {Color{0.5f, 0.7f, 0.4f, 1}});
  plate.box({0, 0, 0}, {1.5f, 0.05f, 1.5f}, {});
  box.box({0, 0, 0}, {0.5f, 0.5f, 0.5f}, {});
  MeshHandle g = r.upload(ground.take()), p = r.upload(plate.take()), b = r.upload(box.take());
  RenderCamera cam;
  cam.position = {2, 1, -6};  // looking along +z at the boxes' faces turned to the sun
  SceneLighting light;
  // 0.6 m along +z per metre down: the plate 2.5 m over the left box and 1.5 m before it
  // throws its shadow right onto that box's face toward the camera.
  light.sunDirection = Vec3{0, -1, 0.6f}.normalized();
  auto frame = [&](bool shadows) {
    light.shadows = shadows;
    r.beginFrame(w_, h_);
    r.draw(g, Mat4::identity(), Color::white(), false);
    r.draw(p, Mat4::translation({0, 3, -1.5f}));
    r.draw(b, Mat4::translation({0, 0.5f, 0}));
    r.draw(b, Mat4::translation({4, 0.5f, 0}));
    r.render(cam, light);
    return Screenshot::capture(w_, h_);
  };
  int ux, uy, sx, sy;
  toPixel(cam, w_, h_, {0, 0.5f, -0.5f}, ux, uy);  // the face of the box under the plate
  toPixel(cam, w_, h_, {4, 0.5f, -0.5f}, sx, sy);  // the same face of the box in the sun
  RgbaImage shaded = frame(true), flat = frame(false);
  EXPECT_LT(brightness(shaded, ux, uy) * 10, brightness(flat, ux, uy) * 8)
      << "under the plate " << brightness(shaded, ux, uy) << " without shadows " << brightness(flat, ux, uy);
  EXPECT_NEAR(brightness(shaded, sx, sy), brightness(flat, sx, sy), 6);
}

// A chase car's beacon is a 3 m translucent glow: seen from half a metre it must not tint the
// whole screen, yet from 20 m it must still stand out against the sky.
TEST_F(WindowRender, ATranslucentGlowFadesRightBeforeTheEyeAndShowsFromAfar) {
  Renderer r;
  MeshHandle glow = r.upload(PropMeshes::sphere(1.5f, {Color::white(), Surface::Glow}, 6, 10));
  SceneLighting light;
  light.shadows = false;
  const Color amber{1.0f, 0.62f, 0.1f, 0.5f};
  auto centre = [&](float distance, bool withGlow) {
    RenderCamera cam;
    cam.position = {0, 0, -distance};  // looking along +z at the glow's centre
    r.beginFrame(w_, h_);
    if (withGlow) r.draw(glow, Mat4::identity(), amber);
    r.render(cam, light);
    RgbaImage img = Screenshot::capture(w_, h_);
    const uint8_t* p = pixel(img, w_ / 2, h_ / 2);
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  for (float distance : {2.0f, 20.0f}) {
    SCOPED_TRACE("eye " + std::to_string(distance) + " m from the glow's centre");
    const auto sky = centre(distance, false), lit = centre(distance, true);
    const int redder = (lit[0] - sky[0]) - (lit[2] - sky[2]);
    if (distance < 5) EXPECT_LT(redder, 12) << "the glow tints the view from right in front of it";
    else EXPECT_GT(redder, 60) << "the glow does not show from afar";
  }
}

TEST_F(WindowRender, WhatIsOutOfViewIsSkippedAndABigMeshDrawsOnlyItsTilesInView) {
  Renderer r;
  MeshBuilder box;
  box.box({0, 0, 0}, {0.5f, 0.5f, 0.5f}, {});
  MeshHandle b = r.upload(box.take());
  // Ten 10 m tiles in a row along x, each its own chunk.
  Mesh strip;
  for (int i = 0; i < 10; ++i) {
    MeshBuilder tile;
    const float x = static_cast<float>(i) * 10 - 45;
    tile.rect({x, 0, 0}, {0, 0, 5}, {5, 0, 0}, {});
    Mesh m = tile.take();
    strip.chunks.push_back({static_cast<uint32_t>(strip.vertices.size()), static_cast<uint32_t>(m.vertices.size())});
    strip.vertices.insert(strip.vertices.end(), m.vertices.begin(), m.vertices.end());
  }
  MeshHandle s = r.upload(strip);
  SceneLighting light;
  light.shadows = false;
  RenderCamera cam;
  cam.position = {-45, 3, -10};  // over the first tile, looking along +z: it sees one or two tiles
  r.beginFrame(w_, h_);
  r.draw(b, Mat4::translation({-45, 0, 5}));    // ahead
  r.draw(b, Mat4::translation({-45, 0, -30}));  // behind
  r.draw(s, Mat4::identity());
  r.render(cam, light);
  EXPECT_EQ(r.stats().culled, 1);
  EXPECT_EQ(r.stats().instances, 2);
  EXPECT_GT(r.stats().triangles, 1 + 12);
  EXPECT_LT(r.stats().triangles, 1 + 12 + 2 * 5);  // sky, box, under half the strip
  EXPECT_EQ(r.stats().drawCalls, 3);  // box, one run of neighbouring tiles, sky

  // From inside a closed room only what lies in it is drawn: not the box beyond its wall,
  // not the strip bigger than the room, though both are in view.
  cam.roomCentre = {-45, 3, 0};
  cam.roomHalfSize = {4, 3, 8};
  r.beginFrame(w_, h_);
  r.draw(b, Mat4::translation({-45, 0, 5}));   // in the room
  r.draw(b, Mat4::translation({-45, 0, 20}));  // ahead, through the wall
  r.draw(s, Mat4::identity());
  r.render(cam, light);
  EXPECT_EQ(r.stats().instances, 1);
  EXPECT_EQ(r.stats().culled, 2);
}

TEST_F(WindowRender, SceneWithUiIsNotBlank) {
  Renderer r;
  auto font = Font::load(kDefaultFontPath);
  ASSERT_TRUE(font);
  UiAtlas atlas(*font);
  UiRenderer ui(atlas);

  TerrainSettings ts;
  ts.cellsX = ts.cellsZ = 60;
  auto height = [](float x, float z) { return 1.5f * std::sin(x * 0.05f) * std::cos(z * 0.04f) - 0.3f; };
  MeshHandle terrain = r.upload(TerrainMesh::build(ts, height));
  ClosedSpline loop({{-60, 0.4f, -40}, {60, 0.4f, -50}, {80, 0.4f, 40}, {0, 0.4f, 70}, {-70, 0.4f, 30}});
  MeshHandle road = r.upload(RoadMesh::build(loop));
  MeshHandle star = r.upload(PropMeshes::star());
  MeshHandle gate = r.upload(PropMeshes::gate());
  MeshHandle tree = r.upload(PropMeshes::tree());
  MeshHandle shadow = r.upload(PropMeshes::shadowBlob());
  struct CarParts {
    CarModel model;
    MeshHandle body, cabin, wheel;
  };
  std::vector<CarParts> cars;
  for (int i = 0; i < 4; ++i) {
    CarParts c{CarMeshes::build(CarMeshes::playerCar(i)), {}, {}, {}};
    c.body = r.upload(c.model.body);
    c.cabin = r.upload(c.model.cabin);
    c.wheel = r.upload(c.model.wheel);
    cars.push_back(std::move(c));
  }

  r.beginFrame(w_, h_);
  r.draw(terrain, Mat4::identity(), Color::white(), false);  // the ground only receives, as in the game
  r.draw(road, Mat4::identity(), Color::white(), false);
  r.draw(gate, Mat4::trs(loop.at(0.5f), Quat::lookRotation(loop.tangent(0.5f))));
  for (int i = 0; i < 20; ++i)
    r.draw(star, Mat4::trs(loop.at(0.8f + 0.15f * static_cast<float>(i)) + Vec3{0, 1.5f, 0}, Quat::euler(0, 25.0f * static_cast<float>(i), 0)));
  for (int i = 0; i < 30; ++i)
    r.draw(tree, Mat4::translation({-90.0f + 6.0f * static_cast<float>(i), 0, 95.0f - 3.0f * static_cast<float>(i % 4)}));
  for (size_t i = 0; i < cars.size(); ++i) {
    Vec3 at = loop.at(0.2f + 0.07f * static_cast<float>(i));
    Quat q = Quat::lookRotation(loop.tangent(0.2f + 0.07f * static_cast<float>(i)));
    Mat4 place = Mat4::trs(at, q);
    r.draw(cars[i].body, place, cars[i].model.paint);
    r.draw(cars[i].cabin, place, cars[i].model.paint);
    for (const Vec3& wp : cars[i].model.wheelPositions) r.draw(cars[i].wheel, place * Mat4::translation(wp));
    r.draw(shadow, place, Color{0, 0, 0, 0.35f});
  }
  RenderCamera cam;
  cam.position = loop.at(0.05f) + Vec3{-4, 6, -10};
  cam.rotation = Quat::lookRotation(loop.at(0.3f) - cam.position);
  r.render(cam, {});
  // However many copies: each of the 18 meshes once on screen, the 16 casters once more
  // into the shadow map, the terrain's tiles in view in at most one run per row of tiles;
  // then the shadow volumes in one call, and the receivers again where shadows fall (the
  // road and at most the same runs of terrain tiles).
  EXPECT_LE(r.stats().drawCalls, 18 + 16 + 5 + 1 + 1 + 1 + 5);

  UiBatch batch(atlas);
  TextStyle st;
  st.size = 48;
  st.hAlign = HAlign::Center;
  st.vAlign = VAlign::Middle;
  batch.image({1, 0, 0, 1, {640, 660}}, {-220, -36, 440, 72}, Color{0.1f, 0.1f, 0.15f, 0.7f}, UiSprite::Round);
  batch.text({1, 0, 0, 1, {640, 660}}, {-220, -36, 440, 72}, "Garage51 \u2605 88 mph", st);
  batch.image({1, 0, 0, 1, {1160, 110}}, {-80, -80, 160, 160}, Color{1, 0.8f, 0.2f, 1}, UiSprite::Ring,
              {FillMethod::Radial360, 0.7f, 0, true});
  const float c = std::cos(0.6f), s = std::sin(0.6f);
  batch.image({c, s, -s, c, {1160, 110}}, {-6, 0, 12, 70}, Color{0.9f, 0.2f, 0.2f, 1}, UiSprite::Needle);
  ui.draw(batch, {1280, 720}, w_, h_);
  // The plate's solid middle, then everything with an edge (its rim, the label, the dial).
  EXPECT_EQ(ui.stats().drawCalls, 2);

  RgbaImage img = Screenshot::capture(w_, h_);
  EXPECT_GT(img.lumaVariance(), 150.0);
  const std::string out = G51_BINARY_DIR "/render_scene.png";
  EXPECT_TRUE(img.writePng(out));
  // The label's dark plate is behind white letters: its row holds both.
  int bright = 0, dark = 0;
  for (int x = 440; x < 840; ++x) {
    const uint8_t* p = pixel(img, x, 60);
    if (p[0] > 200 && p[1] > 200) ++bright;
    if (p[0] < 90 && p[1] < 90) ++dark;
  }
  EXPECT_GT(bright, 10);
  EXPECT_GT(dark, 50);
  window_->swap();
}

TEST_F(WindowRender, FingersGetSmallIdsAndStayOnScreen) {
  SdlEventPump pump(*window_);
  auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  };
  auto a = pump.translate(finger(SDL_FINGERDOWN, 9001, 0.2f, 0.3f));
  auto b = pump.translate(finger(SDL_FINGERDOWN, 77, 1.4f, -0.2f));
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->id, 0);
  EXPECT_EQ(b->id, 1);
  EXPECT_EQ(b->position, (Vec2{1.0f, 0.0f}));
  auto up = pump.translate(finger(SDL_FINGERUP, 9001, 0.2f, 0.3f));
  ASSERT_TRUE(up);
  EXPECT_EQ(up->type, InputEvent::Type::FingerUp);
  EXPECT_EQ(up->id, 0);
  // The freed slot goes to the next finger; a finger we never saw land is ignored.
  auto c = pump.translate(finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
  ASSERT_TRUE(c);
  EXPECT_EQ(c->id, 0);
  EXPECT_FALSE(pump.translate(finger(SDL_FINGERMOTION, 123456, 0.5f, 0.5f)));
  // Mouse events SDL makes up from touches are dropped: the finger is already a pointer.
  SDL_Event m{};
  m.type = SDL_MOUSEBUTTONDOWN;
  m.button.which = SDL_TOUCH_MOUSEID;
  EXPECT_FALSE(pump.translate(m));
  m.button.which = 0;
  m.button.button = SDL_BUTTON_RIGHT;
  m.button.x = 100;
  m.button.y = 50;
  auto mouse = pump.translate(m);
  ASSERT_TRUE(mouse);
  EXPECT_EQ(mouse->code, 1);
  EXPECT_EQ(mouse->position, (Vec2{100, 50}));
  SDL_Event k{};
  k.type = SDL_KEYDOWN;
  k.key.keysym.sym = SDLK_ESCAPE;
  auto key = pump.translate(k);
  ASSERT_TRUE(key);
  EXPECT_EQ(key->code, 27);
  k.key.repeat = 1;
  EXPECT_FALSE(pump.translate(k));  // auto-repeat is not a new press
}

}  // namespace
}  // namespace g51
