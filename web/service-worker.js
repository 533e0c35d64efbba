// Keeps the game's folder in the browser's cache so it starts offline once it has loaded. The name
// carries the build's stamp: a new build fills a new cache and the old one is dropped.
var cacheName = 'lastevac-@BUILD_VERSION@';
var files = ['./', 'index.html', 'lastevac.js', 'lastevac.wasm', 'lastevac.data', 'manifest.webmanifest',
  'icon.svg', 'icon-192.png'];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(cacheName).then(function (cache) { return cache.addAll(files); })
    .then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf('lastevac-') === 0 && name !== cacheName;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(cacheName).then(function (cache) {
    return cache.match(event.request, { ignoreSearch: true }).then(function (hit) {
      return hit || fetch(event.request);
    });
  }));
});
