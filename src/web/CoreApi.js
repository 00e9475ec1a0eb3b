// Appended to the core's module: the C interface of WebBinding.cpp as plain
// JavaScript calls. Texts go in as UTF-8 on the heap, never on the small stack,
// so a formula of any length is safe.

// How a call ended: 0 done or drawn, 1 the "Error" box, 2 the application's box.
const kOutcomeKinds = ['Drawn', 'Message', 'Fault'];

function withCStrings(texts, use) {
  const pointers = texts.map((text) => {
    const size = lengthBytesUTF8(text) + 1;
    const pointer = _malloc(size);
    stringToUTF8(text, pointer, size);
    return pointer;
  });
  try {
    return use(...pointers);
  } finally {
    pointers.forEach((pointer) => _free(pointer));
  }
}

function outcome(kind) {
  return {
    kind: kOutcomeKinds[kind],
    caption: UTF8ToString(_graph2d_outcome_caption()),
    text: UTF8ToString(_graph2d_outcome_text()),
  };
}

// A white picture on the plane.
Module['start'] = () => outcome(_graph2d_start());

// One press of Draw: `panel` holds the texts function, x1, x2, y1, y2, seg
// and the flag showAxes. Returns {kind, caption, text}.
Module['draw'] = (panel) =>
  outcome(
    withCStrings(
      [panel.function, panel.x1, panel.x2, panel.y1, panel.y2, panel.seg],
      (f, x1, x2, y1, y2, seg) => _graph2d_draw(f, x1, x2, y1, y2, seg, panel.showAxes ? 1 : 0),
    ),
  );

// The picture's width and height in pixels.
Module['planeSize'] = () => _graph2d_plane_size();

// The picture as planeSize() x planeSize() RGBA bytes: a view of the module's
// memory (which never grows), valid until the next call into the core.
Module['pictureRgba'] = () => {
  const size = _graph2d_plane_size();
  return new Uint8ClampedArray(HEAPU8.buffer, _graph2d_picture_rgba(), size * size * 4);
};

// The picture as planeSize() x planeSize() palette indices, rows from the top,
// and the palette as 256 red, green, blue entries: views of the module's
// memory, valid until the next call into the core.
Module['pictureIndices'] = () => {
  const size = _graph2d_plane_size();
  return new Uint8Array(HEAPU8.buffer, _graph2d_picture_indices(), size * size);
};
Module['palette'] = () => new Uint8Array(HEAPU8.buffer, _graph2d_palette_rgb(), 256 * 3);
