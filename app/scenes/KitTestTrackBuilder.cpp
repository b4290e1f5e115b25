#include "app/scenes/KitTestTrackBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/MeshRenderer.h"
#include "platform/core/Scene.h"
#include "platform/math/Quat.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/vehicle_sim/SurfaceGrip.h"

namespace g51 {

namespace {

const Color kConcrete = Color::hex("#8C8F94");
const Color kAsphalt = Color::hex("#50555C");

SceneObject& box(Scene& scene, SceneObject* parent, const std::string& name, Vec3 centre, Quat rotation, Vec3 size,
                 Color color, bool solid) {
  SceneObject& o = scene.createObject(name, parent);
  o.setPosition(centre);
  o.setRotation(rotation);
  auto& m = o.addComponent<MeshRenderer>();
  m.mesh = "box";
  m.size = size;
  m.color = color;
  if (solid) o.addComponent<BoxCollider>().size = size;
  return o;
}

/// A slab whose top surface runs along its centre line from `a` to `b`, `width` wide, its
/// right edge raised by `bankDeg` (seen from a toward b).
SceneObject& slab(Scene& scene, SceneObject* parent, const std::string& name, Vec3 a, Vec3 b, float width,
                  float thickness, float bankDeg, Color color, bool solid) {
  const Vec3 along = (b - a).normalized();
  const Vec3 right = Vec3::up().cross(along).normalized();
  const Vec3 level = along.cross(right);
  const float bank = bankDeg * kDegToRad;
  const Vec3 normal = level * std::cos(bank) - right * std::sin(bank);
  const Vec3 centre = (a + b) * 0.5f - normal * (thickness * 0.5f);
  return box(scene, parent, name, centre, Quat::lookRotation(along, normal), {width, thickness, (b - a).length()},
             color, solid);
}

}  // namespace

void KitTestTrackBuilder::build(Scene& scene) {
  buildSlope(scene);
  buildBankedBend(scene);
  buildLowGripPatch(scene);
  buildBarriers(scene);
}

void KitTestTrackBuilder::buildSlope(Scene& scene) {
  // Up from z = 10, ten metres on top, down again: 30 m at 15 % each way.
  const float x = 40, width = 8, run = 30, rise = run * kSlopeGrade;
  slab(scene, nullptr, "SlopeUp", {x, 0, 10}, {x, rise, 10 + run}, width, 1.0f, 0, kConcrete, true);
  box(scene, nullptr, "SlopeTop", {x, rise * 0.5f, 10 + run + 5}, Quat::identity(), {width, rise, 10}, kConcrete, true);
  slab(scene, nullptr, "SlopeDown", {x, rise, 20 + run}, {x, 0, 20 + 2 * run}, width, 1.0f, 0, kConcrete, true);
}

void KitTestTrackBuilder::buildBankedBend(Scene& scene) {
  // A quarter circle about (-28, 118), radius 22 on the centre line, 9 m wide, turning left.
  // The bank builds up over the first and last fifth of the bend so it is driven onto from
  // the flat; the inner edge stays on the ground.
  const Vec3 centre{-28, 0, 118};
  const float radius = 22, width = 9, fullBankDeg = 14;
  constexpr int kSamples = 36;
  auto bankAt = [&](float share) {  // 0..1 along the bend
    const float ramp = std::clamp(std::min(share, 1 - share) / 0.2f, 0.0f, 1.0f);
    return fullBankDeg * kDegToRad * ramp * ramp * (3 - 2 * ramp);
  };
  auto point = [&](float share, float across) {  // across: 0 inner edge .. 1 outer edge
    const float angle = share * kPi * 0.5f;
    const float bank = bankAt(share);
    const float r = radius - width * 0.5f + width * std::cos(bank) * across;
    return centre + Vec3{r * std::cos(angle), width * std::sin(bank) * across, r * std::sin(angle)};
  };
  SceneObject& bend = scene.createObject("BankedBend");
  auto& mesh = bend.addComponent<MeshCollider>();
  for (int k = 0; k <= kSamples; ++k) {
    const float share = static_cast<float>(k) / kSamples;
    mesh.vertices.push_back(point(share, 0));
    mesh.vertices.push_back(point(share, 1));
  }
  for (int k = 0; k < kSamples; ++k) {
    const int i = 2 * k;
    // Wound so the faces look up.
    mesh.indices.insert(mesh.indices.end(), {i, i + 2, i + 1, i + 1, i + 2, i + 3});
  }
  // What is drawn: a slab per stretch, its top on the stretch's middle.
  constexpr int kDrawn = 12;
  for (int k = 0; k < kDrawn; ++k) {
    const float s0 = static_cast<float>(k) / kDrawn, s1 = static_cast<float>(k + 1) / kDrawn;
    const float mid = (s0 + s1) * 0.5f;
    const Vec3 a = (point(s0, 0) + point(s0, 1)) * 0.5f, b = (point(s1, 0) + point(s1, 1)) * 0.5f;
    const Vec3 ahead = (b - a).normalized() * 0.35f;  // a little overlap hides the joints
    slab(scene, &bend, "BankedBend" + std::to_string(k), a - ahead, b + ahead, width, 0.3f,
         bankAt(mid) * kRadToDeg, kAsphalt, false);
  }
}

void KitTestTrackBuilder::buildLowGripPatch(Scene& scene) {
  // Under the skid circle, its top just under the circle's paint.
  SceneObject& patch = box(scene, nullptr, "LowGripPatch", {-32, -0.092f, 70}, Quat::identity(), {44, 0.2f, 44},
                           Color::hex("#6F8FA8"), true);
  patch.addComponent<SurfaceGrip>().grip = kLowGrip;
}

void KitTestTrackBuilder::buildBarriers(Scene& scene) {
  // Across the path beside the cones, and a few blocks further on.
  const Vec3 size{6, 1.2f, 0.8f};
  const Vec3 places[] = {{10, 0.6f, 60}, {14, 0.6f, 118}, {-14, 0.6f, 30}, {30, 0.6f, 140}};
  int i = 0;
  for (const Vec3& p : places)
    box(scene, nullptr, "Barrier" + std::to_string(i++), p, Quat::identity(), size, Color::hex("#CFC8B6"), true);
}

}  // namespace g51
