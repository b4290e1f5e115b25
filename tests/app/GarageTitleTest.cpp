// The garage's "GARAGE 51" title never covers the car on show: on every listed screen
// shape, from every place the showcase camera drifts to around each car, no triangle of
// that car falls under the title's rectangle.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "app/AppSetup.h"
#include "game/garage/IdleCam.h"
#include "platform/core/MeshRenderer.h"
#include "platform/core/Runtime.h"
#include "platform/render/Mat4.h"
#include "platform/render/MeshLibrary.h"
#include "platform/ui/Camera.h"
#include "platform/ui/RectTransform.h"
#include "tests/app/TriangleBoxOverlap.h"

namespace g51 {
namespace {

using test::Box2;
using test::overlaps;

struct Shape {
  const char* name;
  int width, height;
};
constexpr Shape kShapes[] = {{"16:9", 1280, 720},     {"18:9", 2160, 1080}, {"19.5:9", 2340, 1080},
                             {"20:9", 2400, 1080},    {"4:3", 2048, 1536}};

// The drift box IdleCam documents for its points around a car (x + 0..2, the first drift
// x + 0..4; y + 0.25..1.25; z + 3..5), sampled on a grid that takes in its corners.
constexpr float kDriftX = 4.0f, kDriftY0 = 0.25f, kDriftY1 = 1.25f, kDriftZ0 = 3.0f, kDriftZ1 = 5.0f;

TEST(GarageTitle, NeverCoversAShowcaseCarFromAnyDriftPositionOnAnyScreenShape) {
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
  const RectTransform* title = scene.find("Title")->getComponent<RectTransform>();

  // Every triangle of every showcase car, in world space.
  MeshLibrary meshes(nullptr);
  std::vector<std::array<Vec3, 3>> triangles;
  std::vector<int> owner;  ///< the showcase car each triangle belongs to
  std::array<SceneObject*, 4> cars{};
  for (int i = 0; i < 4; ++i) {
    cars[static_cast<size_t>(i)] = scene.find("ShowcaseCar" + std::to_string(i));
    ASSERT_NE(cars[static_cast<size_t>(i)], nullptr);
  }
  for (MeshRenderer* mr : scene.findComponents<MeshRenderer>()) {
    const SceneObject& o = mr->object();
    const auto of = std::find_if(cars.begin(), cars.end(), [&](SceneObject* c) { return o.isDescendantOf(c); });
    if (of == cars.end()) continue;
    const Mat4 place = Mat4::trs(o.position(), o.rotation(), o.lossyScale());
    const Mesh m = meshes.build(*mr);
    for (size_t v = 0; v + 2 < m.vertices.size(); v += 3)
      triangles.push_back({place.transformPoint(m.vertices[v].position), place.transformPoint(m.vertices[v + 1].position),
                           place.transformPoint(m.vertices[v + 2].position)}),
          owner.push_back(static_cast<int>(of - cars.begin()));
  }
  ASSERT_GT(triangles.size(), 2000u);

  int views = 0;
  for (int target = 0; target < 4; ++target) {
    SceneObject& car = *cars[static_cast<size_t>(target)];
    const Vec3 p = car.position();
    // The box above is the one the camera really draws from.
    for (int k = 0; k < 200; ++k) {
      idle->changeaxis(&car);
      const Vec3 d = idle->destination() - p;
      ASSERT_TRUE(d.x >= 0 && d.x <= kDriftX && d.y >= kDriftY0 && d.y <= kDriftY1 && d.z >= kDriftZ0 && d.z <= kDriftZ1)
          << "IdleCam drifts outside the box this test covers";
    }
    for (const Shape& shape : kShapes) {
      rt->screen().widthPx = shape.width;
      rt->screen().heightPx = shape.height;
      const Vec2 canvas = rt->screen().canvasSize();
      const auto tc = title->canvasCorners();
      const Box2 titleBox{std::min(tc[0].x, tc[2].x), std::min(tc[0].y, tc[2].y), std::max(tc[0].x, tc[2].x),
                          std::max(tc[0].y, tc[2].y)};
      const Mat4 projection = Mat4::perspective(camera->fieldOfView, canvas.x / canvas.y, camera->nearClip, camera->farClip);
      for (int ix = 0; ix <= 4; ++ix)
        for (int iy = 0; iy <= 2; ++iy)
          for (int iz = 0; iz <= 2; ++iz) {
            const Vec3 eye = p + Vec3{kDriftX * static_cast<float>(ix) / 4,
                                      kDriftY0 + (kDriftY1 - kDriftY0) * static_cast<float>(iy) / 2,
                                      kDriftZ0 + (kDriftZ1 - kDriftZ0) * static_cast<float>(iz) / 2};
            camObject->setPosition(eye);
            camObject->lookAt(p, Vec3::up());
            const Mat4 viewProj = projection * Mat4::view(eye, camObject->rotation());
            auto toCanvas = [&](const Vec3& w, Vec2& out) {
              const float* m = viewProj.m;
              const float x = m[0] * w.x + m[4] * w.y + m[8] * w.z + m[12];
              const float y = m[1] * w.x + m[5] * w.y + m[9] * w.z + m[13];
              const float cw = m[3] * w.x + m[7] * w.y + m[11] * w.z + m[15];
              if (cw < camera->nearClip) return false;
              out = {(x / cw * 0.5f + 0.5f) * canvas.x, (y / cw * 0.5f + 0.5f) * canvas.y};
              return true;
            };
            // The frame's own check: the car looked at is in the middle, and a point to
            // the camera's right lands right of it (the projection is not mirrored).
            Vec2 middle, right;
            ASSERT_TRUE(toCanvas(p, middle));
            ASSERT_NEAR(middle.x, canvas.x * 0.5f, 0.5f);
            ASSERT_TRUE(toCanvas(p + camObject->right() * 0.5f, right));
            ASSERT_GT(right.x, middle.x);
            ++views;
            for (size_t t = 0; t < triangles.size(); ++t) {
              const auto& tri = triangles[t];
              if (owner[t] != target) continue;  // its neighbours only peep in at the edges
              Vec2 s[3];
              if (!toCanvas(tri[0], s[0]) || !toCanvas(tri[1], s[1]) || !toCanvas(tri[2], s[2])) continue;
              ASSERT_FALSE(overlaps(s, titleBox))
                  << shape.name << ": car " << target << " seen from " << eye.x - p.x << ", " << eye.y - p.y << ", "
                  << eye.z - p.z << " has a face under the title (" << titleBox.x0 << ".." << titleBox.x1 << " x "
                  << titleBox.y0 << ".." << titleBox.y1 << "): a face of car " << owner[t] << " at " << s[0].x << ", "
                  << s[0].y;
            }
          }
    }
  }
  EXPECT_EQ(views, 4 * 5 * 45);
}

}  // namespace
}  // namespace g51
