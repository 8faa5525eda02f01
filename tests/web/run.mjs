// The browser build's tests, in the system's Chromium with a phone's screen emulated (landscape,
// touch). Usage: node run.mjs SITE-FOLDER NATIVE-HAULMARK. HAULMARK_WEB_TESTS=TEXT runs the tests
// whose names hold TEXT.
import { spawnSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { Game } from "./game.mjs";
import { decodePng } from "./png.mjs";

const [site, nativeGame] = process.argv.slice(2);
if (!site || !nativeGame) {
  console.error("usage: node run.mjs SITE-FOLDER NATIVE-HAULMARK");
  process.exit(2);
}
const game = await Game.start(site);

function colours(png) {
  const { pixels, channels } = decodePng(png);
  const seen = new Set();
  for (let i = 0; i < pixels.length; i += channels * 7) seen.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
  return seen.size;
}

const tests = [];
const test = (name, fn) => tests.push({ name, fn });

test("the menu shows a picture laid out at the page's pixel ratio, its house-ad cards close by touch, SHARE opens the share sheet, and a tap on PLAY reaches the tanker and mode screens", async () => {
  // The browser's share sheet, standing in for the phone's.
  const page = await game.open("", undefined, (p) => p.evaluateOnNewDocument(() => {
    navigator.share = (data) => {
      window.sharedLink = data;
      return Promise.resolve();
    };
  }));
  await game.toMenu(page);
  const seen = colours(await page.screenshot({ type: "png" }));
  if (seen < 200) throw new Error(`the menu's screenshot has only ${seen} colours: a blank canvas?`);
  // The canvas holds pixel ratio x CSS pixels, and a CSS pixel is a density-independent one: the
  // layout's density is the pixel ratio, once (counted twice, every label draws twice its size).
  const screen = await game.screen(page);
  const canvas = await page.evaluate(() => ({ width: Module.canvas.width, ratio: devicePixelRatio }));
  if (screen.width !== canvas.width || screen.density !== canvas.ratio)
    throw new Error(`the layout is for ${screen.width} pixels at density ${screen.density}, the canvas is ${canvas.width} at pixel ratio ${canvas.ratio}`);
  await game.tap(page, "ShareButton");
  const shared = await (await game.waitFor(page, "the share sheet", () => window.sharedLink)).jsonValue();
  if (!/^https:\/\//.test(shared.url || "")) throw new Error(`the share sheet got ${JSON.stringify(shared)}`);
  await game.tap(page, "PlayButton");
  await game.until(page, "expect MainMenuScript.truckPanel.active == true");
  await game.closeAd(page);
  await game.tap(page, "SelectButton");
  await game.until(page, "expect ModeSelection.ModesSelectionPanel.active == true");
});

test("level 1 is won by touch beside a notch, the tilt steers, the win survives a reload, and a second tab is refused", async () => {
  let sensors;
  const tilt = (beta) => sensors.send("DeviceOrientation.setDeviceOrientationOverride", { alpha: 0, beta, gamma: 0 });
  // The sensor is overridden before the page listens to it (Chromium keeps an earlier sensor real).
  const page = await game.open("", undefined, async (p) => {
    sensors = await p.createCDPSession();
    await tilt(0);
  });
  await game.toMenu(page);
  await game.toDriving(page);
  await game.tap(page, "EngineStart");
  await game.until(page, "expect CarController.engineRunning == true");

  // A notch on the left, as the browser's safe-area insets report it: the steering buttons pinned
  // to that edge move clear of it, by its width.
  const before = await game.locate(page, "SteerLeft");
  await page.evaluate(() => window.haulmarkPage.setInsets({ left: 40, top: 0, right: 0, bottom: 0 }));
  await game.waitFor(page, "the notch to reach the layout", () => Module.ccall("haulmark_screen", "string", [], []).split(",")[3] > 0);
  const after = await game.locate(page, "SteerLeft");
  if (Math.abs(after.x - before.x - 40) > 1) throw new Error(`SteerLeft moved from ${before.x} to ${after.x} beside a 40 px notch`);

  await game.tap(page, "TiltUnSelected");
  await game.until(page, "expect pref.int.Control == 2");
  await tilt(20);
  await game.until(page, "expect CarController.steer > 0.3");
  await tilt(-20);
  await game.until(page, "expect CarController.steer < -0.3");
  await tilt(0);
  await game.tap(page, "ButtonsUnSelected");
  await game.until(page, "expect pref.int.Control == 1");

  // The trailer stands behind the start: the reverse pedal, held, backs the tanker onto it.
  const reverse = await game.locate(page, "Brake");
  await page.touchscreen.touchStart(reverse.x, reverse.y);
  await game.until(page, "expect TutScript._isAttached == true", 120000);
  await page.touchscreen.touchEnd();
  await game.until(page, "expect pref.int.LEVEL01 == 1\nexpect pref.int.LeveL == 2", 60000);
  // The store writes behind (within a second); once its file holds the win, the page copies it.
  await game.waitFor(page, "the win to reach the browser's storage", () =>
    new TextDecoder().decode(Module.FS.readFile("/data/prefs.store")).includes("i 7 LEVEL01 1") && !window.haulmarkPage.unsaved);

  const second = await game.open();
  await game.waitFor(second, "the second tab's refusal", () => window.haulmarkPage.state === "refused");
  const text = await second.$eval("#status", (e) => e.textContent);
  if (!/open in another tab/.test(text)) throw new Error(`the second tab says '${text}'`);
  await second.close();

  await page.reload();
  await game.running(page);
  await game.until(page, 'expect scene.name == "Menu"');
  await game.until(page, "expect pref.int.LEVEL01 == 1\nexpect pref.int.LeveL == 2");
});

test("after the first visit the page plays without a network", async () => {
  const page = await game.open();
  await game.running(page);
  await game.waitFor(page, "the service worker to keep the page", async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    return Boolean(registration && registration.active && navigator.serviceWorker.controller);
  });
  game.network.down = true;
  try {
    await page.reload();
    await game.running(page);
    await game.until(page, "expect SplashScript.Consent.active == true");
  } finally {
    game.network.down = false;
  }
});

// The browser's maths library is not the desktop's (musl against glibc): sinf, for one, rounds 1.3 %
// of angles the other way in the last bit. The off-road levels, with no traffic, soak such bits up
// and must match the native report line for line; in the city's traffic one bit can move a car a
// frame earlier and a level's time with it, so there the browser must win every level as well.
test("the autopilot wins all 34 levels in the browser, the off-road ones line for line as the native game", async () => {
  const data = mkdtempSync(join(tmpdir(), "haulmark-native-"));
  const native = spawnSync(nativeGame, ["--headless", "--autoplay", "--quiet", "--data-dir", data], { encoding: "utf8" });
  rmSync(data, { recursive: true, force: true });
  if (native.error) throw native.error;
  const levelLines = (lines) => lines.filter((l) => /^level /.test(l));
  const expected = levelLines(native.stdout.split("\n"));
  if (expected.length !== 34) throw new Error(`the native game printed:\n${native.stdout}${native.stderr}`);
  const page = await game.open("?autoplay");
  await game.waitFor(page, "the autopilot to finish", () => window.haulmarkPage.state === "autoplay-done", null, 900000);
  const lines = await page.evaluate(() => window.haulmarkPage.lines);
  if (lines.at(-1) !== "autoplay: won 34 of 34") throw new Error(`the last line is '${lines.at(-1)}':\n${lines.join("\n")}`);
  const offRoad = (l) => Number(/^level +(\d+):/.exec(l)[1]) >= 25;
  const want = expected.filter(offRoad), got = levelLines(lines).filter(offRoad);
  const differ = want.map((l, i) => [l, got[i]]).filter(([l, g]) => l !== g);
  if (differ.length) throw new Error(`the off-road reports differ:\n${differ.map(([l, g]) => `  native:  ${l}\n  browser: ${g}`).join("\n")}`);
});

let failed = 0;
const only = process.env.HAULMARK_WEB_TESTS;
for (const { name, fn } of tests) {
  if (only && !name.includes(only)) continue;
  const started = Date.now();
  await game.newContext();
  try {
    await fn();
    console.log(`ok   ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (e) {
    failed++;
    console.log(`FAIL ${name}\n  ${e.message}`);
  }
}
await game.close();
console.log(failed ? `${failed} browser test(s) failed` : "all browser tests passed");
process.exit(failed ? 1 : 0);
