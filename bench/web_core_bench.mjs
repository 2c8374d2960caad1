// Time and memory of the browser's core converting a route file in node:
// node bench/web_core_bench.mjs build-web/rte-core.mjs FILE [RUNS]
import { readFileSync } from "node:fs";
import { pathToFileURL } from "node:url";

const [modulePath, file, runs = "5"] = process.argv.slice(2);
const { loadRteCore } = await import(pathToFileURL(modulePath).href);
const core = await loadRteCore();
const bytes = readFileSync(file);
const rssWithInput = process.memoryUsage().rss;

let best = Infinity;
let outputBytes = 0;
for (let i = 0; i < Number(runs); ++i) {
  const start = performance.now();
  const { bytes: converted } = core.convertRouteFile(bytes);
  best = Math.min(best, performance.now() - start);
  outputBytes = converted.buffer.byteLength;
}
const peak = process.resourceUsage().maxRSS * 1024;
const mb = (n) => (n / 1e6).toFixed(1);
console.log(`Modul in node: ${mb(bytes.length)} MB in ${best.toFixed(0)} ms (bester von ${runs} Läufen)`);
console.log(`  Speicher des Kerns ${mb(core.memoryBytes())} MB, Ergebnis ${mb(outputBytes)} MB: ` +
  `${((core.memoryBytes() + outputBytes) / bytes.length).toFixed(2)}× die Datei zur Eingabe dazu`);
console.log(`  node höchstens ${mb(peak)} MB, davon ${mb(rssWithInput)} MB mit geladener Eingabe vor dem Umwandeln`);
