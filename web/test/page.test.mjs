// The page in headless Chromium: golden fixtures opened with Strg+O and saved
// with Strg+S, through the browser's save dialog (a real handle of the
// origin-private file system) and through the page's own name question and a
// download; a drop; hand edits; F5, F8 and the layout marks; many files to a
// ZIP; no request beyond the page itself.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFile, readdir, mkdtemp, rm, copyFile, open } from 'node:fs/promises';
import path from 'node:path';
import os from 'node:os';
import { unzipSync } from 'fflate';
import { startBrowser, openPage, openWithKeys, pressWith, statusText, paneText, pagePath } from './browser.mjs';
import { serveFolder } from './static_server.mjs';
import { downloadsInto } from './downloads.mjs';

const fixtures = path.resolve(new URL('../../tests/cli/fixtures', import.meta.url).pathname);
const CAPTION = 'Routenkonverter Velko|4 zu Velko|4.2';

let browser;
let closeBrowser;
let server;
let work;

before(async () => {
  ({ browser, close: closeBrowser } = await startBrowser());
  server = await serveFolder(path.dirname(pagePath));
  work = await mkdtemp(path.join(os.tmpdir(), 'rte-web-test-'));
});
after(async () => {
  await closeBrowser?.();
  await server?.close();
  if (work) await rm(work, { recursive: true, force: true });
});

async function fixtureNames() {
  return (await readdir(fixtures)).filter((n) => n.endsWith('.rte')).map((n) => n.slice(0, -4)).sort();
}

const idle = (page) => page.waitForSelector('#window[aria-busy="false"]', { timeout: 60_000 });

async function openFixture(page, file) {
  try {
    await openWithKeys(page, file);
  } catch (error) {
    throw new Error(`${path.basename(file)}: ${error.message}`);
  }
  const caption = `${CAPTION} ${path.basename(file)}`;
  await page.waitForFunction((c) => document.title === c, { timeout: 60_000 }, caption);
  await idle(page);
}

const saveOffered = (page) => page.$eval('#cmd-save', (e) => e.getAttribute('aria-disabled') === 'false');

async function menuSaveOffered(page) {
  // The menu shows the Save rule when it opens.
  await page.keyboard.press('F10');
  await page.keyboard.press('ArrowDown');
  const offered = await saveOffered(page);
  await page.keyboard.press('Escape');
  await page.keyboard.press('Escape');
  return offered;
}

// From disk the page asks for nothing but itself; served, for nothing but
// its own files (the manifest and the icon of the app).
function assertOnlyThePage(requests, url) {
  const own = url.startsWith('http:') ? new URL(url).origin : url;
  const others = requests.filter((r) => r !== url && !r.startsWith('blob:') && !r.startsWith('data:')
    && !(url.startsWith('http:') && new URL(r).origin === own));
  assert.deepEqual(others, [], 'die Seite hat Adressen angefragt');
}

async function answerPickerFromPrivateFiles(page) {
  await page.evaluate(() => {
    window.showSaveFilePicker = async (options) => {
      window.pickerOptions = JSON.parse(JSON.stringify(options));
      const root = await navigator.storage.getDirectory();
      return root.getFileHandle(window.pickerAnswer ?? options.suggestedName, { create: true });
    };
  });
}

async function privateFileBytes(page, name) {
  const base64 = await page.evaluate(async (n) => {
    const root = await navigator.storage.getDirectory();
    const file = await (await root.getFileHandle(n)).getFile();
    const bytes = new Uint8Array(await file.arrayBuffer());
    let text = '';
    for (const b of bytes) text += String.fromCharCode(b);
    return btoa(text);
  }, name);
  return Buffer.from(base64, 'base64');
}

async function removePickers(page) {
  await page.evaluate(() => {
    for (const name of ['showSaveFilePicker', 'showOpenFilePicker', 'showDirectoryPicker']) {
      Object.defineProperty(window, name, { value: undefined, configurable: true });
    }
  });
}

