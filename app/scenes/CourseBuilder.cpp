#include "app/scenes/CourseBuilder.h"

#include <string>

#include "app/scenes/Course.h"
#include "app/scenes/GameSceneParts.h"
#include "platform/core/MeshRenderer.h"
#include "platform/core/Scene.h"

namespace g51 {

void CourseBuilder::build(Scene& scene, const Course& course, GameSceneParts& parts) {
  buildGround(scene, course);
  buildStars(scene, course, parts);
  buildCheckpoints(scene, course, parts);
}

void CourseBuilder::buildGround(Scene& scene, const Course& course) {
  SceneObject& terrain = scene.createObject("Terrain");
  auto& tm = terrain.addComponent<MeshRenderer>();
  tm.mesh = "terrain";
  tm.param = course.source;
  tm.size = {course.terrain.sizeX(), 1, course.terrain.sizeZ()};

  SceneObject& road = scene.createObject("Road");
  auto& rm = road.addComponent<MeshRenderer>();
  rm.mesh = "road";
  rm.param = course.source;
  rm.size = {course.road.width, 1, 1};

  for (size_t i = 0; i < course.ramps.size(); ++i) {
    const CourseRamp& r = course.ramps[i];
    SceneObject& ramp = scene.createObject("Ramp" + std::to_string(i));
    ramp.setPosition(r.position);
    ramp.setEulerAngles({0, r.yaw, 0});
    auto& m = ramp.addComponent<MeshRenderer>();
    m.mesh = "ramp";
    m.size = {r.width, r.height, r.length};
    m.color = Color::hex("#E8A33D");
  }
}

void CourseBuilder::buildStars(Scene& scene, const Course& course, GameSceneParts& parts) {
  SceneObject& group = scene.createObject("Stars");
  for (const CourseStar& s : course.stars) {
    // The star's own z axis points up, so the pickup animation bobs it up and down and spins
    // it about the vertical; the mesh child stands the flat star upright again.
    SceneObject& star = scene.createObject("Star" + s.carnum, &group);
    star.setTag("Stars");
    star.setPosition(s.position);
    star.setEulerAngles({-90, 0, 0});
    SceneObject& look = scene.createObject("StarMesh", &star);
    look.setLocalEulerAngles({90, 0, 0});
    auto& m = look.addComponent<MeshRenderer>();
    m.mesh = "star";
    m.color = s.numbered() ? Color::hex("#FFC933") : Color::hex("#FF5FD2");
    parts.stars.push_back(&star);
  }
}

void CourseBuilder::buildCheckpoints(Scene& scene, const Course& course, GameSceneParts& parts) {
  SceneObject& trial = scene.createObject("CheckPoints");
  parts.trialObject = &trial;
  for (size_t i = 0; i < course.checkpoints.size(); ++i) {
    const CourseCheckpoint& c = course.checkpoints[i];
    SceneObject& gate = scene.createObject("obecjts" + std::to_string(i), &trial);
    gate.setPosition(c.position);
    gate.setEulerAngles({0, c.yaw, 0});
    auto& m = gate.addComponent<MeshRenderer>();
    m.mesh = "gate";
    m.size = {c.width, kGateHeight, 1};
    m.color = Color::hex("#2E7CF6");
    gate.setActive(i == 0);
    parts.checkpoints.push_back(&gate);
  }
  // The clock runs while this object is active: the time-trial start button switches it on.
  trial.setActive(false);
}

}  // namespace g51
