// The menu bar: mouse and keyboard (F10 or Alt+letter where the browser
// leaves it to the page, arrows, Return, Escape); the highlighted entry's
// hint goes to the status line, as the desktop window shows it.
import { MENUS } from './texts.js';
import { captionNode, accessKeyOf } from './dialogs.js';

export function createMenuBar(bar, { run, isEnabled, showHint }) {
  let openIndex = -1;
  let returnFocus = null;
  const tops = [];
  const popups = [];

  MENUS.forEach((menu, index) => {
    const holder = document.createElement('div');
    holder.className = 'menu';
    const top = document.createElement('button');
    top.type = 'button';
    top.className = 'menu-top';
    top.id = `menu-${menu.id}`;
    top.setAttribute('aria-haspopup', 'menu');
    top.setAttribute('aria-expanded', 'false');
    top.append(captionNode(menu.caption));
    top.tabIndex = -1;
    const popup = document.createElement('div');
    popup.className = 'menu-popup';
    popup.setAttribute('role', 'menu');
    popup.hidden = true;
    for (const entry of menu.entries) {
      if (entry.separator) {
        const line = document.createElement('div');
        line.className = 'menu-separator';
        line.setAttribute('role', 'separator');
        line.addEventListener('mouseenter', () => showHint(''));
        popup.append(line);
        continue;
      }
      const item = document.createElement('div');
      item.className = 'menu-item';
      item.id = `cmd-${entry.id}`;
      item.setAttribute('role', 'menuitem');
      item.tabIndex = -1;
      item.dataset.command = entry.id;
      item.dataset.accessKey = accessKeyOf(entry.caption);
      const caption = document.createElement('span');
      caption.className = 'menu-caption';
      caption.append(captionNode(entry.caption));
      const key = document.createElement('span');
      key.className = 'menu-key';
      key.textContent = entry.key;
      item.append(caption, key);
      // Disabled entries stop the highlight and show their hint too.
      item.addEventListener('mouseenter', () => item.focus());
      item.addEventListener('focus', () => showHint(entry.hint));
      item.addEventListener('click', () => choose(entry.id));
      popup.append(item);
    }
    top.addEventListener('mousedown', (event) => {
      event.preventDefault();
      if (openIndex === index) close();
      else open(index, false);
    });
    top.addEventListener('mouseenter', () => {
      if (openIndex >= 0 && openIndex !== index) open(index, false);
    });
    holder.append(top, popup);
    bar.append(holder);
    tops.push(top);
    popups.push(popup);
  });

  function items(index) {
    return [...popups[index].querySelectorAll('.menu-item')];
  }

  function refresh(index) {
    for (const item of items(index)) item.setAttribute('aria-disabled', String(!isEnabled(item.dataset.command)));
  }

  function open(index, focusFirst) {
    if (openIndex < 0 && !bar.contains(document.activeElement)) returnFocus = document.activeElement;
    if (openIndex >= 0) {
      popups[openIndex].hidden = true;
      tops[openIndex].setAttribute('aria-expanded', 'false');
    }
    openIndex = index;
    refresh(index);
    popups[index].hidden = false;
    tops[index].setAttribute('aria-expanded', 'true');
    showHint('');
    if (focusFirst) items(index)[0].focus();
    else tops[index].focus();
  }

  function close(keepFocus = false) {
    if (openIndex >= 0) {
      popups[openIndex].hidden = true;
      tops[openIndex].setAttribute('aria-expanded', 'false');
    }
    openIndex = -1;
    showHint('');
    if (!keepFocus && returnFocus && document.contains(returnFocus)) returnFocus.focus();
    returnFocus = null;
  }

  function choose(id) {
    if (!isEnabled(id)) return;
    close();
    run(id);
  }

  // Focus on a top entry without an open menu: F10 and Alt alone.
  function activate() {
    if (!bar.contains(document.activeElement)) returnFocus = document.activeElement;
    tops[0].focus();
  }

  bar.addEventListener('keydown', (event) => {
    const topAt = tops.indexOf(document.activeElement);
    const inPopup = openIndex >= 0 && popups[openIndex].contains(document.activeElement);
    const handled = () => {
      event.preventDefault();
      event.stopPropagation();
    };
    if (event.key === 'Escape') {
      handled();
      if (openIndex >= 0) {
        const index = openIndex;
        close(true);
        tops[index].focus();
      } else close();
      return;
    }
    if (event.key === 'ArrowLeft' || event.key === 'ArrowRight') {
      handled();
      const from = openIndex >= 0 ? openIndex : Math.max(topAt, 0);
      const to = (from + (event.key === 'ArrowRight' ? 1 : tops.length - 1)) % tops.length;
      if (openIndex >= 0) open(to, true);
      else tops[to].focus();
      return;
    }
    if (topAt >= 0 && !inPopup && (event.key === 'ArrowDown' || event.key === 'Enter' || event.key === ' ')) {
      handled();
      open(topAt, true);
      return;
    }
    if (inPopup) {
      const list = items(openIndex);
      const at = list.indexOf(document.activeElement);
      if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
        handled();
        const step = event.key === 'ArrowDown' ? 1 : list.length - 1;
        const next = list[(at + step) % list.length];
        next.focus();
        return;
      }
      if (event.key === 'Enter' || event.key === ' ') {
        handled();
        choose(list[at].dataset.command);
        return;
      }
      if (event.key.length === 1 && !event.ctrlKey) {
        const item = list.find((i) => i.dataset.accessKey === event.key.toLowerCase());
        if (item) {
          handled();
          choose(item.dataset.command);
        }
      }
      return;
    }
    if (topAt >= 0 && event.key.length === 1 && !event.ctrlKey) {
      const index = MENUS.findIndex((m) => accessKeyOf(m.caption) === event.key.toLowerCase());
      if (index >= 0) {
        handled();
        open(index, true);
      }
    }
  });

  document.addEventListener('mousedown', (event) => {
    if (openIndex >= 0 && !bar.contains(event.target)) close(true);
  });
  bar.addEventListener('focusout', (event) => {
    if (!bar.contains(event.relatedTarget) && event.relatedTarget) {
      if (openIndex >= 0) close(true);
    }
  });

  // Alt+letter opens the menu of that letter, where the browser lets it.
  function openByAccessKey(letter) {
    const index = MENUS.findIndex((m) => accessKeyOf(m.caption) === letter);
    if (index < 0) return false;
    open(index, true);
    return true;
  }

  return { activate, close, openByAccessKey, isOpen: () => openIndex >= 0 };
}
