// Under node (the test suites, a headless run of velmora.js) the game's own
// settings come from the process's environment, as on the desktop:
// Emscripten's C library otherwise sees only its made-up one, so
// VELMORA_CONTENT_DIR and its kin would be silently ignored. In a page
// there is no process and nothing to copy.
if (typeof process === "object" && process.env) {
  Module["preRun"] = [].concat(Module["preRun"] || [], function () {
    for (var name in process.env) {
      if (name.indexOf("VELMORA_") === 0) ENV[name] = process.env[name];
    }
  });
}
