// A link for every plot: the fragment fills the panel and presses Draw once,
// with the outcome of typing the same texts (graph2d-render's picture, or its
// box); every Draw writes the panel into the fragment, which reopens the same
// plot in a fresh browser profile. Hostile links run no script, a long one
// does not hang the page, and the server never sees a formula.
//
//   node PlotLink.test.mjs SITE_DIR GRAPH2D_RENDER BROWSER ARTIFACT_DIR

import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  AssertSamePicture, CanvasPixels, ExpectedBox, NewPage, OpenSite, ReadPanel, RenderedPicture, ShowsWhite, StartBrowser, TakeBox,
  TestArguments, kDefaults, kEdits,
} from './WebFixture.mjs';

const { site, render, browser, engine, artifacts } = TestArguments('plot-link');

let origin, session;
const serverSaw = [];
const watched = [];

before(async () => {
  session = await StartBrowser(browser, { site });
  session.server.on('request', (request) => serverSaw.push(request.url));
  origin = session.origin;
});

after(async () => {
  await session?.close();
});

// ---- helpers ---------------------------------------------------------------

// A link as a person would write it: the keys in any order, each value
// percent-encoded UTF-8.
function Link(pairs) {
  return `${origin}/index.html#${pairs.map(([key, value]) => `${key}=${encodeURIComponent(value)}`).join('&')}`;
}

// Opens an address of the site in a new page of `browser` (a StartBrowser
// session), counting the Draws.
async function Open(address, browser = session) {
  const { page, seen } = await NewPage(browser, { origin });
  watched.push(seen);
  await page.evaluateOnNewDocument(() => {
    window.drawsSeen = 0;
    document.addEventListener('graph2d:drawn', () => window.drawsSeen++);
  });
  await OpenSite(page, address);
  return page;
}

// The page shows what graph2d-render makes of `panel`: the same picture and
// the same box (closed afterwards).
async function AssertOutcome(page, panel, caption, name) {
  const rendered = RenderedPicture(render, panel, name, artifacts);
  assert.deepEqual(await TakeBox(page), ExpectedBox(caption, rendered), `${name}: the box`);
  AssertSamePicture(await CanvasPixels(page), rendered.pixels, name, artifacts);
}

// Types a text into an edit as a person does: select all, then the keys.
async function Type(page, id, text) {
  await page.click(`#${id}`, { clickCount: 3 });
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyA');
  await page.keyboard.up('Control');
  await page.keyboard.press('Backspace');
  await page.keyboard.type(text);
}

// ---- links -----------------------------------------------------------------

// [name, the fragment's pairs (or a raw fragment), the panel it stands for,
//  the box's caption, whether it draws]
const kLinks = [
  ['every key', [['f', 'x^2-1'], ['x1', '-3'], ['x2', '3'], ['y1', '-1,5'], ['y2', '8'], ['seg', '60'], ['axes', '0']],
    { function: 'x^2-1', x1: '-3', x2: '3', y1: '-1,5', y2: '8', seg: '60', showAxes: false }, '', true],
  ['missing keys keep the defaults', [['seg', '37'], ['y2', '3']], { seg: '37', y2: '3' }, '', true],
  ['unknown keys are ignored', [['zoom', '4'], ['f', 'cos(x)'], ['theme', 'dark']], { function: 'cos(x)' }, '', true],
  ['keys in any order, the last of a repeated one counts', [['axes', '0'], ['f', 'x'], ['f', 'abs(x)']], { function: 'abs(x)', showAxes: false }, '', true],
  ['an axes value other than 1 or 0 keeps the default', [['axes', 'yes'], ['f', 'x']], { function: 'x' }, '', true],
  ['a text that is not valid: its box', [['y2', '2.5.']], { y2: '2.5.' }, 'Error', true],
  ['a formula that is not valid: its box', [['f', 'sin(x']], { function: 'sin(x' }, 'Error', true],
  ['a fault: its box', [['x1', '1'], ['x2', '1']], { x1: '1', x2: '1' }, 'graph2d', true],
  ['UTF-8 text as typed', [['f', 'x\u00b7\u017e \u20ac\ud83d\ude00']], { function: 'x\u00b7\u017e \u20ac\ud83d\ude00' }, 'Error', true],
  ['a plus stays a plus', 'f=x+1&y1=0', { function: 'x+1', y1: '0' }, '', true],
  ['text that is not percent-encoding is taken as it stands', 'f=100%&x1=%E0%A4%A', { function: '100%', x1: '%E0%A4%A' }, 'Error', true],
  ['no panel key: nothing is drawn', 'hello&world=1', {}, '', false],
];

