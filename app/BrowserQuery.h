#pragma once
// In a browser, the page's console can ask the running game what a script's print would show
// (Module.g51Query("print pref Stars")), between two frames and without stepping any: the
// browser tests read the game's state this way, and so can a developer at the console.
// WebAssembly builds only.
#ifdef __EMSCRIPTEN__
namespace g51 {

class Runtime;

/// Lets the page's Module.g51Query reach `runtime` for as long as the page lives.
void exposeBrowserQueries(Runtime& runtime);

}  // namespace g51
#endif
