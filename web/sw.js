'use strict';
// The site offline: the first visit keeps every file of the site in a cache
// named after the site's version, and later visits are served from it. A
// new version of the site has a new name (scripts/build-web.sh): the visit
// that finds it still plays the old one whole while the new one is kept,
// the next visit plays the new one, and the old cache goes.
const CACHE = 'vellmarch-@SITE_VERSION@';
const FILES = ['./', 'index.html', 'page.js', 'zip.js', 'screen.js', 'style.css', 'vellmarch.js', 'vellmarch.wasm', 'vellmarch-cjk.woff',
  'font-licence.txt', 'manifest.webmanifest', 'icon.svg'];

// Each file is asked of the host itself: the browser's own cache may still
// hold the old version's files for days (a host that names no lifetime
// lets it guess one from a file's age), and a new version must not keep
// them.
self.addEventListener('install', (e) => {
  const fresh = FILES.map((file) => new Request(file, { cache: 'reload' }));
  e.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(fresh)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (e) => {
  e.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('vellmarch-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (e) => {
  if (e.request.method !== 'GET' || new URL(e.request.url).origin !== location.origin) return;
  e.respondWith(caches.match(e.request, { ignoreSearch: true }).then((hit) => hit || fetch(e.request)));
});
