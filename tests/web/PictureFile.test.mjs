// Save and copy in the page, as on the desktop: the picture's context menu and
// Ctrl+S / Ctrl+C in the plane window. The saved plot.png is an indexed PNG
// whose pixels and palette are graph2d-render's; the copied picture decodes to
// the same pixels; a refused clipboard is said in a box. In Chromium and
// Firefox; the clipboard's reading is Chromium's alone (Firefox asks the user).
//
//   node PictureFile.test.mjs SITE_DIR GRAPH2D_RENDER BROWSER ARTIFACT_DIR

import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { PNG } from 'pngjs';
import {
  AssertSamePicture, Box, ExpectedBox, IndexedPng, NewPage, OpenSite, RenderedPicture, SetPanel, StartBrowser,
  PlotsNamed, TakeBox, TestArguments,
} from './WebFixture.mjs';

const { site, render, browser, engine, artifacts } = TestArguments('picture-file');

let session, page, seen, downloads;

// Firefox lets a page read the clipboard only after the user says so in a
// menu of its own, which no automation reaches.
const kNoClipboardReading = engine === 'firefox' && 'Firefox asks the user before a page reads the clipboard';

before(async () => {
  downloads = mkdtempSync(join(tmpdir(), 'graph2d-downloads-'));
  session = await StartBrowser(browser, { site, downloads });
  if (engine === 'chrome')
    await session.browser.defaultBrowserContext().overridePermissions(session.origin, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  ({ page, seen } = await NewPage(session));
  // Whether the page took each key (its handlers prevent the browser's own
  // action), seen after the page's handlers have run.
  await page.evaluateOnNewDocument(() => {
    window.keysSeen = [];
    window.addEventListener('keydown', (event) => window.keysSeen.push({ key: event.key, taken: event.defaultPrevented }));
  });
  await OpenSite(page, `${session.origin}/index.html`);
});

after(async () => {
  await session?.close();
  if (downloads) rmSync(downloads, { recursive: true, force: true });
});

// ---- helpers ---------------------------------------------------------------

function ClearDownloads() {
  for (const file of readdirSync(downloads)) rmSync(join(downloads, file), { force: true });
}

// The saved plot.png, once the download is over: the folder holds that one
// file and nothing else. Until then Chromium writes plot.png.crdownload, and
// Firefox may write under a random name of its own before it renames the file.
async function Downloaded() {
  for (let waited = 0; waited < 10000; waited += 50) {
    const files = readdirSync(downloads);
    if (files.length === 1 && files[0] === 'plot.png') return readFileSync(join(downloads, files[0]));
    await new Promise((done) => setTimeout(done, 50));
  }
  assert.fail(`no plot.png alone in the downloads after 10 s: ${readdirSync(downloads).join(', ') || 'nothing'}`);
}

// Presses Ctrl with `key`, and waits until the page has handled the key: its
// keydown has passed the page's handlers. Returns whether the page took it.
async function ControlKey(target, key) {
  await target.evaluate(() => {
    window.keysSeen = [];
  });
  await target.keyboard.down('Control');
  await target.keyboard.press(key);
  await target.keyboard.up('Control');
  const seen = await target.waitForFunction((letter) => window.keysSeen.find((entry) => entry.key.toLowerCase() === letter),
    { timeout: 10000 }, key.at(-1).toLowerCase());
  return (await seen.jsonValue()).taken;
}

async function MenuState() {
  return page.evaluate(() => {
    const menu = document.getElementById('PictureMenu');
    return {
      open: !menu.hidden,
      items: [...menu.querySelectorAll('[role="menuitem"]')].map((item) => item.firstChild.textContent),
      focused: document.activeElement?.getAttribute('role') === 'menuitem' ? document.activeElement.firstChild.textContent : document.activeElement?.id,
    };
  });
}

async function Draw(texts) {
  const panel = await SetPanel(page, texts);
  await page.click('#Button1');
  return panel;
}

// The saved file holds graph2d-render's palette and, decoded, its pixels.
function AssertSameFile(saved, rendered, name) {
  const file = IndexedPng(saved);
  const expected = IndexedPng(rendered.bytes);
  assert.deepEqual([file.width, file.height, file.bitDepth, file.colourType, file.interlace], [500, 500, 8, 3, 0], `${name}: header`);
  assert.deepEqual(file.types, ['IHDR', 'PLTE', 'IDAT', 'IEND'], `${name}: chunks`);
  assert.deepEqual(file.palette, expected.palette, `${name}: palette`);
  AssertSamePicture(PNG.sync.read(saved).data, rendered.pixels, `${name} (saved)`, artifacts);
  // The page writes the core's own indices: the very bytes of the renderer's.
  assert.deepEqual(file.indices, expected.indices, `${name}: indices`);
}

// ---- Save ------------------------------------------------------------------

test('the context menu offers "Save Picture As…" and "Copy Picture"', async () => {
  await page.click('#Image1', { button: 'right', offset: { x: 120, y: 80 } });
  const state = await MenuState();
  assert.deepEqual([state.open, state.items, state.focused], [true, ['Save Picture As\u2026', 'Copy Picture'], 'Save Picture As\u2026']);
  const where = await page.$eval('#PictureMenu', (menu) => [menu.getBoundingClientRect().left, menu.getBoundingClientRect().top]);
  const picture = await page.$eval('#Image1', (canvas) => [canvas.getBoundingClientRect().left, canvas.getBoundingClientRect().top]);
  assert.deepEqual(where, [picture[0] + 120, picture[1] + 80]);
  await page.keyboard.press('Escape');
  assert.deepEqual((await MenuState()).open, false);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'Draw2D');
});

