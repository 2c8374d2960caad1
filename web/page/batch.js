// "Mehrere Dateien umwandeln…": files or a folder, converted with the batch
// rules of the core, into a folder the user picks where the browser can,
// else into one ZIP download.
import { zipSync } from 'fflate';
import * as T from './texts.js';
import { newDialog, button, accessKeys, shown, captionNode, accessKeyOf } from './dialogs.js';
import { nameWithoutFolder, replaceExtension } from './file_names.js';

const B = T.BATCH;
const TARGET_CLASH = (target, first, second) =>
  `Datei ${target} ist in diesem Lauf schon das Ziel von ${first}; ${second} wird nicht umgewandelt`;

const isRouteName = (name) => name.length > 4 && name.slice(-4).toLowerCase() === '.rte';
const byNameIgnoringCase = (a, b) => {
  const x = a.name.toLowerCase();
  const y = b.name.toLowerCase();
  return x < y ? -1 : x > y ? 1 : a.name < b.name ? -1 : a.name > b.name ? 1 : 0;
};

// A folder stands for its own entries ending in ".rte", by name; its
// sub-folders are left out, as their files would meet under one name.
function folderFiles(files) {
  const byFolder = new Map();
  for (const file of files) {
    const path = file.webkitRelativePath || file.name;
    const parts = path.split('/');
    if (parts.length !== 2) continue; // deeper: a sub-folder's file
    if (!isRouteName(file.name)) continue;
    const list = byFolder.get(parts[0]) ?? [];
    list.push({ name: file.name, shown: path, file });
    byFolder.set(parts[0], list);
  }
  return [...byFolder.values()].flatMap((list) => list.sort(byNameIgnoringCase));
}

async function entryFiles(entries) {
  const out = [];
  for (const entry of entries) {
    if (entry instanceof File) {
      out.push({ name: entry.name, shown: entry.name, file: entry });
    } else if (entry.isFile) {
      const file = await new Promise((resolve, reject) => entry.file(resolve, reject));
      out.push({ name: file.name, shown: file.name, file });
    } else if (entry.isDirectory) {
      const reader = entry.createReader();
      const children = [];
      for (;;) {
        const batch = await new Promise((resolve, reject) => reader.readEntries(resolve, reject));
        if (batch.length === 0) break;
        children.push(...batch);
      }
      const files = [];
      for (const child of children) {
        if (!child.isFile || !isRouteName(child.name)) continue;
        const file = await new Promise((resolve, reject) => child.file(resolve, reject));
        files.push({ name: file.name, shown: `${entry.name}/${file.name}`, file });
      }
      out.push(...files.sort(byNameIgnoringCase));
    }
  }
  return out;
}

const nextTurn = () => new Promise((resolve) => {
  const channel = new MessageChannel();
  channel.port1.onmessage = () => resolve();
  channel.port2.postMessage(null);
});

let openDialog = null;

