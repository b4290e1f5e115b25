#pragma once
// Makes a pickup catch the eye: a spin, a bob back and forth along its own z axis and a size
// pulse, each switched on by itself, all behind the master switch isAnimated. It only moves,
// turns and scales its own object. Switching the master off pauses every cycle where it is.
//
// The spin and the bob are functions of the game time each has run for (scaled time, so both
// stand still at time scale 0 and look the same at any frame rate). The bob is a triangle wave
// of phases floatRate seconds long: one phase forward, two back, two forward...: it swings one
// phase's travel (floatSpeed per 60 Hz frame's worth of time) either side of its start. Each
// frame the object moves and turns by the change of these functions since it last moved, so
// game code may move or turn it as well.
//
// Beyond animateWithin metres of the viewer (the camera the course is seen through) nothing
// is moved or turned: the clocks run on, and when the object comes near again it takes the
// pose the functions give for that moment in one step. A course's stars, mostly far from the
// camera, so cost next to nothing. The pulse, which eases toward its goal frame by frame, just
// carries on from the scale it had (it settles within a phase).
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace g51 {

class SceneObject;

class AnimationScript : public Component {
 public:
  static constexpr const char* kClassName = "AnimationScript";
  const char* className() const override { return kClassName; }
  std::unique_ptr<Component> clone() const override;

  bool isAnimated = false;   ///< master switch
  bool isRotating = false;
  bool isFloating = false;
  bool isScaling = false;
  Vec3 rotationAngle;        ///< degrees per second about the own axes at a rotationSpeed of 1
  float rotationSpeed = 0;   ///< spin multiplier
  static constexpr float kReferenceFrameSeconds = 1.0f / 60;
  /// World units per 60 Hz frame's worth of time along the own z axis; negative: back first.
  float floatSpeed = 0;
  /// s, one bob phase; 0 or less: every frame is a whole phase.
  float floatRate = 0;
  Vec3 startScale;           ///< approached while shrinking
  Vec3 endScale;             ///< approached while growing
  float scaleSpeed = 0;      ///< fraction of the remaining way per second
  float scaleRate = 0;       ///< s, one pulse phase

  /// Whose distance decides whether the object is worth animating (the camera); none: always.
  Ref<SceneObject> viewer;
  /// m from the viewer beyond which the object holds still; 0: no limit.
  float animateWithin = 0;

  /// True in the bob's first phase and every other phase after it.
  bool floatingForward() const;
  bool growing() const { return scalingUp_; }

  void onUpdate() override;
  unsigned frameHooks() const override { return kUpdateHook; }

  // With a viewer and a distance, the script hands itself to the viewer's ViewerRange on its
  // first frame and leaves the frame pass; the range steps it from then on while it is near.
  /// One frame's step, `now` the game time at its end.
  void stepInRange(float dt, double now);
  /// Far away: nothing moves and the cycles are caught up when it comes near.
  void hold();
  /// Whether the cycles can be caught up in one step (each phase has a length).
  bool canBeHeld() const;

 private:
  void step(float dt);
  void catchUp(double seconds);
  void advanceBob(double dt);
  bool nearViewer();

  double spinSeconds_ = 0;    ///< game time the spin has run
  double spinShown_ = 0;      ///< ... as the object was last turned
  double floatPhase_ = 0;     ///< phases into the current swing of four, 0..4
  float floatOffset_ = 0;     ///< where the bob is now along the own z axis, world units
  float floatShown_ = 0;      ///< ... as the object was last moved
  Vec3 place_;                ///< world position at placeStamp_, for the distance
  uint64_t placeStamp_ = 0;
  const SceneObject* placeOf_ = nullptr;
  bool scalingUp_ = true;     ///< pulse phase
  float scaleTimer_ = 0;      ///< s spent in the current pulse phase
  bool inRange_ = false;      ///< stepped by the viewer's ViewerRange
  bool held_ = false;         ///< held far away since the step at steppedAt_
  double steppedAt_ = 0;      ///< game time of the latest step
};

}  // namespace g51
