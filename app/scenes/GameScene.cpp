/*
 * Assembles the game scene from the loaded course and car catalog. buildGameScene passes one
 * GameSceneParts through the builders, which record what they make and use what earlier steps
 * recorded, so the order matters: manager, garage and course, camera and music, then the
 * interface. Wiring comes last, when the pointers it copies have been set. The parts are a local
 * variable and last only as long as the build.
 */
#include "app/scenes/GameScene.h"

#include "app/scenes/Course.h"
#include "app/scenes/CourseBuilder.h"
#include "app/scenes/DriveScreens.h"
#include "app/scenes/DriveUiBuilder.h"
#include "app/scenes/GameContent.h"
#include "app/scenes/GameSceneParts.h"
#include "app/scenes/GameWiring.h"
#include "app/scenes/GarageUiBuilder.h"
#include "app/scenes/GarageWorldBuilder.h"
#include "app/scenes/MusicPlayer.h"
#include "app/scenes/PresetCycler.h"
#include "app/scenes/UiBuilder.h"
#include "game/GameBindings.h"
#include "game/drive/AnimationScript.h"
#include "platform/arcade/ArcadeBindings.h"
#include "platform/arcade/FollowCamera.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"

namespace g51 {

namespace {

void buildManager(Scene& scene, GameSceneParts& parts) {
  parts.manager = &scene.createObject("GameManager");
  parts.manager->addComponent<DriveScreens>();
}

void buildCamerasAndMusic(Scene& scene, const Course& course, GameSceneParts& parts) {
  SceneObject& cam = scene.createObject("DriveCamera");
  // Eight lengths of spawnDirection behind the start and 3 m up: a spawn at the origin facing +z
  // puts the camera at (0, 3, -8).
  cam.setPosition(course.spawnPosition - course.spawnDirection * 8 + Vec3{0, 3, 0});
  cam.lookAt(course.spawnPosition);
  auto& camera = cam.addComponent<Camera>();
  camera.fieldOfView = 60;
  camera.depth = 0;
  cam.addComponent<FollowCamera>();
  parts.driveCamera = &cam;
  // Gives the stars the camera their animation distance is measured from. parts.stars must be
  // filled by now, so the course has to be built first.
  for (SceneObject* star : parts.stars)
    if (auto* anim = star->getComponentInChildren<AnimationScript>(true)) anim->viewer = &cam;

  SceneObject& music = scene.createObject("music");
  auto& source = music.addComponent<AudioSource>();
  source.clip = "music";
  source.loop = true;
  source.volume = 0.05f;
  music.addComponent<MusicPlayer>().source = &source;
  parts.music = &music;
}

void wireScreens(GameSceneParts& parts) {
  auto* s = parts.manager->getComponent<DriveScreens>();
  s->garageUi = parts.garageUi;
  s->hud = parts.hud;
  s->settings = parts.settings;
  s->trialPanel = parts.trialPanel;
  s->stuntStack = parts.stuntStack;
  s->trialObject = parts.trialObject;
  s->pausePanel = parts.pausePanel;
  s->pauseButton = parts.pauseButton;
  s->resumeButton = parts.resumeButton;
}

}  // namespace

void registerGameSceneBindings(Bindings& bindings) {
  registerGameBindings(bindings);
  registerArcadeBindings(bindings);
  DriveScreens::registerBindings(bindings);
  PresetCycler::registerBindings(bindings);
}

void buildGameScene(Scene& scene, GameContent& content) {
  // Read first, so a broken course file throws before any binding is registered or object created.
  const Course& course = content.course();
  registerGameSceneBindings(scene.runtime().bindings());
  Scene::Batch batch(scene);
  GameSceneParts parts;
  parts.cars = &content.cars();
  // The interface builders bind their buttons to parts.manager, so it has to exist before they
  // run.
  buildManager(scene, parts);
  GarageWorldBuilder::build(scene, course, parts);
  CourseBuilder::build(scene, course, parts);
  buildCamerasAndMusic(scene, course, parts);

  UiBuilder ui(scene);
  parts.canvas = &ui.canvas("Canvas", 0);
  GarageUiBuilder::build(ui, parts);
  DriveUiBuilder::build(ui, parts);

  wireScreens(parts);
  GameWiring::garage(parts);
  GameWiring::trial(parts);
  GameWiring::drive(parts, course.spawnPosition, course.spawnDirection);
  GameWiring::guard(parts, course);
}

}  // namespace g51
