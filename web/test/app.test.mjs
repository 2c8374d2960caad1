// Served from 127.0.0.1 the page is an installable app: a valid manifest
// with the ".rte" file handler, an active service worker, and a reload
// that works with the server stopped.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { startBrowser, openPage, pagePath } from './browser.mjs';
import { serveFolder } from './static_server.mjs';

let browser;
let closeBrowser;
before(async () => {
  ({ browser, close: closeBrowser } = await startBrowser());
});
after(async () => {
  await closeBrowser?.();
});

test('manifest valid, service worker active, offline after the first visit', async () => {
  const server = await serveFolder(path.dirname(pagePath));
  let stopped = false;
  try {
    const { page } = await openPage(browser, { url: `${server.url}/${path.basename(pagePath)}` });
    await page.waitForFunction(async () => (await navigator.serviceWorker.ready).active?.state === 'activated'
      && navigator.serviceWorker.controller !== null, { timeout: 60_000, polling: 200 });
    const session = await page.createCDPSession();
    const manifest = await session.send('Page.getAppManifest');
    assert.deepEqual(manifest.errors, []);
    const parsed = JSON.parse(manifest.data);
    assert.equal(parsed.start_url, './routenkonverter.html');
    assert.deepEqual(parsed.file_handlers[0].accept, { 'application/x-velko-route': ['.rte'] });
    const installable = await session.send('Page.getInstallabilityErrors');
    assert.deepEqual(installable.installabilityErrors, []);
    await server.close();
    stopped = true;
    await page.reload({ waitUntil: 'load' });
    await page.waitForSelector('body[data-ready="true"]', { timeout: 30_000 });
    assert.equal(await page.title(), 'Routenkonverter Velko|4 zu Velko|4.2');
    await page.close();
  } finally {
    if (!stopped) await server.close();
  }
});