// The file's bytes come from the page's own encoder in every engine: another
// engine saves one drawn plot and one a fault left.
const kSaved = engine === 'firefox' ? ['defaults', 'a fault: reversed y range with axes']
  : ['defaults', 'axes off', 'wide ranges with scale factors', 'small ranges', 'a fault: reversed y range with axes'];
for (const [name, texts, caption] of PlotsNamed(kSaved)) {
  test(`Save Picture As\u2026 from the menu: ${name}`, async () => {
    const panel = await Draw(texts);
    const rendered = RenderedPicture(render, panel, name, artifacts);
    assert.deepEqual(await TakeBox(page), ExpectedBox(caption, rendered));
    ClearDownloads();
    await page.click('#Image1', { button: 'right', offset: { x: 250, y: 250 } });
    await page.click('#PictureMenu [role="menuitem"]:nth-child(1)');
    const saved = await Downloaded();
    AssertSameFile(saved, rendered, name);
    console.log(`${name}: plot.png of ${saved.length} bytes`);
  });
}

// [where the focus is, whether Ctrl+S saves]
const kSaveKeys = [
  ['the plane window', '#Image1', true],
  ['the formula edit', '#EditFunction', false],
  ['Draw', '#Button1', false],
];

for (const [where, selector, saves] of kSaveKeys) {
  test(`Ctrl+S in ${where} ${saves ? 'saves the picture' : 'does not save'}`, async () => {
    const panel = await Draw({ function: 'x^2', y1: '0', y2: '4' });
    ClearDownloads();
    await page.click(selector);
    // The page saves only a key it takes; one it leaves starts no save.
    assert.equal(await ControlKey(page, 'KeyS'), saves);
    if (saves) {
      AssertSameFile(await Downloaded(), RenderedPicture(render, panel, 'ctrl-s', artifacts), 'Ctrl+S');
    } else {
      assert.deepEqual(readdirSync(downloads), []);
    }
    assert.equal((await Box(page)).open, false);
  });
}

test('the menu by keyboard: Shift+F10 opens it, arrows move, Return chooses', async () => {
  const panel = await Draw({ function: 'abs(x)', showAxes: false });
  ClearDownloads();
  await page.click('#Image1');
  if (engine === 'chrome') {
    await page.keyboard.down('Shift');
    await page.keyboard.press('F10');
    await page.keyboard.up('Shift');
  } else {
    // WebDriver's key actions do not reach Firefox's context-menu key: the
    // test sends what that key sends, a contextmenu event on the focused
    // window with no pointer position.
    await page.evaluate(() => document.activeElement.dispatchEvent(new MouseEvent('contextmenu', { bubbles: true, cancelable: true })));
  }
  assert.deepEqual(await MenuState(), { open: true, items: ['Save Picture As\u2026', 'Copy Picture'], focused: 'Save Picture As\u2026' });
  await page.keyboard.press('ArrowDown');
  assert.equal((await MenuState()).focused, 'Copy Picture');
  await page.keyboard.press('ArrowDown');
  assert.equal((await MenuState()).focused, 'Save Picture As\u2026');
  await page.keyboard.press('Enter');
  assert.equal((await MenuState()).open, false);
  AssertSameFile(await Downloaded(), RenderedPicture(render, panel, 'keyboard', artifacts), 'menu by keyboard');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'Draw2D');
});

// ---- Copy ------------------------------------------------------------------

