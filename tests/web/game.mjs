// The game's page in the system's Chromium, for the browser tests and the figures: a plain static
// server, a browser context per fresh install, and a player's moves (taps on what shows). Every wait
// is on what the page or the game reports, never on time alone.
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import { extname, join, normalize } from "node:path";
import puppeteer from "puppeteer-core";

export const kPhone = { width: 844, height: 390, isMobile: true, hasTouch: true, isLandscape: true, deviceScaleFactor: 2 };
const kTypes = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".svg": "image/svg+xml",
                 ".json": "application/json", ".webmanifest": "application/manifest+json" };

// As any host of the page would be: no special headers. With `network.down` every request fails
// as it would without a network.
function serve(root, network) {
  const server = createServer((req, res) => {
    if (network.down) {
      req.socket.destroy();
      return;
    }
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

export class Game {
  static async start(site) {
    const game = new Game();
    game.network = { down: false };
    game.server = await serve(site, game.network);
    game.origin = `http://127.0.0.1:${game.server.address().port}`;
    game.profile = mkdtempSync(join(tmpdir(), "haulmark-chromium-"));
    game.browser = await puppeteer.launch({
      executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
      headless: true,
      userDataDir: game.profile,
      protocolTimeout: 900000,
      args: ["--no-sandbox", "--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--mute-audio",
             "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
             "--disable-backgrounding-occluded-windows"],
    });
    await game.newContext();
    return game;
  }

  // A fresh install: storage, locks and service worker of its own.
  async newContext() {
    if (this.context) await this.context.close();
    this.context = await this.browser.createBrowserContext();
  }

  async open(query = "", viewport = kPhone, beforeLoad = async () => {}) {
    const page = await this.context.newPage();
    await beforeLoad(page);
    await page.emulate({ viewport, userAgent: await this.browser.userAgent() });
    page.on("pageerror", (e) => console.log(`  page error: ${e.message}`));
    page.on("console", (m) => {
      if (m.type() === "error" && !/Failed to load resource/.test(m.text())) console.log(`  console: ${m.text()}`);
    });
    await page.goto(`${this.origin}/${query}`);
    return page;
  }

  async waitFor(page, what, fn, arg, timeout = 120000) {
    try {
      return await page.waitForFunction(fn, { timeout, polling: 100 }, arg);
    } catch (e) {
      const state = await page.evaluate(() => JSON.stringify(window.haulmarkPage)).catch(() => "?");
      throw new Error(`waited ${timeout / 1000} s for ${what}; the page reports ${state}`);
    }
  }

  async running(page) {
    await this.waitFor(page, "the game to start", () => ["running", "failed", "refused"].includes(window.haulmarkPage?.state));
    const state = await page.evaluate(() => window.haulmarkPage.state);
    if (state !== "running") throw new Error(`the page ended up '${state}', not running`);
  }

  // Until every line holds in the game (scenario `expect` lines, checked between frames).
  async until(page, lines, timeout) {
    const check = (l) => Module.ccall("haulmark_expect", "string", ["string"], [l]);
    try {
      await this.waitFor(page, `'${lines}'`, (l) => Module.ccall("haulmark_expect", "string", ["string"], [l]) === "", lines, timeout);
    } catch (e) {
      const why = await page.evaluate(check, lines).catch(() => "");
      throw new Error(`${e.message}\n  ${why.trim()}`);
    }
  }

  // Where a widget or driving control shows now, in the page's pixels.
  async locate(page, name) {
    const handle = await this.waitFor(page, `'${name}' to show`, (n) => {
      const at = Module.ccall("haulmark_locate", "string", ["string"], [n]);
      if (at.startsWith("error")) return false;
      const [x, y] = at.split(",").map(Number);
      const scale = Module.canvas.width / Module.canvas.clientWidth;
      return { x: x / scale, y: y / scale };
    }, name);
    return handle.jsonValue();
  }

  // The screen the game last laid out for: the canvas in drawable pixels, its density and the safe
  // area's margins.
  async screen(page) {
    const at = await page.evaluate(() => Module.ccall("haulmark_screen", "string", [], []));
    if (at.startsWith("error")) throw new Error(`the game's screen: ${at}`);
    const [width, height, density, left, top, right, bottom] = at.split(",").map(Number);
    return { width, height, density, left, top, right, bottom };
  }

  async tap(page, name) {
    const { x, y } = await this.locate(page, name);
    await page.touchscreen.tap(x, y);
  }

  async click(page, name) {
    const { x, y } = await this.locate(page, name);
    await page.mouse.click(x, y);
  }

  // The house-ad card the game just asked for: it opens once its ad has loaded, and its close
  // button shows after a short wait (at once for a video).
  async closeAd(page, press = (p, n) => this.tap(p, n)) {
    await this.locate(page, "AdCardClose");
    await press(page, "AdCardClose");
    await this.waitFor(page, "the ad card to close", () => Module.ccall("haulmark_locate", "string", ["string"], ["AdCardClose"]).startsWith("error"));
  }

  // A fresh install to the main menu: the consent panel answered, the first visit's ad closed.
  // `consented`: the consent was answered in an earlier visit.
  async toMenu(page, press = (p, n) => this.tap(p, n), consented = false) {
    await this.running(page);
    if (!consented) {
      await this.until(page, "expect SplashScript.Consent.active == true");
      await press(page, "YesButton");
    }
    await this.until(page, 'expect scene.name == "Menu"');
    await this.until(page, "expect SplashScript.AppOpenShown == true");
    await this.closeAd(page, press);
  }

  // From the menu into a city level, through the play button's ad; each press waits for the
  // screen it leads to, so that the next one lands on what the player would see.
  async toLevel(page, level, press = (p, n) => this.tap(p, n)) {
    await press(page, "PlayButton");
    await this.until(page, "expect MainMenuScript.truckPanel.active == true");
    await this.closeAd(page, press);
    await press(page, "SelectButton");
    await this.until(page, "expect ModeSelection.ModesSelectionPanel.active == true");
    await press(page, "Mode1Button");
    await press(page, `Level${level}`);
    await this.until(page, "expect scene.index == 2", 180000);
  }

  // From the menu into level 1 with the tutorial and the objective answered.
  async toDriving(page, press = (p, n) => this.tap(p, n)) {
    await this.toLevel(page, 1, press);
    await this.until(page, "expect Tutorial.WelcomeScreen.active == true");
    await press(page, "StartTutorialButton");
    await this.until(page, "expect Tutorial.TutorialScreen.active == true");
    await press(page, "TapToContinueButton");
    await this.until(page, "expect Tutorial.TutorialPanel.active == false");
    await this.answerObjective(page, press);
  }

  // The level's objective panel read and continued from.
  async answerObjective(page, press = (p, n) => this.tap(p, n)) {
    await this.until(page, "expect General.objectiveContaner.active == true");
    await press(page, "ContinueButton");
    await this.until(page, "expect General.objectiveContaner.active == false");
  }

  async close() {
    await this.browser.close();
    this.server.close();
    rmSync(this.profile, { recursive: true, force: true });
  }
}
