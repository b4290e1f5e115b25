// garage51: the game and the instrument kit. Windowed by default; --headless runs a script
// at a fixed frame time with no window (tests, benchmarks, end-to-end checks).
#include <chrono>
#include <exception>
#include <memory>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "app/AppSetup.h"
#include "app/CommandLine.h"
#include "app/UnattendedRun.h"
#include "platform/core/HeadlessFrontEnd.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PrefStore.h"

#include "app/SdlFrontEnd.h"

#ifdef __ANDROID__
#include <SDL_main.h>  // on a phone SDL's Java side calls main as SDL_main
#endif

using namespace g51;

namespace {

/// Writes what the store still holds in memory before the process ends. A commit that failed
/// during the run (a full disk) has kept its changes pending and retried every frame; here it
/// gets a few more tries, a second apart at most, for space to free. Whatever is still unsaved
/// then is reported and the exit status is 2: nothing reported as saved is ever lost, and a
/// failure is never reported as success.
int saveAtQuit(Runtime& rt, int status) {
  PrefStore& store = rt.prefs();
  for (int attempt = 0; attempt < 5; ++attempt) {
    store.flush();
    if (!store.hasPendingChanges()) return status;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  std::cerr << "garage51: " << store.pendingChanges() << " change(s) to the preference store could not be saved"
            << (store.lastFailure().empty() ? std::string() : ": " + store.lastFailure()) << "\n";
  return 2;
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
    int status = 0;
    if (!cl->headless) {
      status = runSdlApp(*cl, rt);
    } else {
      rt = createRuntime(*cl);
      HeadlessFrontEnd headless(*rt);
      status = runUnattended(headless, *cl, std::cout, std::cerr);
    }
    return rt ? saveAtQuit(*rt, status) : status;
  } catch (const AppSetupError& e) {
    std::cerr << "garage51: " << e.message << "\n";
    return e.exitStatus;
  } catch (const std::exception& e) {
    return saveAfter(std::string("stopped by an unexpected error: ") + e.what());
  } catch (...) {
    return saveAfter("stopped by an unexpected error");
  }
}
