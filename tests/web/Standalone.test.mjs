// graph2d-standalone.html, the page in one file: copied alone into an empty
// folder and opened from a file:// address with no server, it draws the
// pictures graph2d-render draws, asks for nothing outside itself, and runs
// under its own content security policy.
//
//   node Standalone.test.mjs SITE_DIR GRAPH2D_RENDER BROWSER ARTIFACT_DIR

import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { copyFileSync, mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import {
  AssertSamePicture, Box, CanvasPixels, ExpectedBox, NewPage, OpenSite, ReadPanel, RenderedPicture, SetPanel,
  PlotsNamed, ShowsWhite, StartBrowser, TakeBox, TestArguments, kOutcomeKinds, kPlots,
} from './WebFixture.mjs';

const { site, render, browser, engine, artifacts } = TestArguments('standalone');

const kFileName = 'graph2d-standalone.html';
// About 280 KB, as the README says, with room for small changes.
const kMaxBytes = 320 * 1000;

let folder, address, session, page, seen;

before(async () => {
  folder = mkdtempSync(join(tmpdir(), 'graph2d-standalone-'));
  copyFileSync(join(site, kFileName), join(folder, kFileName));
  address = pathToFileURL(join(folder, kFileName)).href;
  session = await StartBrowser(browser);
  ({ page, seen } = await NewPage(session, { origin: address }));
  await OpenSite(page, address);
});

after(async () => {
  await session?.close();
  if (folder) rmSync(folder, { recursive: true, force: true });
});

test(`the file is one page of at most ${kMaxBytes} bytes with its own policy`, () => {
  const size = statSync(join(folder, kFileName)).size;
  console.log(`${kFileName}: ${size} bytes`);
  assert.ok(size <= kMaxBytes, `${size} bytes`);
  const text = readFileSync(join(folder, kFileName), 'utf8');
  assert.doesNotMatch(text, /<script[^>]+src=|<link[^>]+rel="stylesheet"|<link[^>]+rel="manifest"/);
  const policy = /<meta http-equiv="Content-Security-Policy" content="([^"]*)">/.exec(text)?.[1] ?? '';
  assert.match(policy, /default-src 'none'/);
  assert.match(policy, /script-src ('sha256-[A-Za-z0-9+/=]+' )+'wasm-unsafe-eval'/);
  assert.doesNotMatch(policy, /'unsafe-inline'|'unsafe-eval'|\*/);
});

test('it starts from a file:// address with the default panel and a white picture', async () => {
  assert.equal(new URL(page.url()).protocol, 'file:');
  assert.equal((await ReadPanel(page)).function, 'sqrt(4.1-x^2)*abs(sin(15*x))');
  assert.ok(await ShowsWhite(page));
  assert.equal((await Box(page)).open, false);
});

// Another engine runs the page's same code: one plot of each outcome.
for (const [name, texts, caption] of engine === 'firefox' ? PlotsNamed(kOutcomeKinds) : kPlots) {
  test(`Draw from the file: ${name}`, async () => {
    const panel = await SetPanel(page, texts);
    await page.click('#Button1');
    const rendered = RenderedPicture(render, panel, name, artifacts);
    assert.deepEqual(await TakeBox(page), ExpectedBox(caption, rendered));
    AssertSamePicture(await CanvasPixels(page), rendered.pixels, `standalone ${name}`, artifacts);
  });
}

test('a plot link opens in the file too', async () => {
  const linked = await session.browser.newPage();
  await OpenSite(linked, `${address}#f=${encodeURIComponent('x^2')}&y1=0&y2=4&axes=0`);
  const panel = await ReadPanel(linked);
  assert.deepEqual([panel.function, panel.y1, panel.y2, panel.showAxes], ['x^2', '0', '4', false]);
  AssertSamePicture(await CanvasPixels(linked), RenderedPicture(render, panel, 'link', artifacts).pixels, 'standalone link', artifacts);
  assert.match(linked.url(), /^file:.*#f=x%5E2&x1=-2&x2=2&y1=0&y2=4&seg=500&axes=0$/);
  await linked.close();
});

test('the file asked for nothing outside itself and raised no error', () => {
  const outside = seen.foreign.filter((url) => url !== address && !url.startsWith(`${address}#`));
  assert.deepEqual(outside, []);
  assert.deepEqual(seen.errors, []);
  assert.deepEqual(seen.logged, []);
});