for (const [name, pairs, texts, caption, draws] of kLinks) {
  test(`a link: ${name}`, async () => {
    const address = typeof pairs === 'string' ? `${origin}/index.html#${pairs}` : Link(pairs);
    const page = await Open(address);
    const panel = { ...kDefaults, ...texts };
    assert.deepEqual(await ReadPanel(page), panel);
    assert.equal(await page.evaluate(() => window.drawsSeen), draws ? 1 : 0);
    if (draws) await AssertOutcome(page, panel, caption, `link ${name}`);
    else assert.ok(await ShowsWhite(page));
    await page.close();
  });
}

test('a link round trip: typed, drawn, the address reopens the plot in a fresh profile', async () => {
  // [name, the texts typed, the box's caption]
  const kTyped = [
    ['a plot', { function: 'x^3-2*x+1', x1: '-2,5', x2: '2,5', y1: '-3', y2: '5', seg: '120', showAxes: false }, ''],
    ['texts full of link syntax', { function: 'a&b=c#d%e+f?g/h', x1: '1&x2=5', y1: '#', y2: '%20', seg: '=' }, 'Error'],
  ];
  for (const [name, texts, caption] of kTyped) {
    const page = await Open(`${origin}/index.html`);
    const panel = { ...kDefaults, ...texts };
    for (const [id, key] of kEdits)
      if (texts[key] !== undefined) await Type(page, id, texts[key]);
    if (!panel.showAxes) await page.click('#CheckBox1');
    await page.click('#Button1');
    await AssertOutcome(page, panel, caption, `typed ${name}`);
    const address = new URL(page.url());
    assert.equal(address.search, '', `${name}: the query string stays empty`);
    assert.deepEqual(address.hash.slice(1).split('&').map((pair) => pair.split('=')[0]), ['f', 'x1', 'x2', 'y1', 'y2', 'seg', 'axes']);
    await page.close();

    const fresh = await StartBrowser(browser);
    try {
      const reopened = await Open(address.href, fresh);
      assert.deepEqual(await ReadPanel(reopened), panel, `${name}: the reopened panel`);
      await AssertOutcome(reopened, panel, caption, `reopened ${name}`);
      assert.equal(reopened.url(), address.href, `${name}: Draw wrote the same address`);
    } finally {
      await fresh.close();
    }
  }
});

test('every Draw writes the fragment; the history does not grow; a changed fragment draws', async () => {
  const page = await Open(`${origin}/index.html`);
  assert.equal(new URL(page.url()).hash, '');
  const length = await page.evaluate(() => history.length);
  await page.click('#Button1');
  assert.equal(new URL(page.url()).hash, `#f=${encodeURIComponent(kDefaults.function)}&x1=-2&x2=2&y1=-0.5&y2=2.5&seg=500&axes=1`);
  await page.click('#CheckBox1');
  await page.click('#Button1');
  assert.match(page.url(), /&axes=0$/);
  assert.equal(await page.evaluate(() => history.length), length);
  // Editing the address's fragment in place draws the new plot.
  await page.evaluate(() => (location.hash = '#f=x&y1=-2&y2=2'));
  await page.waitForFunction(() => document.getElementById('EditFunction').value === 'x');
  await page.waitForFunction(() => window.drawsSeen === 3);
  await AssertOutcome(page, { ...kDefaults, function: 'x', y1: '-2', y2: '2', showAxes: false }, '', 'changed fragment');
  await page.close();
});