test('page title, captions, the line about the files, the empty start', async () => {
  const { page, requests, url, errors } = await openPage(browser);
  assert.equal(await page.title(), CAPTION);
  const legends = await page.$$eval('legend', (all) => all.map((l) => l.textContent));
  assert.deepEqual(legends, ['Velko|4.0 oder 4.1 Routendatei', 'Velko|4.2 Routendatei']);
  assert.match(await page.$eval('#stays-here', (e) => e.textContent), /bleiben auf diesem Computer/);
  assert.equal(await menuSaveOffered(page), false);
  // The hints as the desktop window shows them, the separator without one.
  await page.keyboard.press('F10');
  await page.keyboard.press('ArrowDown');
  const hints = [];
  for (let i = 0; i < 3; i++) {
    hints.push(await page.$eval('#hint', (e) => e.textContent));
    await page.keyboard.press('ArrowDown');
  }
  await page.keyboard.press('Escape');
  assert.deepEqual(hints, ['Existierende Datei öffnen', 'Aktuelle Datei Speichern', 'Diese Anwendung beenden']);
  assert.equal(await page.$eval('#hint', (e) => e.hidden), true);
  assert.equal(await page.$eval('#caret', (e) => e.textContent), 'Zeile 1, Feld 1');
  // F1: the guide, the browser's section first, with nothing to load.
  await page.keyboard.press('F1');
  const guide = await page.waitForSelector('dialog.guide-box[open]', { timeout: 10_000 });
  assert.equal(await guide.$eval('h2', (e) => e.id), 'im-browser');
  assert.equal(await guide.$$eval('img', (all) => all.length), 0);
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => !document.querySelector('dialog[open]'), { timeout: 10_000 });
  assert.deepEqual(errors, []);
  assertOnlyThePage(requests, url);
  await page.close();
});

test('every fixture saved through the save dialog gives the native bytes', async () => {
  const { page, requests, url } = await openPage(browser, { url: `${server.url}/${path.basename(pagePath)}` });
  await answerPickerFromPrivateFiles(page);
  for (const name of await fixtureNames()) {
    const expected = await readFile(path.join(fixtures, `${name}.expected`));
    await openFixture(page, path.join(fixtures, `${name}.rte`));
    if (expected.length === 0) {
      assert.equal(await saveOffered(page), false, name);
      continue;
    }
    await page.evaluate(() => {
      window.pickerOptions = null;
    });
    await pressWith(page, 'Control', 'KeyS');
    await page.waitForFunction((n) => document.getElementById('report').textContent.startsWith(`Gespeichert: ${n}.rte`),
      { timeout: 60_000 }, name);
    await idle(page);
    const options = await page.evaluate(() => window.pickerOptions);
    assert.equal(options.suggestedName, `${name}.rte`, name);
    assert.equal((await privateFileBytes(page, `${name}.rte`)).toString("hex"), expected.toString("hex"), name);
  }
  assertOnlyThePage(requests, url);
  await page.close();
});

test('every fixture saved without the pickers goes through the name question and a download', async () => {
  const folder = await mkdtemp(path.join(work, 'downloads-'));
  const downloads = await downloadsInto(browser, folder);
  const { page, requests, url } = await openPage(browser);
  for (const name of await fixtureNames()) {
    // Loaded anew for each: Chromium holds back a page's downloads after the tenth.
    await page.reload({ waitUntil: 'load' });
    await page.waitForSelector('body[data-ready="true"]', { timeout: 30_000 });
    await removePickers(page);
    const expected = await readFile(path.join(fixtures, `${name}.expected`));
    await openFixture(page, path.join(fixtures, `${name}.rte`));
    if (expected.length === 0) continue;
    await pressWith(page, 'Control', 'KeyS');
    const input = await page.waitForSelector('dialog.name-box input', { timeout: 30_000 });
    assert.equal(await input.evaluate((e) => e.value), name);
    const done = downloads.next();
    await page.keyboard.press('Enter');
    const file = await done;
    assert.equal(path.basename(file), `${name}.rte`);
    assert.equal((await readFile(file)).toString('hex'), expected.toString('hex'), name);
    await rm(file);
  }
  assertOnlyThePage(requests, url);
  await page.close();
  await downloads.stop();
});

