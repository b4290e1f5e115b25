#pragma once
// A Runtime with a physics world and helpers to build small worlds, for the physics tests.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/TestRuntime.h"

namespace g51::test {

/// Notes every trigger entry it is told about, as "<own object>:<other collider's object>".
class TriggerRecorder : public Component {
 public:
  static constexpr const char* kClassName = "TriggerRecorder";
  const char* className() const override { return kClassName; }
  void onTriggerEnter(Collider& other) override {
    log->push_back(object().name() + ":" + other.object().name());
  }
  std::vector<std::string>* log = nullptr;
};

using Batch = Scene::Batch;

class PhysicsTestScene {
 public:
  static constexpr float kStep = 0.02f;  ///< s

  PhysicsTestScene() {
    auto w = std::make_unique<PhysicsWorld>(rt);
    world = w.get();
    rt.setPhysics(std::move(w));
    rt.time().setFixedDeltaTime(kStep);
  }
  Scene& scene() { return rt.scene(); }
  /// Whole frames of one physics step each.
  void steps(int n) {
    for (int i = 0; i < n; ++i) rt.frame(kStep);
  }

  // Each helper builds in a batch: fields set after addComponent must be in place before
  // the collider enters the world.
  SceneObject& ground(float halfSize = 50) {
    Batch b(scene());
    SceneObject& g = scene().createObject("Ground");
    auto& box = g.addComponent<BoxCollider>();
    box.size = {2 * halfSize, 1, 2 * halfSize};
    box.center = {0, -0.5f, 0};
    return g;
  }
  SceneObject& boxTrigger(const std::string& name, const Vec3& at, const Vec3& size = {2, 2, 2}) {
    Batch batch(scene());
    SceneObject& t = scene().createObject(name);
    t.setPosition(at);
    auto& box = t.addComponent<BoxCollider>();
    box.size = size;
    box.isTrigger = true;
    t.addComponent<TriggerRecorder>().log = &log;
    return t;
  }
  /// A floating ball (no gravity) that tests move by setting its transform.
  SceneObject& ball(const std::string& name, const Vec3& at, float radius = 0.5f) {
    Batch batch(scene());
    SceneObject& b = scene().createObject(name);
    b.setPosition(at);
    b.addComponent<RigidBody>().useGravity = false;
    b.addComponent<SphereCollider>().radius = radius;
    b.addComponent<TriggerRecorder>().log = &log;
    return b;
  }

  test::TestRuntime rt;
  PhysicsWorld* world = nullptr;
  std::vector<std::string> log;
};

}  // namespace g51::test
