// The page's layout arithmetic, apart from the page so that it can be read
// as a table of screens: where the windows go and how large the picture is
// for a page width and a device pixel ratio. graph2d.js applies it.
'use strict';

const Graph2dLayout = (() => {
  // The plane window's frame, left and right together.
  const kFrameWidth = 6;
  // Side by side, the plane window stands at left 400 and the page keeps 4
  // pixels to its right.
  const kSideBySideWidth = 400 + kFrameWidth + 4;
  // Stacked, the windows keep this margin to the page's edges.
  const kStackedMargin = 7;

  // The layout and the picture's size for a page `width` CSS pixels wide at
  // device pixel ratio `ratio`, for a picture of `planeSize` picture pixels.
  // One picture pixel is `factor` device pixels: the largest whole number not
  // above the ratio, and at least 1. Where the windows do not fit side by
  // side they are stacked, and there the factor goes down until the picture
  // fits the page's width; where even 1 does not, the picture is scaled down
  // to fit, smoothed, and `factor` is the fraction it is scaled by.
  //   layout: 'side' or 'stacked'; smooth: whether scaled down and smoothed;
  //   devicePixels: the picture's side in device pixels; cssSize: its side
  //   in CSS pixels, rounded up to the whole 64ths of a CSS pixel that
  //   layout sizes are made of; scale: what the picture, laid out at
  //   planeSize CSS pixels, is scaled by (1 for none).
  function PictureLayout(planeSize, width, ratio) {
    const sharpest = Math.max(1, Math.floor(ratio + 1e-6));
    const stacked = width < kSideBySideWidth + (planeSize * sharpest) / ratio;
    // The room for the picture, in device pixels.
    const room = stacked ? Math.floor((width - 2 * kStackedMargin - kFrameWidth) * ratio + 1e-6) : Infinity;
    let factor = sharpest;
    while (factor > 1 && planeSize * factor > room) factor--;
    const smooth = planeSize * factor > room;
    const devicePixels = smooth ? Math.max(1, room) : planeSize * factor;
    const size = devicePixels / ratio;
    return {
      layout: stacked ? 'stacked' : 'side',
      factor: smooth ? devicePixels / planeSize : factor,
      smooth,
      devicePixels,
      cssSize: Math.ceil(size * 64 - 1e-6) / 64,
      scale: Math.abs(size - planeSize) < 1e-9 ? 1 : size / planeSize,
    };
  }

  // At a fractional ratio a CSS position may fall between device pixels,
  // and a picture there would be blended into its neighbours. The least move
  // right (or down), in whole 64ths of a CSS pixel as layout positions are,
  // that puts `position` on a device pixel; 0 where it already is one or no
  // move of up to 16 CSS pixels does it.
  function NudgeToDevicePixel(position, ratio) {
    for (let step = 0; step < 64 * 16; step++) {
      const device = (position + step / 64) * ratio;
      if (Math.abs(device - Math.round(device)) < 1e-3) return step / 64;
    }
    return 0;
  }

  return { PictureLayout, NudgeToDevicePixel };
})();
