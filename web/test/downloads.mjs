// Downloads of the browser into a folder; next() resolves to the path of
// the next download once it is complete.
import path from 'node:path';

export async function downloadsInto(browser, folder) {
  const session = await browser.target().createCDPSession();
  await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder, eventsEnabled: true });
  const names = new Map();
  const waiting = [];
  const finished = [];
  session.on('Browser.downloadWillBegin', (event) => names.set(event.guid, event.suggestedFilename));
  session.on('Browser.downloadProgress', (event) => {
    if (event.state !== 'completed' && event.state !== 'canceled') return;
    const done = event.state === 'completed' ? path.join(folder, names.get(event.guid)) : null;
    if (waiting.length) waiting.shift()(done);
    else finished.push(done);
  });
  return {
    next: () => (finished.length ? Promise.resolve(finished.shift()) : new Promise((resolve) => waiting.push(resolve))),
    stop: async () => {
      await session.send('Browser.setDownloadBehavior', { behavior: 'default' });
      await session.detach();
    },
  };
}
