#pragma once
// Frame and game time. Game time advances by the unscaled frame time times the time scale;
// physics steps run at a fixed length on game time, so a time scale of 0 freezes game time,
// delayed calls and physics alike.

namespace g51 {

class Time {
 public:
  /// Scaled frame time in seconds; inside a physics step it is the step length.
  float deltaTime() const { return inPhysicsStep_ ? fixedDeltaTime_ : deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  double time() const { return inPhysicsStep_ ? fixedTime_ : time_; }  ///< game time, s
  double unscaledTime() const { return unscaledTime_; }
  double fixedTime() const { return fixedTime_; }  ///< game time of the latest physics step
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  void setFixedDeltaTime(float seconds);
  float timeScale() const { return timeScale_; }
  /// Negative or non-finite scales are ignored (the old scale stays).
  void setTimeScale(float scale);
  int targetFrameRate() const { return targetFrameRate_; }
  void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  /// The frame rate the front end drops to after a few seconds without input, for a scene
  /// where nothing but a slow animation moves then; 0 for none. Every scene load clears it.
  int idleFrameRate() const { return idleFrameRate_; }
  void setIdleFrameRate(int fps) { idleFrameRate_ = fps; }
  long frameCount() const { return frameCount_; }
  bool inPhysicsStep() const { return inPhysicsStep_; }
  /// How far the frame's game time lies past the latest physics step, in steps, 0..1:
  /// what the dashboard interpolates its needles with.
  float frameRatio() const;
  /// The longest frame the game time takes in one go, so a hitch never runs dozens of steps.
  static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;
  /// The most physics steps one frame runs. A frame's game time is capped, but a large time
  /// scale multiplies it again (timescale 1e8 would ask for a hundred million steps): past this
  /// the backlog is dropped, so physics falls behind game time instead of stalling the frame.
  static constexpr int kMaxPhysicsStepsPerFrame = 64;

  // Driven by the Runtime.
  void beginFrame(float unscaledDt);
  bool nextPhysicsStep();  ///< true while another step is due; advances fixedTime
  void endPhysicsSteps() { inPhysicsStep_ = false; }

 private:
  float deltaTime_ = 0, unscaledDeltaTime_ = 0;
  double time_ = 0, unscaledTime_ = 0, fixedTime_ = 0;
  float fixedDeltaTime_ = 0.02f;
  float timeScale_ = 1.0f;
  int targetFrameRate_ = -1;
  int idleFrameRate_ = 0;
  long frameCount_ = 0;
  int stepsThisFrame_ = 0;
  bool inPhysicsStep_ = false;
};

}  // namespace g51
