/*
 * Runs the gearbox as a small state machine that update() advances once per step. Each update
 * first settles the type and whether the box shifts itself, then times any shift under way and
 * returns early while it lasts. Once free, it tries a mode request, then the driver's steps, then
 * an automatic shift. They all change gear through begin(), which stores the new gear at once and
 * lets shifting_ hide it until the timer runs out. Speeds and ratios are signed, while the rpm
 * compared with the shift thresholds is a magnitude.
 */
#include "platform/vehicle_sim/Gearbox.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/vehicle_sim/AidOverride.h"
#include "platform/vehicle_sim/FixedPoint.h"

namespace g51 {

namespace {
void require(bool ok, const char* what) {
  if (!ok) throw std::invalid_argument(std::string("GearboxSettings: ") + what);
}
}  // namespace

// Throws at the first rule broken. The conditions are written as what must hold, so a NaN fails
// them too. The later clamps and table lookups depend on at least one gear each way.
void GearboxSettings::validate() const {
  require(!forwardRatios.empty(), "at least one forward gear");
  require(!reverseRatios.empty(), "at least one reverse gear");
  for (size_t i = 0; i < forwardRatios.size(); ++i) {
    require(forwardRatios[i] > 0, "forward ratios must be above 0");
    if (i > 0) require(forwardRatios[i] < forwardRatios[i - 1], "forward ratios must fall");
  }
  for (double r : reverseRatios) require(r > 0, "reverse ratios are magnitudes above 0");
  require(manualShiftTime >= 0 && automaticShiftTime >= 0 && modeChangeTime >= 0 &&
              minTimeBetweenShifts >= 0,
          "times must not be negative");
  require(upshiftRpmLight > 0 && upshiftRpmFull >= upshiftRpmLight,
          "upshift rpm: 0 < light <= full");
  require(downshiftRpmLight > 0 && downshiftRpmFull >= downshiftRpmLight,
          "downshift rpm: 0 < light <= full");
  // Both thresholds are linear in throttle, so being lower at each end keeps the downshift rpm
  // below the upshift rpm at every throttle between.
  require(downshiftRpmLight < upshiftRpmLight && downshiftRpmFull < upshiftRpmFull,
          "downshift rpm must lie below upshift rpm");
  require(optimalDownshiftRpm > 0 && optimalUpshiftRpm > optimalDownshiftRpm,
          "shift hint rpm: 0 < downshift < upshift");
  // Together with a non-empty forward table this keeps maxGearForMode() at 1 or more, which the
  // clamp in driverShift() needs as its upper bound.
  require(lowModeMaxGear >= 1, "lowModeMaxGear must be at least 1");
  require(parkMaxSpeed >= 0 && reverseMaxSpeed >= 0, "speeds must not be negative");
}

Gearbox::Gearbox(GearboxSettings settings, GearboxType type)
    : settings_(std::move(settings)), type_(type) {
  settings_.validate();
  reset(type);
}

void Gearbox::reset(GearboxType type) {
  type_ = type;
  mode_ = type == GearboxType::Manual ? GearMode::M : GearMode::P;
  gear_ = 0;
  shifting_ = false;
  autoShift_ = false;
  shiftTimer_ = 0;
  // Large enough that the first automatic shift need not wait out minTimeBetweenShifts.
  sinceShift_ = 1e9;
  pendingShift_ = 0;
  shiftFrom_ = 0;
}

// Gear 1 and gear -1 both sit at index 0 of their tables. Reverse magnitudes get their sign here:
// with the defaults gear -1 gives -3.4.
double Gearbox::ratioOf(int gear) const {
  if (gear > 0 && gear <= forwardGears()) return settings_.forwardRatios[size_t(gear - 1)];
  if (gear < 0 && -gear <= reverseGears()) return -settings_.reverseRatios[size_t(-gear - 1)];
  return 0.0;
}

double Gearbox::rpmInGear(int gear, double outputRadS) const {
  return std::abs(outputRadS * ratioOf(gear)) * kRadSToRpm;
}

// Linear between the light and full values: with the defaults, half throttle gives 2400 + 3800 x
// 0.5 = 4300 rpm.
double Gearbox::upshiftRpm(double throttle) const {
  return settings_.upshiftRpmLight +
         (settings_.upshiftRpmFull - settings_.upshiftRpmLight) * std::clamp(throttle, 0.0, 1.0);
}

double Gearbox::downshiftRpm(double throttle) const {
  return settings_.downshiftRpmLight + (settings_.downshiftRpmFull - settings_.downshiftRpmLight) *
                                           std::clamp(throttle, 0.0, 1.0);
}

// Asking for the gear already engaged does nothing, so going from D to M in third does not
// interrupt the drive. A time of 0 completes the change at once and restarts the wait between
// shifts here, since update() will have no timer to end.
void Gearbox::begin(int gear, double time) {
  if (gear == gear_ && !shifting_) return;
  shiftFrom_ = shifting_ ? 0 : gear_;
  gear_ = gear;
  shifting_ = time > 0;
  shiftTimer_ = time;
  if (!shifting_) sinceShift_ = 0;
}

// Nonzero only for a shift from one forward gear to a higher one: 2 to 3 in an automatic gives 3,
// while 3 to 2, or neutral to 1, gives 0.
int Gearbox::powerShiftGear() const {
  const bool boxShifts = type_ == GearboxType::Automatic || autoShift_;
  return shifting_ && boxShifts && shiftFrom_ > 0 && gear_ > shiftFrom_ ? gear_ : 0;
}

int Gearbox::maxGearForMode() const {
  if (type_ == GearboxType::Automatic && mode_ == GearMode::L)
    return std::min(settings_.lowModeMaxGear, forwardGears());
  return forwardGears();
}

int Gearbox::bestForwardGear(const GearboxInput& in, int maxGear) const {
  // The lowest gear that does not over-rev: what the box picks when it enters a forward
  // mode while rolling.
  for (int g = 1; g < maxGear; ++g)
    if (rpmInGear(g, in.outputRadS) < upshiftRpm(in.throttle)) return g;
  // Reached when every lower gear would over-rev; the top allowed gear is taken without a check of
  // its own.
  return maxGear;
}

// Keeps the gear and any shift under way, unlike reset(), and only picks a mode that agrees with
// that gear.
void Gearbox::followTypeChange(GearboxType type) {
  if (type == type_) return;
  type_ = type;
  if (type_ == GearboxType::Manual) {
    mode_ = GearMode::M;
  } else {
    mode_ = gear_ > 0 ? GearMode::D : (gear_ < 0 ? GearMode::R : GearMode::N);
  }
}

void Gearbox::followModeRequest(const GearboxInput& in) {
  if (type_ != GearboxType::Automatic) return;
  // Checked before the cast so that mode_ never holds a value outside the enum.
  if (in.requestedMode < 0 || in.requestedMode > 5) return;
  const auto wanted = static_cast<GearMode>(in.requestedMode);
  if (wanted == mode_) return;
  const bool forwardMode = wanted == GearMode::D || wanted == GearMode::L || wanted == GearMode::M;
  // A refused request changes nothing and is tested again on the next update. With the defaults, R
  // still requested at 5 m/s engages once the forward speed is down to 2 m/s.
  if (wanted == GearMode::P && std::abs(in.speed) > settings_.parkMaxSpeed) return;
  if (wanted == GearMode::R && in.speed > settings_.reverseMaxSpeed) return;
  if (forwardMode && in.speed < -settings_.reverseMaxSpeed) return;

  // Must be set before maxGearForMode(), which reads it: going from D in fifth to L then gives
  // second gear with the default limit.
  mode_ = wanted;
  int gear = 0;
  if (wanted == GearMode::R) gear = -1;
  if (forwardMode) {
    const int maxGear = maxGearForMode();
    gear = gear_ > 0 ? std::min(gear_, maxGear) : bestForwardGear(in, maxGear);
  }
  begin(gear, settings_.modeChangeTime);
  // begin() returns early when the gear stays the same, so the wait before the next automatic
  // shift is started here as well.
  if (!shifting_) sinceShift_ = 0;
}

void Gearbox::driverShift(const GearboxInput& in) {
  const int steps = pendingShift_;
  // Cleared before the checks, so steps made where the driver may not shift are dropped instead of
  // acting later.
  pendingShift_ = 0;
  if (steps == 0) return;
  int target = gear_;
  if (type_ == GearboxType::Manual) {
    // Several steps make one shift: +2 in second goes straight to fourth. Neutral counts as a step
    // between 1 and -1.
    target = std::clamp(gear_ + steps, -reverseGears(), forwardGears());
    // Into reverse only near standstill; otherwise the lever stops in neutral.
    if (target < 0 && in.speed > settings_.reverseMaxSpeed) target = 0;
    begin(target, settings_.manualShiftTime);
    return;
  }
  const bool driverSelects = mode_ == GearMode::M ||
                             ((mode_ == GearMode::D || mode_ == GearMode::L) && !autoShift_);
  if (!driverSelects) return;
  // The lower bound of 1 keeps shift steps from reaching neutral or reverse on an automatic; those
  // need a mode request.
  target = std::clamp(std::max(gear_, 1) + steps, 1, maxGearForMode());
  begin(target, settings_.automaticShiftTime);
}

void Gearbox::automaticShift(const GearboxInput& in) {
  if (!autoShift_ || sinceShift_ < settings_.minTimeBetweenShifts) return;
  if (gear_ == 0) {
    // An auto-shifting manual box pulls away by itself when the driver asks for power.
    if (type_ == GearboxType::Manual && in.throttle > 0.05 && in.speed > -0.5)
      begin(1, settings_.automaticShiftTime);
    return;
  }
  if (gear_ < 0) return;
  const int maxGear = maxGearForMode();
  const double rpm = rpmInGear(gear_, in.outputRadS);
  const double up = upshiftRpm(in.throttle);
  const double down = downshiftRpm(in.throttle);
  if (gear_ > maxGear) {
    begin(maxGear, settings_.automaticShiftTime);
  } else if (rpm > up && gear_ < maxGear &&
             rpmInGear(gear_ + 1, in.outputRadS) > down * 1.1) {
    // The next gear must land 10% above the downshift rpm, or the box could shift straight back.
    // At closed throttle, 2450 rpm in third becomes about 1878 in fourth, above 1150 x 1.1 = 1265.
    begin(gear_ + 1, settings_.automaticShiftTime);
  } else if (rpm < down && gear_ > 1 && rpmInGear(gear_ - 1, in.outputRadS) < up * 0.9) {
    // Skip down to the highest gear that brings the engine back above the downshift speed,
    // so a hard stop ends in first gear rather than stepping down one gear at a time.
    int target = 1;
    // At closed throttle, 600 rpm in sixth would be about 726 in fifth, 908 in fourth and 1184 in
    // third, so third is the first to reach 1150 and becomes the target.
    for (int g = gear_ - 1; g > 1; --g) {
      if (rpmInGear(g, in.outputRadS) >= up * 0.9) break;
      if (rpmInGear(g, in.outputRadS) >= down) {
        target = g;
        break;
      }
    }
    begin(target, settings_.automaticShiftTime);
  }
}

void Gearbox::update(double dt, const GearboxInput& in) {
  followTypeChange(in.type);

  // Keeps the override from starting automatic shifts in P, R or N.
  const bool forwardContext =
      type_ == GearboxType::Manual ||
      mode_ == GearMode::D || mode_ == GearMode::L || mode_ == GearMode::M;
  const bool configured =
      type_ == GearboxType::Automatic && (mode_ == GearMode::D || mode_ == GearMode::L);
  autoShift_ = forwardContext && resolveOverride(in.autoShiftOverride, configured);

  // Driver steps are edges: keep them until the box is free to act on them.
  // Limited so any integer on the bus stays a few steps, never an overflow.
  pendingShift_ = std::clamp(pendingShift_ + std::clamp(in.shiftRequest, -16, 16), -16, 16);
  if (shifting_) {
    shiftTimer_ -= dt;
    if (shiftTimer_ > 0) return;
    // Falls through, so a waiting mode request or driver step can start in the same update that
    // ends the shift.
    shifting_ = false;
    sinceShift_ = 0;
  } else {
    sinceShift_ += dt;
  }

  const GearMode before = mode_;
  followModeRequest(in);
  // A mode change ends the update even if no gear moved, because autoShift_ was worked out for the
  // old mode. Driver steps stay pending.
  if (mode_ != before || shifting_) return;
  driverShift(in);
  if (!shifting_) automaticShift(in);
}

}  // namespace g51
