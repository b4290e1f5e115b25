#include "platform/render/GarageMesh.h"

#include <cmath>

#include "platform/render/MeshBuilder.h"
#include "platform/render/Palette.h"

namespace g51 {

using namespace palette;

namespace {

void tyreStack(MeshBuilder& b, const Vec3& base, int count) {
  for (int i = 0; i < count; ++i) {
    Vec3 c = base + Vec3{0, 0.14f + 0.28f * static_cast<float>(i), 0};
    b.cylinder(c, Vec3::up(), 0.42f, 0.26f, 10, {kTyre}, {rgbHex(0x1b1c1f)});
  }
}

void shelf(MeshBuilder& b, const Vec3& c, float length, float facing) {
  // facing = +1 when the shelf stands against the -x wall, -1 against the +x wall.
  for (float y : {0.6f, 1.5f, 2.4f}) b.box(c + Vec3{0, y, 0}, {0.35f, 0.04f, length * 0.5f}, {kSteelBlue});
  for (float z : {-0.5f, 0.5f})
    b.box(c + Vec3{0, 1.31f, z * length}, {0.35f, 1.3f, 0.04f}, {kSteelBlue});
  // Boxes and cans on the shelves: small bright blocks break up the wall.
  const Color goods[] = {kToolRed, kGateYellow, kSteelBlue, kKerbWhite, kIndicator};
  for (int i = 0; i < 6; ++i) {
    float z = -length * 0.4f + length * 0.8f * static_cast<float>(i) / 5.0f;
    float y = (i % 2 == 0) ? 0.8f : 1.7f;
    b.box(c + Vec3{facing * 0.05f, y, z}, {0.22f, 0.16f + 0.04f * static_cast<float>(i % 3), 0.2f},
          {goods[i % 5]});
  }
}

}  // namespace

Mesh GarageMesh::turntable(float radius) {
  MeshBuilder b;
  // Two close greys in alternate segments: enough to see it turn, not enough to dazzle.
  Paint second{rgbHex(0x51555d)};
  b.cylinder({0, 0.075f, 0}, Vec3::up(), radius, 0.15f, 24, {kChrome}, {rgbHex(0x5a5e66)}, &second);
  return b.take();
}

Mesh GarageMesh::build(const GarageSettings& s) {
  MeshBuilder b;
  const float hx = s.width * 0.5f, hz = s.depth * 0.5f, h = s.height;
  // Floor tiles, 2 m, in a soft checker.
  const int tx = static_cast<int>(std::ceil(s.width / 2.0f)), tz = static_cast<int>(std::ceil(s.depth / 2.0f));
  for (int i = 0; i < tx; ++i)
    for (int j = 0; j < tz; ++j) {
      float x0 = -hx + s.width * static_cast<float>(i) / tx, x1 = -hx + s.width * static_cast<float>(i + 1) / tx;
      float z0 = -hz + s.depth * static_cast<float>(j) / tz, z1 = -hz + s.depth * static_cast<float>(j + 1) / tz;
      b.quad({x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0},
             {((i + j) % 2 == 0) ? kGarageFloorA : kGarageFloorB});
    }
  // Walls, floor and ceiling are slabs that overlap at every edge and corner: seen from
  // anywhere inside, the room is closed (flat quads meeting edge to edge leave hairline
  // slits that open onto the sky). Each wall: a dark lower band and a light upper wall.
  const float t = 0.4f, band = 1.2f;
  b.box({0, -t * 0.5f - 0.01f, 0}, {hx + t, t * 0.5f, hz + t}, {kGarageFloorB});  // under the tiles
  b.box({0, h + t * 0.5f, 0}, {hx + t, t * 0.5f, hz + t}, {rgbHex(0xe9e4da)});
  auto wall = [&](const Vec3& inner, const Vec3& outward, float halfLength) {
    // `inner` is the middle of the wall's inner face at floor level.
    const Vec3 c = inner + outward * (t * 0.5f);
    const Vec3 half = std::fabs(outward.x) > 0.5f ? Vec3{t * 0.5f, 0, halfLength + t} : Vec3{halfLength + t, 0, t * 0.5f};
    b.box(c + Vec3{0, band * 0.5f, 0}, half + Vec3{0, band * 0.5f, 0}, {kGarageWallLow});
    // Up into the ceiling slab; meeting the band edge to edge, not overlapping it, so the
    // two faces never fight over the same pixels.
    b.box(c + Vec3{0, band + (h - band + t) * 0.5f, 0}, half + Vec3{0, (h - band + t) * 0.5f, 0}, {kGarageWall});
  };
  wall({0, 0, -hz}, {0, 0, -1}, hx);
  wall({0, 0, hz}, {0, 0, 1}, hx);
  wall({-hx, 0, 0}, {-1, 0, 0}, hz);
  wall({hx, 0, 0}, {1, 0, 0}, hz);
  // Roller door on the back wall: slats proud of the wall.
  for (int i = 0; i < 9; ++i) {
    float y = 0.25f + 0.42f * static_cast<float>(i);
    b.box({0, y, -hz + 0.06f}, {3.2f, 0.19f, 0.05f}, {(i % 2 == 0) ? rgbHex(0xa9aeb6) : rgbHex(0x9aa0a8)});
  }
  b.box({0, 4.05f, -hz + 0.11f}, {3.4f, 0.12f, 0.1f}, {kGateYellow});
  // Lamps hanging under the ceiling, full bright.
  for (float x : {-4.5f, 0.0f, 4.5f})
    for (float z : {-4.0f, 4.0f}) {
      b.box({x, h - 0.35f, z}, {1.3f, 0.05f, 0.25f}, {kGarageLamp, Surface::Unlit});
      b.box({x, h - 0.18f, z}, {1.35f, 0.12f, 0.3f}, {kTrim});
    }
  // Furniture along the side walls. The front half of the +x wall stays low: the showcase
  // camera's widest drift around the last car reaches 1 m from that wall there, and a shelf
  // in its place had the camera inside it (tests/app/GarageRoomTest).
  shelf(b, {-hx + 0.45f, 0, -3.5f}, 4.0f, 1.0f);
  shelf(b, {hx - 0.45f, 0, -6.8f}, 3.4f, -1.0f);
  tyreStack(b, {-hx + 1.0f, 0, 3.0f}, 4);
  tyreStack(b, {-hx + 1.0f, 0, 4.0f}, 3);
  tyreStack(b, {hx - 1.0f, 0, -4.5f}, 5);
  // Workbench with a red tool chest.
  b.box({hx - 0.7f, 0.9f, -1.8f}, {0.5f, 0.05f, 1.4f}, {kWood});
  for (float z : {-3.0f, -0.6f}) b.box({hx - 0.7f, 0.46f, z}, {0.45f, 0.45f, 0.05f}, {kTrim});
  b.box({hx - 0.6f, 0.51f, 5.8f}, {0.4f, 0.5f, 0.7f}, {kToolRed});
  for (float y : {0.3f, 0.55f, 0.8f}) b.box({hx - 1.01f, y, 5.8f}, {0.01f, 0.03f, 0.5f}, {kChrome});
  // The turntable's pit ring on the floor.
  b.cylinder({0, 0.012f, 0}, Vec3::up(), s.turntableRadius + 0.25f, 0.02f, 24, {kTrim}, {kTrim});
  return b.take();
}

}  // namespace g51
