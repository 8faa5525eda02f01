// The browser build's speed and size figures for docs/performance.md (a benchmark, not a test):
// download size compressed as a server sends it, time from navigation to the game's first frame,
// frame times driving level 1 at 1280 x 720 per quality preset, and the autopilot's speed against
// the native game; with PICTURE, the menu on a phone's screen saved there as PNG.
// Usage: node figures.mjs SITE-FOLDER NATIVE-HAULMARK [PICTURE]
import { spawnSync } from "node:child_process";
import { mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import { Game, kPhone } from "./game.mjs";

const [site, nativeGame, picture] = process.argv.slice(2);
let total = 0;
for (const file of readdirSync(site)) {
  const bytes = gzipSync(readFileSync(join(site, file)), { level: 9 }).length;
  total += bytes;
  console.log(`download ${file}: ${(bytes / 1e6).toFixed(2)} MB compressed`);
}
console.log(`download in all: ${(total / 1e6).toFixed(2)} MB compressed (gzip -9)`);

const game = await Game.start(site);
const desktop = { width: 1280, height: 720, isMobile: false, hasTouch: false, deviceScaleFactor: 1 };

if (picture) {
  const page = await game.open("", kPhone);
  await game.toMenu(page);
  await game.until(page, "expect MainMenuScript.thisPanel.active == true");
  await page.screenshot({ path: picture, type: "png" });
  await page.close();
}

// The first frame is the consent panel over the splash: what a player sees first.
for (let run = 0; run < 3; run++) {
  await game.newContext();
  const page = await game.open("", desktop);
  const first = await game.waitFor(page, "the first frame", () => window.haulmarkPage.firstFrameMs ?? false);
  console.log(`navigation to the first frame: ${Math.round(await first.jsonValue())} ms`);
  await page.close();
}

const percentile = (xs, p) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor((p / 100) * xs.length))];
// 300 animation frames: the intervals between them and the game's own work in each.
async function frames(page, what) {
  await page.evaluate(() => (Module.frameTimes = []));
  const intervals = await page.evaluate(() => new Promise((done) => {
    const times = [];
    let last = performance.now();
    const tick = (now) => {
      times.push(now - last);
      last = now;
      if (times.length < 300) requestAnimationFrame(tick);
      else done(times);
    };
    requestAnimationFrame(tick);
  }));
  const costs = await page.evaluate(() => Module.frameTimes);
  console.log(`${what} at 1280x720: frame interval median ${percentile(intervals, 50).toFixed(1)} ms, ` +
              `p99 ${percentile(intervals, 99).toFixed(1)} ms; the game's work a frame median ` +
              `${percentile(costs, 50).toFixed(1)} ms, p99 ${percentile(costs, 99).toFixed(1)} ms`);
}

const kPresets = ["LOW", "MEDIUM", "HIGH"];
for (const preset of kPresets) {
  await game.newContext();
  const page = await game.open("", desktop);
  const click = (p, n) => game.click(p, n);
  await game.running(page);
  await game.until(page, "expect SplashScript.Consent.active == true");
  await click(page, `${preset[0]}${preset.slice(1).toLowerCase()}GraphicsButton`);
  await game.toMenu(page, click);
  await game.toDriving(page, click);
  await frames(page, `${preset} level 1`);
  await page.close();
}

// The busiest city view: level 8 (dense traffic, people, a street of buildings) from its start,
// the engine running. Its progress is a store the native game writes (consent answered, level 7
// won, the preset chosen), put in the page's storage while the game stands still.
for (const [quality, preset] of kPresets.entries()) {
  const folder = mkdtempSync(join(tmpdir(), "haulmark-store-"));
  const script = join(folder, "progress.scenario");
  writeFileSync(script, `pref int Consent 1\npref int Tutorial 1\npref int LEVEL07 1\npref int Quality ${quality}\nlaunch\nframes 2\n`);
  spawnSync(nativeGame, ["--headless", "--script", script, "--data-dir", folder]);
  const store = [...readFileSync(join(folder, "prefs.store"))];
  rmSync(folder, { recursive: true, force: true });
  await game.newContext();
  const page = await game.open("", desktop);
  const click = (p, n) => game.click(p, n);
  await game.running(page);
  await page.evaluate((bytes) => new Promise((done) => {
    Module.pauseMainLoop();
    Module.FS.writeFile("/data/prefs.store", new Uint8Array(bytes));
    Module.FS.syncfs(false, done);
  }), store);
  await page.reload();
  await game.toMenu(page, click, true);
  await game.toLevel(page, 8, click);
  await game.answerObjective(page, click);
  await click(page, "EngineStart");
  await game.until(page, "expect CarController.engineRunning == true");
  await frames(page, `${preset} level 8 (the busiest city view)`);
  await page.close();
}

const data = mkdtempSync(join(tmpdir(), "haulmark-native-"));
let started = Date.now();
spawnSync(nativeGame, ["--headless", "--autoplay", "--quiet", "--data-dir", data]);
const nativeSeconds = (Date.now() - started) / 1000;
await game.newContext();
const page = await game.open("?autoplay");
started = Date.now();
await game.waitFor(page, "the autopilot", () => window.haulmarkPage.state === "autoplay-done", null, 900000);
const browserSeconds = (Date.now() - started) / 1000;
console.log(`autopilot, 34 levels: native ${nativeSeconds.toFixed(1)} s, browser ${browserSeconds.toFixed(1)} s ` +
            `(the browser at ${Math.round((100 * nativeSeconds) / browserSeconds)}% of native speed)`);
await game.close();