test('the ".rte" rule for the name typed into the page\'s question', async () => {
  const { page } = await openPage(browser);
  await removePickers(page);
  const folder = await mkdtemp(path.join(work, 'names-'));
  const downloads = await downloadsInto(browser, folder);
  await openFixture(page, path.join(fixtures, 'example.rte'));
  for (const [typed, written] of [['Tour1.txt', 'Tour1.rte'], ['Tour1.alt.txt', 'Tour1.alt.rte'],
    ['Tour1.RTE', 'Tour1.rte'], ['Tour1.', 'Tour1.rte'], ['Tour1', 'Tour1.rte']]) {
    await pressWith(page, 'Control', 'KeyS');
    const input = await page.waitForSelector('dialog.name-box input', { timeout: 30_000 });
    await input.evaluate((e, t) => {
      e.value = t;
    }, typed);
    const done = downloads.next();
    await page.keyboard.press('Enter');
    const file = await done;
    assert.equal(path.basename(file), written, typed);
    await rm(file);
    await idle(page);
  }
  await downloads.stop();
  await page.close();
});

test('a dropped file opens', async () => {
  const { page, requests, url } = await openPage(browser);
  const expected = await readFile(path.join(fixtures, 'example.expected'));
  const target = await page.$('#lower-pane');
  const file = path.join(fixtures, 'example.rte');
  const data = await page.evaluate(async (name, base64) => {
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const transfer = new DataTransfer();
    transfer.items.add(new File([bytes], name));
    const at = document.getElementById('lower-pane');
    at.dispatchEvent(new DragEvent('dragover', { dataTransfer: transfer, bubbles: true, cancelable: true }));
    at.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
    return transfer.files.length;
  }, 'example.rte', (await readFile(file)).toString('base64'));
  assert.equal(data, 1);
  assert.ok(target);
  await page.waitForFunction((c) => document.title === c, { timeout: 30_000 }, `${CAPTION} example.rte`);
  await idle(page);
  const lower = await paneText(page, 'lower-pane');
  assert.equal(Buffer.from(lower.replaceAll('\n', '\r\n'), 'latin1').toString('hex'), expected.toString('hex'));
  assertOnlyThePage(requests, url);
  await page.close();
});

test('hand edits with umlauts and the euro sign are saved in Windows-1252 with CR LF, "?" for what it lacks', async () => {
  const { page } = await openPage(browser, { url: `${server.url}/${path.basename(pagePath)}` });
  await answerPickerFromPrivateFiles(page);
  const expected = await readFile(path.join(fixtures, 'example.expected'));
  await openFixture(page, path.join(fixtures, 'example.rte'));
  assert.ok((await paneText(page, 'lower-pane')).endsWith('\n'));
  await pressWith(page, 'Control', 'End');
  await page.keyboard.type('Grüße|€|ő|');
  // Kept as the window's editor keeps it: what Windows-1252 lacks is "?" at once.
  assert.ok((await paneText(page, 'lower-pane')).endsWith('\nGrüße|€|?|'));
  await page.evaluate(() => {
    window.pickerAnswer = 'handarbeit.rte';
  });
  await pressWith(page, 'Control', 'KeyS');
  await page.waitForFunction(() => document.getElementById('report').textContent.startsWith('Gespeichert: handarbeit'),
    { timeout: 30_000 });
  // The last line as typed: no line break is added after it.
  const typed = Buffer.from([0x47, 0x72, 0xfc, 0xdf, 0x65, 0x7c, 0x80, 0x7c, 0x3f, 0x7c]);
  assert.deepEqual(await privateFileBytes(page, 'handarbeit.rte'), Buffer.concat([expected, typed]));
  await page.close();
});

test('F5 converts the upper text again, hand changes go back with Strg+Z', async () => {
  const { page } = await openPage(browser);
  await page.click('#upper-pane .cm-content');
  await page.keyboard.type('Müller|Straße|€|4|5|6|7|8|9|10|11|12|13|');
  assert.match(await statusText(page), /Oberer Bereich geändert – F5 wandelt neu um/);
  await page.keyboard.press('F5');
  await idle(page);
  assert.equal(await paneText(page, 'lower-pane'), 'Müller|Straße|€|-|4|5|6|7|8|9|10|11|12|13|-|\n');
  assert.doesNotMatch(await statusText(page), /Oberer Bereich geändert/);
  assert.equal(await menuSaveOffered(page), true);
  // A hand change below, replaced by F5 and back with Strg+Z.
  await page.click('#lower-pane .cm-content');
  await pressWith(page, 'Control', 'End');
  await page.keyboard.type('x');
  await page.keyboard.press('F5');
  await idle(page);
  assert.match(await statusText(page), /Änderungen von Hand im unteren Bereich ersetzt – Strg\+Z holt sie zurück/);
  await page.click('#lower-pane .cm-content');
  await pressWith(page, 'Control', 'KeyZ');
  assert.equal(await paneText(page, 'lower-pane'), 'Müller|Straße|€|-|4|5|6|7|8|9|10|11|12|13|-|\nx');
  await page.close();
});

