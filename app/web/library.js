// JavaScript the game's C++ calls by name (through --js-library).
mergeInto(LibraryManager.library, {
  // SDL's audio and timer code calls these emscripten helpers from its own JavaScript, which
  // the linker does not see; depending on them here brings them in.
  g51_keep_sdl_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  g51_keep_sdl_helpers: function () {},
});
