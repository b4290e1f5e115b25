#pragma once
// The browser's side of the SDL front end (WebAssembly builds only). A page may not block, so
// the browser drives the frame loop (one frame per animation frame); a hidden tab runs no
// frames at all, so going to the background is handled inside the page's own event, not in
// the next frame; and the store's file lives in memory until the page copies it to
// IndexedDB, which it is asked to do after every write of the store.
#ifdef __EMSCRIPTEN__
#include <SDL2/SDL.h>

namespace g51 {

class Runtime;
class SdlApp;

class BrowserPage {
 public:
  BrowserPage(Runtime& runtime, SdlApp& app);
  ~BrowserPage();
  BrowserPage(const BrowserPage&) = delete;
  BrowserPage& operator=(const BrowserPage&) = delete;

  /// Hands the frame loop to the browser. Never returns: main's locals (the runtime, the
  /// window) stay alive as long as the page.
  [[noreturn]] void run();
  /// A script run from the address (garage51.html?script=NAME) has ended: tells the page.
  void scriptEnded(int status);
  /// The page is being left or frozen: commit what this frame has not committed yet.
  void pageHidden();

 private:
  static int onSdlEvent(void* self, SDL_Event* e);
  void frame();
  void stop();

  Runtime& rt_;
  SdlApp& app_;
  Uint64 last_ = 0;
};

}  // namespace g51
#endif