test('F8 and Umschalt+F8 go from loss to loss; lines typed outside the layout are marked', async () => {
  const { page } = await openPage(browser);
  await openFixture(page, path.join(fixtures, 'fields.rte'));
  const caret = () => page.$eval('#caret', (e) => e.textContent);
  assert.equal(await caret(), 'Zeile 1, Feld 1');
  const lossMarks = await page.$$eval('#lower-pane .mark-loss', (all) => all.length);
  assert.equal(lossMarks, 6);
  assert.ok(await page.$$eval('#upper-pane .cm-lostText', (all) => all.length) > 0);
  await page.keyboard.press('F8');
  assert.match(await caret(), /^Zeile 2, /);
  await page.keyboard.press('F8');
  assert.match(await caret(), /^Zeile 5, /);
  await pressWith(page, 'Shift', 'F8');
  assert.match(await caret(), /^Zeile 2, /);
  assert.equal(await page.$$eval('#lower-pane .mark-layout', (all) => all.length), 0);
  await pressWith(page, 'Control', 'End');
  await page.keyboard.type('kaputt');
  await page.waitForSelector('#lower-pane .mark-layout', { timeout: 10_000 });
  assert.match(await statusText(page), /1 Zeile unten nicht im Format Velko\|4\.2 \(Zeile 10\)/);
  assert.equal(await caret(), 'Zeile 10, Feld 1');
  await page.keyboard.type('|');
  assert.equal(await caret(), 'Zeile 10, Feld 2');
  for (let i = 0; i < 7; i++) await page.keyboard.press('Backspace');
  await page.waitForFunction(() => document.querySelectorAll('#lower-pane .mark-layout').length === 0,
    { timeout: 10_000 });
  assert.doesNotMatch(await statusText(page), /nicht im Format/);
  await page.close();
});

test('a file too large for a pane gives the capacity message, and the page goes on', async () => {
  const { page } = await openPage(browser);
  const huge = path.join(work, 'riesig.rte');
  // Sparse: its size counts, no byte of it is read.
  const handle = await open(huge, 'w');
  await handle.truncate(300 * 1024 * 1024);
  await handle.close();
  await openWithKeys(page, huge);
  const box = await page.waitForSelector('dialog.error-box[open]', { timeout: 30_000 });
  assert.equal(await box.$eval('.box-title', (e) => e.textContent), 'Velko4 to Velko4.2 Routenkonverter');
  assert.equal(await box.$eval('.box-message', (e) => e.textContent), 'Text überschreitet Memo-Kapazität.');
  assert.equal(await page.title(), `${CAPTION} riesig.rte`);
  await page.keyboard.press('Enter');
  await idle(page);
  assert.match(await statusText(page), /^Öffnen von riesig\.rte fehlgeschlagen/);
  await rm(huge);
  await openFixture(page, path.join(fixtures, 'example.rte'));
  assert.equal(await saveOffered(page), true);
  await page.close();
});

