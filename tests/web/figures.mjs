// The browser build's speed and size figures for docs/performance.md (a benchmark, not a test):
// download size compressed as a server sends it, time from navigation to the game's first frame,
// frame times driving level 1 at 1280 x 720 per quality preset, and the autopilot's speed against
// the native game; with PICTURE, the menu on a phone's screen saved there as PNG.
// Usage: node figures.mjs SITE-FOLDER NATIVE-HAULMARK [PICTURE]
import { spawnSync } from "node:child_process";
import { mkdtempSync, readdirSync, readFileSync } from "node:fs";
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
for (const preset of ["LOW", "MEDIUM", "HIGH"]) {
  await game.newContext();
  const page = await game.open("", desktop);
  const click = (p, n) => game.click(p, n);
  await game.running(page);
  await game.until(page, "expect SplashScript.Consent.active == true");
  await click(page, `${preset[0]}${preset.slice(1).toLowerCase()}GraphicsButton`);
  await game.toMenu(page, click);
  await game.toDriving(page, click);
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
  console.log(`${preset} level 1 at 1280x720: frame interval median ${percentile(intervals, 50).toFixed(1)} ms, ` +
              `p99 ${percentile(intervals, 99).toFixed(1)} ms; the game's work a frame median ` +
              `${percentile(costs, 50).toFixed(1)} ms, p99 ${percentile(costs, 99).toFixed(1)} ms`);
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
