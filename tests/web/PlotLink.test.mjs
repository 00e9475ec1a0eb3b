// A link for every plot, in the browser: a fragment fills the panel and
// presses Draw once, on opening the address and on a changed fragment, with
// the outcome of typing the same texts (graph2d-render's picture, or its
// box); every Draw writes the panel into the fragment, which reopens the same
// plot in a browser context of its own (fresh storage, as a fresh profile).
// Hostile links run no script, a long one does not hang the page, and the
// server never sees a formula. What a fragment names and what a panel writes
// are LinkText.test.mjs's table; here the page uses them.
//
//   node PlotLink.test.mjs SITE_DIR GRAPH2D_RENDER BROWSER ARTIFACT_DIR

import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  AssertSamePicture, CanvasPixels, ExpectedBox, NewPage, OpenSite, ReadPanel, RenderedPicture, SetPanel, ShowsWhite,
  StartBrowser, TakeBox, TestArguments, kDefaults, kEdits,
} from './WebFixture.mjs';

const { site, render, browser, artifacts } = TestArguments('plot-link');

let origin, session, page;
const serverSaw = [];
const watched = [];

// ---- helpers ---------------------------------------------------------------

// A link as a person would write it: the keys in any order, each value
// percent-encoded UTF-8.
function Link(pairs) {
  return `${origin}/index.html#${pairs.map(([key, value]) => `${key}=${encodeURIComponent(value)}`).join('&')}`;
}

// Opens an address of the site in a new page (of `context`, by default the
// browser's own), counting the Draws.
async function Open(address, context = session.browser) {
  const { page: opened, seen } = await NewPage(session, { context, origin });
  watched.push(seen);
  await opened.evaluateOnNewDocument(() => {
    window.drawsSeen = 0;
    document.addEventListener('graph2d:drawn', () => window.drawsSeen++);
  });
  await OpenSite(opened, address);
  return opened;
}

// Sets the address's fragment of `target` as an edited address does, and
// returns the number of Draws once the page has handled the change (its own
// handler of hashchange runs before this one, added later).
async function SetFragment(target, fragment) {
  return target.evaluate((text) => new Promise((done, fail) => {
    const deadline = setTimeout(() => fail(new Error(`no hashchange for ${text.slice(0, 80)}`)), 10000);
    window.addEventListener('hashchange', () => {
      clearTimeout(deadline);
      done(window.drawsSeen);
    }, { once: true });
    location.hash = text;
  }), fragment);
}

// The page shows what graph2d-render makes of `panel`: the same picture and
// the same box (closed afterwards).
async function AssertOutcome(target, panel, caption, name) {
  const rendered = RenderedPicture(render, panel, name, artifacts);
  assert.deepEqual(await TakeBox(target), ExpectedBox(caption, rendered), `${name}: the box`);
  AssertSamePicture(await CanvasPixels(target), rendered.pixels, name, artifacts);
}

// Brings the plane to white, as a fresh page's is before its first Draw, so
// that a Draw that fails before it clears the plane leaves what
// graph2d-render leaves, and then sets the panel to `texts` over the defaults:
// a plot that leaves the picture, without axes, is drawn as white.
async function WhitePlane(target, texts = {}) {
  await SetPanel(target, { function: '5', showAxes: false });
  await target.click('#Button1');
  const white = (await CanvasPixels(target)).every((byte) => byte === 255);
  assert.ok(white, 'a white plane');
  await SetPanel(target, texts);
}

// Types a text into an edit as a person does: select all, then the keys.
async function Type(target, id, text) {
  await target.click(`#${id}`, { clickCount: 3 });
  await target.keyboard.down('Control');
  await target.keyboard.press('KeyA');
  await target.keyboard.up('Control');
  await target.keyboard.press('Backspace');
  await target.keyboard.type(text);
}

before(async () => {
  session = await StartBrowser(browser, { site });
  session.server.on('request', (request) => serverSaw.push(request.url));
  origin = session.origin;
  // One page for the cases below; it opens on a fragment that names no field.
  page = await Open(`${origin}/index.html#hello&world=1`);
});

after(async () => {
  await session?.close();
});

// ---- links -----------------------------------------------------------------

test('a fragment that names no panel field draws nothing', async () => {
  assert.deepEqual(await ReadPanel(page), kDefaults);
  assert.equal(await page.evaluate(() => window.drawsSeen), 0);
  assert.ok(await ShowsWhite(page));
  assert.equal(await SetFragment(page, '#zoom=4&axes=yes'), 0);
  assert.deepEqual(await ReadPanel(page), kDefaults);
});

// A changed fragment on the open page, from the default panel, one for each
// outcome: [name, the fragment's pairs, the panel it stands for, the box's caption].
const kLinks = [
  ['every key', [['f', 'x^2-1'], ['x1', '-3'], ['x2', '3'], ['y1', '-1,5'], ['y2', '8'], ['seg', '60'], ['axes', '0']],
    { function: 'x^2-1', x1: '-3', x2: '3', y1: '-1,5', y2: '8', seg: '60', showAxes: false }, ''],
  ['UTF-8 text as typed', [['f', 'x\u00b7\u017e \u20ac\ud83d\ude00']], { function: 'x\u00b7\u017e \u20ac\ud83d\ude00' }, 'Error'],
  ['a fault', [['x1', '1'], ['x2', '1']], { x1: '1', x2: '1' }, 'graph2d'],
];

