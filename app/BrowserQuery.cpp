#ifdef __EMSCRIPTEN__
#include "app/BrowserQuery.h"

#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "app/ScriptRunner.h"
#include "platform/core/FrontEnd.h"

namespace g51 {

void exposeBrowserQueries(FrontEnd& frontEnd) {
  EM_ASM({ Module.g51FrontEnd = $0; }, &frontEnd);
}

}  // namespace g51

/// One print, expect or set line against the running game; returns what it printed (or its
/// error) in memory the page frees. Frame commands are refused: between two frames of the
/// browser's loop no frame may run, and "seconds" would wait for a clock that cannot move.
extern "C" EMSCRIPTEN_KEEPALIVE char* g51_query(g51::FrontEnd* frontEnd, const char* line) {
  std::string text(line ? line : "");
  const std::string verb = text.substr(0, text.find(' '));
  std::ostringstream out, err;
  if (verb == "print" || verb == "expect" || verb == "set") {
    g51::ScriptRunner runner(*frontEnd, 1.0f / 60, out, err);
    std::istringstream in(text + "\n");
    const int status = runner.run(in);
    if (status != 0) out << "status " << status << "\n";
  } else {
    err << "only print, expect and set lines can be asked of the running game\n";
  }
  const std::string answer = out.str() + err.str();
  char* copy = static_cast<char*>(std::malloc(answer.size() + 1));
  if (copy) std::memcpy(copy, answer.c_str(), answer.size() + 1);
  return copy;
}
#endif
