// A phone plays the browser build in headless Chromium: for a portrait and a
// landscape screen it taps through the privacy consent, Play, city mode, the
// first vehicle and level 0, holds the gas pedal with a finger until the
// countdown's "Go" and a few seconds more, screenshots each step, fails on
// any console error, then reloads the page and checks that the stored
// consent and the coin balance are still there.
//
//   node web/tests/phone.mjs [--dir build/web] [--shots DIR]
// Chromium: VELMORA_CHROMIUM, else `chromium` on PATH.
import { chromium } from "playwright-core";
import { findChromium, startServer } from "./page-server.mjs";
import { mkdirSync, readFileSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const option = (name, fallback) => {
  const i = process.argv.indexOf(name);
  return i > 0 ? process.argv[i + 1] : fallback;
};
const webDir = path.resolve(option("--dir", path.join(repo, "build/web")));
const shotsDir = path.resolve(option("--shots", path.join(repo, "build/web-test/shots")));
mkdirSync(shotsDir, { recursive: true });

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// What the game shows now: buttons, drive controls and texts with their
// rectangles in CSS pixels.
async function controls(page) {
  return page.evaluate(() =>
    typeof Module !== "undefined" && Module.calledRun && Module._velmora_controls
      ? JSON.parse(Module.UTF8ToString(Module._velmora_controls()))
      : []);
}

async function waitFor(page, what, test, seconds = 60) {
  const end = Date.now() + seconds * 1000;
  let last = [];
  while (Date.now() < end) {
    last = await controls(page);
    const found = test(last);
    if (found) return found;
    await sleep(100);
  }
  const shown = last.filter((c) => c.kind !== "text").map((c) => c.name).join(", ");
  throw new Error(`${what} did not show within ${seconds} s; on screen: ${shown || "nothing"}`);
}

const button = (name) => (list) =>
  list.find((c) => c.kind === "button" && c.name === name && c.interactable && c.w > 0 && c.h > 0);
const centre = (c) => ({ x: c.x + c.w / 2, y: c.y + c.h / 2 });

// A real tap through the touch screen, as a finger would.
async function tap(page, name, seconds = 60) {
  const c = await waitFor(page, `the ${name} button`, button(name), seconds);
  const p = centre(c);
  await page.touchscreen.tap(p.x, p.y);
  return c;
}

async function shot(page, name) {
  const file = path.join(shotsDir, `${name}.png`);
  await page.screenshot({ path: file });
  return file;
}

function coinTexts(list) {
  return list.filter((c) => c.kind === "text" && /coin/i.test(c.name)).map((c) => `${c.name}=${c.text}`);
}

function balance(texts) {
  const digits = texts.join(" ").match(/=(\d+)/);
  if (!digits) throw new Error(`no coin balance on the menu (${texts})`);
  return Number(digits[1]);
}

// The balance as the menu shows it once its counting animation has settled.
async function settledCoins(page) {
  let last = coinTexts(await controls(page));
  for (let tries = 0; tries < 40; ++tries) {
    await sleep(1500);
    const now = coinTexts(await controls(page));
    if (JSON.stringify(now) === JSON.stringify(last)) return now;
    last = now;
  }
  throw new Error(`the coin balance never settled (${last})`);
}

// The shipped deploy settings name a remote configuration server on this
// machine that no test starts: its refusal is logged, by the browser and by
// the game, and is the one error expected here.
const remoteConfigUrl = JSON.parse(readFileSync(path.join(repo, "content/deploy.json"), "utf8")).remoteConfigURL;
function expectedError(message) {
  const where = message.location() ? message.location().url : "";
  return message.text().includes(remoteConfigUrl) || where === remoteConfigUrl;
}

async function playOnScreen(browser, url, label, viewport) {
  const context = await browser.newContext({
    viewport,
    deviceScaleFactor: 2,
    isMobile: true,
    hasTouch: true,
    userAgent:
      "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0 Mobile Safari/537.36",
  });
  const page = await context.newPage();
  const errors = [];
  page.on("console", (m) => {
    if (m.type() === "error" && !expectedError(m)) errors.push(m.text());
    if (process.env.VELMORA_TEST_VERBOSE) console.log(`  [${label}] ${m.type()}: ${m.text()}`);
  });
  page.on("pageerror", (e) => errors.push(String(e)));
  const cdp = await context.newCDPSession(page);
  const steps = [];
  const step = async (name, body) => {
    await body();
    steps.push(await shot(page, `${label}-${String(steps.length + 1).padStart(2, "0")}-${name}`));
    if (errors.length) throw new Error(`console error after "${name}": ${errors.join(" | ")}`);
  };

  await page.goto(url);
  await step("consent", async () => {
    await waitFor(page, "the privacy consent", button("AcceptPolicy"), 120);
  });
  let coinsBefore = [];
  await step("menu", async () => {
    await tap(page, "AcceptPolicy");
    await waitFor(page, "the main menu", button("Play"));
    coinsBefore = await settledCoins(page);
  });
  await step("modes", async () => {
    await tap(page, "Play");
    await waitFor(page, "the mode choice", button("SelectMode1"));
  });
  await step("showroom", async () => {
    await tap(page, "SelectMode1");
    await waitFor(page, "the showroom", button("Continue"));
  });
  await step("levels", async () => {
    await tap(page, "Continue");
    await waitFor(page, "the level grid", button("SelectLevel0"));
  });
  await step("countdown", async () => {
    await tap(page, "SelectLevel0");
    await waitFor(page, "the gas pedal", (l) => l.find((c) => c.kind === "drive" && c.name === "RacePedal"), 120);
  });
  // A finger on the gas pedal from the countdown on, held through "Go".
  const pedal = (await controls(page)).find((c) => c.kind === "drive" && c.name === "RacePedal");
  const at = centre(pedal);
  const finger = [{ x: at.x, y: at.y, id: 1, radiusX: 8, radiusY: 8, force: 1 }];
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: finger });
  await step("go", async () => {
    await waitFor(page, 'the countdown\'s "Go"', (l) => l.find((c) => c.kind === "text" && c.text === "Go"), 90);
  });
  await step("driving", async () => {
    for (let i = 0; i < 8; ++i) {
      await sleep(500);
      await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: finger });
    }
  });
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });

  // The stored consent and coins survive a reload: the menu comes back
  // without asking again, with the same balance.
  await step("reloaded", async () => {
    await page.reload();
    await waitFor(page, "the main menu after a reload", button("Play"), 120);
    const shown = await controls(page);
    if (button("AcceptPolicy")(shown)) throw new Error("the consent was asked for again after a reload");
    // Coins picked up on the road are paid as they are taken, so the run may
    // have raised the balance; a reload must never lower it.
    const coinsAfter = await settledCoins(page);
    if (balance(coinsAfter) < balance(coinsBefore))
      throw new Error(`coins before the run ${coinsBefore} fell after the reload to ${coinsAfter}`);
  });
  const storage = await page.evaluate(() => Module.velmoraStorage());
  if (storage !== "kept") throw new Error(`the data folder was not kept in IndexedDB (${storage})`);
  await context.close();
  return steps;
}

const screens = [
  ["portrait", { width: 390, height: 844 }],
  ["landscape", { width: 844, height: 390 }],
];

let passed = 0;
let failed = 0;
const { server, url } = await startServer(webDir);
const browser = await chromium.launch({
  executablePath: findChromium(),
  headless: true,
  args: [
    "--use-gl=angle",
    "--use-angle=swiftshader",
    "--enable-unsafe-swiftshader",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--no-first-run",
    "--disable-quic",
  ],
});
try {
  for (const [label, viewport] of screens) {
    const started = Date.now();
    try {
      const steps = await playOnScreen(browser, url, label, viewport);
      ++passed;
      console.log(`ok - phone ${label} ${viewport.width}x${viewport.height} (${((Date.now() - started) / 1000).toFixed(1)} s, ${steps.length} screenshots in ${shotsDir})`);
    } catch (error) {
      ++failed;
      console.log(`not ok - phone ${label} ${viewport.width}x${viewport.height}: ${error.message}`);
    }
  }
} finally {
  await browser.close();
  server.removeAllListeners("exit");
  server.kill();
}
console.log(`phone: ${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
