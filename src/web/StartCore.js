// The core's code downloads and compiles, as it streams in, while the rest of
// the page loads; graph2d.js hands the compiled code to the core's loader.
// From a file: address, or without streaming, the loader fetches it itself.
'use strict';

if (location.protocol !== 'file:' && typeof WebAssembly === 'object' && WebAssembly.compileStreaming) {
  // A refused download is final: the loader would only ask again and get the
  // same answer. `download` marks it for graph2d.js, which says what it was.
  const code = fetch('graph2d-core.wasm').then((response) => {
    if (response.ok) return response;
    const answer = `${response.status}${response.statusText ? ` ${response.statusText}` : ''}`;
    throw Object.assign(new Error(`the server answered ${answer} for graph2d-core.wasm`), { download: true });
  });
  window.graph2dCode = WebAssembly.compileStreaming(code);
  window.graph2dCode.catch(() => {});
}
