// How fast the browser page is in headless chromium on this machine:
// 100,000 and 1,000,000 route lines from the chosen file until both panes
// show and the report is there, the tab's memory then, and a key press at
// the end of a 1 MB line. Run after scripts/web.sh:
//   node bench/web/page_speed.mjs
import { readFile, writeFile, mkdtemp, rm, readdir } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { startBrowser, openPage, openWithKeys, pressWith } from '../../web/test/browser.mjs';

const work = await mkdtemp(path.join(os.tmpdir(), 'rte-web-bench-'));

// 78 bytes a line with CR LF, as an old Velko route point.
function routeLines(count) {
  const lines = [];
  for (let i = 0; i < count; i++) {
    const n = String(i).padStart(7, '0');
    lines.push(`P${n}|Hauptstraße ${n.slice(-3)}|5${n.slice(-4)}|Köln|N50.9${n}|E6.9${n}|0|1|2|3|4|5|6|`
      .padEnd(76, 'x').slice(0, 76));
  }
  return Buffer.from(`${lines.join('\r\n')}\r\n`, 'latin1');
}

// The tab's memory: the proportional resident size (PSS) of the largest
// renderer of this browser, the one holding the page.
async function tabMemory(browser) {
  const root = browser.process().pid;
  let largest = 0;
  for (const entry of await readdir('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const command = await readFile(`/proc/${entry}/cmdline`, 'utf8');
      if (!command.includes('--type=renderer') || !(await isBelow(Number(entry), root))) continue;
      const rollup = await readFile(`/proc/${entry}/smaps_rollup`, 'utf8');
      largest = Math.max(largest, Number(/Pss:\s+(\d+)/.exec(rollup)[1]) * 1024);
    } catch {
      // A process that ended meanwhile.
    }
  }
  return largest;
}

async function isBelow(pid, root) {
  for (let at = pid, steps = 0; at > 1 && steps < 8; steps++) {
    const status = await readFile(`/proc/${at}/status`, 'utf8');
    at = Number(/PPid:\s+(\d+)/.exec(status)[1]);
    if (at === root) return true;
  }
  return false;
}

async function timeOpen(browser, lines) {
  const file = path.join(work, `route-${lines}.rte`);
  await writeFile(file, routeLines(lines));
  const { page } = await openPage(browser);
  await page.evaluate(() => {
    document.addEventListener('change', () => {
      window.chosenAt = performance.now();
    }, true);
  });
  await openWithKeys(page, file);
  await page.waitForFunction(() => document.getElementById('window').getAttribute('aria-busy') === 'false'
    && document.getElementById('report-normal').textContent !== ''
    && document.querySelector('#upper-pane .cm-line') && document.querySelector('#lower-pane .cm-line'),
  { timeout: 120_000, polling: 'raf' });
  const seconds = await page.evaluate(() => new Promise((resolve) => {
    requestAnimationFrame(() => resolve((performance.now() - window.chosenAt) / 1000));
  }));
  const memory = await tabMemory(browser);
  const heap = (await page.metrics()).JSHeapUsedSize;
  await page.close();
  await rm(file);
  return { seconds, memory, heap };
}

async function timeKeyInLongLine(browser) {
  const file = path.join(work, 'long-line.rte');
  const fields = [];
  for (let i = 0; fields.join('|').length < 1024 * 1024; i++) fields.push(`Feld${i}`);
  await writeFile(file, Buffer.from(`${fields.join('|')}|\r\n`, 'latin1'));
  const { page } = await openPage(browser);
  await openWithKeys(page, file);
  await page.waitForFunction(() => document.getElementById('window').getAttribute('aria-busy') === 'false'
    && document.getElementById('report-normal').textContent !== '', { timeout: 60_000 });
  await page.click('#upper-pane .cm-content');
  await pressWith(page, 'Control', 'Home');
  await page.keyboard.press('End');
  await page.evaluate(() => {
    window.keyTimes = [];
    document.addEventListener('keydown', () => {
      const at = performance.now();
      requestAnimationFrame(() => setTimeout(() => window.keyTimes.push(performance.now() - at)));
    }, true);
  });
  for (let i = 0; i < 21; i++) {
    await page.keyboard.press('a');
    await page.waitForFunction((n) => window.keyTimes.length === n, { timeout: 10_000 }, i + 1);
  }
  const times = (await page.evaluate(() => window.keyTimes)).sort((a, b) => a - b);
  await page.close();
  await rm(file);
  return { median: times[Math.floor(times.length / 2)], worst: times[times.length - 1] };
}

const { browser, close } = await startBrowser();
try {
  const mb = (n) => `${(n / 1024 / 1024).toFixed(0)} MB`;
  for (const lines of [100_000, 1_000_000]) {
    const { seconds, memory, heap } = await timeOpen(browser, lines);
    console.log(`${lines.toLocaleString('de-DE')} Zeilen öffnen: ${seconds.toFixed(2)} s, Tab ${mb(memory)} `
      + `(JS-Heap ${mb(heap)})`);
  }
  const key = await timeKeyInLongLine(browser);
  console.log(`Taste am Ende einer 1-MB-Zeile: Median ${key.median.toFixed(1)} ms, höchstens ${key.worst.toFixed(1)} ms`);
} finally {
  await close();
  await rm(work, { recursive: true, force: true });
}
