// Keeps Ruko's own files on the device, so that a reload with no network
// still starts: the cache is filled when the worker installs, and every
// request of the pages is answered from it first. A new build has a new
// cache name (the list of files and their sizes), and the old one goes.

importScripts('sw-files.js');

self.addEventListener('install', (ev) => {
  ev.waitUntil(caches.open(`ruko-${self.RUKO_BUILD}`).then((c) => c.addAll(self.RUKO_FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (ev) => {
  ev.waitUntil((async () => {
    for (const name of await caches.keys()) if (name !== `ruko-${self.RUKO_BUILD}`) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (ev) => {
  const url = new URL(ev.request.url);
  if (ev.request.method !== 'GET' || url.origin !== self.location.origin) return;
  ev.respondWith((async () => {
    const cache = await caches.open(`ruko-${self.RUKO_BUILD}`);
    // The address with a query (?seed=…) is the same page.
    const hit = await cache.match(ev.request, { ignoreSearch: true });
    if (hit) return hit;
    return fetch(ev.request);
  })());
});
