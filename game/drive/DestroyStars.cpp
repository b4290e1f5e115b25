#include "game/drive/DestroyStars.h"

#include "game/progress/CarProgress.h"
#include "game/progress/PrefKeys.h"
#include "game/progress/StarNumber.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PrefStore.h"

namespace g51 {

void DestroyStars::registerBindings(Bindings& b) { b.add<DestroyStars>("setnum", &DestroyStars::setnum); }

void DestroyStars::onStart() {
  if (runtime().prefs().read(carnum) == 1) scene().destroyImmediate(object());
}

void DestroyStars::setnum() {
  PrefStore& prefs = runtime().prefs();
  // Any other text ("52", "007", "abc") is collected quietly like a bonus star: the game keeps
  // its log to the advert events.
  if (StarNumber::numbered(carnum))
    prefs.write(PrefKeys::LeftStars, CarProgress::saturate(static_cast<int64_t>(prefs.read(PrefKeys::LeftStars)) - 1));
  prefs.write(carnum, 1);
}

}  // namespace g51
