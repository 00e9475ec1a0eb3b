// The service worker: the site's files, kept in a cache named after the build
// on the first visit and served from it before the network. The build writes
// the cache name and the file list into the copy of this file that it serves.
// A new build's worker takes over at once, but keeps the older builds' caches
// while a page that may have come from them is open: such a page still finds
// the core of its own build (graph2d-core-HASH.js and .wasm, names no other
// build has) there.
'use strict';

const kCacheName = 'graph2d-@GRAPH2D_SITE_HASH@';
const kSiteFiles = [/* @GRAPH2D_SITE_FILES@ */];

// The page's address without query or fragment, as the cache keeps it.
const kPage = 'index.html';

// A file of this build. Past the browser's HTTP cache, which may hold the last
// build's; but a copy held in a cache (the page's own download on a first
// visit, or the last build's file) is asked for with its validator, so the
// server sends the file only when it has changed.
async function Download(file) {
  const held = await caches.match(file);
  const tag = held?.headers.get('ETag');
  const request = tag ? new Request(file, { cache: 'no-store', headers: { 'If-None-Match': tag } }) : new Request(file, { cache: 'no-cache' });
  const response = await fetch(request);
  if (response.status === 304 && held) return held;
  if (!response.ok) throw new Error(`${file}: the server answered ${response.status}`);
  return response;
}

self.addEventListener('install', (event) => {
  event.waitUntil(
    (async () => {
      const cache = await caches.open(kCacheName);
      const files = await Promise.all(kSiteFiles.map(Download));
      await Promise.all(files.map((response, i) => cache.put(kSiteFiles[i], response)));
      // A new build takes over at once; the next visit gets its files.
      await self.skipWaiting();
    })(),
  );
});

// The pages open when this worker took over, which may run an older build;
// null when not known (the worker has been restarted since).
let olderPages = null;

// Drops the older builds' caches once no page open at the takeover is left.
// The cache of a first visit's own download has served its purpose once a
// worker runs.
async function DropOlderCaches() {
  const open = (await self.clients.matchAll({ type: 'window', includeUncontrolled: true })).map((client) => client.id);
  olderPages = (olderPages ?? open).filter((id) => open.includes(id));
  for (const name of await caches.keys()) {
    const older = name.startsWith('graph2d-') && name !== kCacheName;
    if (name === 'graph2d-first-visit' || (older && olderPages.length === 0)) await caches.delete(name);
  }
}

self.addEventListener('activate', (event) => {
  olderPages = null;
  event.waitUntil(DropOlderCaches());
});

// Cache first; what the cache lacks comes from the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  const address = new URL(request.url);
  if (request.method !== 'GET' || address.origin !== self.location.origin) return;
  event.respondWith(
    (async () => {
      const cache = await caches.open(kCacheName);
      const scope = new URL(self.registration.scope);
      // The site's folder is its page.
      const key = request.mode === 'navigate' && address.pathname === scope.pathname ? new URL(kPage, scope).href : request;
      const options = { ignoreSearch: request.mode === 'navigate' };
      // This build's file, else an older build's (for a page of that build).
      return (await cache.match(key, options)) ?? (await caches.match(key, options)) ?? fetch(request);
    })(),
  );
  if (olderPages === null || olderPages.length > 0) event.waitUntil(DropOlderCaches());
});
