#pragma once
// Makes a pickup catch the eye: a spin, a bob back and forth along its own z axis and a size
// pulse, each switched on by itself, all behind the master switch isAnimated. It only moves,
// turns and scales its own object. Switching the master off pauses both cycles where they are.
//
// The bob's direction flips only at the end of a phase begun with goingUp set (every other
// phase), so with a positive floatSpeed the object goes forward one phase, back two, forward
// two...: it swings one phase's travel either side of its start. floatSpeed is the step of one
// 60 Hz frame; each frame moves it in proportion to its scaled frame time, so the bob stands
// still at time scale 0 and travels the same distance per phase at any frame rate.
#include "platform/core/Component.h"
#include "platform/math/Vec.h"

namespace g51 {

class AnimationScript : public Component {
 public:
  static constexpr const char* kClassName = "AnimationScript";
  const char* className() const override { return kClassName; }
  std::unique_ptr<Component> clone() const override { return std::make_unique<AnimationScript>(*this); }

  bool isAnimated = false;   ///< master switch
  bool isRotating = false;
  bool isFloating = false;
  bool isScaling = false;
  Vec3 rotationAngle;        ///< degrees per second about the own axes at a rotationSpeed of 1
  float rotationSpeed = 0;   ///< spin multiplier
  static constexpr float kReferenceFrameSeconds = 1.0f / 60;
  float floatSpeed = 0;      ///< world units per 60 Hz frame along the own z axis; the sign flips
 private:
  bool goingUp = true;       ///< bob phase
 public:
  float floatRate = 0;       ///< s, one bob phase
 private:
  float floatTimer = 0;      ///< s spent in the current bob phase
 public:
  Vec3 startScale;           ///< approached while shrinking
  Vec3 endScale;             ///< approached while growing
 private:
  bool scalingUp = true;     ///< pulse phase
 public:
  float scaleSpeed = 0;      ///< fraction of the remaining way per second
  float scaleRate = 0;       ///< s, one pulse phase
 private:
  float scaleTimer = 0;      ///< s spent in the current pulse phase

 public:
  bool floatingForward() const { return goingUp; }
  bool growing() const { return scalingUp; }

  void onUpdate() override;
  unsigned frameHooks() const override { return kUpdateHook; }
};

}  // namespace g51
