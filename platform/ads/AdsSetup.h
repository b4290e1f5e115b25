#pragma once
// Installs the advertising network the command line asked for as the Runtime's
// advertising network (Runtime::ads()): "offline" (the default) or "test".
#include <string>

namespace g51 {

class Runtime;

/// False, and the offline network is installed, for any other mode.
bool installAds(Runtime& runtime, const std::string& mode);

}  // namespace g51
