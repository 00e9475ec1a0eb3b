// The page in headless Chromium, served from 127.0.0.1: the control panel as
// on the desktop, Draw against graph2d-render's picture pixel for pixel, the
// error boxes, the keyboard, Exit, and the figures of speed and size.
//
//   node Page.test.mjs SITE_DIR GRAPH2D_RENDER BROWSER ARTIFACT_DIR

import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { readdirSync, statSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { PNG } from 'pngjs';
import {
  AssertSamePicture, Box, CanvasPixels, NewPage, OpenSite, RenderedPicture, SetPanel, ShowsWhite, StartBrowser, TestArguments,
  WaitRunning, kPlaneSize,
} from './WebFixture.mjs';

const { site, render, browser, engine, artifacts } = TestArguments();

let session, page;

// A fresh page on the site at the given device pixel ratio, running.
async function OpenPage(ratio = 1) {
  const { page: opened } = await NewPage(session, { ratio });
  await OpenSite(opened, `${session.origin}/index.html`);
  return opened;
}

before(async () => {
  session = await StartBrowser(browser, { site });
  page = await OpenPage();
});

after(async () => {
  await session?.close();
});

// ---- helpers ---------------------------------------------------------------

async function Focused() {
  return page.evaluate(() => document.activeElement?.id ?? '');
}

// ---- the control panel -------------------------------------------------------

test('the windows stand at their positions with their captions', async () => {
  const windows = await page.evaluate(() =>
    ['Control_Panel', 'Draw2D'].map((id) => {
      const frame = document.getElementById(id).getBoundingClientRect();
      return { id, left: frame.left, top: frame.top, width: frame.width, height: frame.height,
               caption: document.querySelector(`#${id} .caption`).textContent };
    }));
  assert.deepEqual(windows[0], { id: 'Control_Panel', left: 115, top: 42, width: 277, height: 237, caption: 'y=f(x) control panel' });
  assert.deepEqual([windows[1].left, windows[1].top, windows[1].caption], [400, 40, 'Function y=f(x)']);
  const image = await page.evaluate(() => {
    const canvas = document.getElementById('Image1');
    const box = canvas.getBoundingClientRect();
    const client = document.getElementById('Panel1').getBoundingClientRect();
    return [canvas.width, canvas.height, box.width, box.height, client.width, client.height, box.left - client.left, box.top - client.top,
            getComputedStyle(canvas).imageRendering];
  });
  assert.deepEqual(image, [500, 500, 500, 500, 500, 500, 0, 0, 'pixelated']);
  // Nothing is drawn until Draw: the picture is white.
  assert.ok(await ShowsWhite(page));
});

// [id, left, top, width, height, caption or default text, font pixels, tab index]
const kControls = [
  ['Button1', 7, 7, 65, 26, 'Draw', 10, 0],
  ['Button2', 85, 7, 59, 26, 'Exit', 10, 0],
  ['StaticText1', 13, 52, 28, 20, 'f(x)=', 15, -1],
  ['EditFunction', 46, 52, 202, 21, 'sqrt(4.1-x^2)*abs(sin(15*x))', 10, 0],
  ['StaticText5', 33, 85, 39, 20, 'Scale', 15, -1],
  ['StaticText2', 20, 111, 10, 20, 'x', 15, -1],
  ['EditX1', 33, 111, 39, 21, '-2', 10, 0],
  ['EditX2', 85, 111, 39, 21, '2', 10, 0],
  ['StaticText7', 143, 110, 11, 20, 'y', 15, -1],
  ['EditY1', 156, 110, 40, 21, '-0.5', 10, 0],
  ['EditY2', 208, 110, 40, 21, '2.5', 10, 0],
  ['StaticText3', 52, 143, 130, 20, 'Number of Segments', 15, -1],
  ['EditSeg', 208, 143, 40, 21, '500', 10, 0],
  ['CheckBox1', 33, 176, 163, 20, 'Show Axes', 15, 0],
];

test('the 14 controls have their places, texts, fonts and tab indices', async () => {
  const found = await page.evaluate((names) => names.map((id) => {
    const element = document.getElementById(id);
    // The check box's control is its label: box and caption together.
    const control = element.type === 'checkbox' ? element.closest('label') : element;
    const client = document.querySelector('#Control_Panel .client').getBoundingClientRect();
    const box = control.getBoundingClientRect();
    const text = element.tagName === 'INPUT' && element.type === 'text' ? element.value : control.textContent.trim();
    return [id, box.left - client.left, box.top - client.top, box.width, box.height, text,
            parseFloat(getComputedStyle(control).fontSize), element.tabIndex];
  }), kControls.map((row) => row[0]));
  assert.deepEqual(found, kControls);
  assert.equal(await page.$eval('#CheckBox1', (box) => box.checked), true);
});

test('Tab visits the buttons, the ranges, Show Axes, the formula and the segments', async () => {
  await page.focus('#Button1');
  const visited = ['Button1'];
  for (let i = 0; i < 8; i++) {
    await page.keyboard.press('Tab');
    visited.push(await Focused());
  }
  assert.deepEqual(visited, ['Button1', 'Button2', 'EditX1', 'EditX2', 'EditY1', 'EditY2', 'CheckBox1', 'EditFunction', 'EditSeg']);
});

// ---- Draw against graph2d-render -------------------------------------------

// Each row: a name, the panel's texts that differ from the defaults, and the
// box the Draw ends with ('' for none). graph2d-render starts from a white
// plane; so does the page for the rows marked fresh, whose Draw ends before the
// plane is cleared.
const kPlots = [
  ['defaults', {}, ''],
  ['axes off', { showAxes: false }, ''],
  ['reversed x range, axes off', { x1: '2', x2: '-2', showAxes: false }, ''],
  ['reversed y range, axes off', { y1: '2.5', y2: '-0.5', showAxes: false }, ''],
  ['a fault: reversed x range with axes', { x1: '2', x2: '-2' }, 'graph2d'],
  ['a fault: reversed y range with axes', { y1: '2.5', y2: '-0.5' }, 'graph2d'],
  ['wide ranges with scale factors', { function: 'x^3-x', x1: '-200000', x2: '300000', y1: '-1e16', y2: '3e16' }, ''],
  ['small ranges', { function: 'sin(x)', x1: '-0,003', x2: '0,004', y1: '-0.002', y2: '0.005', seg: '800' }, ''],
  ['steep curve leaving the picture', { function: 'tan(x)', x1: '-5', x2: '5', y1: '-3', y2: '3', seg: '333' }, ''],
  ['axes outside the ranges', { function: 'ln(x)', x1: '1', x2: '9', y1: '0.5', y2: '2.5', seg: '37' }, ''],
  ['a few segments', { function: 'fa(abs(x))', x1: '-5', x2: '5', y1: '0', y2: '130', seg: '10' }, ''],
  ['a message at the first sample', { function: 'ln(x)', x1: '-1', x2: '1' }, 'Error'],
  ['a faulty formula', { function: 'sin(x' }, 'Error'],
  ['a fault: 0 segments', { seg: '0' }, 'graph2d'],
  ['a fault: equal range ends', { x1: '1', x2: '1' }, 'graph2d'],
  ['a fault in the sampling', { function: 'exp(x)', x1: '700', x2: '720', y1: '0', y2: '1e308' }, 'graph2d'],
  ['a bad range text', { y2: '2.5.' }, 'Error', 'fresh'],
  ['a segment count out of range', { seg: '801' }, 'Error', 'fresh'],
];

for (const [name, texts, caption, fresh] of kPlots) {
  test(`Draw: ${name}`, async () => {
    if (fresh) {
      // The address without the last plot's fragment, which a reload would draw.
      await OpenSite(page, `${session.origin}/index.html`);
    }
    const panel = await SetPanel(page, texts);
    await page.click('#Button1');
    const expected = RenderedPicture(render, panel, name, artifacts);
    const box = await Box(page);
    // Return on OK closes the box, so that the next case starts afresh.
    if (box.open) await page.keyboard.press('Enter');
    assert.equal((await Box(page)).open, false);
    const shown = box.open ? { caption: box.caption, text: box.text, focused: box.focused } : null;
    const wanted = caption ? { caption, text: expected.error, focused: 'MessageOK' } : null;
    assert.deepEqual(shown, wanted);
    AssertSamePicture(await CanvasPixels(page), expected.pixels, name, artifacts);
  });
}

// ---- the boxes -------------------------------------------------------------

test('a bad formula opens "Error" with its text; Escape closes it and the program goes on', async () => {
  await SetPanel(page, { function: '2x' });
  await page.focus('#Button1');
  await page.keyboard.press('Enter');
  assert.deepEqual(await Box(page), { open: true, caption: 'Error', text: 'Chybný výraz', focused: 'MessageOK' });
  const icon = await page.$eval('#MessageBox svg.icon', (svg) => svg.getBoundingClientRect().width);
  assert.equal(icon, 32);
  await page.screenshot({ path: join(artifacts, 'error-box.png') });
  await page.keyboard.press('Escape');
  assert.equal((await Box(page)).open, false);
  assert.equal(await Focused(), 'Button1');
  // The program goes on: the next Draw draws.
  const panel = await SetPanel(page, {});
  await page.click('#Button1');
  assert.equal((await Box(page)).open, false);
  AssertSamePicture(await CanvasPixels(page), RenderedPicture(render, panel, 'after-error', artifacts).pixels, 'Draw after an error', artifacts);
});

test('a fault opens "graph2d" with "Floating point division by zero."', async () => {
  await SetPanel(page, { function: '0^(-1)' });
  await page.click('#Button1');
  assert.deepEqual(await Box(page), { open: true, caption: 'graph2d', text: 'Floating point division by zero.', focused: 'MessageOK' });
  // While the box is open the panel takes no clicks.
  await page.click('#Button2').catch(() => {});
  assert.equal(await page.$('#Control_Panel') !== null, true);
  await page.keyboard.press('Enter');
  assert.equal((await Box(page)).open, false);
});

// ---- the keyboard ----------------------------------------------------------

test('Return and Space on a focused Draw press it', async () => {
  // The space bar by its character: WebDriver BiDi knows keys by what they type.
  for (const [key, texts] of [['Enter', { function: 'x^2', y1: '0', y2: '4' }], [' ', { function: 'abs(x)', showAxes: false }]]) {
    const panel = await SetPanel(page, texts);
    await page.focus('#Button1');
    await page.keyboard.press(key);
    assert.equal((await Box(page)).open, false);
    AssertSamePicture(await CanvasPixels(page), RenderedPicture(render, panel, `key-${key.trim() || 'Space'}`, artifacts).pixels, `${key.trim() || 'Space'} on Draw`, artifacts);
  }
});

// ---- high-DPI --------------------------------------------------------------

test('at device pixel ratios 2 and 3 the picture is enlarged by whole factors', async () => {
  for (const ratio of [2, 3, 1.5]) {
    const sharp = await OpenPage(ratio);
    await sharp.click('#Button1');
    const factor = Math.max(1, Math.floor(ratio));
    const css = await sharp.$eval('#Image1', (canvas) => canvas.getBoundingClientRect().width);
    assert.ok(Math.abs(css * ratio - kPlaneSize * factor) < 0.01, `ratio ${ratio}: ${css} CSS pixels`);
    if (ratio >= 2) {
      // Every picture pixel is a solid factor x factor block of its own colour.
      const bitmap = await CanvasPixels(sharp);
      const shot = PNG.sync.read(await sharp.screenshot({ clip: { x: 403, y: 62, width: 500, height: 500 } }));
      const clip = await sharp.$eval('#Image1', (canvas) => {
        const box = canvas.getBoundingClientRect();
        return [box.left, box.top];
      });
      assert.deepEqual(clip, [403, 62]);
      assert.equal(shot.width, kPlaneSize * factor);
      let wrong = 0;
      for (let y = 0; y < shot.height; y++)
        for (let x = 0; x < shot.width; x++) {
          const source = ((Math.floor(y / factor) * kPlaneSize) + Math.floor(x / factor)) * 4;
          const target = (y * shot.width + x) * 4;
          if (bitmap.readUIntBE(source, 3) !== shot.data.readUIntBE(target, 3)) wrong++;
        }
      assert.equal(wrong, 0, `ratio ${ratio}: ${wrong} device pixels differ from their picture pixel`);
    }
    await sharp.close();
  }
});

// ---- figures ---------------------------------------------------------------

function Median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return (sorted[(sorted.length - 1) >> 1] + sorted[sorted.length >> 1]) / 2;
}

