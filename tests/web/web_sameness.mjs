// The browser's core gives what the desktop window gives: every golden
// fixture, the fuzz corpora of the conversion and the pane mapping, and
// random inputs (a fixed seed) through build-web/rte-core.mjs and through
// the native build (native_results), bytes and texts compared.
// node web_sameness.mjs MODULE NATIVE_RESULTS CHECKOUT [RANDOM_INPUTS]
import { spawnSync } from "node:child_process";
import { mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";

const [modulePath, nativeResults, checkout, randomCount = "4000"] = process.argv.slice(2);
const { loadRteCore } = await import(pathToFileURL(modulePath).href);
const core = await loadRteCore();

const fixtures = join(checkout, "tests/cli/fixtures");
const corpora = ["conversion", "line_breaks", "windows1252", "route_line"].map((c) => join(checkout, "tests/fuzz/corpus", c));

// Inputs that route files hold, and then some: fields, every line break,
// NUL, Windows-1252 and UTF-8 letters, UTF-16 starts.
function* randomInputs(count) {
  let state = 0x9e3779b9;
  const next = () => {
    state ^= state << 13;
    state >>>= 0;
    state ^= state >>> 17;
    state ^= state << 5;
    state >>>= 0;
    return state;
  };
  const pieces = ["|", "|", "|", "-|", "\r\n", "\n", "\r", "\0", " ", "a", "Z", "7", "\xe4", "\x80", "\x81", "\xff",
    "\xc3\xa4", "\xe2\x82\xac", "\xf0\x9f\x98\x80", "\xfe\xff", "\xff\xfe", "\t", "1|2|3|-|4|5|6|7|8|9|10|11|12|13|-|"];
  // Every seventh input of 4.2 lines alone, with breaks and now and then a
  // NUL or a letter: the batch takes most of them over.
  const layoutPieces = ["a|b|c|-|d|e|f|g|h|i|j|k|l|m|-|", "|||-|||||||||||-|", "\r\n", "\n", "\r", "\r\n", "\0", "x"];
  for (let n = 0; n < count; ++n) {
    const bytes = [];
    const length = next() % (n % 10 === 0 ? 2000 : 120);
    const from = n % 7 === 3 ? layoutPieces : pieces;
    while (bytes.length < length) {
      const piece = from[next() % (from === pieces ? pieces.length : n % 2 ? 6 : layoutPieces.length)];
      for (let i = 0; i < piece.length; ++i) bytes.push(piece.charCodeAt(i));
    }
    yield Uint8Array.from(bytes);
  }
}

const work = mkdtempSync(join(tmpdir(), "rte-web-sameness-"));
try {
  const cases = [];
  for (const name of readdirSync(fixtures).filter((n) => n.endsWith(".rte")).sort())
    cases.push({ name: `fixture ${name}`, path: join(fixtures, name), golden: join(fixtures, name.replace(/\.rte$/, ".expected")) });
  for (const corpus of corpora)
    for (const name of readdirSync(corpus).sort()) cases.push({ name: `${corpus} ${name}`, path: join(corpus, name) });
  let n = 0;
  for (const bytes of randomInputs(Number(randomCount))) {
    const path = join(work, `random${n}`);
    writeFileSync(path, bytes);
    cases.push({ name: `random input ${n++}`, path });
  }

  // Each input as a file, as text typed into a pane (as a browser reads it),
// and as a file of a batch run.
  const decoder = new TextDecoder();
  const requests = [];
  for (const [i, c] of cases.entries()) {
    c.bytes = new Uint8Array(readFileSync(c.path));
    c.text = decoder.decode(c.bytes);
    c.textPath = join(work, `text${i}`);
    writeFileSync(c.textPath, c.text);
    requests.push(`file ${c.path}`, `text ${c.textPath}`, `batch ${c.path}`);
  }
  const native = spawnSync(nativeResults, { input: requests.join("\n") + "\n", maxBuffer: 1 << 30, encoding: "utf8" });
  if (native.status !== 0) throw new Error(`native_results failed: ${native.stderr}`);
  const results = native.stdout.trim().split("\n").map((l) => JSON.parse(l));
  if (results.length !== requests.length) throw new Error(`native_results answered ${results.length} of ${requests.length}`);

  let failures = 0;
  const same = (c, what, a, b) => {
    const x = JSON.stringify(a);
    const y = JSON.stringify(b);
    if (x === y) return;
    if (++failures <= 20) console.error(`${c.name}: ${what} differs\n  module: ${x.slice(0, 300)}\n  native: ${y.slice(0, 300)}`);
  };
  const base64 = (bytes) => Buffer.from(bytes.buffer, bytes.byteOffset, bytes.length).toString("base64");
  for (const [i, c] of cases.entries()) {
    const file = results[3 * i];
    const text = results[3 * i + 1];
    const batch = results[3 * i + 2];

    const converted = core.convertRouteFile(c.bytes);
    same(c, "saved bytes", base64(converted.bytes), file.bytes);
    same(c, "warnings", converted.warnings, file.warnings);
    if (c.golden) same(c, "golden file", base64(converted.bytes), readFileSync(c.golden).toString("base64"));

    const opened = core.openRouteFile(c.bytes);
    for (const key of ["upperText", "lowerText", "summary", "briefWarnings", "lossyLines", "saveOffered"])
      same(c, `opened ${key}`, opened[key], file[key]);
    same(c, "opened warnings", opened.warnings.map((w) => w.text), file.warnings);
    // A warning's line is the first one its text names; its lower line one
    // of the marked ones.
    const namedLine = (text) => Number(/Zeilen? (\d+)/.exec(text)?.[1] ?? 0);
    same(c, "warnings' lines", opened.warnings.map((w) => w.upperLine), file.warnings.map(namedLine));
    for (const w of opened.warnings)
      if (w.line !== 0 && !file.lossyLines.includes(w.line)) same(c, "warning's lower line", w.line, file.lossyLines);

    same(c, "savable bytes", base64(core.savableBytes(c.text)), text.savable);
    same(c, "lines outside the layout", core.linesOutsideLayout(c.text), text.linesOutsideLayout);
    const paneConverted = core.convertPaneText(c.text);
    for (const key of ["lowerText", "summary", "briefWarnings", "lossyLines", "saveOffered"])
      same(c, `F5 ${key}`, paneConverted[key], text[key]);
    same(c, "F5 warnings", paneConverted.warnings.map((w) => w.text), text.warnings);

    const run = core.batchConvert(c.bytes);
    same(c, "batch bytes", base64(run.bytes ?? c.bytes), batch.bytes);
    for (const key of ["takenOver", "outcome", "warnings", "lossy"]) same(c, `batch ${key}`, run[key], batch[key]);
  }
  const takenOver = cases.filter((c, i) => results[3 * i + 2].takenOver).length;
  console.log(`${cases.length} inputs compared (${takenOver} taken over by the batch), ${failures} differences`);
  process.exitCode = failures === 0 ? 0 : 1;
} finally {
  rmSync(work, { recursive: true, force: true });
}

// A file of 100 MB converts, with the result known line by line, and the
// memory handed across comes back: converting it again, and opening and
// converting more in between, needs no more of the core's memory.
{
  const line = "WP1|47.1|6.2|Hauptstra\xdfe|1|00001|M\xfcnchen|D|7|1.5|2|0:30|Rast|\r\n";
  const converted = "WP1|47.1|6.2|-|Hauptstra\xdfe|1|00001|M\xfcnchen|D|7|1.5|2|0:30|Rast|-|\r\n";
  const lines = Math.ceil(100e6 / line.length);
  const latin1 = (text) => Uint8Array.from(text, (c) => c.charCodeAt(0));
  const repeated = (text, n) => {
    const one = latin1(text);
    const all = new Uint8Array(one.length * n);
    for (let i = 0; i < n; ++i) all.set(one, i * one.length);
    return all;
  };
  const input = repeated(line, lines);
  const first = core.convertRouteFile(input);
  const expected = repeated(converted, lines);
  const sameBytes = first.bytes.length === expected.length && Buffer.compare(Buffer.from(first.bytes.buffer, first.bytes.byteOffset, first.bytes.length), Buffer.from(expected.buffer)) === 0;
  const memory = core.memoryBytes();
  for (let i = 0; i < 3; ++i) {
    core.openRouteFile(latin1(line.repeat(1000)));
    core.convertPaneText(line.repeat(1000));
    core.savableBytes(line.repeat(1000));
    core.convertRouteFile(input);
  }
  const grown = core.memoryBytes() - memory;
  console.log(`100 MB: ${input.length} bytes converted ${sameBytes ? "as expected" : "WRONG"}, warnings ${JSON.stringify(first.warnings)}, core memory ${memory} bytes, grown by ${grown} after more calls`);
  if (!sameBytes || first.warnings.length !== 0 || grown !== 0) process.exitCode = 1;
}
