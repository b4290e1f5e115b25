#pragma once
// The runs nobody plays: a script (--script), a number of frames (--frames) or a screenshot
// after them (--screenshot), each at the fixed frame time so it repeats exactly. One path for
// the headless and the windowed run: only the front end differs.
#include <iosfwd>

#include "app/CommandLine.h"

namespace g51 {

class FrontEnd;

/// Runs what `options` ask on `frontEnd`, then saves the store. Returns the exit status: the
/// script's (see ScriptRunner) when it failed, 1 when the screenshot could not be written,
/// else the exit code of a quit the game asked for, else 0.
int runUnattended(FrontEnd& frontEnd, const CommandLine& options, std::ostream& out, std::ostream& err);

}  // namespace g51
