#pragma once
// A value sampled once per physics step and read every rendered frame between two samples,
// so a needle moves smoothly at any frame rate instead of stepping at the physics rate.
#include "platform/core/Time.h"

namespace g51 {

class InterpolatedFloat {
 public:
  /// Previous and latest sample both start at `initial`.
  explicit InterpolatedFloat(float initial = 0) : m_previous(initial), m_latest(initial) {}

  /// A new physics-step sample: the latest becomes the previous one.
  void set(float sample) {
    m_previous = m_latest;
    m_latest = sample;
  }
  /// Forgets the history: both samples take `value`.
  void reset(float value) { m_previous = m_latest = value; }

  float previous() const { return m_previous; }
  float latest() const { return m_latest; }

  /// previous + (latest - previous) * t, with t limited to 0..1.
  float at(float t) const;

  /// How far the current frame lies into the current physics step, 0..1; the same for every
  /// holder of the frame.
  static float frameRatio(const Time& time) { return time.frameRatio(); }

 private:
  float m_previous;
  float m_latest;
};

}  // namespace g51
