#include "game/drive/DestroyStars.h"

#include <charconv>
#include <optional>

#include "game/progress/CarProgress.h"
#include "game/progress/PrefKeys.h"
#include "platform/core/Runtime.h"

namespace g51 {

namespace {

/// The whole text as a decimal integer ("7", "-3", "007"), or nothing.
std::optional<long long> decimal(const std::string& text) {
  long long value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

}  // namespace

void DestroyStars::registerBindings(Bindings& b) { b.add<DestroyStars>("setnum", &DestroyStars::setnum); }

void DestroyStars::onStart() {
  if (runtime().prefs().read(carnum) == 1) scene().destroyImmediate(object());
}

void DestroyStars::setnum() {
  PrefStore& prefs = runtime().prefs();
  // A malformed number is collected quietly like an unnumbered star: the game keeps its log
  // to the advert events.
  std::optional<long long> number = decimal(carnum);
  if (number && *number >= 1 && *number <= CarProgress::kNumberedStars)
    prefs.write(PrefKeys::LeftStars, CarProgress::saturate(static_cast<int64_t>(prefs.read(PrefKeys::LeftStars)) - 1));
  prefs.write(carnum, 1);
}

}  // namespace g51
