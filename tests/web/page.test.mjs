// The game's page in headless Chromium: start-up to the main scene, the deterministic headless
// run, touches on both halves, progress across a reload, and screenshots at phone sizes.
// Needs build/web (scripts/build-web.sh). CORVEL_CHROMIUM names the browser when it is not
// "chromium" on PATH; CORVEL_WEB_SHOTS a folder to keep the screenshots in.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { launchBrowser } from "./browser.mjs";
import { startPageServer } from "./pageServer.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const pageDir = path.join(root, "build/web");

let server;
let browser;
let closeBrowser;

before(async () => {
  assert.ok(fs.existsSync(path.join(pageDir, "index.html")), "build/web is missing: run scripts/build-web.sh");
  server = await startPageServer(pageDir);
  ({ browser, close: closeBrowser } = await launchBrowser(["--enable-unsafe-swiftshader", "--use-angle=swiftshader"]));
});

after(async () => {
  await closeBrowser?.();
  await server?.close();
});

// Opens the page and collects its console and uncaught errors; `until` resolves with the first
// line that matches.
async function openPage(query = "", { width = 540, height = 960, context } = {}) {
  const page = await (context ?? browser).newPage();
  await page.setViewport({ width, height, hasTouch: true, isMobile: true });
  const lines = [];
  const errors = [];
  const waiters = [];
  page.on("console", (message) => {
    const text = message.text();
    lines.push(text);
    for (const w of waiters) if (!w.done && w.pattern.test(text)) { w.done = true; w.resolve(text); }
  });
  page.on("pageerror", (error) => errors.push(String(error)));
  const until = (pattern, timeoutMs = 60000) =>
    new Promise((resolve, reject) => {
      const found = lines.find((l) => pattern.test(l));
      if (found) return resolve(found);
      const timer = setTimeout(() => {
        waiter.done = true;
        reject(new Error(`no console line matching ${pattern} in ${timeoutMs} ms:\n${lines.join("\n")}`));
      }, timeoutMs);
      const waiter = { pattern, resolve: (line) => { clearTimeout(timer); resolve(line); }, done: false };
      waiters.push(waiter);
    });
  const started = Date.now();
  await page.goto(`${server.url}/index.html${query}`);
  return { page, lines, errors, until, started };
}

test("the page starts up to the main scene without an uncaught error", async () => {
  const { page, errors, until, started, lines } = await openPage();
  await until(/MainSceneManager - scene ready/);
  const ms = Date.now() - started;
  console.log(`scene ready ${ms} ms after navigation`);
  for (const expected of [/corvel-yard - window/, /InitSceneManager|LoadingScreen|Init/]) {
    assert.ok(lines.some((l) => expected.test(l)), `no start-up line ${expected}`);
  }
  assert.deepEqual(errors, []);
  await page.close();
});

test("a headless autoplay run through the address prints the same summary twice", async () => {
  const summaries = [];
  for (let run = 0; run < 2; ++run) {
    const { page, until, errors } = await openPage("?headless&autoplay&quiet&seed=3&frames=7200");
    const line = await until(/corvel-yard summary:/, 240000);
    assert.deepEqual(errors, []);
    // The wall-time rate differs between runs; everything before it is the game's.
    summaries.push(line.replace(/, [0-9.]+ frames\/s of wall time/, ""));
    await page.close();
  }
  assert.match(summaries[0], /^corvel-yard summary: 7200 frames, 120\.0 s simulated, .*, seed 3$/);
  assert.equal(summaries[1], summaries[0]);
});

// The game's own view, through the functions the page exports for tests.
const raisedFlippers = (page) => page.evaluate(() => Module._corvel_raised_flippers());
const shownLevel = (page) => page.evaluate(() => Module._corvel_shown_level());
const frames = (page, n) => page.evaluate((count) => new Promise((resolve) => {
  const step = (left) => (left <= 0 ? resolve() : requestAnimationFrame(() => step(left - 1)));
  step(count);
}), n);

