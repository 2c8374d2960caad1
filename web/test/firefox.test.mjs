// The fixtures in Debian's firefox-esr too, driven over WebDriver BiDi,
// where it is installed: Firefox has no save dialog for pages, so every
// save goes through the page's own name question and a download, whose
// bytes the test takes from the Blob the page hands to the browser.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile, readdir, mkdtemp, rm } from 'node:fs/promises';
import { execFileSync } from 'node:child_process';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';
import { pagePath } from './browser.mjs';

const fixtures = path.resolve(new URL('../../tests/cli/fixtures', import.meta.url).pathname);
const CAPTION = 'Routenkonverter Velko|4 zu Velko|4.2';

function firefoxPath() {
  try {
    return execFileSync('sh', ['-c', 'command -v firefox-esr'], { encoding: 'utf8' }).trim();
  } catch {
    return '';
  }
}

test('every fixture opened and saved in firefox-esr gives the native bytes', { skip: !firefoxPath() && 'firefox-esr fehlt' },
  async () => {
    const profile = await mkdtemp(path.join(os.tmpdir(), 'rte-firefox-'));
    const browser = await puppeteer.launch({
      browser: 'firefox', executablePath: firefoxPath(), headless: true, userDataDir: profile,
      extraPrefsFirefox: {
        // The closed network refuses Firefox's own connections; it is not to try them.
        'app.update.enabled': false, 'browser.safebrowsing.malware.enabled': false,
        'browser.safebrowsing.phishing.enabled': false, 'network.captive-portal-service.enabled': false,
        'network.connectivity-service.enabled': false, 'datareporting.policy.dataSubmissionEnabled': false,
        'toolkit.telemetry.enabled': false, 'extensions.update.enabled': false,
      },
    });
    try {
      const page = await browser.newPage();
      const requests = [];
      page.on('request', (request) => requests.push(request.url()));
      const url = pathToFileURL(pagePath).href;
      await page.goto(url, { waitUntil: 'load' });
      await page.waitForSelector('body[data-ready="true"]', { timeout: 30_000 });
      assert.equal(await page.evaluate(() => typeof window.showSaveFilePicker), 'undefined');
      await page.evaluate(() => {
        const make = URL.createObjectURL.bind(URL);
        URL.createObjectURL = (blob) => {
          window.lastBlob = blob;
          return make(blob);
        };
      });
      const names = (await readdir(fixtures)).filter((n) => n.endsWith('.rte')).map((n) => n.slice(0, -4)).sort();
      for (const name of names) {
        const expected = await readFile(path.join(fixtures, `${name}.expected`));
        const input = await page.$('#open-input');
        await input.uploadFile(path.join(fixtures, `${name}.rte`));
        await page.waitForFunction((c) => document.title === c, { timeout: 60_000 }, `${CAPTION} ${name}.rte`);
        await page.waitForSelector('#window[aria-busy="false"]', { timeout: 60_000 });
        if (expected.length === 0) continue;
        await page.evaluate(() => {
          window.lastBlob = null;
        });
        await page.keyboard.down('Control');
        await page.keyboard.press('s');
        await page.keyboard.up('Control');
        const field = await page.waitForSelector('dialog.name-box input', { timeout: 30_000 });
        assert.equal(await field.evaluate((e) => e.value), name);
        await page.keyboard.press('Enter');
        await page.waitForFunction(() => window.lastBlob !== null, { timeout: 30_000 });
        const hex = await page.evaluate(async () => [...new Uint8Array(await window.lastBlob.arrayBuffer())]
          .map((b) => b.toString(16).padStart(2, '0')).join(''));
        assert.equal(hex, expected.toString('hex'), name);
      }
      const others = requests.filter((r) => r !== url && !r.startsWith('blob:') && !r.startsWith('data:'));
      assert.deepEqual(others, []);
    } finally {
      await browser.close();
      await rm(profile, { recursive: true, force: true });
    }
  });
