#pragma once
// The runtime a test steps: every engine service, an in-memory store unless one is given, the
// recording null mixer unless one is given. One name for the tests, so that how a runtime is
// put together changes in one place.
#include "platform/runtime/EngineRuntime.h"

namespace g51::test {

using TestRuntime = EngineRuntime;

}  // namespace g51::test
