// Opens the browser build of corvel-web-bench in headless Chromium and prints its lines.
// node run-in-chromium.mjs PAGE_FOLDER (Chromium and puppeteer-core as the page's tests use them).
import path from "node:path";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const { launchBrowser } = await import(path.join(here, "../../tests/web/browser.mjs"));
const { startPageServer } = await import(path.join(here, "../../tests/web/pageServer.mjs"));

const server = await startPageServer(path.resolve(process.argv[2]));
const { browser, close } = await launchBrowser();
try {
  const page = await browser.newPage();
  const done = new Promise((resolve) => {
    page.on("console", (m) => {
      const text = m.text();
      if (text.startsWith("web-bench ")) console.log(text);
      if (text.startsWith("web-bench level change")) resolve();
    });
  });
  await page.goto(`${server.url}/index.html`);
  await done;
} finally {
  await close();
  await server.close();
}
