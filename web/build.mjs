// Builds the one self-contained page: script, styles, core and icon inlined.
//   node build.mjs <rte-core.mjs> <out folder>
import { build } from 'esbuild';
import { readFile, writeFile, mkdir } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import * as T from './page/texts.js';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '..');
const corePath = path.resolve(process.argv[2] ?? path.join(root, 'build-web', 'rte-core.mjs'));
const outFolder = path.resolve(process.argv[3] ?? path.join(root, 'build-web'));

const cmake = await readFile(path.join(root, 'CMakeLists.txt'), 'utf8');
const version = /project\(routenkonverter VERSION ([0-9.]+)/.exec(cmake)[1];
const license = /set\(RTE_LICENSE "([^"]+)"\)/.exec(cmake)[1];

const bundled = await build({
  entryPoints: [path.join(here, 'page', 'main.js')],
  bundle: true,
  format: 'esm',
  minify: true,
  write: false,
  legalComments: 'none',
  target: ['chrome109', 'edge109', 'firefox115', 'safari16'],
  alias: { 'rte-core': corePath },
  define: { __RTE_VERSION__: JSON.stringify(version), __RTE_LICENSE__: JSON.stringify(license) },
  logLevel: 'warning',
});
// Inside the inline <script> a "</script" would end it early.
const script = bundled.outputFiles[0].text.replaceAll('</script', '<\\/script');
const style = await readFile(path.join(here, 'page', 'style.css'), 'utf8');
const icon = await readFile(path.join(root, 'desktop', 'icons', 'routenkonverter.svg'));
const iconUrl = `data:image/svg+xml;base64,${icon.toString('base64')}`;
const escape = (text) => text.replaceAll('&', '&amp;').replaceAll('<', '&lt;').replaceAll('"', '&quot;');

const fills = {
  '@ICON@': iconUrl,
  '@STYLE@': style,
  '@STAYS_HERE@': escape(T.STAYS_HERE),
  '@UPPER_CAPTION@': escape(T.UPPER_CAPTION),
  '@LOWER_CAPTION@': escape(T.LOWER_CAPTION),
  '@CARET_NAME@': escape(T.CARET_PLACE_NAME),
  '@OPEN_ACCEPT@': escape(T.OPEN_ACCEPT),
  '@SCRIPT@': script,
};
const template = await readFile(path.join(here, 'page', 'index.html'), 'utf8');
// One pass, so that nothing filled in is filled again.
const page = template.replace(/@[A-Z_]+@/g, (key) => {
  if (!(key in fills)) throw new Error(`unbekannter Platzhalter ${key}`);
  return fills[key];
});
await mkdir(outFolder, { recursive: true });
await writeFile(path.join(outFolder, 'routenkonverter.html'), page);
console.log(`${path.join(outFolder, 'routenkonverter.html')}: ${page.length} Bytes`);
