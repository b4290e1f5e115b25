#include "app/UnattendedRun.h"

#include <ostream>
#include <string>

#include "app/ScriptRunner.h"
#include "platform/core/FrontEnd.h"
#include "platform/core/Runtime.h"

namespace g51 {

namespace {

/// A screenshot with no --frames is taken once the opening has settled.
constexpr long kScreenshotFrames = 60;

/// `frames` frames, then the screenshot if one is asked for and every frame ran (a game
/// that quit early shows nothing worth keeping).
int runFrames(FrontEnd& frontEnd, const CommandLine& options, std::ostream& err) {
  Runtime& rt = frontEnd.runtime();
  const long frames = options.frames ? *options.frames : kScreenshotFrames;
  long done = 0;
  for (; done < frames && !rt.app().quitRequested(); ++done) frontEnd.stepFrame(options.dt);
  if (!options.screenshot || done < frames) return 0;
  std::string error;
  if (frontEnd.screenshot(*options.screenshot, error)) return 0;
  err << "garage51: " << error << "\n";
  return 1;
}

}  // namespace

int runUnattended(FrontEnd& frontEnd, const CommandLine& options, std::ostream& out, std::ostream& err) {
  Runtime& rt = frontEnd.runtime();
  int status = 0;
  if (options.script) status = ScriptRunner(frontEnd, options.dt, out, err).runFile(*options.script);
  else if (options.frames || options.screenshot) status = runFrames(frontEnd, options, err);
  rt.flushPrefs();
  if (status == 0 && rt.app().quitRequested()) status = rt.app().exitCode();
  return status;
}

}  // namespace g51
