// After one visit the site runs without the network: the service worker
// (sw.js) keeps the site's files. Only a served page can have one; a page
// opened from a file runs without.
'use strict';

(() => {
  if (!('serviceWorker' in navigator) || !['https:', 'http:'].includes(location.protocol)) return;

  // Once the program runs, so that the worker's downloads never delay the start.
  function Register() {
    navigator.serviceWorker.register('sw.js').catch((error) => {
      // Without the worker the page works as before, only not offline.
      console.warn(`graph2d: no offline copy: ${error}`);
    });
  }

  if (document.body.dataset.state === 'running') Register();
  else document.addEventListener('graph2d:running', Register, { once: true });
})();