test("two thumbs raise both flippers, one thumb its own half's, and letting go lowers them", async () => {
  const { page, until, errors } = await openPage("", { width: 540, height: 960 });
  // The splash takes the touches until it is gone.
  await until(/LoadingScreen - splash removed/);
  await frames(page, 30);
  const client = await page.createCDPSession();
  const left = { x: 100, y: 800, id: 1 };
  const right = { x: 440, y: 800, id: 2 };
  // The game reads touches in its next frames: wait up to a second for the state it should reach.
  const touch = async (type, points) => {
    await client.send("Input.dispatchTouchEvent", { type, touchPoints: points });
  };
  const settled = async (want) => {
    for (let tries = 0; tries < 50 && (await raisedFlippers(page)) !== want; ++tries) await frames(page, 1);
    return raisedFlippers(page);
  };
  const cases = [
    { name: "left thumb", down: [left], raised: 1 },
    { name: "right thumb", down: [right], raised: 2 },
    { name: "both thumbs", down: [left, right], raised: 3 },
  ];
  for (const c of cases) {
    await touch("touchStart", c.down);
    assert.equal(await settled(c.raised), c.raised, `${c.name} down`);
    await touch("touchEnd", []);
    assert.equal(await settled(0), 0, `${c.name} up`);
  }
  // One thumb lifted while the other stays: only the held half's flipper stays up.
  await touch("touchStart", [left, right]);
  assert.equal(await settled(3), 3, "both down again");
  await touch("touchEnd", [left]);
  assert.equal(await settled(2), 2, "left lifted, right held");
  await touch("touchEnd", []);
  assert.deepEqual(errors, []);
  await page.close();
});

test("the level reached survives a reload", async () => {
  const context = await browser.createBrowserContext();
  const first = await openPage("?level=4", { context });
  await first.until(/MainSceneManager - scene ready/);
  assert.equal(await shownLevel(first.page), 4);
  // The save is copied to IndexedDB between frames; give it a few.
  await frames(first.page, 30);
  await first.page.close();
  const again = await openPage("", { context });
  await again.until(/MainSceneManager - scene ready/);
  assert.equal(await shownLevel(again.page), 4);
  assert.deepEqual([...first.errors, ...again.errors], []);
  await context.close();
});

test("the field is framed at phone sizes, the interface on it", async () => {
  // Kept where CORVEL_WEB_SHOTS says, to be looked at; otherwise taken and dropped.
  const shots = process.env.CORVEL_WEB_SHOTS ?? fs.mkdtempSync(path.join(os.tmpdir(), "corvel-shots-"));
  fs.mkdirSync(shots, { recursive: true });
  after(() => { if (!process.env.CORVEL_WEB_SHOTS) fs.rmSync(shots, { recursive: true, force: true }); });
  for (const [width, height] of [[1080, 1920], [1080, 2340]]) {
    // A phone's page is CSS pixels times its pixel ratio: 360 x 640 at 3 is 1080 x 1920.
    const page = await browser.newPage();
    await page.setViewport({ width: width / 3, height: height / 3, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
    const ready = new Promise((resolve) => page.on("console", (m) => /scene ready/.test(m.text()) && resolve()));
    await page.goto(`${server.url}/index.html`);
    await ready;
    await frames(page, 90);
    const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    assert.deepEqual(canvas, [width, height], "the canvas draws every device pixel");
    const file = path.join(shots, `page-${width}x${height}.png`);
    await page.screenshot({ path: file });
    console.log(`screenshot ${file}`);
    await page.close();
  }
});

test("a hidden page pauses the game and saves before the browser stops its frames", async () => {
  const context = await browser.createBrowserContext();
  const first = await openPage("?level=5", { context });
  await first.until(/MainSceneManager - scene ready/);
  // As the browser does for another tab or a locked phone; no frame runs after it.
  await first.page.evaluate(() => {
    Object.defineProperty(document, "hidden", { value: true, configurable: true });
    Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  });
  await first.until(/OnApplicationPause\(true\)/, 5000);
  await first.page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 500))); // IndexedDB's commit
  await first.page.close();
  const again = await openPage("", { context });
  await again.until(/MainSceneManager - scene ready/);
  assert.equal(await shownLevel(again.page), 5);
  await context.close();
});

