/*
 * Loads each data file on the first request and returns the cached object from then on.
 */
#include "app/scenes/GameContent.h"

#include "app/scenes/CarCatalog.h"
#include "app/scenes/Course.h"

namespace g51 {

// Defined here because destroying the unique_ptr members needs the complete Course and CarCatalog
// types.
GameContent::GameContent() = default;
GameContent::~GameContent() = default;

const Course& GameContent::course() {
  if (!course_) course_ = std::make_unique<const Course>(Course::load(Course::defaultPath()));
  return *course_;
}

const CarCatalog& GameContent::cars() {
  if (!cars_) cars_ = std::make_unique<const CarCatalog>(CarCatalog::load(CarCatalog::defaultPath()));
  return *cars_;
}

}  // namespace g51
