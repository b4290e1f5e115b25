/*
 * Tests the fill amount for NaN before clamping it.
 */
#include "platform/ui/Image.h"

#include <cmath>

#include "platform/math/Vec.h"

namespace g51 {

void Image::setFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : clamp01(amount); }

}  // namespace g51
