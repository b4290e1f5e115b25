#pragma once
// How long the SDL loop rests after presenting a frame.
//
// A present that waits for the display's next refresh (vsync honoured) paces the loop by
// itself. One that returns at once (vsync refused or ignored, as under a virtual display and on
// some drivers) would let the loop spin as fast as it can and burn cores showing frames nobody
// sees. So with vsync asked for, a frame lasts at least one refresh of the display (60 Hz when
// the display does not say), or one frame at the target frame rate when that is lower: the
// target stays the ceiling on a display faster than it. With vsync switched off on purpose
// (--no-vsync) the target frame rate alone paces the loop, as before.
//
// A scene may also name an idle frame rate (Time::idleFrameRate): once nothing has come in
// from the player for kIdleAfterSeconds, the loop paces to that instead, as a phone game
// does to save battery while its menu only turns a car on show; the next input brings the
// full rate back at once.
namespace g51 {

struct FramePacing {
  static constexpr int kUnknownRefreshHz = 60;
  /// Seconds without input after which a scene's idle frame rate applies.
  static constexpr double kIdleAfterSeconds = 3.0;

  /// The frame rate the loop aims for: `idleFps` once `secondsSinceInput` reaches
  /// kIdleAfterSeconds (never above `targetFps` when there is one), else `targetFps`.
  /// `idleFps` 0 or less means the scene has no idle rate.
  static int targetFps(int targetFps, int idleFps, double secondsSinceInput);

  /// The frames per second the loop is held to; 0 for no pacing at all.
  /// `refreshHz` 0 or less means the display did not say; `targetFps` 0 or less means none.
  static int paceHz(bool vsyncWanted, int refreshHz, int targetFps);
  /// Seconds to rest after a frame that took `spentSeconds` from its start through its
  /// present; 0 when the frame already took its share (a blocking present) or nothing paces.
  static double restSeconds(double spentSeconds, bool vsyncWanted, int refreshHz, int targetFps);
};

}  // namespace g51
