// Downloads of the browser into a folder; next() resolves to the path of
// the first download that begins after the call, once it is complete.
import path from 'node:path';

export async function downloadsInto(browser, folder) {
  const session = await browser.target().createCDPSession();
  await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder, eventsEnabled: true });
  const waiting = []; // { resolve, guid, name }
  session.on('Browser.downloadWillBegin', (event) => {
    const waiter = waiting.find((w) => !w.guid);
    if (!waiter) return;
    waiter.guid = event.guid;
    waiter.name = event.suggestedFilename;
  });
  session.on('Browser.downloadProgress', (event) => {
    if (event.state !== 'completed' && event.state !== 'canceled') return;
    const at = waiting.findIndex((w) => w.guid === event.guid);
    if (at < 0) return;
    const [waiter] = waiting.splice(at, 1);
    waiter.resolve(event.state === 'completed' ? path.join(folder, waiter.name) : null);
  });
  return {
    next: () => new Promise((resolve) => waiting.push({ resolve, guid: null, name: null })),
    stop: async () => {
      await session.send('Browser.setDownloadBehavior', { behavior: 'default' });
      await session.detach();
    },
  };
}
