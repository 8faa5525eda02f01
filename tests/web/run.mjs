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

test("the menu shows a picture and a tap on PLAY reaches the tanker and mode screens", async () => {
  const page = await game.open();
  await game.toMenu(page);
  const seen = colours(await page.screenshot({ type: "png" }));
  if (seen < 200) throw new Error(`the menu's screenshot has only ${seen} colours: a blank canvas?`);
  await game.tap(page, "PlayButton");
  await game.until(page, "expect MainMenuScript.truckPanel.active == true");
  await game.tap(page, "SelectButton");
  await game.until(page, "expect ModeSelection.ModesSelectionPanel.active == true");
});

test("progress survives a reload, and a second tab is refused while the game is open", async () => {
  const page = await game.open();
  await game.toMenu(page);  // the answered consent is saved progress
  await game.waitFor(page, "the save to reach the browser's storage", () => window.haulmarkPage.saves > 0);
  const second = await game.open();
  await game.waitFor(second, "the second tab's refusal", () => window.haulmarkPage.state === "refused");
  const text = await second.$eval("#status", (e) => e.textContent);
  if (!/open in another tab/.test(text)) throw new Error(`the second tab says '${text}'`);
  await second.close();
  await page.reload();
  await game.running(page);
  await game.until(page, "expect pref.int.Consent == 1");
  await game.until(page, 'expect scene.name == "Menu"');
});

test("touch on the gas pedal moves the tanker, and the device's tilt steers under the tilt controls", async () => {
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
  const gas = await game.locate(page, "Gas");
  await page.touchscreen.touchStart(gas.x, gas.y);
  await game.until(page, "expect CarController.speedKmh > 5", 60000);
  await page.touchscreen.touchEnd();

  await game.tap(page, "TiltUnSelected");
  await game.until(page, "expect pref.int.Control == 2");
  await tilt(20);
  await game.until(page, "expect CarController.steer > 0.3");
  await tilt(-20);
  await game.until(page, "expect CarController.steer < -0.3");
});

test("the autopilot's report in the browser is the native game's, line for line", async () => {
  const data = mkdtempSync(join(tmpdir(), "haulmark-native-"));
  const native = spawnSync(nativeGame, ["--headless", "--autoplay", "--quiet", "--data-dir", data], { encoding: "utf8" });
  rmSync(data, { recursive: true, force: true });
  if (native.error) throw native.error;
  const expected = native.stdout.split("\n").filter((l) => /^level /.test(l));
  if (expected.length !== 34) throw new Error(`the native game printed:\n${native.stdout}${native.stderr}`);
  const page = await game.open("?autoplay");
  await game.waitFor(page, "the autopilot to finish", () => window.haulmarkPage.state === "autoplay-done", null, 900000);
  const lines = await page.evaluate(() => window.haulmarkPage.lines);
  const got = lines.filter((l) => /^level /.test(l));
  const differ = expected.map((l, i) => [l, got[i]]).filter(([l, g]) => l !== g);
  if (differ.length) throw new Error(`the reports differ:\n${differ.map(([l, g]) => `  native:  ${l}\n  browser: ${g}`).join("\n")}`);
  if (lines.at(-1) !== "autoplay: won 34 of 34") throw new Error(`the last line is '${lines.at(-1)}'`);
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
