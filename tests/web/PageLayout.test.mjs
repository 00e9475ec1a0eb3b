// The page's layout arithmetic (src/web/PageLayout.js) on phones, tablets,
// projectors and desktops at device pixel ratios from browser zooms below 1
// to 3, under Node: side by side where the windows fit, else stacked; the
// picture whole device pixels per picture pixel, as many as the ratio and
// the room allow, else scaled down to fit; and the nudge that puts a corner
// on a device pixel. The page applying it is web_screens' part.
//
//   node --test PageLayout.test.mjs   (or: node PageLayout.test.mjs SOURCE_DIR)

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { fileURLToPath } from 'node:url';
import { PageScript } from './PageScript.mjs';

const { PictureLayout, NudgeToDevicePixel } =
  PageScript(fileURLToPath(new URL('../../src/web/PageLayout.js', import.meta.url)), 'Graph2dLayout');

const kPlaneSize = 500;

// Worked by hand. Side by side needs a width of 410 CSS pixels plus the
// picture at k = max(1, floor(ratio)) device pixels per picture pixel; else
// stacked, with room for (width - 20) * ratio device pixels (rounded down),
// and k lowered until 500 k fits, or the picture scaled to the room.
// [screen, CSS width, ratio, layout, device px per picture px, CSS size of
//  the picture (whole 64ths, rounded up), its scale]
const kScreens = [
  ['phone', 390, 1, 'stacked', 370 / 500, 370, 370 / 500],
  ['phone', 390, 1.25, 'stacked', 462 / 500, 23655 / 64, 462 / 1.25 / 500],
  ['phone', 390, 1.5, 'stacked', 1, 21334 / 64, 1 / 1.5],
  ['phone', 390, 1.75, 'stacked', 1, 18286 / 64, 1 / 1.75],
  ['phone', 390, 2, 'stacked', 1, 250, 0.5],
  ['phone', 390, 3, 'stacked', 2, 21334 / 64, 2 / 3],
  ['narrow phone', 320, 1, 'stacked', 0.6, 300, 0.6],
  ['narrow phone', 320, 1.25, 'stacked', 0.75, 300, 0.6],
  ['narrow phone', 320, 1.5, 'stacked', 0.9, 300, 0.6],
  ['narrow phone', 320, 1.75, 'stacked', 1, 18286 / 64, 1 / 1.75],
  ['narrow phone', 320, 2, 'stacked', 1, 250, 0.5],
  ['narrow phone', 320, 3, 'stacked', 1, 10667 / 64, 1 / 3],
  ['tablet', 768, 1, 'stacked', 1, 500, 1],
  ['tablet', 768, 1.25, 'stacked', 1, 400, 0.8],
  ['tablet', 768, 1.5, 'side', 1, 21334 / 64, 1 / 1.5],
  ['tablet', 768, 1.75, 'side', 1, 18286 / 64, 1 / 1.75],
  ['tablet', 768, 2, 'stacked', 2, 500, 1],
  ['tablet', 768, 3, 'stacked', 3, 500, 1],
  ['projector', 800, 1, 'stacked', 1, 500, 1],
  ['projector', 800, 1.25, 'stacked', 1, 400, 0.8],
  ['projector', 800, 1.5, 'side', 1, 21334 / 64, 1 / 1.5],
  ['projector', 800, 1.75, 'side', 1, 18286 / 64, 1 / 1.75],
  ['projector', 800, 2, 'stacked', 2, 500, 1],
  ['projector', 800, 3, 'stacked', 3, 500, 1],
  ['laptop', 1366, 1, 'side', 1, 500, 1],
  ['laptop', 1366, 1.25, 'side', 1, 400, 0.8],
  ['laptop', 1366, 1.5, 'side', 1, 21334 / 64, 1 / 1.5],
  ['laptop', 1366, 1.75, 'side', 1, 18286 / 64, 1 / 1.75],
  ['laptop', 1366, 2, 'side', 2, 500, 1],
  ['laptop', 1366, 3, 'side', 3, 500, 1],
  ['full hd', 1920, 1, 'side', 1, 500, 1],
  ['full hd', 1920, 1.25, 'side', 1, 400, 0.8],
  ['full hd', 1920, 1.5, 'side', 1, 21334 / 64, 1 / 1.5],
  ['full hd', 1920, 1.75, 'side', 1, 18286 / 64, 1 / 1.75],
  ['full hd', 1920, 2, 'side', 2, 500, 1],
  ['full hd', 1920, 3, 'side', 3, 500, 1],
  // Browser zooms of 90% and 75% on the desktop screens: more CSS pixels at
  // a ratio below 1.
  ['projector zoom 90%', 889, 0.9, 'stacked', 1, 35556 / 64, 1 / 0.9],
  ['projector zoom 75%', 1067, 0.75, 'stacked', 1, 42667 / 64, 1 / 0.75],
  ['laptop zoom 90%', 1518, 0.9, 'side', 1, 35556 / 64, 1 / 0.9],
  ['laptop zoom 75%', 1821, 0.75, 'side', 1, 42667 / 64, 1 / 0.75],
  ['full hd zoom 90%', 2133, 0.9, 'side', 1, 35556 / 64, 1 / 0.9],
  ['full hd zoom 75%', 2560, 0.75, 'side', 1, 42667 / 64, 1 / 0.75],
  // The edges: side by side from 910 pixels at ratios 1, 2 and 3; the
  // picture sharp from a room of 500 device pixels; a page with no room.
  ['side by side just fits', 910, 1, 'side', 1, 500, 1],
  ['one pixel short of side by side', 909, 1, 'stacked', 1, 500, 1],
  ['one pixel short of side by side at 2', 909, 2, 'stacked', 2, 500, 1],
  ['one pixel short of side by side at 3', 909, 3, 'stacked', 3, 500, 1],
  ['room for the picture exactly', 520, 1, 'stacked', 1, 500, 1],
  ['one pixel short of the picture', 519, 1, 'stacked', 499 / 500, 499, 499 / 500],
  ['no room at all', 20, 1, 'stacked', 1 / 500, 1, 1 / 500],
];

