// The browser build's tests, in the system's Chromium with a phone's screen emulated (landscape,
// touch). Usage: node run.mjs SITE-FOLDER [NATIVE-HAULMARK]. Every wait is on what the page or the
// game reports, never on time alone; each wait has a generous limit that names what it waited for.
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, statSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import { extname, join, normalize } from "node:path";
import puppeteer from "puppeteer-core";
import { decodePng } from "./png.mjs";

const [site, nativeGame] = process.argv.slice(2);
if (!site) {
  console.error("usage: node run.mjs SITE-FOLDER [NATIVE-HAULMARK]");
  process.exit(2);
}
const kAutoplayLevels = Number(process.env.HAULMARK_WEB_AUTOPLAY_LEVELS || 34);
const kPhone = { width: 844, height: 390, isMobile: true, hasTouch: true, isLandscape: true, deviceScaleFactor: 2 };
const kTypes = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                 ".json": "application/json", ".webmanifest": "application/manifest+json" };

// A plain static server, as any host of the page would be: no special headers.
function serve(root) {
  const server = createServer((req, res) => {
    const path = normalize(decodeURIComponent(new URL(req.url, "http://x").pathname)).replace(/^(\.\.[/\\])+/, "");
    const file = join(root, path.endsWith("/") ? `${path}index.html` : path);
    try {
      const body = readFileSync(file);
      res.writeHead(200, { "Content-Type": kTypes[extname(file)] || "application/octet-stream" });
      res.end(body);
    } catch {
      res.writeHead(404);
      res.end();
    }
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

const server = await serve(site);
const origin = `http://127.0.0.1:${server.address().port}`;
const profile = mkdtempSync(join(tmpdir(), "haulmark-chromium-"));
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  headless: true,
  userDataDir: profile,
  protocolTimeout: 600000,
  args: ["--no-sandbox", "--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--mute-audio",
         "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
         "--disable-backgrounding-occluded-windows"],
});

// Each test plays in a browser context of its own: a fresh install, its own storage and locks.
let context;
async function openPage(query = "", beforeLoad = async () => {}) {
  const page = await context.newPage();
  await beforeLoad(page);
  await page.emulate({ viewport: kPhone, userAgent: await browser.userAgent() });
  page.on("pageerror", (e) => console.log(`  page error: ${e.message}`));
  page.on("console", (m) => {
    if (m.type() === "error" || (m.type() === "warn" && !/^\[(info|debug)\]/.test(m.text())))
      console.log(`  console: ${m.text()}`);
  });
  await page.goto(`${origin}/${query}`);
  return page;
}

async function waitFor(page, what, fn, arg, timeout = 120000) {
  try {
    return await page.waitForFunction(fn, { timeout, polling: 100 }, arg);
  } catch (e) {
    const state = await page.evaluate(() => JSON.stringify(window.haulmarkPage)).catch(() => "?");
    throw new Error(`waited ${timeout / 1000} s for ${what}; the page reports ${state}`);
  }
}

const running = (page) =>
  waitFor(page, "the game to start", () => ["running", "failed", "refused"].includes(window.haulmarkPage?.state))
    .then(() => page.evaluate(() => window.haulmarkPage.state))
    .then((state) => {
      if (state !== "running") throw new Error(`the page ended up '${state}', not running`);
    });

// Until every line holds in the game (scenario `expect` lines, checked between frames).
async function until(page, lines, timeout) {
  try {
    await waitFor(page, `'${lines}'`, (l) => Module.ccall("haulmark_expect", "string", ["string"], [l]) === "", lines, timeout);
  } catch (e) {
    const why = await page.evaluate((l) => Module.ccall("haulmark_expect", "string", ["string"], [l]), lines).catch(() => "");
    throw new Error(`${e.message}\n  ${why.trim()}`);
  }
}

// Where a widget or driving control shows now, in the page's pixels.
async function locate(page, name) {
  const handle = await waitFor(page, `'${name}' to show`, (n) => {
    const at = Module.ccall("haulmark_locate", "string", ["string"], [n]);
    if (at.startsWith("error")) return false;
    const [x, y] = at.split(",").map(Number);
    const scale = Module.canvas.width / Module.canvas.clientWidth;
    return { x: x / scale, y: y / scale };
  }, name);
  return handle.jsonValue();
}

async function tap(page, name) {
  const { x, y } = await locate(page, name);
  await page.touchscreen.tap(x, y);
}

// A fresh install to the main menu: the consent panel answered by a tap.
async function toMenu(page) {
  await running(page);
  await until(page, "expect SplashScript.Consent.active == true");
  await tap(page, "YesButton");
  await until(page, 'expect scene.name == "Menu"');
}

// From the menu into level 1 with the tutorial and the objective tapped away, engine started.
async function toDriving(page) {
  await tap(page, "PlayButton");
  await until(page, "expect MainMenuScript.truckPanel.active == true");
  await tap(page, "SelectButton");
  await until(page, "expect ModeSelection.ModesSelectionPanel.active == true");
  await tap(page, "Mode1Button");
  await tap(page, "Level1");
  await until(page, "expect scene.index == 2", 180000);
  await tap(page, "StartTutorialButton");
  await tap(page, "TapToContinueButton");
  await tap(page, "ContinueButton");
  await until(page, "expect General.objectiveContaner.active == true");
}

function colours(png) {
  const { pixels, channels } = decodePng(png);
  const seen = new Set();
  for (let i = 0; i < pixels.length; i += channels * 7) seen.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
  return seen.size;
}

const tests = [];
const test = (name, fn) => tests.push({ name, fn });

test("the menu shows a picture and a tap on PLAY reaches the tanker and mode screens", async () => {
  const page = await openPage();
  await toMenu(page);
  const seen = colours(await page.screenshot({ type: "png" }));
  if (seen < 200) throw new Error(`the menu's screenshot has only ${seen} colours: a blank canvas?`);
  await tap(page, "PlayButton");
  await until(page, "expect MainMenuScript.truckPanel.active == true");
  await tap(page, "SelectButton");
  await until(page, "expect ModeSelection.ModesSelectionPanel.active == true");
  await page.close();
});

test("progress survives a reload, and a second tab is refused while the game is open", async () => {
  const page = await openPage();
  await toMenu(page);  // the answered consent is saved progress
  await waitFor(page, "the save to reach the browser's storage", () => window.haulmarkPage.saves > 0);
  const second = await openPage();
  await waitFor(second, "the second tab's refusal", () => window.haulmarkPage.state === "refused");
  const text = await second.$eval("#status", (e) => e.textContent);
  if (!/open in another tab/.test(text)) throw new Error(`the second tab says '${text}'`);
  await second.close();
  await page.reload();
  await running(page);
  await until(page, "expect pref.int.Consent == 1");
  await until(page, 'expect scene.name == "Menu"');
  await page.close();
});

test("touch on the gas pedal moves the tanker, and the device's tilt steers under the tilt controls", async () => {
  let sensors;
  const tilt = (beta) => sensors.send("DeviceOrientation.setDeviceOrientationOverride", { alpha: 0, beta, gamma: 0 });
  // The sensor is overridden before the page listens to it (Chromium keeps an earlier sensor real).
  const page = await openPage("", async (p) => {
    sensors = await p.createCDPSession();
    await tilt(0);
  });
  await toMenu(page);
  await toDriving(page);
  await tap(page, "EngineStart");
  await until(page, "expect CarController.engineRunning == true");
  const gas = await locate(page, "Gas");
  await page.touchscreen.touchStart(gas.x, gas.y);
  await until(page, "expect CarController.speedKmh > 5", 60000);
  await page.touchscreen.touchEnd();

  await tap(page, "TiltUnSelected");
  await until(page, "expect pref.int.Control == 2");
  await tilt(20);
  await until(page, "expect CarController.steer > 0.3");
  await tilt(-20);
  await until(page, "expect CarController.steer < -0.3");
  await page.close();
});

test(`the autopilot's report for levels 1-${kAutoplayLevels} is the native game's`, async () => {
  if (!nativeGame) throw new Error("no native game given to compare with");
  const data = mkdtempSync(join(tmpdir(), "haulmark-native-"));
  const native = spawnSync(nativeGame, ["--headless", "--autoplay", "--quiet", "--last-level", String(kAutoplayLevels),
                                        "--data-dir", data], { encoding: "utf8" });
  rmSync(data, { recursive: true, force: true });
  if (native.error) throw native.error;
  const expected = native.stdout.split("\n").filter((l) => /^level /.test(l));
  if (expected.length !== kAutoplayLevels) throw new Error(`the native game printed:\n${native.stdout}${native.stderr}`);
  const page = await openPage(`?autoplay=${kAutoplayLevels}`);
  await waitFor(page, "the autopilot to finish", () => window.haulmarkPage.state === "autoplay-done", null, 900000);
  const lines = await page.evaluate(() => window.haulmarkPage.lines);
  const got = lines.filter((l) => /^level /.test(l));
  const differ = expected.filter((l, i) => got[i] !== l).map((l, i) => `  native: ${l}\n  browser: ${got[i]}`);
  if (got.length !== expected.length || differ.length) throw new Error(`the reports differ:\n${differ.join("\n")}`);
  if (lines.at(-1) !== `autoplay: won ${kAutoplayLevels} of ${kAutoplayLevels}`) throw new Error(`last line '${lines.at(-1)}'`);
  await page.close();
});

let failed = 0;
const only = process.env.HAULMARK_WEB_TESTS;
for (const { name, fn } of tests) {
  if (only && !name.includes(only)) continue;
  const started = Date.now();
  context = await browser.createBrowserContext();
  try {
    await fn();
    console.log(`ok   ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (e) {
    failed++;
    console.log(`FAIL ${name}\n  ${e.message}`);
  }
  await context.close();
}
await browser.close();
server.close();
rmSync(profile, { recursive: true, force: true });
console.log(failed ? `${failed} browser test(s) failed` : "all browser tests passed");
process.exit(failed ? 1 : 0);
