/*
 * Backs the three channels with vectors that are sized in the constructor and not resized
 * afterwards, which is what keeps the spans from channel() valid. read() and write() go through
 * storage(), which rejects a bad channel, and then through checkItem(), so the channel is reported
 * first when both numbers are wrong. Code that holds a span uses at() to get the same item check
 * without looking the channel up again.
 */
#include "vehicle_ui/bus/VehicleStateBus.h"

#include <stdexcept>
#include <string>

namespace g51 {

namespace {

[[noreturn]] void throwBadChannel(int channel) {
  throw std::out_of_range("VehicleStateBus: channel " + std::to_string(channel) +
                          " does not exist (channels are 0 InputChannel, 1 VehicleChannel, "
                          "2 SettingsChannel)");
}

[[noreturn]] void throwBadItem(int channel, int item, std::size_t size) {
  throw std::out_of_range("VehicleStateBus: item " + std::to_string(item) + " of channel " +
                          std::to_string(channel) + " (" +
                          VehicleStateBus::channelName(channel) + ") is out of range; the " +
                          "channel has " + std::to_string(size) + " items");
}

// The item must lie in 0 to size - 1: with 16 items, 15 passes and 16 throws.
void checkItem(int channel, int item, std::size_t size) {
  if (item < 0 || static_cast<std::size_t>(item) >= size) throwBadItem(channel, item, size);
}

}  // namespace

VehicleStateBus::VehicleStateBus(std::size_t inputItems, std::size_t vehicleItems,
                                 std::size_t settingsItems)
    : channels_{std::vector<int32_t>(inputItems, 0), std::vector<int32_t>(vehicleItems, 0),
                std::vector<int32_t>(settingsItems, 0)} {}

// Gives a text for an unknown number instead of throwing, so throwBadItem() can build its message
// even for a channel that at() was handed unchecked.
const char* VehicleStateBus::channelName(int channel) {
  switch (channel) {
    case kInputChannel: return "InputChannel";
    case kVehicleChannel: return "VehicleChannel";
    case kSettingsChannel: return "SettingsChannel";
    default: return "no such channel";
  }
}

const std::vector<int32_t>& VehicleStateBus::storage(int channel) const {
  if (channel < 0 || channel >= kChannelCount) throwBadChannel(channel);
  return channels_[channel];
}

std::vector<int32_t>& VehicleStateBus::storage(int channel) {
  if (channel < 0 || channel >= kChannelCount) throwBadChannel(channel);
  return channels_[channel];
}

int32_t VehicleStateBus::read(int channel, int item) const {
  const auto& items = storage(channel);
  checkItem(channel, item, items.size());
  return items[static_cast<std::size_t>(item)];
}

void VehicleStateBus::write(int channel, int item, int32_t value) {
  auto& items = storage(channel);
  checkItem(channel, item, items.size());
  items[static_cast<std::size_t>(item)] = value;
}

std::span<int32_t> VehicleStateBus::channel(int channel) { return storage(channel); }

std::span<const int32_t> VehicleStateBus::channel(int channel) const { return storage(channel); }

std::size_t VehicleStateBus::size(int channel) const { return storage(channel).size(); }

// The channel number only labels the error. It is not compared with the span, so callers must pass
// the number they fetched the span with.
int32_t& VehicleStateBus::at(std::span<int32_t> items, int channel, int item) {
  checkItem(channel, item, items.size());
  return items[static_cast<std::size_t>(item)];
}

// Returns a copy, so a read-only view gives no way to write.
int32_t VehicleStateBus::at(std::span<const int32_t> items, int channel, int item) {
  checkItem(channel, item, items.size());
  return items[static_cast<std::size_t>(item)];
}

}  // namespace g51
