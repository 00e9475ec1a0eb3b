// The page on phones, tablets, projectors and desktops, at device pixel
// ratios from browser zooms below 1 to 3: first paint on a few screens, and
// one page following resizes, zooms and turns. Both windows stand wholly
// inside the page's width, the plane window's client area is exactly the
// picture, the picture is whole device pixels per picture pixel (as many as
// the ratio and the room allow), and what the screen shows, read back at one
// screen block per picture pixel, is graph2d-render's picture. The layout
// arithmetic on every screen and ratio is PageLayout.test.mjs's table.
//
//   node Screens.test.mjs SITE_DIR GRAPH2D_RENDER BROWSER ARTIFACT_DIR

import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { PNG } from 'pngjs';
import {
  CanvasPixels, FileName, NewPage, OpenSite, RenderedPicture, SetScreen, StartBrowser, TestArguments, kDefaults,
  kPlaneSize,
} from './WebFixture.mjs';

const { site, render, browser, engine, artifacts } = TestArguments();

let session, expected;

before(async () => {
  session = await StartBrowser(browser, { site });
  expected = RenderedPicture(render, kDefaults, 'screens-defaults', artifacts).pixels;
});

after(async () => {
  await session?.close();
});

// Where the windows stand, the picture's size, and the sizes of the texts.
async function Geometry(page) {
  return page.evaluate(() => {
    // Rectangles in the page's coordinates, wherever it is scrolled to.
    const rect = (id) => {
      const box = document.getElementById(id).getBoundingClientRect();
      return { left: box.left + window.scrollX, top: box.top + window.scrollY, right: box.right + window.scrollX,
               bottom: box.bottom + window.scrollY, width: box.width, height: box.height };
    };
    const fonts = [...document.querySelectorAll('#Control_Panel .control, .titlebar, .titlebar .close, #MessageText, #MessageOK, #Loading')]
      .map((element) => parseFloat(getComputedStyle(element).fontSize));
    const canvas = document.getElementById('Image1');
    return {
      ratio: window.devicePixelRatio,
      viewport: document.documentElement.clientWidth,
      scrollWidth: document.documentElement.scrollWidth,
      layout: document.documentElement.dataset.layout,
      panel: rect('Control_Panel'),
      plane: rect('Draw2D'),
      client: rect('Panel1'),
      formula: rect('EditFunction'),
      picture: rect('Image1'),
      backing: [canvas.width, canvas.height],
      rendering: getComputedStyle(canvas).imageRendering,
      smallestFont: Math.min(...fonts),
      scroll: [window.scrollX, window.scrollY],
    };
  });
}

// What the screen shows of the picture, compared with `bitmap` (the canvas's
// 500 x 500 pixels) enlarged `factor` times: every device pixel of a
// factor x factor block must be its picture pixel. The picture's corner falls
// on a whole device pixel near its CSS position; the nearest that fits is taken.
// Returns the number of device pixels that differ.
async function DevicePixelsDiffering(page, bitmap, factor, name) {
  const { box, ratio } = await page.evaluate(() => {
    const rect = document.getElementById('Image1').getBoundingClientRect();
    return {
      box: { left: rect.left + window.scrollX, top: rect.top + window.scrollY,
             right: rect.right + window.scrollX, bottom: rect.bottom + window.scrollY },
      ratio: window.devicePixelRatio,
    };
  });
  // A few pixels around the picture, in the page's coordinates, also where
  // the picture is taller than the viewport.
  const clip = { x: Math.max(0, Math.floor(box.left) - 1), y: Math.max(0, Math.floor(box.top) - 1) };
  clip.width = Math.ceil(box.right) + 2 - clip.x;
  clip.height = Math.ceil(box.bottom) + 2 - clip.y;
  const shot = PNG.sync.read(await page.screenshot({ clip, captureBeyondViewport: true }));
  const size = kPlaneSize * factor;
  const differing = (left, top) => {
    let wrong = 0;
    for (let y = 0; y < size; y++)
      for (let x = 0; x < size; x++) {
        const source = (Math.floor(y / factor) * kPlaneSize + Math.floor(x / factor)) * 4;
        const row = top + y, column = left + x;
        if (row >= shot.height || column >= shot.width ||
            bitmap.readUIntBE(source, 3) !== shot.data.readUIntBE((row * shot.width + column) * 4, 3)) wrong++;
      }
    return wrong;
  };
  const left = Math.round((box.left - clip.x) * ratio), top = Math.round((box.top - clip.y) * ratio);
  let fewest = Infinity;
  for (const [dx, dy] of [[0, 0], [1, 0], [0, 1], [1, 1], [-1, 0], [0, -1], [-1, -1], [1, -1], [-1, 1]]) {
    if (left + dx < 0 || top + dy < 0) continue;
    fewest = Math.min(fewest, differing(left + dx, top + dy));
    if (fewest === 0) return 0;
  }
  writeFileSync(join(artifacts, `${name}.screen.png`), PNG.sync.write(shot));
  return fewest;
}

const kMargin = 7;
const near = (a, b) => Math.abs(a - b) < 1e-3;

