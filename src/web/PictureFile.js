// The plane's picture as a PNG file, as graph2d-render writes it: 8 bits per
// pixel, indexed, with the plane's 256-colour palette. The zlib stream comes
// from the browser's CompressionStream.
'use strict';

globalThis.Graph2dPictureFile = (() => {
  const kSignature = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];
  const kBackgroundIndex = 255;

  // The plane's palette as red, green, blue bytes: a 6 x 6 x 6 colour cube (red
  // fastest, then green, then blue) in entries 0 to 215, the levels stepping by
  // 51; entries 216 to 255 are white. The core gives the page colours, not its
  // palette, so the page keeps this table; the Save test holds it to the
  // palette of graph2d-render's file.
  function PlanePalette() {
    const palette = new Uint8Array(256 * 3).fill(255);
    for (let i = 0; i < 216; i++) {
      palette.set([(i % 6) * 51, (Math.floor(i / 6) % 6) * 51, Math.floor(i / 36) * 51], i * 3);
    }
    return palette;
  }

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

  // Each pixel's palette index; of equal colours the last entry wins, so white
  // is the background's 255. Rows start with filter byte 0 (none).
  function IndexedRows(rgba, width, height, palette) {
    const indexOf = new Map();
    for (let i = 0; i < 256; i++) indexOf.set((palette[i * 3] << 16) | (palette[i * 3 + 1] << 8) | palette[i * 3 + 2], i);
    indexOf.set(0xffffff, kBackgroundIndex);
    const rows = new Uint8Array(height * (width + 1));
    for (let y = 0; y < height; y++) {
      for (let x = 0; x < width; x++) {
        const at = (y * width + x) * 4;
        const index = indexOf.get((rgba[at] << 16) | (rgba[at + 1] << 8) | rgba[at + 2]);
        if (index === undefined) throw new Error(`the colour at column ${x}, row ${y} is not in the palette`);
        rows[y * (width + 1) + 1 + x] = index;
      }
    }
    return rows;
  }

  // The PNG of `width` x `height` RGBA pixels whose colours are palette entries.
  // Resolves to a Blob of type image/png.
  async function EncodeIndexedPng(rgba, width, height, palette = PlanePalette()) {
    const header = new Uint8Array(13);
    const view = new DataView(header.buffer);
    view.setUint32(0, width);
    view.setUint32(4, height);
    header.set([8, 3, 0, 0, 0], 8); // 8 bits, palette, deflate, adaptive filters, no interlace
    const pixels = await Zlib(IndexedRows(rgba, width, height, palette));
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

  // The PNG of what a canvas shows, pixel for pixel.
  function PngOfCanvas(canvas) {
    const { data, width, height } = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
    return EncodeIndexedPng(data, width, height);
  }

  return { PlanePalette, EncodeIndexedPng, PngOfCanvas };
})();
