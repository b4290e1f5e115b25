/*
 * Steps the runtime with no window, one runtime frame per call, and refuses screenshots with a
 * reason.
 */
#include "platform/core/HeadlessFrontEnd.h"

#include "platform/core/Runtime.h"

namespace g51 {

void HeadlessFrontEnd::stepFrame(float dt) { rt_.frame(dt); }

bool HeadlessFrontEnd::screenshot(const std::string&, std::string& error) {
  error = "screenshot needs a window (not available headless)";
  return false;
}

}  // namespace g51