test('many files go into one ZIP whose entries are the native bytes', async () => {
  const { page, requests, url } = await openPage(browser);
  await removePickers(page);
  const folder = await mkdtemp(path.join(work, 'zip-'));
  const downloads = await downloadsInto(browser, folder);
  const inputs = await mkdtemp(path.join(work, 'inputs-'));
  const names = ['example', 'fields', 'high_bytes', 'breaks_lone_cr'];
  for (const n of names) await copyFile(path.join(fixtures, `${n}.rte`), path.join(inputs, `${n}.rte`));
  // Already in the 4.2 layout: taken over unchanged.
  await copyFile(path.join(fixtures, 'example.expected'), path.join(inputs, 'schon42.rte'));
  await page.keyboard.down('Control');
  await page.keyboard.down('Shift');
  await page.keyboard.press('KeyO');
  await page.keyboard.up('Shift');
  await page.keyboard.up('Control');
  const input = await page.waitForSelector('#batch-files-input', { timeout: 30_000 });
  await input.uploadFile(...[...names, 'schon42'].map((n) => path.join(inputs, `${n}.rte`)));
  await page.waitForFunction(() => document.querySelectorAll('.batch-list tr').length === 5, { timeout: 30_000 });
  const done = downloads.next();
  await page.click('dialog.batch-box button ::-p-text(Umwandeln)');
  const zip = unzipSync(new Uint8Array(await readFile(await done)));
  assert.deepEqual(Object.keys(zip).sort(), [...names, 'schon42'].map((n) => `${n}.rte`).sort());
  for (const n of names) {
    assert.deepEqual(Buffer.from(zip[`${n}.rte`]), await readFile(path.join(fixtures, `${n}.expected`)), n);
  }
  assert.deepEqual(Buffer.from(zip['schon42.rte']), await readFile(path.join(fixtures, 'example.expected')));
  const outcomes = await page.$$eval('.batch-list tr', (rows) => rows.map((r) => r.cells[1].textContent));
  assert.match(outcomes[4], /^Unverändert übernommen – schon Velko\|4\.2/);
  assert.match(outcomes[0], /^Umgewandelt/);
  await downloads.stop();
  assertOnlyThePage(requests, url);
  await page.close();
});

test('many files into a folder the user picks: existing files kept unless replacing is chosen', async () => {
  const { page, requests, url } = await openPage(browser, { url: `${server.url}/${path.basename(pagePath)}` });
  await page.evaluate(async () => {
    const root = await navigator.storage.getDirectory();
    const folder = await root.getDirectoryHandle('ziel', { create: true });
    const old = await (await folder.getFileHandle('fields.rte', { create: true })).createWritable();
    await old.write('alt');
    await old.close();
    window.showDirectoryPicker = async () => folder;
  });
  const inputs = await mkdtemp(path.join(work, 'folder-inputs-'));
  for (const n of ['example', 'fields']) await copyFile(path.join(fixtures, `${n}.rte`), path.join(inputs, `${n}.rte`));
  await page.keyboard.down('Control');
  await page.keyboard.down('Shift');
  await page.keyboard.press('KeyO');
  await page.keyboard.up('Shift');
  await page.keyboard.up('Control');
  const input = await page.waitForSelector('#batch-files-input', { timeout: 30_000 });
  await input.uploadFile(path.join(inputs, 'example.rte'), path.join(inputs, 'fields.rte'));
  await page.waitForFunction(() => document.querySelectorAll('.batch-list tr').length === 2, { timeout: 30_000 });
  await page.click('dialog.batch-box button ::-p-text(Durchsuchen)');
  await page.waitForFunction(() => document.getElementById('batch-target-name').textContent === 'ziel',
    { timeout: 30_000 });
  const bytesIn = (name) => page.evaluate(async (n) => {
    const root = await navigator.storage.getDirectory();
    const folder = await root.getDirectoryHandle('ziel');
    const file = await (await folder.getFileHandle(n)).getFile();
    return [...new Uint8Array(await file.arrayBuffer())];
  }, name);
  const runAndWait = async () => {
    await page.click('dialog.batch-box button ::-p-text(Umwandeln)');
    // The click starts the run at once: the button is off until it ends.
    await page.waitForFunction(() => [...document.querySelectorAll('dialog.batch-box button')]
      .find((b) => b.textContent === 'Umwandeln')?.disabled === false
      && [...document.querySelectorAll('.batch-list .batch-outcome')].every((c) => c.textContent !== ''),
    { timeout: 60_000 });
    return page.$$eval('.batch-list .batch-outcome', (cells) => cells.map((c) => c.textContent));
  };
  let outcomes = await runAndWait();
  assert.match(outcomes[0], /^Umgewandelt/);
  assert.equal(outcomes[1], 'Nicht geschrieben: Zieldatei existiert');
  assert.deepEqual(Buffer.from(await bytesIn('example.rte')), await readFile(path.join(fixtures, 'example.expected')));
  assert.equal(Buffer.from(await bytesIn('fields.rte')).toString(), 'alt');
  await page.click('dialog.batch-box label ::-p-text(ersetzen)');
  outcomes = await runAndWait();
  assert.match(outcomes[1], /^Umgewandelt/);
  assert.deepEqual(Buffer.from(await bytesIn('fields.rte')), await readFile(path.join(fixtures, 'fields.expected')));
  assertOnlyThePage(requests, url);
  await page.close();
});
