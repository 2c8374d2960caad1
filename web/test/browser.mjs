// Debian's chromium, headless, driven by puppeteer-core, on the page from
// disk; every request the page makes is logged.
import puppeteer from 'puppeteer-core';
import { execFileSync } from 'node:child_process';
import { mkdtemp, rm } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

export function chromiumPath() {
  return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
}

export const pagePath = path.resolve(process.env.RTE_WEB_PAGE
  ?? new URL('../../build-web/routenkonverter.html', import.meta.url).pathname);

export async function startBrowser() {
  const profile = await mkdtemp(path.join(os.tmpdir(), 'rte-chromium-'));
  const args = ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
    '--no-default-browser-check', `--user-data-dir=${profile}`];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args,
    userDataDir: profile, protocolTimeout: 180_000 });
  const close = async () => {
    await browser.close();
    await rm(profile, { recursive: true, force: true });
  };
  return { browser, close };
}

// A fresh tab on the page; requests holds every address it asked for.
export async function openPage(browser, { url = pathToFileURL(pagePath).href } = {}) {
  const page = await browser.newPage();
  const requests = [];
  page.on('request', (request) => requests.push(request.url()));
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  await page.bringToFront();
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForSelector('body[data-ready="true"]', { timeout: 30_000 });
  // The tab in front with the keyboard in its upper pane, as a user starts.
  await page.bringToFront();
  await page.click('#upper-pane .cm-content');
  return { page, requests, errors, url };
}

// Strg+O with the file chooser answered by the given file. The window takes
// no command while one runs or a box is open, as the desktop window does:
// the key waits for it to be free.
export async function openWithKeys(page, file) {
  await page.waitForFunction(() => !document.querySelector('dialog[open]')
    && document.getElementById('window').getAttribute('aria-busy') !== 'true', { timeout: 60_000 });
  const [chooser] = await Promise.all([page.waitForFileChooser({ timeout: 30_000 }), page.keyboard.down('Control')
    .then(() => page.keyboard.press('KeyO')).then(() => page.keyboard.up('Control'))]);
  await chooser.accept([file]);
}

export async function pressWith(page, modifier, key) {
  await page.keyboard.down(modifier);
  await page.keyboard.press(key);
  await page.keyboard.up(modifier);
}

export const statusText = (page) => page.$eval('#report', (e) => e.textContent);
export const paneText = (page, id) => page.$eval(`#${id}`, (e) => e.paneView.state.doc.toString());
