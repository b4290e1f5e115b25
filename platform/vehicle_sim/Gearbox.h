#pragma once
// The gearbox, manual or automatic.
//
// Gears are numbered as the bus shows them: 1, 2, ... forward, 0 neutral, -1, -2 ...
// reverse. A change of gear or of gear mode takes a short time during which nothing is
// engaged (engagedGear() is 0, shifting() is true).
//
// Manual: the driver steps through the gears with shift requests; the mode is always M.
// Automatic: the driver requests a mode, M P R N D L; the box engages it when the vehicle's
// speed allows (P and R only near standstill, leaving R only when not rolling back fast).
// In D and L it shifts by itself (L keeps to the low gears); in M the driver shifts. P
// holds the output shaft with the parking lock.
//
// The auto-shift override (0 as configured, 1 forced on, 2 forced off) switches automatic
// shifting on for a manual box, or off for an automatic one, which then holds its gear in D
// and L until the driver shifts.
#include <vector>

namespace g51 {

enum class GearboxType { Manual = 0, Automatic = 1 };  ///< codes as the controller exposes them
enum class GearMode { M = 0, P = 1, R = 2, N = 3, D = 4, L = 5 };  ///< bus codes

struct GearboxSettings {
  std::vector<double> forwardRatios{3.6, 2.2, 1.5, 1.15, 0.92, 0.76};  ///< gear 1 first
  std::vector<double> reverseRatios{3.4};  ///< magnitudes; reverse turns the output backwards
  double manualShiftTime = 0.15;       ///< s with nothing engaged for a manual shift
  double automaticShiftTime = 0.3;     ///< s for a shift the box makes by itself
  double modeChangeTime = 0.25;        ///< s to engage a newly requested mode
  double minTimeBetweenShifts = 0.8;   ///< s an automatic shift waits after the last one
  double upshiftRpmLight = 2400;       ///< rpm for an automatic upshift at closed throttle
  double upshiftRpmFull = 6200;        ///< rpm for an automatic upshift at full throttle
  double downshiftRpmLight = 1150;     ///< rpm below which it shifts down at closed throttle
  double downshiftRpmFull = 3200;      ///< rpm below which it shifts down at full throttle
  double optimalUpshiftRpm = 5500;     ///< rpm the shift hint calls an upshift due at
  double optimalDownshiftRpm = 1500;   ///< rpm below which the hint calls a downshift due
  int lowModeMaxGear = 2;              ///< highest gear mode L uses
  double parkMaxSpeed = 1.0;           ///< m/s: P engages only slower than this
  double reverseMaxSpeed = 2.0;        ///< m/s: R engages only when not faster forward

  void validate() const;  ///< throws std::invalid_argument
};

struct GearboxInput {
  GearboxType type = GearboxType::Automatic;
  int requestedMode = 1;      ///< bus code; codes outside 0..5 are ignored
  int shiftRequest = 0;       ///< driver's steps: +n up, -n down (0 none)
  int autoShiftOverride = 0;  ///< override code
  double throttle = 0;        ///< 0..1
  double speed = 0;           ///< m/s along the vehicle, negative rolling backwards
  double outputRadS = 0;      ///< rad/s of the output shaft, positive driving forward
};

class Gearbox {
 public:
  explicit Gearbox(GearboxSettings settings, GearboxType type = GearboxType::Automatic);
  const GearboxSettings& settings() const { return settings_; }

  /// Back to the resting state: a manual box in neutral, an automatic one in P.
  void reset(GearboxType type);
  void update(double dt, const GearboxInput& in);

  int engagedGear() const { return shifting_ ? 0 : gear_; }
  int selectedGear() const { return gear_; }  ///< the gear engaged or being engaged
  double ratio() const { return shifting_ ? 0.0 : ratioOf(gear_); }  ///< signed; 0 neutral
  double ratioOf(int gear) const;  ///< signed ratio of any gear; 0 for neutral or no such gear
  GearMode mode() const { return mode_; }
  GearboxType type() const { return type_; }
  bool shifting() const { return shifting_; }
  bool parkLocked() const { return mode_ == GearMode::P && !shifting_; }
  bool autoShiftActive() const { return autoShift_; }
  /// The forward gear whose clutch takes the drive over during a power upshift, else 0. A
  /// box that shifts itself (an automatic, or a manual with automatic shifting) shifts up
  /// without a gap in the drive: while the shift is under way the oncoming gear's clutch
  /// slips, carrying the drive and bringing the engine down to that gear's speed.
  int powerShiftGear() const;
  int forwardGears() const { return static_cast<int>(settings_.forwardRatios.size()); }
  int reverseGears() const { return static_cast<int>(settings_.reverseRatios.size()); }

  /// rpm the engine side would turn at in `gear` for an output shaft speed in rad/s.
  double rpmInGear(int gear, double outputRadS) const;

 private:
  void begin(int gear, double time);
  void followTypeChange(GearboxType type);
  void followModeRequest(const GearboxInput& in);
  void driverShift(const GearboxInput& in);
  void automaticShift(const GearboxInput& in);
  int maxGearForMode() const;
  int bestForwardGear(const GearboxInput& in, int maxGear) const;
  double upshiftRpm(double throttle) const;
  double downshiftRpm(double throttle) const;

  GearboxSettings settings_;
  GearboxType type_;
  GearMode mode_ = GearMode::P;
  int gear_ = 0;
  bool shifting_ = false;
  bool autoShift_ = false;
  double shiftTimer_ = 0;      ///< s left of the shift under way
  double sinceShift_ = 1e9;    ///< s since the last shift ended
  int pendingShift_ = 0;       ///< driver steps that arrived during a shift
  int shiftFrom_ = 0;          ///< gear engaged when the shift under way began (0: none)
};

}  // namespace g51