// At a fractional ratio the plane window may stand a little right and down of
// its place, less than 10 device pixels, to put the picture on whole device
// pixels; at a whole ratio it stands exactly there.
function AssertNudge(g, nudge, name) {
  assert.ok(nudge.every((n) => n >= 0 && n * g.ratio < 10), `${name}: the plane window is off by ${nudge}`);
  if (Number.isInteger(g.ratio)) assert.deepEqual(nudge, [0, 0], name);
}

// The checks of one screen, on a page after one Draw of the defaults. `name`
// names the case's pictures left in the artifact folder on failure.
async function CheckScreen(page, name) {
  const g = await Geometry(page);
  const sharpest = Math.max(1, Math.floor(g.ratio + 1e-6));
  // Nothing wider than the page: no horizontal scrolling, both windows inside.
  assert.ok(g.scrollWidth <= g.viewport, `${name}: the page scrolls sideways (${g.scrollWidth} > ${g.viewport})`);
  for (const window of [g.panel, g.plane])
    assert.ok(window.left >= 0 && window.right <= g.viewport + 0.01, `${name}: a window reaches ${window.left}..${window.right} of ${g.viewport}`);
  // The client area is the picture, to the 64th of a CSS pixel that layout sizes are made of.
  for (const side of ['left', 'top', 'width', 'height'])
    assert.ok(Math.abs(g.picture[side] - g.client[side]) <= 1 / 64,
      `${name}: the picture's ${side} is ${g.picture[side]}, the client area's ${g.client[side]}`);
  assert.ok(g.backing[0] % kPlaneSize === 0 && g.backing[0] === g.backing[1], `${name}: backing store ${g.backing}`);
  const devicePixels = g.picture.width * g.ratio;
  const factor = Math.round(devicePixels / kPlaneSize);
  const smooth = g.rendering !== 'pixelated';
  if (g.layout === 'side') {
    // Side by side: where they stand on the desktop, the picture as sharp as the ratio allows.
    assert.deepEqual([g.panel.left, g.panel.top, g.panel.width, g.panel.height], [115, 42, 277, 237], name);
    AssertNudge(g, [g.plane.left - 400, g.plane.top - 40], name);
    assert.ok(!smooth && near(devicePixels, kPlaneSize * sharpest), `${name}: side by side at ${devicePixels} device pixels`);
  } else {
    // Stacked: the panel first, the plane window below it, both at the margin;
    // only here may the picture be smaller, and only because it would not fit.
    assert.equal(g.layout, 'stacked', name);
    assert.deepEqual([g.panel.left, g.panel.top], [kMargin, kMargin], name);
    AssertNudge(g, [g.plane.left - kMargin, 0], name);
    assert.ok(g.plane.top >= g.panel.bottom, `${name}: the plane window overlaps the panel`);
    assert.ok(g.viewport < 410 + (kPlaneSize * sharpest) / g.ratio, `${name}: stacked although side by side fits`);
    assert.ok(g.smallestFont >= 12, `${name}: a text of ${g.smallestFont} px`);
    // The formula spans the panel but for the margins it has on the desktop,
    // where it is 202 of the panel's 277 pixels.
    assert.ok(Math.abs(g.panel.width - g.formula.width - (277 - 202)) <= 1 / 64,
      `${name}: the formula is ${g.formula.width} wide in a panel of ${g.panel.width}`);
    const room = g.viewport - 2 * kMargin - 6;
    if (smooth) {
      assert.ok(kPlaneSize / g.ratio > room, `${name}: smoothed although one device pixel each fits`);
      assert.ok(g.picture.right <= g.viewport - kMargin + 0.01 && g.picture.width > room - 1, `${name}: picture ${g.picture.width} in ${room}`);
    } else if (factor < sharpest) {
      assert.ok((kPlaneSize * (factor + 1)) / g.ratio > room, `${name}: ${factor} device pixels each where ${factor + 1} fit`);
    }
  }
  if (!smooth) {
    assert.ok(factor >= 1 && factor <= sharpest && near(devicePixels, kPlaneSize * factor),
      `${name}: ${devicePixels} device pixels at ratio ${g.ratio}`);
    const bitmap = await CanvasPixels(page);
    assert.equal(Buffer.compare(bitmap, expected), 0, `${name}: the canvas differs from graph2d-render`);
    const wrong = await DevicePixelsDiffering(page, bitmap, factor, name);
    assert.equal(wrong, 0, `${name}: ${wrong} device pixels differ from their picture pixel (screen in ${artifacts})`);
  } else {
    assert.equal(Buffer.compare(await CanvasPixels(page), expected), 0, `${name}: the canvas differs from graph2d-render`);
  }
  return { layout: g.layout, factor: smooth ? devicePixels / kPlaneSize : factor };
}