// ---- hostile links ---------------------------------------------------------

const kHostile = [
  '<img src=x onerror="window.hostileRan=1">',
  '"><script>window.hostileRan=2</script>',
  "'><svg onload=window.hostileRan=3>",
  'javascript:window.hostileRan=4',
];

test('hostile links fill the edits as text and run no script', async () => {
  for (const text of kHostile) {
    // As the value of several keys and as a key, percent-encoded and as typed:
    // [fragment, the formula it leaves, the box's caption].
    const encoded = encodeURIComponent(text);
    const fragments = [
      [`f=${encoded}&x1=${encoded}&seg=${encoded}&${encoded}=1&${text}=2`, text, 'Error'],
      [`f=${text}&y2=${text}`, text, 'Error'],
    ];
    for (const [fragment, formula, caption] of fragments) {
      const page = await Open(`${origin}/index.html#${fragment}`);
      const found = await page.evaluate(() => ({
        ran: window.hostileRan ?? 0,
        elements: document.querySelectorAll('img, svg:not(.icon), iframe, object, embed').length,
        // Only the site's own script files.
        scripts: [...document.scripts].filter((script) => !script.src.startsWith(`${location.origin}/`)).length,
        f: document.getElementById('EditFunction').value,
      }));
      assert.deepEqual(found, { ran: 0, elements: 0, scripts: 0, f: formula }, fragment);
      // The outcome is that of the same texts typed.
      await AssertOutcome(page, await ReadPanel(page), caption, `hostile ${kHostile.indexOf(text)} ${fragment.length}`);
      await page.close();
    }
  }
  assert.ok(watched.every((seen) => seen.dialogs.length === 0));
});

test('a 100,000-character value opens, draws and leaves the page responsive', async () => {
  // [name, the long text, the key it is the value of, the box's caption]
  const kLong = [
    ['a formula of 50,000 sums', '1+'.repeat(49999) + '10', 'f', 'Error'],
    ['a range of 100,000 digits', '9'.repeat(100000), 'x2', 'graph2d'],
    ['100,000 characters of markup', '<b>'.repeat(33333) + 'x', 'f', 'Error'],
  ];
  for (const [name, text, key, caption] of kLong) {
    assert.equal(text.length, 100000, name);
    const page = await Open(Link([[key, text]]));
    const panel = await ReadPanel(page);
    assert.equal(panel[key === 'f' ? 'function' : key], text, name);
    await AssertOutcome(page, panel, caption, `long ${name}`);
    assert.equal(await page.evaluate(() => window.drawsSeen), 1);
    // Responsive: the next Draw, the fragment's rewrite included, ends (it
    // takes well under a second; the bound only tells a hang from a slow machine).
    const draw = await page.evaluate(() => {
      history.replaceState(null, '', '#');
      const start = performance.now();
      document.getElementById('Button1').click();
      return performance.now() - start;
    });
    await TakeBox(page);
    assert.ok(draw < 10000, `${name}: Draw took ${draw} ms`);
    assert.equal(decodeURIComponent(new URL(page.url()).hash.match(new RegExp(`[#&]${key}=([^&]*)`))[1]), text);
    console.log(`${name}: Draw with the fragment's rewrite in ${draw.toFixed(1)} ms`);
    await page.close();
  }
});

// ---- what the server saw ---------------------------------------------------

test('the server saw no formula and no query string', () => {
  assert.ok(serverSaw.length > 0);
  for (const url of serverSaw) {
    assert.ok(!url.includes('?'), url);
    assert.ok(!url.includes('#'), url);
    assert.match(url, /^\/[A-Za-z0-9.-]*$/, url);
  }
});

test('no page raised an error or asked another host', () => {
  assert.deepEqual(watched.flatMap((seen) => seen.errors), []);
  assert.deepEqual(watched.flatMap((seen) => seen.logged), []);
  assert.deepEqual(watched.flatMap((seen) => seen.foreign), []);
});
