// The core's code downloads and compiles, as it streams in, while the rest of
// the page loads; graph2d.js hands the compiled code to the core's loader.
// From a file: address, or without streaming, the loader fetches it itself.
'use strict';

if (location.protocol !== 'file:' && typeof WebAssembly === 'object' && WebAssembly.compileStreaming) {
  window.graph2dCode = WebAssembly.compileStreaming(fetch('graph2d-core.wasm'));
  window.graph2dCode.catch(() => {});
}
