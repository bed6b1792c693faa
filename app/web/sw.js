// The game kept for playing offline. Installing caches every file of this build, and the page's requests are
// answered from that cache first, so it starts with no network at all. Each build has its own version and cache:
// a new one caches its files beside the old, takes over once no page of the old one is open, then drops the old.
// The build writes the version and the file list in.
const version = '@VERSION@';
const files = [@FILES@];
const cacheName = 'meltfire-' + version;

self.addEventListener('install', (event) => {
  // Asked of the server afresh, so a new build never caches an old file (an unchanged one comes from the browser's
  // own cache).
  event.waitUntil(caches.open(cacheName).then((cache) =>
    cache.addAll(files.map((file) => new Request(file, { cache: 'no-cache' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('meltfire-') && name !== cacheName)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The page's options ride in its address (index.html?level=3), which changes nothing it loads.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(cacheName)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((cached) => cached || fetch(event.request)));
});
