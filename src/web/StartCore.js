// The core's code downloads and compiles, as it streams in, while the rest of
// the page loads; graph2d.js hands the compiled code to the core's loader.
// From a file: address, or without streaming, the loader fetches it itself.
// This fetch is the page's only one of the code: a <link rel="preload"> beside
// it would be a second download in browsers that do not match the two (WebKit).
// Low priority, so that the page's own small files come first: the core cannot
// start before they have run.
'use strict';

if (location.protocol !== 'file:' && typeof WebAssembly === 'object' && WebAssembly.compileStreaming) {
  // The code of the loader's build: graph2d-core-HASH.wasm beside graph2d-core-HASH.js.
  const file = document.querySelector('script[src^="graph2d-core"]').getAttribute('src').replace(/\.js$/, '.wasm');
  // A refused download is final: the loader would only ask again and get the
  // same answer. `download` marks it for graph2d.js, which says what it was.
  const code = fetch(file, { priority: 'low' }).then((response) => {
    if (response.ok) {
      KeepForOfflineCopy(file, response);
      return response;
    }
    const answer = `${response.status}${response.statusText ? ` ${response.statusText}` : ''}`;
    throw Object.assign(new Error(`the server answered ${answer} for ${file}`), { download: true });
  });
  window.graph2dCode = WebAssembly.compileStreaming(code);
  window.graph2dCode.catch(() => {});
}

// On a first visit the offline copy (sw.js) is made right after the page has
// run: the code the page has just downloaded waits for it in a cache of its
// own, so that it is not downloaded again (sw.js asks the server only whether
// it has changed, and the new worker drops this cache).
function KeepForOfflineCopy(file, response) {
  if (!('serviceWorker' in navigator) || navigator.serviceWorker.controller || typeof caches !== 'object') return;
  const copy = response.clone();
  caches.open('graph2d-first-visit').then((cache) => cache.put(file, copy)).catch(() => {});
}