test('figures: Draw of the default plot, load time, site size (printed)', async () => {
  await SetPanel(page, {});
  const draws = await page.evaluate(() => {
    const button = document.getElementById('Button1');
    const times = [];
    for (let i = 0; i < 20; i++) {
      const start = performance.now();
      button.click();
      times.push(performance.now() - start);
    }
    return times;
  });
  const loads = [];
  for (let i = 0; i < 5; i++) {
    const fresh = await OpenPage();
    loads.push(await fresh.evaluate(() => performance.getEntriesByName('graph2d-running')[0].startTime));
    await fresh.close();
  }
  const files = readdirSync(site).filter((file) => statSync(join(site, file)).isFile());
  const bytes = files.reduce((sum, file) => sum + statSync(join(site, file)).size, 0);
  const figures = [
    `web figures: Draw of the default plot, median of 20: ${Median(draws).toFixed(2)} ms (goal under 16 ms)`,
    `web figures: load until the program runs, median of 5: ${Median(loads).toFixed(1)} ms`,
    `web figures: site size: ${bytes} bytes in ${files.length} files (${files.sort().join(', ')})`,
  ];
  writeFileSync(join(artifacts, 'figures.txt'), figures.join('\n') + '\n');
  console.log(figures.join('\n'));
});

// ---- Exit, and nothing from elsewhere --------------------------------------

