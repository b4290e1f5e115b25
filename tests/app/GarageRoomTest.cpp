// The garage is a closed room from everywhere the showcase camera goes: the drift around
// each car and the swing from one car to another. Seen from there, through the whole view
// of the widest screen, every line of sight ends on a face of the room turned toward the
// camera (no slit to the sky or the terrain outside, no wall seen from behind), and the
// camera's near plane never reaches into a wall or the furniture.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "app/AppSetup.h"
#include "game/garage/IdleCam.h"
#include "platform/core/MeshRenderer.h"
#include "platform/core/Runtime.h"
#include "platform/render/Mat4.h"
#include "platform/render/MeshLibrary.h"
#include "platform/ui/Camera.h"

namespace g51 {
namespace {

struct Triangle {
  Vec3 a, b, c, normal;
};

// The nearest triangle the ray meets (Moller-Trumbore), or none.
const Triangle* nearestHit(const std::vector<Triangle>& tris, const Vec3& from, const Vec3& dir, float& distance) {
  const Triangle* best = nullptr;
  distance = 1e30f;
  for (const Triangle& t : tris) {
    const Vec3 e1 = t.b - t.a, e2 = t.c - t.a;
    const Vec3 p = dir.cross(e2);
    const float det = e1.dot(p);
    if (std::fabs(det) < 1e-9f) continue;
    const Vec3 s = from - t.a;
    const float u = s.dot(p) / det;
    if (u < 0 || u > 1) continue;
    const Vec3 q = s.cross(e1);
    const float v = dir.dot(q) / det;
    if (v < 0 || u + v > 1) continue;
    const float d = e2.dot(q) / det;
    if (d > 1e-4f && d < distance) {
      distance = d;
      best = &t;
    }
  }
  return best;
}

// IdleCam's drift box around a car (x + 0..4 for the first, wider drift; y + 0.25..1.25;
// z + 3..5); the test checks that the camera's own draws fall inside it.
constexpr Vec3 kDriftMin{0, 0.25f, 3}, kDriftMax{4, 1.25f, 5};
constexpr float kWidestAspect = 20.0f / 9.0f;

TEST(GarageRoom, IsClosedFromEverywhereTheShowcaseCameraGoes) {
  CommandLine cl;
  cl.prefsPath = ":memory:";
  auto rt = createRuntime(cl);
  rt->frame(1.0f / 60);
  Scene& scene = rt->scene();
  SceneObject* camObject = scene.find("IdleCam");
  ASSERT_NE(camObject, nullptr);
  const Camera* camera = camObject->getComponent<Camera>();
  IdleCam* idle = camObject->getComponent<IdleCam>();
  ASSERT_TRUE(camera && idle);

  // The room as the renderer draws it: the course's size, placed as the scene places it.
  SceneObject* room = scene.find("GarageRoom");
  ASSERT_NE(room, nullptr);
  MeshLibrary meshes(nullptr);
  const Mesh mesh = meshes.build(*room->getComponent<MeshRenderer>());
  const Mat4 place = Mat4::trs(room->position(), room->rotation(), room->lossyScale());
  std::vector<Triangle> tris;
  for (size_t v = 0; v + 2 < mesh.vertices.size(); v += 3) {
    Triangle t{place.transformPoint(mesh.vertices[v].position), place.transformPoint(mesh.vertices[v + 1].position),
               place.transformPoint(mesh.vertices[v + 2].position), {}};
    t.normal = (t.b - t.a).cross(t.c - t.a).normalized();
    // The drawn face is the one whose vertex normal it carries (back faces are culled).
    if (t.normal.dot(mesh.vertices[v].normal) < 0) t.normal = t.normal * -1.0f;
    tris.push_back(t);
  }
  ASSERT_GT(tris.size(), 100u);

  std::array<SceneObject*, 4> cars{};
  for (int i = 0; i < 4; ++i) {
    cars[static_cast<size_t>(i)] = scene.find("ShowcaseCar" + std::to_string(i));
    ASSERT_NE(cars[static_cast<size_t>(i)], nullptr);
    for (int k = 0; k < 200; ++k) {
      idle->changeaxis(cars[static_cast<size_t>(i)]);
      const Vec3 d = idle->destination() - cars[static_cast<size_t>(i)]->position();
      ASSERT_TRUE(d.x >= kDriftMin.x && d.x <= kDriftMax.x && d.y >= kDriftMin.y && d.y <= kDriftMax.y &&
                  d.z >= kDriftMin.z && d.z <= kDriftMax.z)
          << "IdleCam drifts outside the box this test covers";
    }
  }
  auto corner = [&](int car, int k) {
    const Vec3 p = cars[static_cast<size_t>(car)]->position();
    return p + Vec3{(k & 1) ? kDriftMax.x : kDriftMin.x, (k & 2) ? kDriftMax.y : kDriftMin.y,
                    (k & 4) ? kDriftMax.z : kDriftMin.z};
  };

  // Every eye with the car it looks at: a grid over each drift box, and the straight swings
  // between the corners of any two boxes (the camera looks at the new car while it flies).
  struct View {
    Vec3 eye;
    int target;
  };
  std::vector<View> views;
  for (int i = 0; i < 4; ++i) {
    const Vec3 p = cars[static_cast<size_t>(i)]->position();
    for (int ix = 0; ix <= 4; ++ix)
      for (int iy = 0; iy <= 2; ++iy)
        for (int iz = 0; iz <= 2; ++iz)
          views.push_back({p + Vec3{kDriftMin.x + (kDriftMax.x - kDriftMin.x) * static_cast<float>(ix) / 4,
                                    kDriftMin.y + (kDriftMax.y - kDriftMin.y) * static_cast<float>(iy) / 2,
                                    kDriftMin.z + (kDriftMax.z - kDriftMin.z) * static_cast<float>(iz) / 2},
                           i});
    for (int j = 0; j < 4; ++j)
      if (j != i)
        for (int k : {0, 3, 5, 6})
          for (int s = 1; s < 8; ++s)
            views.push_back({Vec3::lerp(corner(i, k), corner(j, 7 - k), static_cast<float>(s) / 8), j});
  }

  const float tanY = std::tan(camera->fieldOfView * 0.5f * 3.14159265f / 180.0f), tanX = tanY * kWidestAspect;
  for (const View& view : views) {
    camObject->setPosition(view.eye);
    camObject->lookAt(cars[static_cast<size_t>(view.target)]->position(), Vec3::up());
    const Vec3 f = camObject->forward(), r = camObject->right(), u = camObject->up();
    ASSERT_GT(f.dot(cars[static_cast<size_t>(view.target)]->position() - view.eye), 0.0f);
    const std::string at = "from " + std::to_string(view.eye.x) + ", " + std::to_string(view.eye.y) + ", " +
                           std::to_string(view.eye.z) + " toward car " + std::to_string(view.target);
    for (int ix = -4; ix <= 4; ++ix)
      for (int iy = -3; iy <= 3; ++iy) {
        const Vec3 ray = f + r * (tanX * static_cast<float>(ix) / 4) + u * (tanY * static_cast<float>(iy) / 3);
        const Vec3 dir = ray.normalized();
        float distance = 0;
        const Triangle* hit = nearestHit(tris, view.eye, dir, distance);
        ASSERT_NE(hit, nullptr) << "a line of sight leaves the room " << at;
        ASSERT_LT(hit->normal.dot(dir), 0.0f) << "a face seen from behind " << at;
        // The near plane lies camera->nearClip along the view axis: the ray reaches it at
        // this distance, and the face it meets must lie beyond.
        ASSERT_GT(distance, camera->nearClip * ray.length()) << "the near plane cuts into the room " << at;
      }
  }
  EXPECT_GT(views.size(), 4u * 45u);
}

}  // namespace
}  // namespace g51
