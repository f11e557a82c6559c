// The page against corvel-devserver --web over HTTPS, one origin for the page and the game's
// servers (?same-origin): the browser's fetch brings the clock and the remote data, and an
// answer past the game's limit is refused as on the desktop. Needs build/web and the native
// build's corvel-devserver (CORVEL_DEVSERVER names another).
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync, spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { launchBrowser } from "./browser.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const devserver = process.env.CORVEL_DEVSERVER ?? path.join(root, "build/default/corvel-devserver");
const certs = path.join(root, "build/certs");

let browser;
let closeBrowser;
let scratch;

before(async () => {
  assert.ok(fs.existsSync(devserver), `no dev server at ${devserver}: build the default preset`);
  execFileSync("bash", [path.join(root, "scripts/make-certs.sh"), certs]);
  scratch = fs.mkdtempSync(path.join(os.tmpdir(), "corvel-servers-"));
  // The dev certificate authority is this machine's own; the browser is told to take it.
  ({ browser, close: closeBrowser } = await launchBrowser(["--ignore-certificate-errors"]));
});

after(async () => {
  await closeBrowser?.();
  if (scratch) fs.rmSync(scratch, { recursive: true, force: true });
});

// Starts the dev server on a free HTTPS port; resolves with { origin, stop }.
function startDevServer(args) {
  const child = spawn(devserver, ["--http-port", "off", "--https-port", "0", "--certs", certs,
    "--web", path.join(root, "build/web"), "--quiet", ...args], { stdio: ["ignore", "pipe", "inherit"] });
  return new Promise((resolve, reject) => {
    let out = "";
    child.stdout.on("data", (chunk) => {
      out += chunk;
      const match = /listening https 127\.0\.0\.1:(\d+)/.exec(out);
      if (match) resolve({ origin: `https://127.0.0.1:${match[1]}`, stop: () => child.kill("SIGTERM") });
    });
    child.on("exit", (code) => reject(new Error(`dev server ended (${code}): ${out}`)));
  });
}

// Opens `url` and resolves with the first console line matching `pattern`; every line goes to `lines`.
async function consoleUntil(page, url, pattern, lines = []) {
  const found = new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`no ${pattern} in:\n${lines.join("\n")}`)), 30000);
    page.on("console", (m) => {
      lines.push(m.text());
      if (pattern.test(m.text())) { clearTimeout(timer); resolve(m.text()); }
    });
  });
  await page.goto(url);
  return found;
}

test("the page's fetch reaches the dev server that serves it, within the game's limits", async () => {
  const big = path.join(scratch, "big.json");
  fs.writeFileSync(big, JSON.stringify({ json_info: { json_id: "big" }, padding: "x".repeat(2 << 20) }));
  const cases = [
    { name: "clock", args: ["--timestamp", "1700000000"], line: /launch check: UTC 1700000000/ },
    { name: "remote data", args: [], line: /TarnwickRemoteData - document applied/ },
    { name: "remote data past its limit", args: ["--remote-data", big], line: /TarnwickRemoteData - Error : response larger than 1048576 bytes/ },
  ];
  for (const c of cases) {
    const server = await startDevServer(c.args);
    try {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      const line = await consoleUntil(page, `${server.origin}/?same-origin`, c.line);
      assert.match(line, c.line, c.name);
      await context.close();
    } finally {
      server.stop();
    }
  }
});

test("the kit's example shows its placement from the dev server in the page", async () => {
  const server = await startDevServer([]);
  try {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({ width: 360, height: 640, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
    const lines = [];
    const line = await consoleUntil(page, `${server.origin}/kit/`, /^DidShowAd /, lines);
    assert.match(line, /^DidShowAd \S+ \d+$/);
    await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 1500))); // its picture is drawn
    // Its texts and the close button's cross are drawn with the fonts packed with the page.
    assert.deepEqual(lines.filter((l) => /cannot open font/.test(l)), []);
    const shots = process.env.CORVEL_WEB_SHOTS;
    if (shots) {
      fs.mkdirSync(shots, { recursive: true });
      await page.screenshot({ path: path.join(shots, "kit-1080x1920.png") });
    }
    await context.close();
  } finally {
    server.stop();
  }
});
