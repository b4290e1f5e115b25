#pragma once
// The garage's stored state read back safely. The store may hold anything (an older build,
// a hand-edited file), but these values index the garage's arrays, so a value outside the
// garage's four cars must never reach an index.
#include <cstdint>

namespace g51 {

class PrefStore;

class CarProgress {
 public:
  static constexpr int kCarCount = 4;

  /// "SelectedCar"; a value outside 0..3 counts as car 0, which is always owned.
  static int selectedCar(const PrefStore& prefs);
  /// "boughtCar" limited to 0..3.
  static int boughtCar(const PrefStore& prefs);
  /// Price of car `car` in stars: 10 x car + 10. Wide, so no argument overflows it.
  static int64_t price(int car) { return 10 * static_cast<int64_t>(car) + 10; }
  /// `value` limited to the 32-bit range the store holds.
  static int32_t saturate(int64_t value);
};

}  // namespace g51
