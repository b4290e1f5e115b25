#ifdef __EMSCRIPTEN__
#include "platform/sdl/BrowserPage.h"

#include <emscripten.h>

#include "platform/core/Runtime.h"
#include "platform/prefs/PrefStore.h"
#include "platform/sdl/SdlApp.h"

extern "C" void g51_keep_sdl_helpers();  // app/web/library.js

namespace g51 {

namespace {

// The page's side (app/web/pre.js): copy the store's folder to IndexedDB.
void persistStore() {
  EM_ASM({ if (Module.g51Persist) Module.g51Persist(); });
}

}  // namespace

BrowserPage::BrowserPage(Runtime& rt, SdlApp& app) : rt_(rt), app_(app) {
  g51_keep_sdl_helpers();
  // pagehide comes through the page's script, which keeps this page's address for it.
  EM_ASM({ Module.g51Page = $0; }, this);
  rt_.prefs().setOnWritten(persistStore);
  // Called while SDL queues the event, which happens inside the page's own handler: the
  // only chance a tab being hidden gets to pause and save.
  SDL_AddEventWatch(&BrowserPage::onSdlEvent, this);
}

BrowserPage::~BrowserPage() {
  SDL_DelEventWatch(&BrowserPage::onSdlEvent, this);
  rt_.prefs().setOnWritten(nullptr);
  EM_ASM({ Module.g51Page = 0; });
}

int BrowserPage::onSdlEvent(void* self, SDL_Event* e) {
  auto& page = *static_cast<BrowserPage*>(self);
  if (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_HIDDEN) page.rt_.setBackground(true);
  if (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_SHOWN) {
    page.rt_.setBackground(false);
    page.last_ = SDL_GetPerformanceCounter();  // the time away is not game time
  }
  if (e->type == SDL_APP_TERMINATING) page.rt_.flushPrefs();
  return 1;
}

void BrowserPage::frame() {
  if (rt_.app().quitRequested()) {
    stop();
    return;
  }
  const Uint64 now = SDL_GetPerformanceCounter();
  const float dt = static_cast<float>(static_cast<double>(now - last_) / static_cast<double>(SDL_GetPerformanceFrequency()));
  last_ = now;
  app_.stepFrame(dt);
  // The page counts the frames, when each came and what it cost our own code (ms): when the
  // game first showed and how the browser paces it.
  const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) * 1000.0 /
                       static_cast<double>(SDL_GetPerformanceFrequency());
  EM_ASM({ if (Module.g51OnFrame) Module.g51OnFrame($0); }, spent);
}

void BrowserPage::stop() {
  emscripten_cancel_main_loop();
  rt_.flushPrefs();
  EM_ASM({ if (Module.g51Closed) Module.g51Closed(); });
}

void BrowserPage::run() {
  last_ = SDL_GetPerformanceCounter();
  // 0: at the display's pace (requestAnimationFrame); 1: main never returns.
  emscripten_set_main_loop_arg([](void* self) { static_cast<BrowserPage*>(self)->frame(); }, this, 0, 1);
  __builtin_unreachable();
}

void BrowserPage::pageHidden() { rt_.flushPrefs(); }

void BrowserPage::scriptEnded(int status) {
  EM_ASM({ if (Module.g51ScriptEnded) Module.g51ScriptEnded($0); }, status);
}

}  // namespace g51

// pagehide: the page is being left (or frozen). The store is already durable after every
// write; this commits what the current frame has not yet committed.
extern "C" EMSCRIPTEN_KEEPALIVE void g51_page_hide(g51::BrowserPage* page) {
  if (page) page->pageHidden();
}
#endif