test('the layout and the picture of every screen', () => {
  for (const [screen, width, ratio, layout, factor, cssSize, scale] of kScreens) {
    const name = `${screen} ${width} at ${ratio}`;
    const fit = PictureLayout(kPlaneSize, width, ratio);
    assert.equal(fit.layout, layout, `${name}: layout`);
    assert.equal(fit.factor, factor, `${name}: device pixels per picture pixel`);
    // Smoothed exactly where not even one device pixel each fits.
    assert.equal(fit.smooth, factor < 1, `${name}: smoothing`);
    assert.equal(fit.devicePixels, kPlaneSize * factor, `${name}: device pixels`);
    assert.equal(fit.cssSize, cssSize, `${name}: CSS size`);
    assert.ok(Math.abs(fit.scale - scale) < 1e-12, `${name}: scale ${fit.scale}, not ${scale}`);
    // A picture left unscaled is exactly 1, so that the page sets no transform.
    if (scale === 1) assert.equal(fit.scale, 1, `${name}: no transform`);
  }
});

// [CSS position, ratio, the move in CSS pixels], worked by hand: the least
// whole number of 64ths s with (position + s / 64) * ratio whole.
const kNudges = [
  [400, 1, 0],
  [403, 2, 0],
  [403.5, 2, 0],
  [403.25, 2, 0.25],
  [403, 1.5, 1],
  [403, 1.25, 1],
  [42, 1.75, 2],
  [403, 0.9, 7],
  [0.5, 3, 0.5],
  [62 + 1 / 64, 1, 63 / 64],
];

test('the nudge onto a device pixel', () => {
  for (const [position, ratio, nudge] of kNudges)
    assert.equal(NudgeToDevicePixel(position, ratio), nudge, `${position} at ${ratio}`);
});