// The clipboard's image/png as RGBA pixels.
async function ClipboardPixels() {
  const base64 = await page.evaluate(async () => {
    const [item] = await navigator.clipboard.read();
    const bytes = new Uint8Array(await (await item.getType('image/png')).arrayBuffer());
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return btoa(text);
  });
  return PNG.sync.read(Buffer.from(base64, 'base64')).data;
}

async function EmptyClipboard() {
  await page.evaluate(() => navigator.clipboard.writeText('empty'));
}

test('Ctrl+C in the plane window and "Copy Picture" put the picture on the clipboard', { skip: kNoClipboardReading }, async () => {
  for (const [how, texts] of [['Ctrl+C', { function: 'sin(x)*x', x1: '-10', x2: '10', y1: '-10', y2: '10' }], ['menu', { function: 'x^3-x', x1: '-200000', x2: '300000', y1: '-1e16', y2: '3e16' }]]) {
    const panel = await Draw(texts);
    await EmptyClipboard();
    if (how === 'menu') {
      await page.click('#Image1', { button: 'right' });
      await page.click('#PictureMenu [role="menuitem"]:nth-child(2)');
    } else {
      await page.click('#Image1');
      await page.keyboard.down('Control');
      await page.keyboard.press('KeyC');
      await page.keyboard.up('Control');
    }
    await page.waitForFunction(async () => (await navigator.clipboard.read())[0].types.includes('image/png'), { timeout: 10000 });
    assert.equal((await Box(page)).open, false);
    AssertSamePicture(await ClipboardPixels(), RenderedPicture(render, panel, `copy-${how}`, artifacts).pixels, `copy by ${how}`, artifacts);
  }
});

test('Ctrl+C in an edit leaves the clipboard to the edit', { skip: kNoClipboardReading }, async () => {
  await EmptyClipboard();
  await page.click('#EditFunction');
  assert.equal(await ControlKey(page, 'KeyC'), false);
  assert.deepEqual(await page.evaluate(async () => (await navigator.clipboard.read())[0].types), ['text/plain']);
});

// Where the browser gives no clipboard for pictures, or refuses it.
const kRefusals = [
  ['no ClipboardItem', () => { delete window.ClipboardItem; }],
  ['the write refused', () => {
    // Firefox runs this on the first blank document too, which has no clipboard.
    if (navigator.clipboard) navigator.clipboard.write = () => Promise.reject(new DOMException('Write permission denied.', 'NotAllowedError'));
  }],
];

for (const [name, refuse] of kRefusals) {
  test(`Copy Picture with ${name}: a box says so`, async () => {
    const { page: refusing, seen: refusingSeen } = await NewPage(session);
    await refusing.evaluateOnNewDocument(refuse);
    await OpenSite(refusing, `${session.origin}/index.html`);
    await refusing.click('#Button1');
    await refusing.click('#Image1');
    await refusing.keyboard.down('Control');
    await refusing.keyboard.press('KeyC');
    await refusing.keyboard.up('Control');
    await refusing.waitForSelector('#MessageBox[open]');
    // The box is open, with the text; Return closes it.
    assert.deepEqual(await TakeBox(refusing), {
      caption: 'graph2d',
      text: 'The browser does not allow copying the picture to the clipboard. Save Picture As\u2026 (Ctrl+S) keeps it as a file.',
    });
    assert.equal(await refusing.evaluate(() => document.activeElement.id), 'Draw2D');
    assert.deepEqual(refusingSeen.errors, []);
    assert.deepEqual(refusingSeen.logged, []);
    await refusing.close();
  });
}

test('the encoder on its own: every index and palette entry round trips', async () => {
  const result = await page.evaluate(async () => {
    const palette = new Uint8Array(256 * 3).map((_, i) => (i * 7) % 256);
    const indices = new Uint8Array(16 * 16).map((_, i) => 255 - i);
    const png = new Uint8Array(await (await Graph2dPictureFile.EncodeIndexedPng(indices, 16, 16, palette)).arrayBuffer());
    return { png: [...png], palette: [...palette], indices: [...indices] };
  });
  const file = IndexedPng(Buffer.from(result.png));
  assert.deepEqual([...file.indices], result.indices);
  const colours = PNG.sync.read(Buffer.from(result.png)).data;
  result.indices.forEach((index, i) => {
    assert.deepEqual([...colours.subarray(i * 4, i * 4 + 3)], result.palette.slice(index * 3, index * 3 + 3));
  });
});

test('nothing went wrong on the page', () => {
  assert.deepEqual(seen.errors, []);
  assert.deepEqual(seen.logged, []);
  assert.deepEqual(seen.foreign, []);
});
