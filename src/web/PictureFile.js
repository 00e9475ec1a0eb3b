// The plane's picture as a PNG file, as graph2d-render writes it: 8 bits per
// pixel, indexed, with the plane's 256-colour palette. The zlib stream comes
// from the browser's CompressionStream.
'use strict';

globalThis.Graph2dPictureFile = (() => {
  const kSignature = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];
  // CRC-32 of PNG chunks (ISO 3309), by the usual 256-entry table.
  const kCrcTable = (() => {
    const table = new Uint32Array(256);
    for (let n = 0; n < 256; n++) {
      let c = n;
      for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
      table[n] = c >>> 0;
    }
    return table;
  })();

  function Crc32(bytes) {
    let crc = 0xffffffff;
    for (const byte of bytes) crc = kCrcTable[(crc ^ byte) & 0xff] ^ (crc >>> 8);
    return (crc ^ 0xffffffff) >>> 0;
  }

  // A chunk: length, type, data, CRC of type and data.
  function Chunk(type, data) {
    const chunk = new Uint8Array(12 + data.length);
    const view = new DataView(chunk.buffer);
    view.setUint32(0, data.length);
    for (let i = 0; i < 4; i++) chunk[4 + i] = type.charCodeAt(i);
    chunk.set(data, 8);
    view.setUint32(8 + data.length, Crc32(chunk.subarray(4, 8 + data.length)));
    return chunk;
  }

  async function Zlib(bytes) {
    const stream = new Blob([bytes]).stream().pipeThrough(new CompressionStream('deflate'));
    return new Uint8Array(await new Response(stream).arrayBuffer());
  }

  // Rows of palette indices, each after its filter byte 0 (none).
  function FilteredRows(indices, width, height) {
    const rows = new Uint8Array(height * (width + 1));
    for (let y = 0; y < height; y++) rows.set(indices.subarray(y * width, (y + 1) * width), y * (width + 1) + 1);
    return rows;
  }

  // The PNG of `width` x `height` palette indices, rows from the top, with the
  // 256 red, green, blue entries of `palette`. Resolves to a Blob of type image/png.
  async function EncodeIndexedPng(indices, width, height, palette) {
    const header = new Uint8Array(13);
    const view = new DataView(header.buffer);
    view.setUint32(0, width);
    view.setUint32(4, height);
    header.set([8, 3, 0, 0, 0], 8); // 8 bits, palette, deflate, adaptive filters, no interlace
    const pixels = await Zlib(FilteredRows(indices, width, height));
    return new Blob(
      [
        new Uint8Array(kSignature),
        Chunk('IHDR', header),
        Chunk('PLTE', palette),
        Chunk('IDAT', pixels),
        Chunk('IEND', new Uint8Array(0)),
      ],
      { type: 'image/png' },
    );
  }

  // The PNG of the plane's picture as the core holds it: its own indices and palette.
  function PngOfPlane(core) {
    const size = core.planeSize();
    return EncodeIndexedPng(core.pictureIndices(), size, size, core.palette());
  }

  return { EncodeIndexedPng, PngOfPlane };
})();
