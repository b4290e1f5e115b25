/*
 * Pins down the integer store the widgets and the simulation share: three channels, each an array
 * of int32 values addressed by channel and item number. Values enter through write or through a
 * live view from channel(), and read must see both. The bus checks where an access lands and
 * throws std::out_of_range, but it does not check what is stored. Each test builds its own bus, so
 * no state passes between them.
 */
#include "vehicle_ui/bus/VehicleStateBus.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace g51 {
namespace {

using Bus = VehicleStateBus;

TEST(VehicleStateBus, DefaultSizesCoverTheKitMinimums) {
  Bus bus;
  // The minimums are lower bounds: a larger default still passes, a smaller one would leave
  // contract items without storage.
  EXPECT_GE(bus.size(Bus::kInputChannel), Bus::kMinInputItems);
  EXPECT_GE(bus.size(Bus::kVehicleChannel), Bus::kMinVehicleItems);
  EXPECT_GE(bus.size(Bus::kSettingsChannel), Bus::kMinSettingsItems);
  for (int ch = 0; ch < Bus::kChannelCount; ++ch)
    for (int32_t v : bus.channel(ch)) EXPECT_EQ(v, 0);
}

TEST(VehicleStateBus, ItemNumbersMatchTheContract) {
  // The kit and the simulation meet on these numbers; a renumbering breaks every widget.
  struct Case { int actual, expected; };
  // Item numbers restart at 0 in each channel, so kSteering, kSpeed and kDifferentialLock are all
  // 0. A number means something only together with its channel.
  const Case cases[] = {
      {Bus::kSteering, 0}, {Bus::kThrottle, 1}, {Bus::kBrake, 2}, {Bus::kHandbrake, 3},
      {Bus::kClutch, 4}, {Bus::kGearModeRequest, 6}, {Bus::kRetarder, 8},
      {Bus::kIgnitionKey, 9}, {Bus::kSpeed, 0}, {Bus::kEngineRpm, 1},
      {Bus::kEngineStalled, 2}, {Bus::kEngineRunning, 3}, {Bus::kEngineLoad, 6},
      {Bus::kClutchDisengagement, 11}, {Bus::kEngagedGear, 12}, {Bus::kEngagedGearMode, 13},
      {Bus::kGearShifting, 14}, {Bus::kAbsActing, 17}, {Bus::kTcsActing, 18},
      {Bus::kEscActing, 19}, {Bus::kAsrActing, 20}, {Bus::kAidedSteering, 21},
      {Bus::kDifferentialLock, 0}, {Bus::kDrivelineLockOverride, 1},
      {Bus::kAutoShiftOverride, 2}, {Bus::kAbsOverride, 3}, {Bus::kEscOverride, 4},
      {Bus::kTcsOverride, 5}, {Bus::kAsrOverride, 6}, {Bus::kSteeringAidOverride, 7},
      {Bus::kGearModeM, 0}, {Bus::kGearModeP, 1}, {Bus::kGearModeR, 2}, {Bus::kGearModeN, 3},
      {Bus::kGearModeD, 4}, {Bus::kGearModeL, 5}, {Bus::kIgnitionOff, -1},
      {Bus::kIgnitionOn, 0}, {Bus::kIgnitionStart, 1}, {Bus::kOverrideNone, 0},
      {Bus::kOverrideForcedOn, 1}, {Bus::kOverrideForcedOff, 2}};
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(VehicleStateBus, ChannelsAreSeparateArrays) {
  Bus bus;
  // The same item goes into all three channels before any is read back, so channels sharing
  // storage would show the last value, 33, in place of 11 or 22.
  bus.write(Bus::kInputChannel, 3, 11);
  bus.write(Bus::kVehicleChannel, 3, 22);
  bus.write(Bus::kSettingsChannel, 3, 33);
  EXPECT_EQ(bus.read(Bus::kInputChannel, 3), 11);
  EXPECT_EQ(bus.read(Bus::kVehicleChannel, 3), 22);
  EXPECT_EQ(bus.read(Bus::kSettingsChannel, 3), 33);
}

TEST(VehicleStateBus, ChannelViewIsTheLiveStorage) {
  Bus bus;
  auto settings = bus.channel(Bus::kSettingsChannel);
  settings[Bus::kAbsOverride] = Bus::kOverrideForcedOff;
  EXPECT_EQ(bus.read(Bus::kSettingsChannel, Bus::kAbsOverride), 2);

  bus.write(Bus::kSettingsChannel, Bus::kEscOverride, 1);
  EXPECT_EQ(settings[Bus::kEscOverride], 1);
  // A view fetched later sees the same storage.
  EXPECT_EQ(bus.channel(Bus::kSettingsChannel).data(), settings.data());
}

TEST(VehicleStateBus, ValuesAreNotChecked) {
  Bus bus;
  // 7 lies above the highest mode code, 5 for L, and -1 below the lowest. Both come back
  // unclamped, so a reader has to handle codes it does not know.
  bus.write(Bus::kVehicleChannel, Bus::kEngagedGearMode, 7);
  EXPECT_EQ(bus.read(Bus::kVehicleChannel, Bus::kEngagedGearMode), 7);
  bus.write(Bus::kVehicleChannel, Bus::kEngagedGearMode, -1);
  EXPECT_EQ(bus.read(Bus::kVehicleChannel, Bus::kEngagedGearMode), -1);
  bus.write(Bus::kInputChannel, Bus::kThrottle, INT32_MIN);
  EXPECT_EQ(bus.read(Bus::kInputChannel, Bus::kThrottle), INT32_MIN);
}

TEST(VehicleStateBus, OutOfRangeAccessThrowsNamingChannelAndItem) {
  // With sizes 10, 22 and 8 the first bad item of each channel equals its size; item -1 and
  // channels 3 and -1 cover the other edges.
  Bus bus(10, 22, 8);
  struct Case { int channel, item; std::string mustMention; };
  const Case cases[] = {
      {Bus::kInputChannel, 10, "item 10"},    {Bus::kVehicleChannel, 22, "item 22"},
      {Bus::kSettingsChannel, 8, "item 8"},   {Bus::kVehicleChannel, -1, "item -1"},
      {3, 0, "channel 3"},                    {-1, 0, "channel -1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mustMention);
    try {
      (void)bus.read(c.channel, c.item);
      ADD_FAILURE() << "read did not throw";
    } catch (const std::out_of_range& e) {
      EXPECT_NE(std::string(e.what()).find(c.mustMention), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(std::to_string(c.channel)), std::string::npos);
    }
    EXPECT_THROW(bus.write(c.channel, c.item, 1), std::out_of_range);
  }
  EXPECT_THROW((void)bus.channel(3), std::out_of_range);
  // 21 is the last valid item of a channel of 22.
  EXPECT_NO_THROW((void)bus.read(Bus::kVehicleChannel, 21));
}

TEST(VehicleStateBus, ShortChannelFailsLoudlyThroughCheckedViewAccess) {
  // A bus shorter than the contract is legal to build; reading past its end is the error.
  Bus bus(10, 12, 8);
  auto vehicle = bus.channel(Bus::kVehicleChannel);
  EXPECT_EQ(vehicle.size(), 12u);
  Bus::at(vehicle, Bus::kVehicleChannel, 11) = 250;
  EXPECT_EQ(bus.read(Bus::kVehicleChannel, 11), 250);
  // The view holds items 0 to 11 and kAidedSteering is 21, so at must throw instead of touching
  // memory past the end. The channel passed beside the view lets the message name it.
  try {
    (void)Bus::at(vehicle, Bus::kVehicleChannel, Bus::kAidedSteering);
    ADD_FAILURE() << "at did not throw";
  } catch (const std::out_of_range& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("item 21"), std::string::npos) << what;
    EXPECT_NE(what.find("VehicleChannel"), std::string::npos) << what;
  }
  const Bus& constBus = bus;
  // The read-only view gets the same check: with 10 input items, 9 is the last valid one.
  EXPECT_THROW((void)Bus::at(constBus.channel(Bus::kInputChannel), 0, 10), std::out_of_range);
}

}  // namespace
}  // namespace g51
