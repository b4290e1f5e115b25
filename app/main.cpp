// garage51: the game and the instrument kit. Windowed by default; --headless runs a script
// at a fixed frame time with no window (tests, benchmarks, end-to-end checks).
#include <exception>
#include <memory>
#include <iostream>
#include <string>
#include <vector>

#include "app/AppSetup.h"
#include "app/CommandLine.h"
#include "app/ScriptRunner.h"
#include "platform/core/Runtime.h"

#include "app/SdlFrontEnd.h"

#ifdef __ANDROID__
#include <SDL_main.h>  // on a phone SDL's Java side calls main as SDL_main
#endif

using namespace g51;

namespace {

int runHeadless(Runtime& rt, const CommandLine& cl) {
  float dt = cl.dt;
  ScriptRunner runner(rt, [&] { rt.frame(dt); }, dt, std::cout, std::cerr);
  int status = 0;
  if (cl.script) {
    status = runner.runFile(*cl.script);
  } else if (cl.frames) {
    for (long i = 0; i < *cl.frames && !rt.app().quitRequested(); ++i) rt.frame(dt);
  }
  rt.flushPrefs();
  if (status == 0 && rt.app().quitRequested()) status = rt.app().exitCode();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto cl = CommandLine::parse(args, error);
  if (!cl) {
    std::cerr << "garage51: " << error << "\n";
    return 2;
  }
  if (cl->help) {
    std::cout << CommandLine::usage();
    return 0;
  }
  std::unique_ptr<Runtime> rt;
  // Whatever escapes the run still saves the player's progress before the process ends: the
  // store is written, the failure named, and the status is 2.
  auto saveAfter = [&](const std::string& what) {
    std::cerr << "garage51: " << what << "\n";
    if (!rt) return 2;
    try {
      rt->flushPrefs();
    } catch (...) {
      std::cerr << "garage51: the preference store could not be written after that failure\n";
    }
    return 2;
  };
  try {
    if (!cl->headless) return runSdlApp(*cl, rt);
    rt = createRuntime(*cl);
    return runHeadless(*rt, *cl);
  } catch (const AppSetupError& e) {
    std::cerr << "garage51: " << e.message << "\n";
    return e.exitStatus;
  } catch (const std::exception& e) {
    return saveAfter(std::string("stopped by an unexpected error: ") + e.what());
  } catch (...) {
    return saveAfter("stopped by an unexpected error");
  }
}
