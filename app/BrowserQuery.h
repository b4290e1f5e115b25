#pragma once
// In a browser, the page's console can ask the running game what a script's print would show
// (Module.g51Query("print pref Stars")), between two frames and without stepping any: the
// browser tests read the game's state this way, and so can a developer at the console.
// WebAssembly builds only.
#ifdef __EMSCRIPTEN__
namespace g51 {

class FrontEnd;

/// Lets the page's Module.g51Query reach the game behind `frontEnd` for as long as the page
/// lives.
void exposeBrowserQueries(FrontEnd& frontEnd);

}  // namespace g51
#endif
