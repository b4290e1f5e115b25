#pragma once
// The instrument kit's scene as `--scene kit` opens it, with the store in memory: the runtime
// before its first frame, so a test can set the screen's shape first.
#include <memory>

#include "app/AppSetup.h"
#include "platform/core/Runtime.h"

namespace g51::test {

inline std::unique_ptr<Runtime> kitRuntime() {
  CommandLine cl;
  cl.prefsPath = ":memory:";
  cl.scene = "kit";
  return createRuntime(cl);
}

}  // namespace g51::test