test('Exit ends the program: both windows go and a line tells how to start again', async () => {
  await page.click('#Button2');
  const state = await page.evaluate(() => ({
    panel: document.getElementById('Control_Panel') !== null,
    plane: document.getElementById('Draw2D') !== null,
    ended: document.getElementById('Ended').hidden ? '' : document.getElementById('Ended').textContent,
  }));
  assert.deepEqual(state, { panel: false, plane: false, ended: 'graph2d has ended. Reload the page to start it again.' });
  await page.reload();
  await WaitRunning(page);
  assert.notEqual(await page.$('#Button1'), null);
});

test('closing the control panel hides it; closing the plane window then ends the program', async () => {
  await page.click('#Control_Panel .close');
  assert.equal(await page.$eval('#Control_Panel', (panel) => getComputedStyle(panel).display), 'none');
  assert.equal(await page.$eval('#Draw2D', (plane) => getComputedStyle(plane).display), 'flex');
  await page.click('#Draw2D .close');
  assert.equal(await page.$('#Draw2D'), null);
  assert.equal(await page.$eval('#Ended', (line) => line.hidden), false);
});

test('the page asks no other host, raises no error and logs no error or warning', () => {
  assert.deepEqual(session.seen.foreign, []);
  assert.deepEqual(session.seen.errors, []);
  assert.deepEqual(session.seen.logged, []);
});