for (const [name, pairs, texts, caption] of kLinks) {
  test(`a changed fragment: ${name}`, async () => {
    await WhitePlane(page);
    const before = await page.evaluate(() => window.drawsSeen);
    assert.equal(await SetFragment(page, new URL(Link(pairs)).hash), before + 1);
    const panel = { ...kDefaults, ...texts };
    assert.deepEqual(await ReadPanel(page), panel);
    await AssertOutcome(page, panel, caption, `link ${name}`);
  });
}

test('every Draw writes the fragment; the history does not grow', async () => {
  await SetPanel(page, {});
  await page.evaluate(() => history.replaceState(null, '', '/index.html'));
  const length = await page.evaluate(() => history.length);
  await page.click('#Button1');
  assert.equal(new URL(page.url()).hash, `#f=${encodeURIComponent(kDefaults.function)}&x1=-2&x2=2&y1=-0.5&y2=2.5&seg=500&axes=1`);
  await page.click('#CheckBox1');
  await page.click('#Button1');
  assert.match(page.url(), /&axes=0$/);
  assert.equal(await page.evaluate(() => history.length), length);
});

test('a link round trip: typed, drawn, the address reopens the plot in a context of its own', async () => {
  // [name, the texts typed, the box's caption]
  const kTyped = [
    ['a plot', { function: 'x^3-2*x+1', x1: '-2,5', x2: '2,5', y1: '-3', y2: '5', seg: '120', showAxes: false }, ''],
    ['texts full of link syntax', { function: 'a&b=c#d%e+f?g/h', x1: '1&x2=5', y1: '#', y2: '%20', seg: '=' }, 'Error'],
  ];
  for (const [name, texts, caption] of kTyped) {
    await WhitePlane(page);
    await page.evaluate(() => history.replaceState(null, '', '/index.html'));
    const panel = { ...kDefaults, ...texts };
    for (const [id, key] of kEdits)
      if (texts[key] !== undefined) await Type(page, id, texts[key]);
    if (!panel.showAxes) await page.click('#CheckBox1');
    await page.click('#Button1');
    await AssertOutcome(page, panel, caption, `typed ${name}`);
    const address = new URL(page.url());
    assert.equal(address.search, '', `${name}: the query string stays empty`);
    assert.deepEqual(address.hash.slice(1).split('&').map((pair) => pair.split('=')[0]), ['f', 'x1', 'x2', 'y1', 'y2', 'seg', 'axes']);

    // Opening the address draws it once, in a context that shares no storage
    // or offline copy with the page above.
    const context = await session.browser.createBrowserContext();
    try {
      const reopened = await Open(address.href, context);
      assert.deepEqual(await ReadPanel(reopened), panel, `${name}: the reopened panel`);
      assert.equal(await reopened.evaluate(() => window.drawsSeen), 1, `${name}: one Draw`);
      await AssertOutcome(reopened, panel, caption, `reopened ${name}`);
      assert.equal(reopened.url(), address.href, `${name}: Draw wrote the same address`);
    } finally {
      await context.close();
    }
  }
  // The checkbox back on for the cases that follow.
  await SetPanel(page, {});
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
      await WhitePlane(page);
      const before = await page.evaluate(() => window.drawsSeen);
      assert.equal(await SetFragment(page, `#${fragment}`), before + 1, fragment);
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
    }
  }
  assert.ok(watched.every((seen) => seen.dialogs.length === 0));
});

test('a 100,000-character value opens, draws and leaves the page responsive', async () => {
  // [name, the long text, the key it is the value of, the box's caption]; the
  // first opens a page, the others change its fragment.
  const kLong = [
    ['a formula of 50,000 sums', '1+'.repeat(49999) + '10', 'f', 'Error'],
    ['a range of 100,000 digits', '9'.repeat(100000), 'x2', 'graph2d'],
    ['100,000 characters of markup', '<b>'.repeat(33333) + 'x', 'f', 'Error'],
  ];
  let long;
  for (const [name, text, key, caption] of kLong) {
    assert.equal(text.length, 100000, name);
    if (!long) {
      long = await Open(Link([[key, text]]));
      assert.equal(await long.evaluate(() => window.drawsSeen), 1, name);
    } else {
      await WhitePlane(long);
      const before = await long.evaluate(() => window.drawsSeen);
      assert.equal(await SetFragment(long, new URL(Link([[key, text]])).hash), before + 1, name);
    }
    const panel = await ReadPanel(long);
    assert.equal(panel[key === 'f' ? 'function' : key], text, name);
    await AssertOutcome(long, panel, caption, `long ${name}`);
    // Responsive: the next Draw, the fragment's rewrite included, ends (it
    // takes well under a second; the bound only tells a hang from a slow machine).
    const draw = await long.evaluate(() => {
      history.replaceState(null, '', '#');
      const start = performance.now();
      document.getElementById('Button1').click();
      return performance.now() - start;
    });
    await TakeBox(long);
    assert.ok(draw < 10000, `${name}: Draw took ${draw} ms`);
    assert.equal(decodeURIComponent(new URL(long.url()).hash.match(new RegExp(`[#&]${key}=([^&]*)`))[1]), text);
    console.log(`${name}: Draw with the fragment's rewrite in ${draw.toFixed(1)} ms`);
  }
  // Each text drew twice, and the white plane before the last two once.
  assert.equal(await long.evaluate(() => window.drawsSeen), 2 * kLong.length + kLong.length - 1);
  await long.close();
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
