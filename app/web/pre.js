// Runs in the game's module before main. It turns the page's address into the command line,
// keeps the store's folder in IndexedDB (loaded before main opens the store, saved after every
// write), makes sure only one tab writes the store, and handles what a phone's browser asks
// of a game: sound, full screen and landscape only after a tap, tilt only after permission.
(function () {
  var STORE_DIR = '/prefs';  // the folder of the store's default path (app/AppSetup.cpp)
  var params = new URLSearchParams(location.search);
  var args = [];
  var script = params.get('script');
  if (script !== null) {
    // Names of the packed scripts only: never a path out of their folder.
    if (!/^[A-Za-z0-9_-]+$/.test(script)) {
      console.error('garage51: no script named "' + script + '"');
      script = '-invalid-';
    }
    args.push('--script', '/scripts/' + script + '.g51');
  }
  if (params.get('scene')) args.push('--scene', params.get('scene'));
  Module.arguments = args;

  function page() { return Module.g51PageUi || {}; }

  // Saving: one copy to IndexedDB at a time; writes made meanwhile are copied by one more. A
  // copy lists the files when it starts and reads them later, so one that SQLite removed in
  // between (its log, when the store closes) fails that copy: it is tried again at once.
  var saving = false, saveAgain = false, failures = 0;
  Module.g51StoreSaves = 0;
  Module.g51Persist = function () {
    if (saving) { saveAgain = true; return; }
    saving = true;
    FS.syncfs(false, function (err) {
      saving = false;
      if (err) {
        if (++failures <= 3) saveAgain = true;
        else console.error('garage51: the store could not be saved in the browser: ' + err);
      } else {
        failures = 0;
        Module.g51StoreSaves++;
      }
      if (saveAgain) { saveAgain = false; Module.g51Persist(); }
    });
  };
  Module.g51StoreSaved = function () { return !saving && !saveAgain; };

  // Frames drawn, when (ms since the page began) and what each cost the game's own code (ms);
  // the first one is when the game is on screen.
  Module.g51Frames = 0;
  Module.g51FrameAt = [];
  Module.g51FrameMs = [];
  Module.g51OnFrame = function (ms) {
    var now = performance.now();
    if (Module.g51Frames++ === 0) {
      Module.g51FirstFrameAt = now;
      console.log('garage51: first frame after ' + Math.round(now) + ' ms');
    }
    if (Module.g51FrameMs.length >= 600) { Module.g51FrameMs.shift(); Module.g51FrameAt.shift(); }
    Module.g51FrameMs.push(ms);
    Module.g51FrameAt.push(now);
  };

  // What a script's print (or expect, or set) line says of the running game: app/BrowserQuery.cpp.
  Module.g51Query = function (line) {
    if (!Module.g51FrontEnd) return '';
    var answer = ccall('g51_query', 'number', ['number', 'string'], [Module.g51FrontEnd, line]);
    var text = UTF8ToString(answer);
    _free(answer);
    return text.replace(/\n$/, '');
  };

  Module.g51ScriptEnded = function (status) {
    Module.g51ScriptStatus = status;
    console.log('garage51: script ended with status ' + status);
  };
  Module.g51Closed = function () { if (page().closed) page().closed(); };

  // One tab owns the store. Web Locks where the page is a secure context (localhost, https);
  // elsewhere (a phone opening the desktop's address over the LAN) a broadcast channel asks
  // whether another tab holds it.
  function takeStore(then) {
    if (navigator.locks && navigator.locks.request) {
      navigator.locks.request('garage51-store', { ifAvailable: true }, function (lock) {
        if (!lock) { busy(); return; }
        then();
        return new Promise(function () {});  // held while the tab lives
      });
      return;
    }
    if (typeof BroadcastChannel === 'undefined') { then(); return; }
    var channel = new BroadcastChannel('garage51-store');
    var taken = false;
    channel.onmessage = function (e) {
      if (e.data === 'who-has-the-store' && taken) channel.postMessage('i-have-the-store');
      if (e.data === 'i-have-the-store' && !taken) taken = null;
    };
    channel.postMessage('who-has-the-store');
    setTimeout(function () {
      if (taken === null) { busy(); return; }
      taken = true;
      then();
    }, 300);
  }
  function busy() {
    console.log('garage51: already open in another tab');
    Module.g51Busy = true;
    if (page().busy) page().busy();
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(STORE_DIR);
    FS.mount(IDBFS, {}, STORE_DIR);
    addRunDependency('g51-store');
    takeStore(function () {
      FS.syncfs(true, function (err) {
        if (err) console.error('garage51: the saved store could not be read: ' + err);
        removeRunDependency('g51-store');
      });
    });
  });

  window.addEventListener('pagehide', function () {
    if (Module.g51Page && Module._g51_page_hide) Module._g51_page_hide(Module.g51Page);
  });

  // The first tap asks for full screen and then for landscape (a phone's browser grants both
  // only from a tap, and locks the orientation only in full screen), and starts the sound.
  // SDL's audio resumes its context on a key, a mouse press or a touchstart, but a touchstart
  // is no user activation to the browser, so on a phone only the end of the touch can.
  var asked = false;
  window.addEventListener('touchend', function () {
    var audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio && audio.state === 'suspended') audio.resume();
    if (asked) return;
    asked = true;
    var el = document.documentElement;
    var request = el.requestFullscreen || el.webkitRequestFullscreen;
    if (!request) return;
    Promise.resolve(request.call(el)).then(function () {
      if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape');
    }).catch(function (e) { console.log('garage51: full screen or landscape refused: ' + e); });
  }, { passive: true });
})();
