// Keeps one build of the game for playing offline. The program, content and icons carry a content hash in their
// names and never change; the page is asked of the network first, so a new build is seen on the next load, and
// falls back to the kept copy offline. A new build's worker fills its own cache before it takes over, then drops
// the old one.
'use strict';
const VERSION = '__BUILD_VERSION__';
const CACHE = 'glimmerstack-' + VERSION;
const FILES = __CACHED_FILES__;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((name) => name.startsWith('glimmerstack-') && name !== CACHE)
        .map((name) => caches.delete(name))))
      .then(() => self.clients.claim()),
  );
});

function isPage(request) {
  return request.mode === 'navigate' || new URL(request.url).pathname.endsWith('/index.html');
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) {
    return;
  }
  if (isPage(request) || request.url.endsWith('/manifest.webmanifest')) {
    event.respondWith(
      fetch(request)
        .then((response) => {
          if (response.ok) {
            const copy = response.clone();
            caches.open(CACHE).then((cache) => cache.put(isPage(request) ? './' : request, copy));
          }
          return response;
        })
        .catch(() => caches.match(isPage(request) ? './' : request, { cacheName: CACHE }).then((kept) => kept || Response.error())),
    );
    return;
  }
  event.respondWith(caches.match(request, { cacheName: CACHE }).then((kept) => kept || fetch(request)));
});
