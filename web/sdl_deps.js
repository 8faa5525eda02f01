// SDL's JavaScript side calls these two of emscripten's helpers by name; this entry pulls them in.
mergeInto(LibraryManager.library, {
  haulmark_sdl_helpers__deps: ["$autoResumeAudioContext", "$dynCall"],
  haulmark_sdl_helpers: function () {},
});
