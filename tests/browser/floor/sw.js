// The floor keeps its page as the pages keep theirs: a later visit is
// answered by a service worker from its cache, as Ruko's is.
self.addEventListener('install', (ev) => {
  ev.waitUntil(caches.open('floor').then((c) => c.addAll(['./', 'index.html'])).then(() => self.skipWaiting()));
});
self.addEventListener('activate', (ev) => ev.waitUntil(self.clients.claim()));
self.addEventListener('fetch', (ev) => {
  ev.respondWith(caches.open('floor').then((c) => c.match(ev.request, { ignoreSearch: true })).then((hit) => hit || fetch(ev.request)));
});