test("a browser without WebGL, IndexedDB or network requests says so on the page, and the game still starts", async () => {
  const cases = [
    {
      name: "no WebGL",
      refuse: () => {
        const getContext = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
          return /webgl/.test(kind) ? null : getContext.call(this, kind, ...rest);
        };
      },
      message: /no WebGL/,
    },
    {
      name: "IndexedDB refused",
      refuse: () => {
        IDBFactory.prototype.open = () => { throw new DOMException("refused by the test", "SecurityError"); };
      },
      message: /IndexedDB|cannot keep the data folder/,
    },
    {
      name: "every request refused",
      query: "?same-origin", // the game's servers are the page's own, so it asks them at start
      refuse: () => {
        // Only the game's own requests (they skip the cache); the page's files still load.
        const fetchFile = window.fetch;
        window.fetch = (input, init) =>
          init?.cache === "no-store" ? Promise.reject(new TypeError("refused by the test")) : fetchFile(input, init);
      },
      message: /refused a network request|refused the request/,
    },
  ];
  for (const c of cases) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.evaluateOnNewDocument(c.refuse);
    const lines = [];
    const ready = new Promise((resolve) =>
      page.on("console", (m) => { lines.push(m.text()); if (/scene ready/.test(m.text())) resolve(); }));
    await page.goto(`${server.url}/index.html${c.query ?? ""}`);
    await Promise.race([ready, new Promise((_, reject) => setTimeout(() => reject(new Error(`${c.name}: no scene ready:\n${lines.join("\n")}`)), 30000))]);
    const shown = await page.$eval("#message", (box) => box.textContent);
    assert.match(shown, c.message, c.name);
    assert.ok(lines.some((l) => c.message.test(l)), `${c.name}: nothing in the console`);
    await context.close();
  }
});

test("numbers follow the browser's language through Intl", async () => {
  const cases = [
    { languages: ["fr-FR", "en"], culture: /^fr-FR\|,\|[\u202f\u00a0 ]$/ },
    { languages: ["de-DE"], culture: /^de-DE\|,\|\.$/ },
    { languages: ["en-US"], culture: /^en-US\|\.\|,$/ },
  ];
  for (const c of cases) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.evaluateOnNewDocument((languages) => {
      Object.defineProperty(navigator, "languages", { get: () => languages });
      Object.defineProperty(navigator, "language", { get: () => languages[0] });
    }, c.languages);
    const ready = new Promise((resolve) => page.on("console", (m) => /scene ready/.test(m.text()) && resolve()));
    await page.goto(`${server.url}/index.html`);
    await ready;
    const culture = await page.evaluate(() => UTF8ToString(Module._corvel_culture()));
    assert.match(culture, c.culture, c.languages.join(","));
    await context.close();
  }
});

test("the canvas follows the page when the phone turns", async () => {
  const page = await browser.newPage();
  await page.setViewport({ width: 360, height: 640, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
  const ready = new Promise((resolve) => page.on("console", (m) => /scene ready/.test(m.text()) && resolve()));
  await page.goto(`${server.url}/index.html`);
  await ready;
  await page.setViewport({ width: 640, height: 360, deviceScaleFactor: 3, hasTouch: true, isMobile: true, isLandscape: true });
  let canvas;
  for (let tries = 0; tries < 60; ++tries) {
    await frames(page, 1);
    canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    if (canvas[0] === 1920) break;
  }
  assert.deepEqual(canvas, [1920, 1080]);
  await page.close();
});
