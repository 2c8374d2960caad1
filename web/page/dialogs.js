// The page's modal boxes: the error box, the name question of the download
// path, the about box and the guide. Each is a <dialog> shown modal, so the
// window behind it takes no input, as under the desktop window's boxes.
import * as T from './texts.js';
import { messageWithPeriod } from './file_names.js';

// "Ö&ffnen..." as text with the access key underlined.
export function captionNode(caption) {
  const node = document.createDocumentFragment();
  const at = caption.indexOf('&');
  if (at < 0 || at + 1 >= caption.length) {
    node.append(caption.replace('&', ''));
    return node;
  }
  const key = document.createElement('u');
  key.textContent = caption[at + 1];
  node.append(caption.slice(0, at), key, caption.slice(at + 2));
  return node;
}
export const accessKeyOf = (caption) => {
  const at = caption.indexOf('&');
  return at >= 0 ? caption[at + 1].toLowerCase() : '';
};
export const plainCaption = (caption) => caption.replace('&', '');

function newDialog(className, title) {
  const dialog = document.createElement('dialog');
  dialog.className = `box ${className}`;
  const heading = document.createElement('div');
  heading.className = 'box-title';
  heading.textContent = title;
  dialog.append(heading);
  document.body.append(dialog);
  return dialog;
}

function button(caption, onClick) {
  const b = document.createElement('button');
  b.type = 'button';
  b.append(captionNode(caption));
  const key = accessKeyOf(caption);
  if (key) b.dataset.accessKey = key;
  b.addEventListener('click', onClick);
  return b;
}

// Alt+letter presses the dialog's button or field of that access key.
function accessKeys(dialog) {
  dialog.addEventListener('keydown', (event) => {
    if (!event.altKey || event.ctrlKey || event.key.length !== 1) return;
    const target = dialog.querySelector(`[data-access-key="${CSS.escape(event.key.toLowerCase())}"]`);
    if (!target) return;
    event.preventDefault();
    if (target.tagName === 'BUTTON' || target.type === 'checkbox') target.click();
    else target.focus();
  });
}

function shown(dialog, onClose) {
  return new Promise((resolve) => {
    dialog.addEventListener('close', () => {
      const value = onClose();
      dialog.remove();
      resolve(value);
    }, { once: true });
    dialog.showModal();
  });
}

// The error box: application title, stop sign, message with its period,
// the reason below it, one OK button.
// Shows a box of body with one OK button that has the keyboard; resolves
// once the box is closed.
function withOk(dialog, body) {
  const buttons = document.createElement('div');
  buttons.className = 'box-buttons';
  const ok = button(T.OK, () => dialog.close());
  buttons.append(ok);
  dialog.append(body, buttons);
  const closed = shown(dialog, () => undefined);
  ok.focus();
  return closed;
}

export function showError(message, reason = '') {
  const dialog = newDialog('error-box', T.APPLICATION_TITLE);
  dialog.setAttribute('role', 'alertdialog');
  const body = document.createElement('div');
  body.className = 'box-body';
  const sign = document.createElement('span');
  sign.className = 'stop-sign';
  sign.setAttribute('aria-hidden', 'true');
  sign.textContent = '✕';
  const text = document.createElement('div');
  const main = document.createElement('p');
  main.className = 'box-message';
  main.textContent = messageWithPeriod(message);
  text.append(main);
  if (reason) {
    const more = document.createElement('p');
    more.className = 'box-reason';
    more.textContent = reason;
    text.append(more);
  }
  body.append(sign, text);
  return withOk(dialog, body);
}

export function showMessage(title, message, icon) {
  const dialog = newDialog('message-box', title);
  const body = document.createElement('div');
  body.className = 'box-body';
  if (icon) {
    const img = document.createElement('img');
    img.src = icon;
    img.alt = '';
    img.width = 64;
    img.height = 64;
    body.append(img);
  }
  const text = document.createElement('p');
  text.className = 'box-message';
  text.textContent = message;
  body.append(text);
  return withOk(dialog, body);
}

// The save question of the download path: the name, with the proposal.
export function askSaveName(proposal, note) {
  const dialog = newDialog('name-box', T.SAVE_TITLE);
  const form = document.createElement('form');
  form.method = 'dialog';
  const label = document.createElement('label');
  label.append(captionNode(T.SAVE_NAME_LABEL));
  const input = document.createElement('input');
  input.type = 'text';
  input.name = 'dateiname';
  input.value = proposal;
  input.dataset.accessKey = accessKeyOf(T.SAVE_NAME_LABEL);
  input.spellcheck = false;
  label.append(input);
  const filter = document.createElement('select');
  filter.name = 'filter';
  for (const { description } of T.SAVE_FILTERS) {
    const option = document.createElement('option');
    option.textContent = description;
    filter.append(option);
  }
  const hint = document.createElement('p');
  hint.className = 'box-reason';
  hint.textContent = note;
  const buttons = document.createElement('div');
  buttons.className = 'box-buttons';
  let confirmed = false;
  const save = button(T.SAVE_BUTTON, () => {});
  save.type = 'submit';
  const cancel = button(T.CANCEL, () => dialog.close());
  buttons.append(save, cancel);
  form.append(label, filter, hint, buttons);
  form.addEventListener('submit', (event) => {
    event.preventDefault();
    // As in a file dialog, an empty name confirms nothing.
    if (!input.value) return;
    confirmed = true;
    dialog.close();
  });
  dialog.append(form);
  accessKeys(dialog);
  const closed = shown(dialog, () => (confirmed ? input.value : null));
  input.focus();
  input.select();
  return closed;
}

export function showGuide(html) {
  const dialog = newDialog('guide-box', T.GUIDE_TITLE);
  const body = document.createElement('div');
  body.className = 'guide';
  body.innerHTML = html;
  // A link to a section scrolls there, inside the guide.
  body.addEventListener('click', (event) => {
    const link = event.target.closest('a[href^="#"]');
    if (!link) return;
    event.preventDefault();
    body.querySelector(`[id="${CSS.escape(link.getAttribute('href').slice(1))}"]`)?.scrollIntoView();
  });
  const buttons = document.createElement('div');
  buttons.className = 'box-buttons';
  const ok = button(T.BATCH.close, () => dialog.close());
  buttons.append(ok);
  dialog.append(body, buttons);
  accessKeys(dialog);
  const closed = shown(dialog, () => undefined);
  ok.focus();
  return closed;
}

export { newDialog, button, accessKeys, shown };
