// Save: the browser's save dialog where it has one, else the page's own name
// question and a download. Either way the desktop window's proposal and
// ".rte" rule decide the name.
import * as T from './texts.js';
import { askSaveName } from './dialogs.js';
import { saveProposal, saveTargetName } from './file_names.js';

export class SaveFailure extends Error {
  constructor(message, reason, name) {
    super(message);
    this.reason = reason;
    this.fileName = name;
  }
}

function download(bytes, name) {
  const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  link.hidden = true;
  document.body.append(link);
  link.click();
  link.remove();
  // The download has taken the bytes once the click is handled.
  setTimeout(() => URL.revokeObjectURL(url), 60_000);
}

async function writeHandle(handle, bytes) {
  let writable;
  try {
    writable = await handle.createWritable();
  } catch (error) {
    throw new SaveFailure(T.CANNOT_CREATE(handle.name), error?.message ?? '', handle.name);
  }
  try {
    await writable.write(bytes);
    await writable.close();
  } catch (error) {
    await writable.abort?.().catch(() => {});
    throw new SaveFailure(T.WRITE_FAILED, error?.message ?? '', handle.name);
  }
}

// Returns { name, downloaded, note } or null when the user declined.
export async function saveRouteFile(bytes, openedName) {
  const proposal = saveProposal(openedName);
  if (typeof window.showSaveFilePicker === 'function') {
    let handle = null;
    try {
      handle = await window.showSaveFilePicker({
        ...(proposal ? { suggestedName: `${proposal}.rte` } : {}),
        types: T.SAVE_FILTERS,
        id: 'routendateien',
      });
    } catch (error) {
      if (error?.name === 'AbortError') return null;
      // A picker the browser refuses here (a frame, a policy): the page's own way.
      handle = null;
    }
    if (handle) {
      const target = saveTargetName(handle.name);
      if (target.toLowerCase() === handle.name.toLowerCase()) {
        await writeHandle(handle, bytes);
        return { name: handle.name, downloaded: false, note: '' };
      }
      // The picker lets the page write the chosen file only, not its ".rte" sibling.
      download(bytes, target);
      return { name: target, downloaded: true, note: T.SAVE_OTHER_NAME(handle.name, target) };
    }
  }
  const confirmed = await askSaveName(proposal, T.SAVE_DOWNLOAD_NOTE);
  if (confirmed === null) return null;
  const target = saveTargetName(confirmed);
  download(bytes, target);
  return { name: target, downloaded: true, note: '' };
}
