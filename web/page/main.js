// The window: two panes with captions and a splitter, the menu bar, the
// status line; the commands run here, the conversion runs in the core.
import { loadRteCore } from 'rte-core';
import * as T from './texts.js';
import { createPane, replaceText, markLosses, markLayout, layoutMarks, goToMark, caretPlace, lineCount,
  programmatic } from './panes.js';
import { createMenuBar } from './menus.js';
import { showError, showMessage, showGuide } from './dialogs.js';
import { saveRouteFile, SaveFailure } from './save.js';
import { createSplitter } from './splitter.js';
import { openBatchDialog } from './batch.js';
import { startAsApp } from './app.js';

// Longer texts than this do not fit into a browser's string, let alone twice.
const PANE_CAPACITY_BYTES = 0x1fff_ffe8 / 2;

class Failure extends Error {
  constructor(message, reason = '') {
    super(message);
    this.reason = reason;
  }
}

const isCapacityError = (error) => error instanceof RangeError
  || (typeof WebAssembly !== 'undefined' && error instanceof WebAssembly.RuntimeError
    && /memory|bounds|unreachable/i.test(error.message));

async function start() {
  const core = await loadRteCore();
  const $ = (id) => document.getElementById(id);
  document.title = T.WINDOW_CAPTION;

  let currentFileName = '';
  // What the opened file's pane text left out (a NUL cut, UTF-16), kept for F5.
  let upperCut;
  let lowerSource = ''; // name of the file the lower pane was converted from
  let lowerByHand = false;
  let lastPane = null;
  let busy = false;

  // Status line: report, caret place; a menu hint stands in for both.
  const report = { normal: '', warning: '', tip: '', upperChanged: false, outOfLayout: '' };
  function showReport() {
    const warnings = [report.warning, report.upperChanged ? T.UPPER_CHANGED : '', report.outOfLayout]
      .filter(Boolean).join(' – ');
    const normal = $('report-normal');
    const warned = $('report-warning');
    normal.textContent = report.normal;
    warned.textContent = (report.normal && warnings ? ' – ' : '') + warnings;
    $('report').title = report.tip;
  }
  function showHint(hint) {
    $('hint').textContent = hint;
    $('hint').hidden = !hint;
    $('report').hidden = !!hint;
    $('caret').hidden = !!hint;
  }
  // The caret of the pane that had the focus last.
  function showCaret(view) {
    if (view !== lastPane) return;
    const { line, field } = caretPlace(view);
    $('caret').textContent = T.CARET_PLACE(line, field);
  }

  const upper = createPane({
    parent: $('upper-pane'),
    name: T.UPPER_PANE_NAME,
    keptText: (text) => core.savableText(text),
    onDocChange: (update) => {
      if (update.transactions.some((tr) => tr.annotation(programmatic))) return;
      report.upperChanged = true;
      report.normal = '';
      report.warning = '';
      showReport();
    },
    onCaret: showCaret,
    onFocus: focusedOn,
  });
  const lower = createPane({
    parent: $('lower-pane'),
    name: T.LOWER_PANE_NAME,
    keptText: (text) => core.savableText(text),
    isLineInLayout: (line) => core.isLineInLayout(line),
    onDocChange: (update) => {
      if (!update.transactions.some((tr) => tr.annotation(programmatic))) lowerByHand = true;
      applySaveRule();
      showLayoutMarks();
    },
    onCaret: showCaret,
    onFocus: focusedOn,
  });
  function focusedOn(view) {
    lastPane = view;
    showCaret(view);
  }
  // Each pane's editor at its element, for tools that read the panes.
  $('upper-pane').paneView = upper;
  $('lower-pane').paneView = lower;
  focusedOn(upper);

  // The one Save rule: saving is offered while the lower pane has a line.
  let saveEnabled = false;
  function offerSave(offered) {
    saveEnabled = offered;
    document.getElementById('cmd-save')?.setAttribute('aria-disabled', String(!offered));
  }
  function applySaveRule() {
    offerSave(lineCount(lower) > 0);
  }
  function showLayoutMarks() {
    const { count, first } = layoutMarks(lower, 3);
    report.outOfLayout = count > 0 ? core.layoutWarning(count, first) : '';
    showReport();
  }

  function showConversion(result, handChangesReplaced) {
    const warnings = result.warnings.map((w) => (typeof w === 'string' ? w : w.text));
    let warning = result.statusWarning ?? '';
    if (handChangesReplaced) warning = warning ? `${T.HAND_CHANGES_REPLACED} – ${warning}` : T.HAND_CHANGES_REPLACED;
    report.normal = result.summary;
    report.warning = warning;
    report.upperChanged = false;
    const all = handChangesReplaced ? [T.HAND_CHANGES_REPLACED, ...warnings] : warnings;
    report.tip = all.length ? `${result.summary}\n${all.join('\n')}` : `${result.summary}\n${T.NOTHING_LOST}`;
    applySaveRule();
    const ranges = result.lostRanges ?? [];
    markLosses(upper, [...new Set(ranges.map((r) => r.line))], ranges);
    markLosses(lower, result.lossyLines ?? []);
    // Converted lines are in the layout: a conversion leaves no layout mark.
    markLayout(lower, []);
    showLayoutMarks();
    showCaret(lastPane);
  }

  // Every command ends a failure in the error box; the page goes on.
  async function runCommand(command) {
    if (busy) return;
    busy = true;
    $('window').setAttribute('aria-busy', 'true');
    try {
      await command();
    } catch (error) {
      let message = T.UNEXPECTED;
      let reason = '';
      if (error instanceof Failure || error instanceof SaveFailure) {
        message = error.message;
        reason = error.reason;
      } else if (isCapacityError(error)) {
        message = T.CAPACITY;
      } else {
        reason = String(error?.message ?? error);
      }
      await showError(message, reason);
    } finally {
      busy = false;
      $('window').setAttribute('aria-busy', 'false');
    }
  }

  // The chooser is not waited for: a browser that never tells of a cancelled
  // choice must not leave the page busy.
  const fileInput = $('open-input');
  fileInput.addEventListener('change', () => {
    const file = fileInput.files[0];
    fileInput.value = '';
    if (file) runCommand(() => openFile(file));
    else applySaveRule();
  });
  fileInput.addEventListener('cancel', () => applySaveRule());

  async function fileOpen() {
    offerSave(false);
    fileInput.click();
  }

  async function openFile(file) {
    offerSave(false);
    currentFileName = file.name;
    document.title = `${T.WINDOW_CAPTION} ${file.name}`;
    replaceText(upper, '');
    upperCut = undefined;
    markLosses(upper, []);
    let result;
    try {
      let bytes;
      if (file.size > PANE_CAPACITY_BYTES) throw new Failure(T.CAPACITY);
      try {
        bytes = new Uint8Array(await file.arrayBuffer());
      } catch (error) {
        if (isCapacityError(error)) throw new Failure(T.CAPACITY);
        throw new Failure(T.CANNOT_OPEN(file.name), error?.message ?? '');
      }
      try {
        result = core.openRouteFile(bytes);
      } catch (error) {
        if (isCapacityError(error)) throw new Failure(T.CAPACITY);
        throw error;
      }
    } catch (error) {
      report.upperChanged = false;
      report.normal = T.FAILED_OPEN(file.name);
      report.warning = lineCount(lower) === 0 ? '' : (lowerSource ? T.LOWER_KEPT_FROM(lowerSource) : T.LOWER_KEPT);
      report.tip = '';
      showReport();
      throw error;
    }
    upperCut = result.textCut;
    replaceText(upper, result.upperText);
    replaceText(lower, result.lowerText);
    lowerSource = file.name;
    lowerByHand = false;
    focusedOn(lower);
    lower.focus();
    showConversion(result, false);
  }

  async function convertAgain() {
    const result = core.convertPaneText(upper.state.doc.toString(), upperCut);
    const before = lower.state.doc.toString();
    const replaced = lowerByHand && before !== result.lowerText;
    replaceText(lower, result.lowerText, { keepForUndo: true });
    lowerByHand = false;
    showConversion(result, replaced);
  }

  async function fileSave() {
    if (!saveEnabled) return;
    const lines = lineCount(lower);
    const bytes = core.savableBytes(lower.state.doc.toString());
    let saved;
    try {
      saved = await saveRouteFile(bytes, currentFileName);
    } catch (error) {
      report.normal = T.NOT_SAVED(error.fileName ?? '');
      report.warning = T.NOTHING_SAVED;
      report.tip = '';
      showReport();
      throw error;
    }
    if (!saved) return;
    report.normal = core.savedSummary(saved.name, lines);
    report.warning = saved.note || (saved.downloaded ? T.SAVED_DOWNLOAD : '');
    report.tip = '';
    showReport();
  }

  function focusedPane() {
    return lastPane === lower ? lower : upper;
  }

  function fileExit() {
    window.close();
    // Only a tab a script opened may close itself.
    report.normal = '';
    report.warning = T.EXIT_REFUSED;
    showReport();
  }

  const commands = {
    open: fileOpen,
    save: fileSave,
    exit: fileExit,
    convert: convertAgain,
    nextLoss: async () => goToMark(focusedPane(), true, focusedPane() === lower),
    previousLoss: async () => goToMark(focusedPane(), false, focusedPane() === lower),
    batch: () => batchDialog([]),
    guide: async () => showGuide(__RTE_GUIDE__),
    about: async () => showMessage(T.ABOUT_TITLE, T.ABOUT_TEXT(__RTE_VERSION__, __RTE_LICENSE__),
      document.querySelector('link[rel=icon]')?.href),
  };
  async function batchDialog(given) {
    const chosen = await openBatchDialog(core, given);
    if (chosen) await openFile(chosen);
  }
  const isEnabled = (id) => (id === 'save' ? saveEnabled : true);
  const run = (id) => runCommand(commands[id]);

  const menuBar = createMenuBar($('menubar'), { run, isEnabled, showHint });
  applySaveRule();

  // The desktop window's keys, taken before the browser's own where it lets
  // a page have them.
  const keys = [
    { test: (e) => e.ctrlKey && !e.shiftKey && !e.altKey && e.code === 'KeyO', id: 'open' },
    { test: (e) => e.ctrlKey && e.shiftKey && !e.altKey && e.code === 'KeyO', id: 'batch' },
    { test: (e) => e.ctrlKey && !e.shiftKey && !e.altKey && e.code === 'KeyS', id: 'save' },
    { test: (e) => e.key === 'F5' && !e.ctrlKey && !e.altKey && !e.shiftKey, id: 'convert' },
    { test: (e) => e.key === 'F8' && !e.ctrlKey && !e.altKey && !e.shiftKey, id: 'nextLoss' },
    { test: (e) => e.key === 'F8' && !e.ctrlKey && !e.altKey && e.shiftKey, id: 'previousLoss' },
    { test: (e) => e.key === 'F1' && !e.ctrlKey && !e.altKey && !e.shiftKey, id: 'guide' },
  ];
  window.addEventListener('keydown', (event) => {
    const key = keys.find((k) => k.test(event));
    if (document.querySelector('dialog[open]')) {
      // Under a box the window's keys do nothing, and not the browser's either.
      if (key) event.preventDefault();
      return;
    }
    if (key) {
      event.preventDefault();
      event.stopPropagation();
      if (menuBar.isOpen()) menuBar.close();
      if (isEnabled(key.id)) run(key.id);
      return;
    }
    if (event.key === 'F10' && !event.ctrlKey && !event.altKey && !event.shiftKey) {
      event.preventDefault();
      menuBar.activate();
      return;
    }
    if (event.altKey && !event.ctrlKey && !event.shiftKey && event.key.length === 1) {
      if (menuBar.openByAccessKey(event.key.toLowerCase())) event.preventDefault();
    }
  }, true);
  // A file dropped onto the page opens; several, or a folder, go to the batch dialog.
  document.addEventListener('dragover', (event) => {
    if (event.dataTransfer?.types?.includes('Files')) {
      event.preventDefault();
      event.dataTransfer.dropEffect = 'copy';
    }
  });
  document.addEventListener('drop', (event) => {
    if (!event.dataTransfer?.types?.includes('Files')) return;
    event.preventDefault();
    if (document.querySelector('dialog[open]')) return;
    const entries = [...event.dataTransfer.items].map((item) => item.webkitGetAsEntry?.()).filter(Boolean);
    const files = [...event.dataTransfer.files];
    if (files.length === 1 && !entries.some((entry) => entry.isDirectory)) {
      runCommand(() => openFile(files[0]));
    } else if (files.length > 0) {
      runCommand(() => batchDialog(entries.length ? entries : files));
    }
  });

  createSplitter($('splitter'), $('upper-panel'), $('lower-panel'));
  startAsApp((files) => runCommand(() => (files.length === 1 ? openFile(files[0]) : batchDialog(files))));
  upper.focus();
  document.body.dataset.ready = 'true';
}

start().catch((error) => {
  showError(T.UNEXPECTED, String(error?.message ?? error));
});