// Resolves to the file chosen (double-click) to open in the window, or null.
export async function openBatchDialog(core, given) {
  if (openDialog) {
    openDialog.add(await entryFiles(given));
    return null;
  }
  let chosen = null;
  const dialog = newDialog('batch-box', B.title);
  dialog.id = 'batch-dialog';
  const inputs = [];
  let folder = null; // a directory handle, where the browser has them
  let running = false;
  let cancelRequested = false;

  const hiddenFiles = document.createElement('input');
  hiddenFiles.type = 'file';
  hiddenFiles.multiple = true;
  hiddenFiles.accept = '.rte';
  hiddenFiles.hidden = true;
  hiddenFiles.id = 'batch-files-input';
  const hiddenFolder = document.createElement('input');
  hiddenFolder.type = 'file';
  hiddenFolder.webkitdirectory = true;
  hiddenFolder.hidden = true;
  hiddenFolder.id = 'batch-folder-input';

  const table = document.createElement('table');
  table.className = 'batch-list';
  const body = document.createElement('tbody');
  table.append(body);
  const listBox = document.createElement('div');
  listBox.className = 'batch-list-box';
  listBox.append(table);

  const addFiles = button(B.addFiles, () => hiddenFiles.click());
  const addFolder = button(B.addFolder, () => hiddenFolder.click());
  const remove = button(B.remove, () => {
    for (const row of [...body.querySelectorAll('tr.selected')]) {
      inputs.splice(inputs.indexOf(row.input), 1);
      row.remove();
    }
    refresh();
  });
  const listButtons = document.createElement('div');
  listButtons.className = 'batch-list-buttons';
  listButtons.append(addFiles, addFolder, remove);

  const targetRow = document.createElement('div');
  targetRow.className = 'batch-target';
  const targetLabel = document.createElement('label');
  targetLabel.append(captionNode(B.target));
  const targetName = document.createElement('output');
  targetName.id = 'batch-target-name';
  const canPickFolder = typeof window.showDirectoryPicker === 'function';
  const choose = button(B.chooseTarget, async () => {
    try {
      folder = await window.showDirectoryPicker({ id: 'routenziel', mode: 'readwrite' });
      targetName.textContent = folder.name;
    } catch {
      // Declined: the target stays as it was.
    }
    refresh();
  });
  targetLabel.dataset.accessKey = accessKeyOf(B.target);
  targetRow.append(targetLabel, targetName);
  if (canPickFolder) targetRow.append(choose);
  const zipNote = document.createElement('p');
  zipNote.className = 'box-reason';
  zipNote.textContent = B.zipTarget;
  const replaceBox = document.createElement('label');
  const replace = document.createElement('input');
  replace.type = 'checkbox';
  replace.dataset.accessKey = accessKeyOf(B.replace);
  replaceBox.append(replace, captionNode(B.replace));

  const progress = document.createElement('progress');
  progress.value = 0;
  progress.max = 1;
  const summary = document.createElement('p');
  summary.className = 'batch-summary';
  summary.setAttribute('aria-live', 'polite');

  const copyLog = button(B.copyLog, async () => {
    const lines = [...body.querySelectorAll('tr')].map((row) => B.logLine(row.input.shown, row.outcome.textContent));
    if (summary.textContent) lines.push(summary.textContent);
    try {
      await navigator.clipboard.writeText(lines.join('\n'));
      summary.textContent = B.logCopied(lines.length);
    } catch {
      // No clipboard for this page: the log stays to be selected by hand.
    }
  });
  const convert = button(B.convert, () => runBatch());
  const cancel = button(B.cancel, () => {
    cancelRequested = true;
    summary.textContent = B.cancelling;
  });
  const close = button(B.close, () => dialog.close());
  const buttons = document.createElement('div');
  buttons.className = 'box-buttons';
  buttons.append(copyLog, convert, cancel, close);

  dialog.append(hiddenFiles, hiddenFolder, listBox, listButtons, targetRow);
  if (!canPickFolder) dialog.append(zipNote);
  dialog.append(replaceBox, progress, summary, buttons);
  accessKeys(dialog);
  dialog.addEventListener('cancel', (event) => {
    if (running) event.preventDefault();
  });

  function add(files) {
    for (const input of files) {
      inputs.push(input);
      const row = document.createElement('tr');
      row.input = input;
      const name = document.createElement('td');
      name.textContent = input.shown;
      const outcome = document.createElement('td');
      outcome.className = 'batch-outcome';
      row.outcome = outcome;
      row.append(name, outcome);
      row.addEventListener('click', () => row.classList.toggle('selected'));
      row.addEventListener('dblclick', () => {
        if (running) return;
        chosen = input.file;
        dialog.close();
      });
      body.append(row);
    }
    refresh();
  }
  hiddenFiles.addEventListener('change', () => {
    add([...hiddenFiles.files].map((file) => ({ name: file.name, shown: file.name, file })));
    hiddenFiles.value = '';
  });
  hiddenFolder.addEventListener('change', () => {
    add(folderFiles([...hiddenFolder.files]));
    hiddenFolder.value = '';
  });

  function refresh() {
    const targetReady = !canPickFolder || folder !== null;
    convert.disabled = running || inputs.length === 0 || !targetReady;
    cancel.disabled = !running;
    close.disabled = running;
    addFiles.disabled = running;
    addFolder.disabled = running;
    remove.disabled = running;
    choose.disabled = running;
    replace.disabled = running || !canPickFolder;
  }

  async function exists(name) {
    try {
      await folder.getFileHandle(name);
      return true;
    } catch {
      return false;
    }
  }

  async function writeInFolder(name, bytes) {
    const handle = await folder.getFileHandle(name, { create: true });
    const writable = await handle.createWritable();
    try {
      await writable.write(bytes);
      await writable.close();
    } catch (error) {
      await writable.abort?.().catch(() => {});
      throw error;
    }
  }

  async function runBatch() {
    running = true;
    cancelRequested = false;
    refresh();
    const counts = { inputs: inputs.length, converted: 0, takenOver: 0, checked: 0, targetExists: 0, failed: 0,
      lossy: 0, cancelled: false, checkOnly: false };
    const zipped = {};
    const claimed = new Map();
    const rows = [...body.querySelectorAll('tr')];
    for (const row of rows) {
      row.outcome.textContent = '';
      row.className = '';
    }
    progress.max = rows.length;
    progress.value = 0;
    summary.textContent = B.progress(0, rows.length);
    let done = 0;
    for (const row of rows) {
      if (cancelRequested) break;
      const input = row.input;
      const target = replaceExtension(nameWithoutFolder(input.name), '.rte');
      const key = target.toLowerCase();
      let text;
      let attention = false;
      try {
        if (claimed.has(key)) {
          counts.failed++;
          text = B.error(TARGET_CLASH(target, claimed.get(key), input.shown));
          attention = true;
        } else if (folder && !replace.checked && await exists(target)) {
          counts.targetExists++;
          text = B.notWrittenExists;
          attention = true;
        } else {
          claimed.set(key, input.shown);
          const bytes = new Uint8Array(await input.file.arrayBuffer());
          const result = core.batchConvert(bytes);
          const written = result.bytes ?? bytes;
          if (folder) await writeInFolder(target, written);
          else zipped[target] = written;
          if (result.takenOver) counts.takenOver++;
          else counts.converted++;
          if (result.lossy) {
            counts.lossy++;
            attention = true;
          }
          text = result.outcome;
        }
      } catch (error) {
        counts.failed++;
        attention = true;
        const reason = error?.message ? `: ${error.message}` : '';
        text = B.error(`${T.CANNOT_READ(input.shown)}${reason}`);
      }
      row.outcome.textContent = text;
      if (attention) row.classList.add('attention');
      done++;
      progress.value = done;
      summary.textContent = cancelRequested ? B.cancelling : B.progress(done, rows.length);
      await nextTurn();
    }
    if (done < rows.length) {
      counts.cancelled = true;
      for (const row of rows.slice(done)) {
        row.outcome.textContent = B.cancelled;
        row.classList.add('attention');
      }
    }
    if (!folder && Object.keys(zipped).length > 0) {
      const zip = zipSync(zipped, { level: 6 });
      const url = URL.createObjectURL(new Blob([zip], { type: 'application/zip' }));
      const link = document.createElement('a');
      link.href = url;
      link.download = B.zipName;
      document.body.append(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(url), 60_000);
    }
    summary.textContent = core.batchSummary(counts);
    running = false;
    refresh();
  }

  openDialog = { add };
  add(await entryFiles(given));
  const closed = shown(dialog, () => {
    openDialog = null;
    return chosen;
  });
  (canPickFolder ? choose : addFiles).focus();
  return closed;
}
