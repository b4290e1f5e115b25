#pragma once
// The integer channel bus between the instrument kit and the vehicle simulation.
//
// Three separate arrays of int32: driver inputs (InputChannel), the state the simulation
// publishes (VehicleChannel) and the driver's overrides of the configured behaviour
// (SettingsChannel). Fractional quantities are fixed point: the item holds the quantity
// multiplied by 1000 or 10000, as noted on each item constant below.
//
// The arrays are the bus's own storage: channel() hands out a live view, so a write through
// the view is what the next read() returns and the other way round. Every access by number is
// checked: a channel or item outside the storage throws std::out_of_range naming both, which
// the engine logs before it drops the rest of that update. Values themselves are never
// checked; an item holds whatever was written last.
//
// Depends on the standard library only: this header is the contract both trees include.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace g51 {

class VehicleStateBus {
 public:
  // Channel numbers.
  static constexpr int kInputChannel = 0;
  static constexpr int kVehicleChannel = 1;
  static constexpr int kSettingsChannel = 2;
  static constexpr int kChannelCount = 3;

  // Smallest channel sizes the kit relies on (highest item used + 1).
  static constexpr std::size_t kMinInputItems = 10;
  static constexpr std::size_t kMinVehicleItems = 22;
  static constexpr std::size_t kMinSettingsItems = 8;

  // InputChannel items (driver inputs).
  static constexpr int kSteering = 0;         ///< -10000 full left .. 0 centre .. 10000 full right
  static constexpr int kThrottle = 1;         ///< 0 released .. 10000 fully pressed
  static constexpr int kBrake = 2;            ///< 0 .. 10000
  static constexpr int kHandbrake = 3;        ///< 0 .. 10000
  static constexpr int kClutch = 4;           ///< 0 released (engaged) .. 10000 pressed (open)
  static constexpr int kGearModeRequest = 6;  ///< gear mode code requested by the driver
  static constexpr int kRetarder = 8;         ///< level: 0 off, 1 and above engaged
  static constexpr int kIgnitionKey = 9;      ///< -1 off, 0 on (accessories), 1 start (held)

  // VehicleChannel items (published by the simulation only).
  static constexpr int kSpeed = 0;                 ///< m/s x 1000, negative when reversing
  static constexpr int kEngineRpm = 1;             ///< rpm x 1000
  static constexpr int kEngineStalled = 2;         ///< flag
  static constexpr int kEngineRunning = 3;         ///< flag
  static constexpr int kEngineLoad = 6;            ///< 0 none .. 1000 full
  static constexpr int kClutchDisengagement = 11;  ///< 0 locked .. 1000 open; negative: no lock to show
  static constexpr int kEngagedGear = 12;          ///< 1.. forward, 0 neutral, -1.. reverse
  static constexpr int kEngagedGearMode = 13;      ///< gear mode code
  static constexpr int kGearShifting = 14;         ///< flag
  static constexpr int kAbsActing = 17;            ///< flag
  static constexpr int kTcsActing = 18;            ///< flag
  static constexpr int kEscActing = 19;            ///< flag
  static constexpr int kAsrActing = 20;            ///< flag
  static constexpr int kAidedSteering = 21;        ///< as kSteering: -10000 .. 10000

  // SettingsChannel items (driver overrides).
  static constexpr int kDifferentialLock = 0;       ///< 0 as configured (unlocked), 1 locked
  static constexpr int kDrivelineLockOverride = 1;  ///< 0 as configured, 1 locked, 2 one axle driven
  static constexpr int kAutoShiftOverride = 2;      ///< override code
  static constexpr int kAbsOverride = 3;            ///< override code
  static constexpr int kEscOverride = 4;            ///< override code
  static constexpr int kTcsOverride = 5;            ///< override code
  static constexpr int kAsrOverride = 6;            ///< override code
  static constexpr int kSteeringAidOverride = 7;    ///< override code

  // Gear mode codes (InputChannel item 6, VehicleChannel item 13).
  static constexpr int kGearModeM = 0;  ///< manual selection
  static constexpr int kGearModeP = 1;  ///< park
  static constexpr int kGearModeR = 2;  ///< reverse
  static constexpr int kGearModeN = 3;  ///< neutral
  static constexpr int kGearModeD = 4;  ///< drive
  static constexpr int kGearModeL = 5;  ///< low

  // Override codes (SettingsChannel items 2..7; item 1 uses the same numbers).
  static constexpr int kOverrideNone = 0;       ///< keep the configured behaviour
  static constexpr int kOverrideForcedOn = 1;
  static constexpr int kOverrideForcedOff = 2;

  // Ignition key positions (InputChannel item 9).
  static constexpr int kIgnitionOff = -1;
  static constexpr int kIgnitionOn = 0;
  static constexpr int kIgnitionStart = 1;

  // Fixed-point scales.
  static constexpr int kInputScale = 10000;    ///< pedals and steering
  static constexpr int kVehicleScale = 1000;   ///< speed, rpm, load, clutch

  /// Sizes in items per channel. Sizes below the kit's minimums are allowed (a short bus is
  /// how a broken contract is tested); every item starts at 0.
  explicit VehicleStateBus(std::size_t inputItems = 16, std::size_t vehicleItems = 32,
                           std::size_t settingsItems = 16);

  /// Throws std::out_of_range for a channel outside 0..2 or an item past the channel's end.
  int32_t read(int channel, int item) const;
  void write(int channel, int item, int32_t value);

  /// The channel's live storage. The view stays valid for the bus's lifetime.
  std::span<int32_t> channel(int channel);
  std::span<const int32_t> channel(int channel) const;

  std::size_t size(int channel) const;

  /// Checked element access for a view obtained from channel(): widgets that fetch a channel
  /// once per update read several items through this so a short channel fails loudly.
  static int32_t& at(std::span<int32_t> items, int channel, int item);
  static int32_t at(std::span<const int32_t> items, int channel, int item);

  static const char* channelName(int channel);

 private:
  const std::vector<int32_t>& storage(int channel) const;
  std::vector<int32_t>& storage(int channel);

  std::vector<int32_t> channels_[kChannelCount];
};

}  // namespace g51
