// The page in headless Chromium or Firefox, served from 127.0.0.1: the control
// panel as on the desktop, Draw against graph2d-render's picture pixel for
// pixel, the error boxes, the keyboard and Exit. The core's own pictures and
// texts through the same .wasm are web_wasm_agreement's table; here the page
// shows them. The picture at high device pixel ratios is web_screens' part.
//
//   node Page.test.mjs SITE_DIR GRAPH2D_RENDER BROWSER ARTIFACT_DIR

import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import {
  AssertSamePicture, Box, CanvasPixels, OpenSite, OpenSiteSession, PlotsNamed, RenderedPicture, SetPanel, ShowsWhite,
  TestArguments, WaitRunning, kOutcomeKinds,
} from './WebFixture.mjs';

const { site, render, browser, engine, artifacts } = TestArguments();

let session, page;

before(async () => {
  ({ session, page } = await OpenSiteSession(browser, site));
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

// The rows of WebFixture's table that show the page's own part: each of the
// panel's texts and the check box reaching the core, the picture after each
// outcome (drawn, the "Error" box, the application's box), and the white plane
// of a page whose first Draw ends before the plane is cleared (marked fresh).
// Firefox runs one row of each outcome.
const kPlots = engine === 'firefox' ? PlotsNamed(kOutcomeKinds) : [
  ...PlotsNamed([...kOutcomeKinds, 'axes off', 'a few segments']),
  ['a bad range text', { y2: '2.5.' }, 'Error', 'fresh'],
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
