// The page around the game: the loading bar, the player's data folder kept
// in IndexedDB, the game's log in the console, messages for the player, and
// the command line from the address (?args=--quality+2).
"use strict";

var Module = (function () {
  const bar = document.querySelector("#bar > div");
  const statusText = document.getElementById("status");
  const loading = document.getElementById("loading");
  const notice = document.getElementById("notice");
  const canvas = document.getElementById("canvas");

  function showNotice(text) {
    notice.querySelector("span").textContent = text;
    notice.style.display = "block";
  }
  notice.querySelector("button").addEventListener("click", () => (notice.style.display = "none"));

  function progress(fraction, text) {
    bar.style.width = Math.round(Math.max(0, Math.min(1, fraction)) * 100) + "%";
    if (text !== undefined) statusText.textContent = text;
  }

  // Threads share memory, which browsers allow only on an isolated page.
  if (!self.crossOriginIsolated || typeof SharedArrayBuffer === "undefined") {
    progress(0, "");
    showNotice(
      "This page is not served with the Cross-Origin-Opener-Policy and Cross-Origin-Embedder-Policy " +
        "headers the game needs (see the README), or this browser cannot run it.");
    throw new Error("velmora: the page is not cross-origin isolated");
  }

  // --- the data folder: /data in memory, copied to and from IndexedDB ---
  let storage = "unknown"; // "kept", "refused"
  let syncing = false;
  let again = false;

  function storageRefused(error) {
    if (storage === "refused") return;
    storage = "refused";
    console.warn("velmora: IndexedDB refused:", error);
    showNotice(
      "This browser does not let the game store anything (private browsing, or site data blocked): " +
        "you can play, but progress and settings are lost when the page closes.");
  }

  // After each durable write the game asks for a copy; writes that come
  // while one is being made share the next one.
  function dataWritten() {
    if (storage === "refused") return;
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, (error) => {
      syncing = false;
      if (error) storageRefused(error);
      if (again) {
        again = false;
        dataWritten();
      }
    });
  }

  function mountData() {
    FS.mkdir("/data");
    FS.mount(IDBFS, {}, "/data");
    Module.addRunDependency("velmora-data");
    let done = false;
    const finish = (error) => {
      if (done) return;
      done = true;
      if (error) storageRefused(error);
      else storage = "kept";
      Module.removeRunDependency("velmora-data");
    };
    // A browser that never answers (IndexedDB blocked without an error) must
    // not keep the game from starting.
    setTimeout(() => finish(new Error("IndexedDB did not answer")), 8000);
    try {
      FS.syncfs(true, finish);
    } catch (error) {
      finish(error);
    }
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
  }

  const args = [];
  const query = new URLSearchParams(location.search).get("args");
  if (query) args.push(...query.split(/\s+/).filter(Boolean));

  let total = 0;
  return {
    canvas: canvas,
    arguments: args,
    preRun: [mountData],
    postRun: [],
    print: (line) => console.log(line),
    // The game's log: errors as errors, the rest as what it is.
    printErr: (line) => (line.startsWith("ERROR") ? console.error(line) : console.info(line)),
    setStatus: (text) => {
      const m = text.match(/\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/);
      if (m) progress(0.9 * (parseFloat(m[1]) / parseFloat(m[2])), "Loading the game…");
      else if (text) progress(0.92, text.replace(/\.\.\.$/, "…"));
    },
    monitorRunDependencies: (left) => {
      total = Math.max(total, left);
      if (left === 0) {
        progress(1, "Starting…");
        setTimeout(() => (loading.style.display = "none"), 150);
      }
    },
    onAbort: (what) => showNotice("The game stopped: " + what + ". Reload the page to start again."),
    velmoraDataWritten: dataWritten,
    velmoraStorage: () => storage,
    velmoraNotice: showNotice,
  };
})();
