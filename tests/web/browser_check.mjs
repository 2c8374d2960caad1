// The module in a real browser: serves it with the golden fixtures and a
// page that converts each one, and has headless Chromium load the page.
// node browser_check.mjs MODULE CHECKOUT
import { execFile } from "node:child_process";
import { mkdtempSync, readdirSync, readFileSync, rmSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import { join } from "node:path";

const [modulePath, checkout] = process.argv.slice(2);
const fixtures = join(checkout, "tests/cli/fixtures");
const names = readdirSync(fixtures).filter((n) => n.endsWith(".rte")).sort();

const page = `<!doctype html><html><head><meta charset="utf-8"></head><body><pre id="result">läuft</pre>
<script type="module">
import { loadRteCore } from "./rte-core.mjs";
const result = document.getElementById("result");
try {
  const core = await loadRteCore();
  const failed = [];
  for (const name of ${JSON.stringify(names)}) {
    const get = async (file) => new Uint8Array(await (await fetch(file)).arrayBuffer());
    const { bytes } = core.convertRouteFile(await get(name));
    const expected = await get(name.replace(/\\.rte$/, ".expected"));
    if (bytes.length !== expected.length || bytes.some((b, i) => b !== expected[i])) failed.push(name);
  }
  const text = core.openRouteFile(new Uint8Array([0x84, 0x7c, 0x80, 0x0d, 0x0a])).upperText;
  if (text !== "\\u201e|\\u20ac\\r\\n") failed.push("openRouteFile");
  result.textContent = failed.length ? "FEHLER " + failed.join(" ") : "BESTANDEN " + ${names.length};
} catch (e) {
  result.textContent = "FEHLER " + e;
}
</script></body></html>`;

const files = new Map([["/", { type: "text/html; charset=utf-8", body: page }],
  ["/rte-core.mjs", { type: "text/javascript", body: readFileSync(modulePath) }]]);
for (const name of readdirSync(fixtures))
  files.set(`/${name}`, { type: "application/octet-stream", body: readFileSync(join(fixtures, name)) });

const server = createServer((request, response) => {
  const file = files.get(request.url);
  response.writeHead(file ? 200 : 404, file ? { "Content-Type": file.type } : {});
  response.end(file?.body);
});
await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
const profile = mkdtempSync(join(tmpdir(), "rte-browser-"));
try {
  // Asynchronous: the server runs in this very process.
  const browser = await new Promise((resolve) =>
    execFile("chromium", ["--headless", "--no-sandbox", "--disable-gpu", `--user-data-dir=${profile}`,
        "--virtual-time-budget=30000", "--dump-dom", `http://127.0.0.1:${server.address().port}/`],
      { timeout: 120000, maxBuffer: 1 << 24 }, (error, stdout, stderr) => resolve({ error, stdout, stderr })),
  );
  const shown = /<pre id="result">([^<]*)</.exec(browser.stdout)?.[1] ?? `nichts (${browser.error ?? browser.stderr})`;
  console.log(`Chromium: ${shown}`);
  process.exitCode = shown.startsWith("BESTANDEN") ? 0 : 1;
} finally {
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
