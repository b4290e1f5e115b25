#pragma once
// The windowed run of garage51: the SDL front end around the app's runtime.
#include <memory>

#include "app/CommandLine.h"

namespace g51 {

class Runtime;

/// Opens the window and runs until quit (or `--frames`, `--screenshot`, `--script`);
/// returns the process exit status. `runtime` holds the app's runtime once it is made, so
/// the caller can still save the store when something escapes.
int runSdlApp(const CommandLine& options, std::unique_ptr<Runtime>& runtime);

}  // namespace g51
