#pragma once
// A driver for long runs of the game scene: starts the time trial in stunt mode, keeps eight
// chase cars after the player, and drives the car round the course toward the active
// checkpoint through the game controller input (analogue throttle and steering, read by the
// on-screen control panel like any pad). A car that stops gets backed out, a car on its roof
// or stuck for good gets the respawn button, and a trial whose time runs out is started
// again with "try again", so the session keeps going for as long as it is stepped.
//
// Everything goes through the scene's own buttons and toggles, found by their names.
#include <string>

#include "platform/core/Ref.h"

namespace g51 {

class Button;
class CheckPoints;
class Runtime;
class SceneObject;
class Toggle;
class VehicleController;

class CourseDriver {
 public:
  static constexpr int kChaseCars = 8;
  static constexpr float kCruiseSpeed = 20;      ///< m/s on a straight
  static constexpr float kCornerSpeed = 9;       ///< m/s with the target 45 degrees or more aside
  static constexpr float kStuckSpeed = 1;        ///< m/s below which a driving car counts as stopped
  static constexpr float kStuckTime = 2.5f;      ///< s stopped before it backs out
  static constexpr float kBackOutTime = 1.5f;    ///< s it backs out for
  static constexpr int kBackOutsBeforeRespawn = 3;
  static constexpr float kRoofTime = 1.5f;       ///< s upside down before the respawn
  static constexpr float kChaseInterval = 1.2f;  ///< s between two chase buttons (the game allows one a second)

  struct Figures {
    long frames = 0;
    double gameSeconds = 0;
    long sceneLoads = 0;          ///< scene starts seen, the first included
    long drives = 0;              ///< cars that appeared
    long trialRestarts = 0;       ///< "try again" pressed at time-up
    long chaseCars = 0;           ///< chase cars that appeared
    long respawns = 0;
    long backOuts = 0;
    long checkpoints = 0;         ///< checkpoints reached over all runs
    long bestRun = 0;             ///< most checkpoints in one run
    double metres = 0;            ///< driven by the player's car
  };

  /// `dt` is the frame time the session is stepped with, s.
  CourseDriver(Runtime& runtime, float dt) : rt_(runtime), dt_(dt) {}

  /// Plays one frame: this frame's input and button presses, then the runtime's frame.
  void frame();
  /// The figures so far, the run under way included.
  Figures figures() const;
  /// One line of the figures so far, "key value" pairs.
  std::string summary() const;

 private:
  /// Scene pointers are kept for one scene only; a load (pending or done) drops them.
  void forgetScene();
  bool findScene();
  void act();
  void startDrive();
  void sendChaseCars();
  void drive(SceneObject& car);
  void steerToward(SceneObject& car, VehicleController& vc);
  void recover(SceneObject& car, VehicleController& vc);
  void setPad(float throttle, float brake, float steer);
  static void press(Button* b);

  Runtime& rt_;
  float dt_;
  Figures figures_;

  // This scene's objects and state.
  bool found_ = false;
  // Refs: the car and the scene's objects are freed when they go, while these stay.
  Ref<Button> driveStart_;  ///< butts1, the time trial
  Ref<Button> chase_;
  Ref<Button> chaseDamage_;
  Ref<Button> respawn_;
  Ref<Button> tryAgain_;
  Ref<Toggle> stunt_;
  Ref<SceneObject> timeUp_;
  Ref<CheckPoints> trial_;
  Ref<SceneObject> car_;
  long sceneFrames_ = 0;
  bool startPressed_ = false;
  bool tryAgainPressed_ = false;
  int chaseSent_ = 0;
  float sinceChase_ = 0;   ///< s
  float stopped_ = 0;      ///< s the car has been stopped while driving
  float backingOut_ = 0;   ///< s of backing out left
  float backOutSteer_ = 0;
  int backOutsHere_ = 0;   ///< back-outs since the car last moved freely
  float onRoof_ = 0;       ///< s upside down
  float freeDriving_ = 0;  ///< s moving since the last back-out
  long runCheckpoints_ = 0;  ///< reached in this scene's run
};

}  // namespace g51