// First paint on a fresh page, one screen for each kind of layout the
// changes below do not open with: [name, screen, the layout, device pixels
// per picture pixel].
const kScreens = [
  ['desktop 960x620 at ratio 3', { width: 960, height: 620, ratio: 3 }, 'side', 3],
  ['laptop 1366x768 at a zoom of 75%', { width: 1821, height: 1024, ratio: 0.75 }, 'side', 1],
  ['tablet 768x1024 at ratio 1.25', { width: 768, height: 1024, ratio: 1.25, mobile: true }, 'stacked', 1],
  ['narrow phone 320x568 at ratio 1.25', { width: 320, height: 568, ratio: 1.25, mobile: true }, 'stacked', 0.75],
];

const verdicts = [];
for (const [screen, viewport, layout, factor] of kScreens) {
  test(`first paint: ${screen}`, async () => {
    const { page } = await NewPage(session, viewport);
    await OpenSite(page, `${session.origin}/index.html`);
    await page.click('#Button1');
    const verdict = await CheckScreen(page, FileName(screen));
    assert.equal(verdict.layout, layout, screen);
    assert.ok(Math.abs(verdict.factor - factor) < 1e-3, `${screen}: ${verdict.factor} device px per picture px`);
    verdicts.push(`${screen}: ${verdict.layout}, ${verdict.factor.toFixed(3)} device px per picture px`);
    await page.close();
  });
}

// A window resized and zoomed, and a phone and a tablet turned: the picture of
// the one Draw follows every change without a new Draw. (Switching between
// touch and desktop emulation reloads the page, so each sequence keeps one;
// and emulation tells the page of a new ratio only with a new width, as a
// browser's zoom does, so each step changes the width.)
const kChanges = [
  ['a desktop window resized and zoomed', false, [
    ['desktop', { width: 1366, height: 768, ratio: 1 }, 'side'],
    ['narrow 1x', { width: 400, height: 800, ratio: 1 }, 'stacked'],
    ['scaled 150%', { width: 910, height: 600, ratio: 1.5 }, 'side'],
    ['ratio 2', { width: 920, height: 600, ratio: 2 }, 'side'],
    ['ratio 2 narrower', { width: 909, height: 600, ratio: 2 }, 'stacked'],
    ['zoom 75%', { width: 1000, height: 800, ratio: 0.75 }, 'stacked'],
    ['zoom 90%', { width: 1010, height: 800, ratio: 0.9 }, 'side'],
    ['desktop again', { width: 1366, height: 768, ratio: 1 }, 'side'],
  ]],
  ['a phone and a tablet turned', true, [
    ['phone', { width: 390, height: 844, ratio: 3 }, 'stacked'],
    ['phone turned', { width: 844, height: 390, ratio: 3 }, 'stacked'],
    ['tablet', { width: 768, height: 1024, ratio: 2 }, 'stacked'],
    ['tablet turned', { width: 1024, height: 768, ratio: 2 }, 'side'],
    ['phone again', { width: 390, height: 844, ratio: 3 }, 'stacked'],
  ]],
];

for (const [title, mobile, steps] of kChanges) {
  test(`${title}: the layout follows without a new Draw`, async () => {
    const { page } = await NewPage(session, { ...steps[0][1], mobile });
    await OpenSite(page, `${session.origin}/index.html`);
    await page.click('#Button1');
    for (const [label, viewport, layout] of steps) {
      await SetScreen(page, { ...viewport, mobile });
      await page.waitForFunction((ratio) => Math.abs(window.devicePixelRatio - ratio) < 1e-3, {}, viewport.ratio);
      // The page's handlers of the change run before the next frames.
      await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
      const verdict = await CheckScreen(page, `change-${label.replaceAll(' ', '-')}`);
      assert.equal(verdict.layout, layout, label);
      verdicts.push(`${title}, ${label}: ${verdict.layout}, ${verdict.factor.toFixed(3)} device px per picture px`);
    }
    await page.close();
  });
}

test('after an error box on a phone the view shows the panel again', async () => {
  const { page } = await NewPage(session, { width: 390, height: 844, ratio: 3, mobile: true });
  await OpenSite(page, `${session.origin}/index.html`);
  await page.evaluate(() => window.scrollTo(0, document.body.scrollHeight));
  await page.evaluate(() => { document.getElementById('EditFunction').value = '2x'; });
  await page.click('#Button1');
  assert.equal(await page.$eval('#MessageBox', (box) => box.open), true);
  await page.keyboard.press('Enter');
  const view = await page.evaluate(() => {
    const panel = document.getElementById('Control_Panel').getBoundingClientRect();
    return { scrollX: window.scrollX, top: panel.top, bottom: panel.bottom, height: window.innerHeight,
             focused: document.activeElement.id };
  });
  assert.equal(view.scrollX, 0);
  assert.ok(view.top >= 0 && view.bottom <= view.height, `the panel stands at ${view.top}..${view.bottom}`);
  assert.equal(view.focused, 'Button1');
  await page.close();
});

test('the verdict of every screen (printed), no other host, no error', () => {
  writeFileSync(join(artifacts, 'screens.txt'), verdicts.join('\n') + '\n');
  console.log(verdicts.map((line) => `screens: ${line}`).join('\n'));
  assert.deepEqual(session.seen.foreign, []);
  assert.deepEqual(session.seen.failed, []);
  assert.deepEqual(session.seen.errors, []);
});
