// How long the browser build takes to start in headless Chromium: from the
// page's request to main() (the thread pool loaded) and to the first screen
// that takes a tap (the privacy consent), on a first visit (the fonts are
// baked) and on a reload (the baked fonts come from IndexedDB).
//
//   node bench/web-start.mjs [--dir build/web] [--runs 5]
// Chromium: VELMORA_CHROMIUM, else `chromium` on PATH. Run `make web` first.
import { createRequire } from "node:module";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { findChromium, startServer } from "../web/tests/page-server.mjs";

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
// playwright-core is installed for the page's tests, under web/.
const { chromium } = createRequire(path.join(repo, "web/package.json"))("playwright-core");
const option = (name, fallback) => {
  const i = process.argv.indexOf(name);
  return i > 0 ? process.argv[i + 1] : fallback;
};
const webDir = path.resolve(option("--dir", path.join(repo, "build/web")));
const runs = Number(option("--runs", "5"));

// Milliseconds from the navigation until main() ran and until the consent's
// button is on the screen (the page's own clock, so Playwright's polling
// adds nothing).
async function timeStart(page, load) {
  await page.addInitScript(() => {
    const poll = () => {
      if (typeof Module === "undefined") return;
      if (Module.calledRun && !window.velmoraMainAt) window.velmoraMainAt = performance.now();
      // Threads start while the main thread waits, when no timer runs: count
      // them as they are handed a worker.
      if (Module.PThread && !window.velmoraCounting) {
        const running = Module.PThread.runningWorkers;
        const push = running.push;
        window.velmoraCounting = true;
        window.velmoraMostThreads = running.length;
        running.push = function (...workers) {
          const length = push.apply(this, workers);
          window.velmoraMostThreads = Math.max(window.velmoraMostThreads, length);
          return length;
        };
      }
      if (!window.velmoraConsentAt && Module.calledRun && Module._velmora_controls) {
        const list = JSON.parse(Module.UTF8ToString(Module._velmora_controls()));
        if (list.some((c) => c.kind === "button" && c.name === "AcceptPolicy" && c.w > 0))
          window.velmoraConsentAt = performance.now();
      }
    };
    setInterval(poll, 10);
  });
  await load();
  await page.waitForFunction(() => window.velmoraConsentAt, null, { timeout: 180000, polling: 50 });
  return page.evaluate(() => ({
    main: window.velmoraMainAt,
    consent: window.velmoraConsentAt,
    threads: window.velmoraMostThreads,
    pool: Module.PThread ? Module.PThread.runningWorkers.length + Module.PThread.unusedWorkers.length : 0,
  }));
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};

const { server, url } = await startServer(webDir);
const browser = await chromium.launch({
  executablePath: findChromium(),
  headless: true,
  args: ["--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-first-run"],
});
const first = { main: [], consent: [] };
const again = { main: [], consent: [] };
try {
  for (let i = 0; i < runs; ++i) {
    const context = await browser.newContext({ viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true });
    const page = await context.newPage();
    const a = await timeStart(page, () => page.goto(url));
    // The data folder is copied to IndexedDB after the bake; give it a moment.
    await page.waitForTimeout(3000);
    const b = await timeStart(page, () => page.reload());
    for (const [into, t] of [[first, a], [again, b]]) {
      into.main.push(t.main);
      into.consent.push(t.consent);
    }
    console.log(`run ${i + 1}: first visit main ${a.main.toFixed(0)} ms, consent ${a.consent.toFixed(0)} ms` +
                ` (at most ${a.threads} of ${a.pool} threads running);` +
                ` reload main ${b.main.toFixed(0)} ms, consent ${b.consent.toFixed(0)} ms (${b.threads} threads)`);
    await context.close();
  }
} finally {
  await browser.close();
  server.kill();
}
console.log(`median of ${runs}: first visit main ${median(first.main).toFixed(0)} ms, consent ${median(first.consent).toFixed(0)} ms;` +
            ` reload main ${median(again.main).toFixed(0)} ms, consent ${median(again.consent).toFixed(0)} ms`);
