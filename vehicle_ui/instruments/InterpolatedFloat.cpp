#include "vehicle_ui/instruments/InterpolatedFloat.h"

#include <algorithm>

namespace g51 {

float InterpolatedFloat::at(float t) const {
  // NaN would pass both clamp bounds; a frame that cannot say where it is shows the latest.
  if (!(t == t)) t = 1;
  t = std::clamp(t, 0.0f, 1.0f);
  return m_previous + (m_latest - m_previous) * t;
}

}  // namespace g51
