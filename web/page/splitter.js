// The splitter between the panels: dragged with the mouse or moved with the
// arrow keys. The upper panel closes when it would be 30 pixels or lower;
// the lower one keeps at least 30 pixels; Escape during a drag undoes it.
import { SPLITTER_NAME } from './texts.js';

const CLOSE_AT = 30;
const LOWER_LEAST = 30;

export function createSplitter(splitter, upperPanel, lowerPanel) {
  splitter.setAttribute('role', 'separator');
  splitter.setAttribute('aria-orientation', 'horizontal');
  splitter.setAttribute('aria-label', SPLITTER_NAME);
  splitter.tabIndex = 0;
  const room = () => upperPanel.offsetHeight + lowerPanel.offsetHeight;
  function setUpper(height) {
    const most = Math.max(0, room() - LOWER_LEAST);
    let h = Math.min(height, most);
    if (h <= CLOSE_AT) h = 0;
    upperPanel.style.height = `${h}px`;
    upperPanel.hidden = h === 0;
    splitter.setAttribute('aria-valuenow', String(h));
  }
  let drag = null;
  splitter.addEventListener('pointerdown', (event) => {
    drag = { y: event.clientY, height: upperPanel.hidden ? 0 : upperPanel.offsetHeight, id: event.pointerId };
    splitter.setPointerCapture(event.pointerId);
    event.preventDefault();
  });
  splitter.addEventListener('pointermove', (event) => {
    if (drag) setUpper(drag.height + event.clientY - drag.y);
  });
  const end = () => {
    drag = null;
  };
  splitter.addEventListener('pointerup', end);
  splitter.addEventListener('pointercancel', end);
  window.addEventListener('keydown', (event) => {
    if (drag && event.key === 'Escape') {
      setUpper(drag.height);
      splitter.releasePointerCapture(drag.id);
      drag = null;
    }
  });
  splitter.addEventListener('keydown', (event) => {
    const step = event.key === 'ArrowUp' ? -10 : event.key === 'ArrowDown' ? 10 : 0;
    if (!step) return;
    event.preventDefault();
    setUpper((upperPanel.hidden ? 0 : upperPanel.offsetHeight) + step);
  });
}
