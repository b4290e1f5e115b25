/*
 * Turns raw stored numbers into values the garage can index with.
 */
#include "game/progress/CarProgress.h"

#include <algorithm>
#include <limits>

#include "game/progress/PrefKeys.h"
#include "platform/prefs/PrefStore.h"

namespace g51 {

int CarProgress::selectedCar(const PrefStore& prefs) {
  int32_t v = prefs.read(PrefKeys::SelectedCar);
  // Falls back rather than clamps: a stored 7 selects car 0, while boughtCar reads 7 as 3.
  return v >= 0 && v < kCarCount ? v : 0;
}

int CarProgress::boughtCar(const PrefStore& prefs) {
  return std::clamp<int32_t>(prefs.read(PrefKeys::BoughtCar), 0, kCarCount - 1);
}

int32_t CarProgress::saturate(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace g51
