/*
 * Polls the stored count of remaining stars and rewrites the label only when it differs from the
 * copy in myin.
 */
#include "game/drive/StarsLeft.h"

#include "game/progress/PrefKeys.h"
#include "game/progress/StarNumber.h"
#include "platform/core/Runtime.h"
#include "platform/math/Format.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Text.h"

namespace g51 {

void StarsLeft::onStart() {
  PrefStore& prefs = runtime().prefs();
  // First is the run-once mark: while it reads 0 the full count is written, and the 1 stored after
  // it keeps later starts from refilling the count.
  if (prefs.read(PrefKeys::First) == 0) {
    prefs.write(PrefKeys::LeftStars, StarNumber::kNumberedStars);
    prefs.write(PrefKeys::First, 1);
  }
  if (mytext) mytext->text = intText(prefs.read(PrefKeys::LeftStars));
  myin = prefs.read(PrefKeys::LeftStars);
}

void StarsLeft::onLateUpdate() {
  int32_t left = runtime().prefs().read(PrefKeys::LeftStars);
  if (left == myin) return;
  if (mytext) mytext->text = intText(left);
  myin = left;
}

}  // namespace g51
