#include "app/scenes/CourseBuilder.h"

#include <string>
#include <utility>
#include <vector>

#include "app/scenes/Course.h"
#include "app/scenes/GameSceneParts.h"
#include "app/scenes/RoadOnGrass.h"
#include "game/drive/AnimationScript.h"
#include "game/drive/CourseGuard.h"
#include "game/drive/DestroyStars.h"
#include "game/drive/points.h"
#include "platform/core/MeshRenderer.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/HeightFieldCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"

namespace g51 {

void CourseBuilder::build(Scene& scene, const Course& course, GameSceneParts& parts) {
  buildGround(scene, course);
  buildScenery(scene, course);
  buildFence(scene, course);
  buildStars(scene, course, parts);
  buildCheckpoints(scene, course, parts);
}

void CourseBuilder::buildGround(Scene& scene, const Course& course) {
  SceneObject& terrain = scene.createObject("Terrain");
  auto& tm = terrain.addComponent<MeshRenderer>();
  tm.mesh = "terrain";
  tm.param = course.source;
  tm.size = {1, 1, 1};
  tm.castShadows = false;
  // The ground the cars drive on: the course's own grid, sample (0, 0) at the object.
  terrain.setPosition({course.terrain.originX, 0, course.terrain.originZ});
  auto& ground = terrain.addComponent<HeightFieldCollider>();
  ground.samplesX = course.terrain.cellsX + 1;
  ground.samplesZ = course.terrain.cellsZ + 1;
  ground.cellSize = course.terrain.cellSize;
  ground.heights = course.terrain.heights;
  ground.friction = 0.9f;
  std::vector<Vec2> loop;
  for (const Vec3& p : course.road.points) loop.push_back({p.x, p.z});
  ground.tyreGrip = kGrassTyreGrip;
  ground.tyreGripMap = RoadOnGrass(std::move(loop), course.road.width * 0.5f + kRoadGripMargin, kGrassTyreGrip);

  SceneObject& road = scene.createObject("Road");
  auto& rm = road.addComponent<MeshRenderer>();
  rm.mesh = "road";
  rm.param = course.source;
  rm.size = {1, 1, 1};
  rm.castShadows = false;

  for (size_t i = 0; i < course.ramps.size(); ++i) {
    const CourseRamp& r = course.ramps[i];
    SceneObject& ramp = scene.createObject("Ramp" + std::to_string(i));
    ramp.setPosition(r.position);
    ramp.setEulerAngles({0, r.yaw, 0});
    auto& m = ramp.addComponent<MeshRenderer>();
    m.mesh = "ramp";
    m.size = {r.width, r.height, r.length};
    // The driving surface: the same wedge as drawn, rising along +z from the low edge.
    const float w = r.width * 0.5f;
    auto& solid = ramp.addComponent<MeshCollider>();
    solid.vertices = {{-w, 0, 0}, {w, 0, 0}, {-w, r.height, r.length}, {w, r.height, r.length},
                      {-w, 0, r.length}, {w, 0, r.length}};
    solid.indices = {0, 2, 3, 0, 3, 1, 4, 3, 2, 4, 5, 3, 0, 4, 2, 1, 3, 5, 0, 1, 5, 0, 5, 4};
    solid.friction = 0.9f;
  }
}

void CourseBuilder::buildFence(Scene& scene, const Course& course) {
  const std::vector<Vec2>& fence = course.bounds.fence;
  if (fence.size() < 3) return;
  SceneObject& group = scene.createObject("Fence");
  for (size_t i = 0; i < fence.size(); ++i) {
    const Vec2 a = fence[i], b = fence[(i + 1) % fence.size()];
    const Vec2 d{b.x - a.x, b.y - a.y};
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    if (length < 0.01f) continue;
    const float footA = course.terrain.heightAt(a.x, a.y), footB = course.terrain.heightAt(b.x, b.y);
    const float lowFoot = std::min(footA, footB), rise = std::fabs(footA - footB);
    const Vec2 mid{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f};
    SceneObject& post = scene.createObject("Fence" + std::to_string(i), &group);
    post.setTag(CourseGuard::kNoStandingTag);
    // Facing along the segment, the object's +x points to the segment's right; the wall
    // goes on the side away from the spawn, its inner face on the fence line.
    post.setPosition({mid.x, lowFoot, mid.y});
    post.setEulerAngles({0, std::atan2(d.x, d.y) * kRadToDeg, 0});
    const Vec3 away = Vec3{mid.x, 0, mid.y} - Vec3{course.spawnPosition.x, 0, course.spawnPosition.z};
    const float side = away.dot(post.right()) >= 0 ? 1.0f : -1.0f;
    auto& wall = post.addComponent<BoxCollider>();
    wall.size = {kFenceWallDepth, kFenceWallHeight, length + kFenceWallDepth};
    wall.center = {side * kFenceWallDepth * 0.5f, kFenceWallHeight * 0.5f - 2.0f, 0};
    wall.friction = 0.4f;
    // The rail stands from the lower foot to a rail's height above the higher one.
    SceneObject& rail = scene.createObject("Rail", &post);
    rail.setLocalPosition({0, (kFenceRailHeight + rise) * 0.5f, 0});
    auto& m = rail.addComponent<MeshRenderer>();
    m.mesh = "box";
    m.size = {0.3f, kFenceRailHeight + rise, length};
    m.color = Color::hex("#D8C9A3");
  }
}

void CourseBuilder::buildScenery(Scene& scene, const Course& course) {
  SceneObject& group = scene.createObject("Scenery");
  group.setTag(CourseGuard::kNoStandingTag);  // no car is put back on a tree top or a boulder
  // Every trunk and boulder is one box in a single static mesh: a collider per prop would
  // cost the physics layer a check per prop every frame, for objects that never move.
  auto& solid = group.addComponent<MeshCollider>();
  auto addBox = [&solid](const Vec3& centre, const Vec3& half, float yawDeg) {
    const Quat q = Quat::euler(0, yawDeg, 0);
    const int base = static_cast<int>(solid.vertices.size());
    for (int i = 0; i < 8; ++i)
      solid.vertices.push_back(centre + q * Vec3{(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y,
                                                 (i & 4) ? half.z : -half.z});
    static constexpr int kFaces[36] = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                                       2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
    for (int f : kFaces) solid.indices.push_back(base + f);
  };
  int trees = 0, rocks = 0;
  for (const CourseProp& p : course.scenery) {
    const bool tree = p.kind == "tree";
    SceneObject& o = scene.createObject(tree ? "Tree" + std::to_string(trees++) : "Rock" + std::to_string(rocks++), &group);
    o.setPosition(p.position);
    o.setEulerAngles({0, p.yaw, 0});
    // Scaled by the object, not the mesh size: every tree shares one mesh and one draw call.
    o.setLocalScale(Vec3::one() * p.scale);
    o.addComponent<MeshRenderer>().mesh = p.kind;
    if (tree)
      addBox(p.position + Vec3{0, 1.5f * p.scale, 0}, Vec3{0.35f, 1.5f, 0.35f} * p.scale, p.yaw);
    else
      addBox(p.position + Vec3{0, 0.4f * p.scale, 0}, Vec3{0.75f, 0.6f, 0.75f} * p.scale, p.yaw);
  }
}

void CourseBuilder::buildStars(Scene& scene, const Course& course, GameSceneParts& parts) {
  for (const CourseStar& s : course.stars) {
    // The star itself stands still, a root of its own: a trigger that never moves costs the
    // physics nothing, and every transform under it is one parent shorter to work out.
    SceneObject& star = scene.createObject("Star" + s.carnum);
    star.setTag("Stars");
    star.setPosition(s.position);
    star.addComponent<DestroyStars>().carnum = s.carnum;
    auto& trigger = star.addComponent<SphereCollider>();
    trigger.isTrigger = true;
    trigger.radius = kStarTriggerRadius;

    // The animated child's own z axis points up, so the pickup animation bobs it up and down
    // and spins it about the vertical; the mesh under it stands the flat star upright again.
    SceneObject& spin = scene.createObject("StarSpin", &star);
    spin.setLocalEulerAngles({-90, 0, 0});
    auto& anim = spin.addComponent<AnimationScript>();
    anim.isAnimated = anim.isRotating = anim.isFloating = anim.isScaling = true;
    anim.rotationAngle = {0, 0, 90};
    anim.rotationSpeed = 1.5f;
    anim.floatSpeed = 0.004f;
    anim.floatRate = 0.8f;
    anim.startScale = Vec3::one();
    anim.endScale = Vec3::one() * 1.15f;
    anim.scaleSpeed = 2.0f;
    anim.scaleRate = 0.6f;
    anim.animateWithin = kStarsAnimatedWithin;  // the viewer is the drive camera, made later
    SceneObject& look = scene.createObject("StarMesh", &spin);
    look.setLocalEulerAngles({90, 0, 0});
    auto& m = look.addComponent<MeshRenderer>();
    m.mesh = "star";
    m.size = {1.6f, 1.6f, 0.3f};
    m.color = s.numbered() ? Color::hex("#FFC933") : Color::hex("#FF5FD2");
    // A soft glow around it, so a star still shows as a spark from 100 m away.
    SceneObject& halo = scene.createObject("StarHalo", &look);
    auto& hm = halo.addComponent<MeshRenderer>();
    hm.mesh = "halo";
    hm.size = Vec3::one() * 3.4f;
    hm.color = m.color;
    hm.color.a = 0.16f;
    hm.castShadows = false;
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
    m.color = Color::hex("#FFB020");  // the one gate standing is the next one: make it shout
    // A pillar of light over each post, seen above the hills long before the gate itself.
    for (float side : {-1.0f, 1.0f}) {
      SceneObject& beam = scene.createObject("GateBeam", &gate);
      beam.setLocalPosition({side * (c.width * 0.5f - 0.5f), 0, 0});
      auto& bm = beam.addComponent<MeshRenderer>();
      bm.mesh = "lightcone";
      bm.size = {2.2f, 30.0f, 2.2f};
      bm.color = {1.0f, 0.72f, 0.15f, 0.3f};
      bm.castShadows = false;
    }
    auto& trigger = gate.addComponent<BoxCollider>();
    trigger.isTrigger = true;
    trigger.size = {c.width, kGateReach, kGateDepth};
    trigger.center = {0, kGateReach * 0.5f, 0};
    gate.addComponent<points>();
    gate.setActive(i == 0);
    parts.checkpoints.push_back(&gate);
  }
  // The clock runs while this object is active: the time-trial start button switches it on.
  trial.setActive(false);
}

}  // namespace g51
