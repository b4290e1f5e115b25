#include "tests/reliability/Invariants.h"

#include "platform/core/Runtime.h"
#include "platform/prefs/PrefStore.h"
#include "platform/vehicle_sim/SimVehicle.h"

namespace g51 {

std::optional<std::string> Invariants::check(Runtime& rt) {
  PrefStore& p = rt.prefs();
  auto range = [&](const char* key, int lo, int hi) -> std::optional<std::string> {
    ++checked_;
    int v = p.read(key);
    if (v < lo || v > hi)
      return std::string("\"") + key + "\" = " + std::to_string(v) + ", outside " + std::to_string(lo) + ".." +
             std::to_string(hi);
    return std::nullopt;
  };
  for (auto r : {range("Stars", 0, INT32_MAX), range("SelectedCar", 0, 3), range("boughtCar", 0, 3),
                 range("Restarted", 0, 1), range("first", 0, 1), range("leftstars", 0, 51),
                 range("checkpoints", 0, INT32_MAX)})
    if (r) return r;
  int bought = p.read("boughtCar");
  if (bought < lastBought_) return "\"boughtCar\" fell from " + std::to_string(lastBought_) + " to " + std::to_string(bought);
  lastBought_ = bought;
  int cps = p.read("checkpoints");
  if (cps < lastCheckpoints_)
    return "\"checkpoints\" fell from " + std::to_string(lastCheckpoints_) + " to " + std::to_string(cps);
  lastCheckpoints_ = cps;
  int collected = 0;
  for (int i = 1; i <= 51; ++i) {
    int flag = p.read(std::to_string(i));
    if (flag != 0 && flag != 1) return "star key \"" + std::to_string(i) + "\" = " + std::to_string(flag);
    collected += flag;
  }
  if (p.read("first") == 1 && p.read("leftstars") != 51 - collected)
    return "\"leftstars\" = " + std::to_string(p.read("leftstars")) + " but " + std::to_string(collected) +
           " numbered stars are collected";
  for (auto* v : rt.scene().findComponents<SimVehicle>(true))
    if (!v->vehicleChannelAsPublished()) return "VehicleChannel of \"" + v->object().name() + "\" was written outside the simulation";
  return std::nullopt;
}

}  // namespace g51
