#include "platform/render/CarMeshes.h"

#include <cmath>
#include <vector>

#include "platform/render/MeshBuilder.h"
#include "platform/render/Palette.h"

namespace g51 {

using namespace palette;

namespace {

constexpr Paint kPaintWhite{Color::white(), Surface::Paint};
constexpr Paint kTrimPaint{kTrim, Surface::Plain};
constexpr Paint kGlassPaint{kGlass, Surface::Plain};
// A lamp lens that takes its colour from the draw: the tail lights and the beacons.
constexpr Paint kLens{Color::white(), Surface::Glow};

// A station of a body shell: the shell's bottom, top and half width at `z` (metres).
struct BodyStation {
  float z, yBottom, yTop, halfWidth;
};

// A station of a cabin: base and roof heights and the half widths there.
struct CabinStation {
  float z, yBase, yRoof, halfWidthBase, halfWidthRoof;
};

// Chamfered six-sided shell: the flat-shaded bevels are what make a box read as a car.
void shell(MeshBuilder& b, const std::vector<BodyStation>& st) {
  std::vector<LoftSection> sections;
  for (const BodyStation& s : st) {
    float ym = s.yBottom + (s.yTop - s.yBottom) * 0.45f;
    float wb = s.halfWidth * 0.9f, wt = s.halfWidth * 0.86f;
    sections.push_back({s.z,
                        {{-wb, s.yBottom}, {wb, s.yBottom}, {s.halfWidth, ym}, {wt, s.yTop},
                         {-wt, s.yTop}, {-s.halfWidth, ym}}});
  }
  b.loft(sections, [](int, int edge) { return edge == 0 ? kTrimPaint : kPaintWhite; }, kPaintWhite,
         kPaintWhite);
}

// Glasshouse: glass all round, the roof segment `roofSegment` painted.
void glasshouse(MeshBuilder& b, const std::vector<CabinStation>& st, int roofSegment) {
  std::vector<LoftSection> sections;
  for (const CabinStation& s : st)
    sections.push_back({s.z,
                        {{-s.halfWidthBase, s.yBase}, {s.halfWidthBase, s.yBase},
                         {s.halfWidthRoof, s.yRoof}, {-s.halfWidthRoof, s.yRoof}}});
  b.loft(sections,
         [roofSegment](int seg, int edge) {
           return (edge == 2 && seg == roofSegment) ? kPaintWhite : kGlassPaint;
         },
         kGlassPaint, kGlassPaint);
}

// Head lights, a bumper at each end and a grille on the body; the tail lights (wide, so
// they read from behind at a distance) into `lights`.
void lightsAndBumpers(MeshBuilder& b, MeshBuilder& lights, float zFront, float zRear, float y, float x,
                      float bumperY, float halfWidth) {
  for (float s : {-1.0f, 1.0f}) {
    b.box({s * x, y, zFront}, {0.16f, 0.07f, 0.03f}, {kHeadlight, Surface::Unlit});
    b.box({s * x, y, zRear + 0.01f}, {0.2f, 0.075f, 0.02f}, {kTrim});  // housing
    lights.box({s * x, y, zRear - 0.005f}, {0.18f, 0.06f, 0.02f}, kLens);
    b.box({s * (x + 0.2f), y - 0.02f, zFront}, {0.05f, 0.04f, 0.035f}, {kIndicator, Surface::Unlit});
  }
  b.box({0, bumperY, zFront + 0.04f}, {halfWidth * 0.95f, 0.08f, 0.08f}, kTrimPaint);
  b.box({0, bumperY, zRear - 0.04f}, {halfWidth * 0.95f, 0.08f, 0.08f}, kTrimPaint);
  b.box({0, y - 0.01f, zFront + 0.005f}, {x - 0.22f, 0.06f, 0.03f}, kTrimPaint);
}

}  // namespace

Mesh CarMeshes::wheel(float radius, float width, const Color& rim) {
  MeshBuilder b;
  const Vec3 axle = Vec3::right();
  b.cylinder({}, axle, radius, width, 10, {kTyre}, {kTyre});
  // Hub slightly proud of the tyre on both sides; alternate cap colours show spokes.
  Paint rimPaint{rim}, spoke{kRimDark};
  b.cylinder({}, axle, radius * 0.62f, width + 0.03f, 10, {kRimDark}, rimPaint, &spoke);
  b.cylinder({}, axle, radius * 0.18f, width + 0.05f, 6, {kChrome}, {kChrome});
  return b.take();
}

namespace {

void placeWheels(CarModel& m, float x, float zFront, float zRear) {
  float y = m.wheelRadius;
  m.wheelPositions = {Vec3{-x, y, zFront}, Vec3{x, y, zFront}, Vec3{-x, y, zRear}, Vec3{x, y, zRear}};
}

void fitBodyBox(CarModel& m) {
  Vec3 lo, hi;
  m.body.bounds(lo, hi);
  m.bodyCenter = (lo + hi) * 0.5f;
  m.bodyHalfExtents = (hi - lo) * 0.5f;
}

void hatchback(CarModel& m) {
  MeshBuilder b;
  shell(b, {{-1.85f, 0.30f, 0.86f, 0.80f},
            {-1.62f, 0.26f, 0.97f, 0.84f},
            {0.95f, 0.26f, 0.95f, 0.85f},
            {1.62f, 0.28f, 0.78f, 0.82f},
            {1.85f, 0.33f, 0.68f, 0.78f}});
  MeshBuilder l;
  lightsAndBumpers(b, l, 1.86f, -1.86f, 0.62f, 0.52f, 0.34f, 0.82f);
  m.lights = l.take();
  for (float s : {-1.0f, 1.0f})
    b.box({s * 0.88f, 1.0f, 0.72f}, {0.06f, 0.05f, 0.1f}, kPaintWhite);  // mirrors
  m.body = b.take();
  MeshBuilder c;
  glasshouse(c, {{-1.62f, 0.95f, 1.0f, 0.8f, 0.74f},
                 {-1.5f, 0.95f, 1.45f, 0.8f, 0.66f},
                 {0.15f, 0.95f, 1.47f, 0.8f, 0.66f},
                 {1.0f, 0.95f, 0.98f, 0.82f, 0.78f}},
             1);
  c.box({0, 1.47f, -1.45f}, {0.62f, 0.03f, 0.12f}, kTrimPaint);  // roof spoiler lip
  m.cabin = c.take();
  m.wheelRadius = 0.33f;
  m.wheelWidth = 0.24f;
  m.wheel = CarMeshes::wheel(m.wheelRadius, m.wheelWidth, kRim);
  placeWheels(m, 0.80f, 1.2f, -1.2f);
}

void muscle(CarModel& m) {
  MeshBuilder b;
  shell(b, {{-2.3f, 0.32f, 0.84f, 0.90f},
            {-2.05f, 0.28f, 0.93f, 0.96f},
            {1.1f, 0.28f, 0.92f, 0.96f},
            {2.1f, 0.30f, 0.80f, 0.93f},
            {2.32f, 0.34f, 0.72f, 0.88f}});
  MeshBuilder l;
  lightsAndBumpers(b, l, 2.33f, -2.31f, 0.62f, 0.6f, 0.36f, 0.9f);
  m.lights = l.take();
  // Racing stripes over the flat deck, bonnet scoop, rear wing and twin exhausts.
  for (float s : {-1.0f, 1.0f}) {
    b.box({s * 0.2f, 0.935f, 0.95f}, {0.09f, 0.01f, 0.9f}, {kKerbWhite});
    b.box({s * 0.2f, 0.935f, -1.65f}, {0.09f, 0.01f, 0.38f}, {kKerbWhite});
    b.box({s * 0.6f, 1.06f, -2.0f}, {0.04f, 0.12f, 0.06f}, kTrimPaint);
    b.cylinder({s * 0.5f, 0.3f, -2.36f}, Vec3::forward(), 0.06f, 0.2f, 6, {kChrome}, {kTrim});
  }
  b.box({0, 1.0f, 0.9f}, {0.28f, 0.07f, 0.42f}, kTrimPaint);
  b.box({0, 1.2f, -2.02f}, {0.85f, 0.03f, 0.16f}, kPaintWhite);
  m.body = b.take();
  MeshBuilder c;
  glasshouse(c, {{-1.55f, 0.92f, 0.95f, 0.9f, 0.84f},
                 {-0.85f, 0.92f, 1.3f, 0.88f, 0.7f},
                 {0.05f, 0.92f, 1.31f, 0.88f, 0.7f},
                 {0.75f, 0.92f, 0.95f, 0.9f, 0.86f}},
             1);
  for (float s : {-1.0f, 1.0f}) c.box({s * 0.2f, 1.315f, -0.4f}, {0.09f, 0.01f, 0.4f}, {kKerbWhite});
  m.cabin = c.take();
  m.wheelRadius = 0.36f;
  m.wheelWidth = 0.3f;
  m.wheel = CarMeshes::wheel(m.wheelRadius, m.wheelWidth, kChrome);
  placeWheels(m, 0.88f, 1.45f, -1.4f);
}

void buggy(CarModel& m) {
  MeshBuilder b;
  shell(b, {{-1.5f, 0.45f, 0.82f, 0.68f},
            {-1.2f, 0.40f, 0.88f, 0.74f},
            {0.85f, 0.40f, 0.78f, 0.72f},
            {1.55f, 0.50f, 0.64f, 0.52f}});
  // Exposed engine, exhaust, bash plate and headlights on a bar.
  b.box({0, 1.0f, -1.1f}, {0.32f, 0.16f, 0.3f}, {kRimDark});
  b.box({0, 1.18f, -1.1f}, {0.22f, 0.03f, 0.2f}, {kChrome});
  b.cylinder({0.35f, 1.05f, -1.45f}, Vec3::forward(), 0.06f, 0.4f, 6, {kChrome}, {kTrim});
  b.box({0, 0.45f, 1.6f}, {0.45f, 0.06f, 0.1f}, {kRimDark});
  for (float s : {-1.0f, 1.0f}) {
    b.box({s * 0.3f, 0.74f, 1.56f}, {0.1f, 0.08f, 0.04f}, {kHeadlight, Surface::Unlit});
  }
  MeshBuilder l;
  for (float s : {-1.0f, 1.0f}) l.box({s * 0.5f, 0.82f, -1.52f}, {0.1f, 0.06f, 0.02f}, kLens);
  m.lights = l.take();
  m.body = b.take();
  MeshBuilder c;
  // Roll cage of square tubes over two bucket seats.
  const float cageY = 1.55f, t = 0.045f;
  for (float s : {-1.0f, 1.0f}) {
    c.box({s * 0.62f, 1.2f, -0.55f}, {t, 0.36f, t}, kTrimPaint);
    c.box({s * 0.58f, 1.18f, 0.45f}, {t, 0.37f, t}, kTrimPaint, Quat::euler(-18, 0, 0));
    c.box({s * 0.6f, cageY, -0.05f}, {t, t, 0.52f}, kTrimPaint);
    c.box({s * 0.3f, 0.95f, -0.25f}, {0.2f, 0.08f, 0.22f}, {kGlass});
    c.box({s * 0.3f, 1.22f, -0.45f}, {0.2f, 0.26f, 0.05f}, {kGlass});
  }
  c.box({0, cageY, -0.55f}, {0.64f, t, t}, kTrimPaint);
  c.box({0, cageY, 0.45f}, {0.62f, t, t}, kTrimPaint);
  c.box({0, cageY + 0.04f, -0.05f}, {0.5f, 0.02f, 0.45f}, kPaintWhite);  // sun roof panel
  c.box({0, cageY + 0.1f, 0.42f}, {0.45f, 0.05f, 0.05f}, {kRimDark});
  for (float x : {-0.3f, -0.1f, 0.1f, 0.3f})
    c.box({x, cageY + 0.1f, 0.48f}, {0.07f, 0.05f, 0.02f}, {kHeadlight, Surface::Unlit});
  m.cabin = c.take();
  m.wheelRadius = 0.45f;
  m.wheelWidth = 0.36f;
  m.wheel = CarMeshes::wheel(m.wheelRadius, m.wheelWidth, rgbHex(0xf2c14e));
  placeWheels(m, 0.95f, 1.1f, -1.05f);
}

void truck(CarModel& m) {
  MeshBuilder b;
  shell(b, {{-2.6f, 0.62f, 1.2f, 1.02f},
            {-2.45f, 0.58f, 1.26f, 1.06f},
            {2.4f, 0.58f, 1.26f, 1.06f},
            {2.62f, 0.64f, 1.2f, 1.0f}});
  // Cab lower half and the load bed's walls.
  b.box({0, 1.55f, 1.75f}, {1.0f, 0.3f, 0.85f}, kPaintWhite);
  for (float s : {-1.0f, 1.0f}) b.box({s * 0.98f, 1.5f, -0.9f}, {0.06f, 0.25f, 1.65f}, kPaintWhite);
  b.box({0, 1.5f, -2.52f}, {1.04f, 0.25f, 0.06f}, kPaintWhite);
  b.box({0, 1.3f, -0.9f}, {0.92f, 0.03f, 1.6f}, {kWood});
  b.box({0, 1.9f, 0.82f}, {1.0f, 0.64f, 0.06f}, {kTrim});  // cab back wall
  b.box({0, 0.95f, 2.64f}, {0.7f, 0.22f, 0.03f}, {kChrome});  // grille
  for (float s : {-1.0f, 1.0f}) {
    b.box({s * 0.82f, 1.0f, 2.64f}, {0.14f, 0.1f, 0.03f}, {kHeadlight, Surface::Unlit});
    b.box({s * 0.85f, 1.0f, -2.63f}, {0.15f, 0.15f, 0.02f}, {kTrim});
    b.cylinder({s * 0.85f, 2.5f, 0.7f}, Vec3::up(), 0.07f, 1.2f, 6, {kChrome}, {kTrim});
  }
  b.box({0, 0.62f, 2.7f}, {1.08f, 0.12f, 0.1f}, {kChrome});
  b.box({0, 0.62f, -2.68f}, {1.0f, 0.1f, 0.08f}, kTrimPaint);
  m.body = b.take();
  MeshBuilder l;
  for (float s : {-1.0f, 1.0f}) l.box({s * 0.85f, 1.0f, -2.655f}, {0.13f, 0.13f, 0.01f}, kLens);
  m.lights = l.take();
  MeshBuilder c;
  glasshouse(c, {{0.9f, 1.85f, 2.52f, 0.98f, 0.92f},
                 {2.2f, 1.85f, 2.52f, 0.98f, 0.92f},
                 {2.55f, 1.85f, 1.9f, 1.0f, 0.98f}},
             0);
  for (float x : {-0.45f, -0.15f, 0.15f, 0.45f})
    c.box({x, 2.56f, 2.0f}, {0.08f, 0.04f, 0.05f}, {kIndicator, Surface::Unlit});
  m.cabin = c.take();
  m.wheelRadius = 0.5f;
  m.wheelWidth = 0.38f;
  m.wheel = CarMeshes::wheel(m.wheelRadius, m.wheelWidth, kRim);
  placeWheels(m, 0.96f, 1.75f, -1.55f);
}

void police(CarModel& m) {
  MeshBuilder b;
  shell(b, {{-2.2f, 0.32f, 0.86f, 0.86f},
            {-2.0f, 0.28f, 0.93f, 0.9f},
            {1.2f, 0.28f, 0.91f, 0.9f},
            {2.0f, 0.30f, 0.78f, 0.88f},
            {2.22f, 0.34f, 0.70f, 0.84f}});
  MeshBuilder l;
  lightsAndBumpers(b, l, 2.23f, -2.21f, 0.62f, 0.56f, 0.36f, 0.86f);
  m.lights = l.take();
  for (float s : {-1.0f, 1.0f})
    b.box({s * 0.885f, 0.64f, 0.0f}, {0.03f, 0.24f, 0.95f}, {kKerbWhite});  // white doors
  b.box({0, 0.5f, 2.35f}, {0.5f, 0.2f, 0.04f}, {kTrim});              // push bar
  m.body = b.take();
  MeshBuilder c;
  glasshouse(c, {{-1.45f, 0.91f, 0.95f, 0.86f, 0.8f},
                 {-0.95f, 0.91f, 1.42f, 0.84f, 0.68f},
                 {0.35f, 0.91f, 1.42f, 0.84f, 0.68f},
                 {1.05f, 0.91f, 0.95f, 0.86f, 0.82f}},
             1);
  // A white roof over the black car, seen from behind and above where the doors are not,
  // and a light bar across it: with the flashing beacon the police car's mark.
  c.box({0, 1.43f, -0.3f}, {0.67f, 0.02f, 0.64f}, {kKerbWhite});
  c.box({0, 1.47f, -0.3f}, {0.66f, 0.05f, 0.16f}, {kTrim});
  c.box({-0.34f, 1.57f, -0.3f}, {0.3f, 0.07f, 0.13f}, {kPoliceRed, Surface::Unlit});
  c.box({0.34f, 1.57f, -0.3f}, {0.3f, 0.07f, 0.13f}, {kPoliceBlue, Surface::Unlit});
  m.cabin = c.take();
  m.wheelRadius = 0.34f;
  m.wheelWidth = 0.25f;
  m.wheel = CarMeshes::wheel(m.wheelRadius, m.wheelWidth, kRim);
  placeWheels(m, 0.84f, 1.35f, -1.35f);
}

void interceptor(CarModel& m) {
  MeshBuilder b;
  shell(b, {{-2.25f, 0.45f, 1.08f, 0.94f},
            {-2.1f, 0.42f, 1.14f, 0.97f},
            {1.6f, 0.42f, 1.12f, 0.97f},
            {2.2f, 0.46f, 1.0f, 0.95f},
            {2.3f, 0.5f, 0.92f, 0.92f}});
  MeshBuilder l;
  lightsAndBumpers(b, l, 2.31f, -2.26f, 0.85f, 0.62f, 0.5f, 0.94f);
  m.lights = l.take();
  for (float s : {-1.0f, 1.0f}) {
    b.box({s * 0.98f, 0.76f, 0.0f}, {0.02f, 0.06f, 2.0f}, {kTrim});    // black band on the yellow paint
    b.box({s * 0.45f, 0.6f, 2.45f}, {0.05f, 0.3f, 0.05f}, {kChrome});  // bull bar
  }
  b.box({0, 0.78f, 2.45f}, {0.5f, 0.05f, 0.05f}, {kChrome});
  b.box({0, 0.48f, 2.45f}, {0.5f, 0.05f, 0.05f}, {kChrome});
  // The tow rig over the open rear deck: a tower behind the cab with the amber bar on top,
  // a boom reaching up and back past the tail, its cable and hook, and the lift bar under
  // the bumper. Dark against the yellow and the sky, it is the outline that says "wrecker"
  // from any side, where the other cars have a cabin.
  b.box({0, 1.13f, -1.2f}, {0.9f, 0.02f, 1.0f}, {kTrim});  // deck
  for (float s : {-1.0f, 1.0f}) b.box({s * 0.5f, 1.5f, -0.4f}, {0.1f, 0.4f, 0.1f}, {kTrim});
  b.box({0, 1.88f, -0.4f}, {0.62f, 0.05f, 0.08f}, {kTrim});
  b.box({0, 1.97f, -0.4f}, {0.55f, 0.06f, 0.12f}, {kIndicator, Surface::Unlit});
  const Vec3 boomFoot{0, 1.4f, -0.55f}, boomTip{0, 2.35f, -2.45f};
  const Vec3 boom = boomTip - boomFoot;
  const float boomPitchDeg = std::atan2(boom.y, -boom.z) * kRadToDeg;
  b.box((boomFoot + boomTip) * 0.5f, {0.13f, 0.13f, boom.length() * 0.5f}, {kTrim}, Quat::euler(boomPitchDeg, 0, 0));
  b.box({0, 1.75f, boomTip.z}, {0.02f, 0.6f, 0.02f}, {kChrome});  // cable
  b.box({0, 1.12f, boomTip.z}, {0.12f, 0.08f, 0.06f}, {kChrome});  // hook
  b.box({0, 0.4f, -2.4f}, {0.7f, 0.05f, 0.12f}, {kTrim});  // lift bar
  m.body = b.take();
  MeshBuilder c;
  // A short cab up front: the rear half of the car is the tow rig's.
  glasshouse(c, {{-0.25f, 1.12f, 1.78f, 0.92f, 0.86f},
                 {-0.15f, 1.12f, 1.82f, 0.92f, 0.84f},
                 {0.6f, 1.12f, 1.82f, 0.92f, 0.84f},
                 {1.4f, 1.12f, 1.15f, 0.94f, 0.9f}},
             1);
  for (float x : {-0.5f, 0.5f}) c.box({x, 1.88f, 0.4f}, {0.1f, 0.06f, 0.06f}, {kHeadlight, Surface::Unlit});
  m.cabin = c.take();
  m.wheelRadius = 0.4f;
  m.wheelWidth = 0.3f;
  m.wheel = CarMeshes::wheel(m.wheelRadius, m.wheelWidth, kRimDark);
  placeWheels(m, 0.92f, 1.45f, -1.4f);
}

}  // namespace

bool CarMeshes::kindFromName(std::string_view n, CarKind& out) {
  struct Entry {
    std::string_view name;
    CarKind kind;
  };
  static constexpr Entry kNames[] = {{"hatchback", CarKind::Hatchback}, {"muscle", CarKind::Muscle},
                                     {"buggy", CarKind::Buggy},         {"truck", CarKind::Truck},
                                     {"police", CarKind::ChasePolice},  {"interceptor", CarKind::ChaseInterceptor}};
  for (const Entry& e : kNames)
    if (e.name == n) {
      out = e.kind;
      return true;
    }
  return false;
}

Color CarMeshes::paintOf(CarKind kind) {
  switch (kind) {
    case CarKind::Hatchback: return rgbHex(0xe4573d);
    case CarKind::Muscle: return rgbHex(0x2f5da8);
    case CarKind::Buggy: return rgbHex(0x8cc63f);
    case CarKind::Truck: return rgbHex(0x2a9d8f);
    case CarKind::ChasePolice: return rgbHex(0x1d1f24);
    case CarKind::ChaseInterceptor: return rgbHex(0xf0b323);
  }
  return Color::white();
}

std::vector<Vec3> CarMeshes::exhaustsOf(CarKind kind) {
  switch (kind) {
    case CarKind::Hatchback: return {{0.45f, 0.3f, -1.9f}};
    case CarKind::Muscle: return {{-0.5f, 0.3f, -2.47f}, {0.5f, 0.3f, -2.47f}};
    case CarKind::Buggy: return {{0.35f, 1.05f, -1.66f}};
    case CarKind::Truck: return {{-0.85f, 3.11f, 0.7f}, {0.85f, 3.11f, 0.7f}};  // the stacks' tops
    case CarKind::ChasePolice: return {{0.45f, 0.3f, -2.25f}};
    case CarKind::ChaseInterceptor: return {{-0.5f, 0.45f, -2.3f}, {0.5f, 0.45f, -2.3f}};
  }
  return {};
}

CarKind CarMeshes::playerCar(int index) {
  switch (index) {
    case 1: return CarKind::Muscle;
    case 2: return CarKind::Buggy;
    case 3: return CarKind::Truck;
    default: return CarKind::Hatchback;
  }
}

CarModel CarMeshes::build(CarKind kind) {
  CarModel m;
  m.kind = kind;
  switch (kind) {
    case CarKind::Hatchback: m.name = "Hatchback"; hatchback(m); break;
    case CarKind::Muscle: m.name = "Muscle"; muscle(m); break;
    case CarKind::Buggy: m.name = "Buggy"; buggy(m); break;
    case CarKind::Truck: m.name = "Truck"; truck(m); break;
    case CarKind::ChasePolice: m.name = "Police"; police(m); break;
    case CarKind::ChaseInterceptor: m.name = "Interceptor"; interceptor(m); break;
  }
  fitBodyBox(m);
  m.paint = paintOf(kind);
  return m;
}

}  // namespace g51
