#pragma once
// The windowed run of garage51: the SDL front end around the app's runtime.
#include "app/CommandLine.h"

namespace g51 {

/// Opens the window and runs until quit (or `--frames`, `--screenshot`, `--script`);
/// returns the process exit status.
int runSdlApp(const CommandLine& options);

}  // namespace g51
