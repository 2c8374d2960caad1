// Builds the one self-contained page: script, styles, core and icon inlined.
//   node build.mjs <rte-core.mjs> <out folder>
import { build } from 'esbuild';
import { readFile, writeFile, mkdir } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { Marked } from 'marked';
import * as T from './page/texts.js';
import { MANIFEST_FILE, WORKER_FILE } from './page/app.js';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '..');
const corePath = path.resolve(process.argv[2] ?? path.join(root, 'build-web', 'rte-core.mjs'));
const outFolder = path.resolve(process.argv[3] ?? path.join(root, 'build-web'));

const cmake = await readFile(path.join(root, 'CMakeLists.txt'), 'utf8');
const version = /project\(routenkonverter VERSION ([0-9.]+)/.exec(cmake)[1];
const license = /set\(RTE_LICENSE "([^"]+)"\)/.exec(cmake)[1];

// The guide (F1) is the users' part of the README, the browser's section first.
const readme = await readFile(path.join(root, 'README.md'), 'utf8');
function readmePart(first, next) {
  const start = readme.indexOf(`\n${first}\n`);
  const end = readme.indexOf(`\n${next}\n`, start + 1);
  if (start < 0 || end < 0) throw new Error(`README.md: Abschnitt ${first} oder ${next} fehlt`);
  return readme.slice(start, end);
}
const guideMarkdown = [
  readmePart('## Im Browser', '## Plattformen'),
  readmePart('## Was umgewandelt wird', '## `rte-konvert`'),
  readmePart('## Was die Warnungen bedeuten', '## Im Browser'),
].join('\n');
const slug = (text) => text.toLowerCase().trim().replace(/<[^>]+>/g, '').replace(/[^\p{L}\p{N} _-]/gu, '')
  .replace(/ /g, '-');
const guideMarked = new Marked({
  renderer: {
    heading({ tokens, depth }) {
      const inner = this.parser.parseInline(tokens);
      return `<h${depth} id="${slug(inner.replace(/<[^>]+>/g, ''))}">${inner}</h${depth}>\n`;
    },
    // Nothing that would load: pictures leave their text, links out of the guide stay text.
    image: ({ text }) => text,
    link({ href, tokens }) {
      const inner = this.parser.parseInline(tokens);
      return href.startsWith('#') ? `<a href="${href}">${inner}</a>` : inner;
    },
    html: () => '',
  },
});
const guideHtml = guideMarked.parse(guideMarkdown);

const bundled = await build({
  entryPoints: [path.join(here, 'page', 'main.js')],
  bundle: true,
  format: 'esm',
  minify: true,
  write: false,
  legalComments: 'none',
  target: ['chrome109', 'edge109', 'firefox115', 'safari16'],
  alias: { 'rte-core': corePath },
  define: { __RTE_VERSION__: JSON.stringify(version), __RTE_LICENSE__: JSON.stringify(license),
    __RTE_GUIDE__: JSON.stringify(guideHtml) },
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

// What makes it an installable app where a web server serves the folder.
const pageFile = 'routenkonverter.html';
const iconFile = 'routenkonverter.svg';
await writeFile(path.join(outFolder, iconFile), icon);
// Browsers install an app only with a picture of 144 pixels or more.
const { execFileSync } = await import('node:child_process');
const pngIcons = [192, 512].map((size) => {
  const file = `routenkonverter-${size}.png`;
  execFileSync('rsvg-convert', ['-w', String(size), '-h', String(size), '-o', path.join(outFolder, file),
    path.join(root, 'desktop', 'icons', 'routenkonverter.svg')]);
  return { src: file, sizes: `${size}x${size}`, type: 'image/png', purpose: 'any' };
});
const manifest = {
  name: T.WINDOW_CAPTION,
  short_name: 'Routenkonverter',
  description: 'Velko|4.0- und 4.1-Routendateien in das Format von Velko|4.2 umwandeln',
  lang: 'de',
  start_url: `./${pageFile}`,
  scope: './',
  display: 'standalone',
  background_color: '#f0f0f0',
  theme_color: '#1f4e79',
  icons: [...pngIcons, { src: iconFile, sizes: 'any', type: 'image/svg+xml', purpose: 'any' }],
  file_handlers: [{ action: `./${pageFile}`, accept: { 'application/x-velko-route': ['.rte'] } }],
};
await writeFile(path.join(outFolder, MANIFEST_FILE), `${JSON.stringify(manifest, null, 2)}\n`);
const files = [pageFile, MANIFEST_FILE, iconFile, ...pngIcons.map((i) => i.src)];
// The cache's name changes with the page, so a new build replaces the old one.
const { createHash } = await import('node:crypto');
const stamp = createHash('sha256').update(page).digest('hex').slice(0, 16);
const worker = `// Keeps the Routenkonverter working offline after the first visit.
const CACHE = 'routenkonverter-${stamp}';
const FILES = ${JSON.stringify(files)};
self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});
self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('routenkonverter-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.match(event.request, { ignoreSearch: true }).then((hit) => hit || fetch(event.request)));
});
`;
await writeFile(path.join(outFolder, WORKER_FILE), worker);
console.log(`${path.join(outFolder, pageFile)}: ${page.length} Bytes`);
