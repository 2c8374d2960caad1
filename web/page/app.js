// Served over http(s), the page is an app: a manifest with the icon and a
// file handler for ".rte", a service worker that keeps it offline. Opened
// from disk none of this applies, and the page asks for nothing.
export const MANIFEST_FILE = 'routenkonverter.webmanifest';
export const WORKER_FILE = 'routenkonverter-sw.js';

export function startAsApp(openFiles) {
  if (location.protocol !== 'https:' && location.protocol !== 'http:') return;
  const link = document.createElement('link');
  link.rel = 'manifest';
  link.href = MANIFEST_FILE;
  document.head.append(link);
  navigator.serviceWorker?.register(WORKER_FILE).catch(() => {
    // Without a worker the page works as before, only not offline.
  });
  // A route file double-clicked where the app is installed.
  window.launchQueue?.setConsumer(async (launch) => {
    const files = [];
    for (const handle of launch.files ?? []) files.push(await handle.getFile());
    if (files.length) openFiles(files);
  });
}
