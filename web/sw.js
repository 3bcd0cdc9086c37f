// Keeps every file of the page so that it works with the network off. The
// build writes the version (a digest of the files) and the list below; a
// new version installs beside the old, takes over and deletes it.
const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'horalux-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('horalux-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// The page's own files from the cache (the address's query is the page's
// request, not another file); anything else is not the page's and goes on.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(request, {ignoreSearch: true}).then((hit) => hit || fetch(request))));
});
