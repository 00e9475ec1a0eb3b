// The page's main paths in WebKitGTK, the engine of Safari: MiniBrowser in
// automation mode driven through WebKitWebDriver (W3C WebDriver), on the X
// server of RunOnPrivateDisplay.sh, since WebKitGTK has no headless mode.
// Load; Draw against graph2d-render's pictures; the error box and Return; Tab
// order; a plot link; the single file from disk; Ctrl+S and the bytes it
// saves; one download of the core per load; and a console free of errors
// and warnings. Shift+F10 stays with the Chromium suite: WebDriver's key
// actions do not reach WebKit's context-menu key.
//
//   RunOnPrivateDisplay.sh node WebKit.test.mjs SITE_DIR GRAPH2D_RENDER MINIBROWSER ARTIFACT_DIR

import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { copyFileSync, mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { PNG } from 'pngjs';
import { StartServer } from '../../src/web/serve.mjs';
import { AssertSamePicture, CoreFiles, FileName, IndexedPng, RenderedPicture, kDefaults, kEdits, kPlots } from './WebFixture.mjs';
import { WebDriverSession, kKeys } from './WebDriver.mjs';

const [siteArgument, render, kMiniBrowser, artifactDir = 'web-artifacts'] = process.argv.slice(2);
if (!kMiniBrowser) throw new Error('usage: node WebKit.test.mjs SITE_DIR GRAPH2D_RENDER MINIBROWSER [ARTIFACT_DIR]');
const site = resolve(siteArgument);
const artifacts = join(resolve(artifactDir), 'webkit');
mkdirSync(artifacts, { recursive: true });
const kCore = CoreFiles(site);

let work, server, origin, driver, session;
// What the server answered: [path, status, the validator asked with], in order.
const answered = [];

// A port no one listens on now.
function FreePort() {
  return new Promise((done, fail) => {
    const probe = createServer();
    probe.once('error', fail);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => done(port));
    });
  });
}

// A program started here, with its output gathered, ended by `Stop`. It has
// ended when its output is closed: its helper processes (WebKit's web
// process writes the console) hold the output too, and end after it.
function Run(program, args, environment = {}) {
  const child = spawn(program, args, { env: { ...process.env, ...environment }, stdio: ['ignore', 'pipe', 'pipe'] });
  child.output = '';
  // WebKit's web process writes the console to one or the other.
  for (const stream of [child.stdout, child.stderr]) stream.on('data', (chunk) => { child.output += chunk; });
  child.ended = Promise.all([child.stdout, child.stderr, child].map((source) => new Promise((done) => source.once('close', done))));
  return child;
}

async function Stop(child) {
  if (child.exitCode === null && child.signalCode === null) child.kill('SIGTERM');
  await child.ended;
}

// Until `condition()` holds, asked every 50 ms; fails after `timeout` ms.
async function Until(what, condition, timeout = 15000) {
  for (const end = Date.now() + timeout; !(await condition());) {
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await new Promise((done) => setTimeout(done, 50));
  }
}

before(async () => {
  work = mkdtempSync(join(tmpdir(), 'graph2d-webkit-'));
  server = await StartServer(site, 0);
  server.on('request', (request, response) => response.on('finish', () => answered.push([new URL(request.url, 'http://h').pathname, response.statusCode, request.headers['if-none-match'] ?? ''])));
  origin = `http://127.0.0.1:${server.address().port}`;
});

// MiniBrowser in automation mode under WebKitWebDriver, once the console's
// pages are done: a second MiniBrowser hands its page to the first one running.
async function StartSession() {
  const port = await FreePort();
  driver = Run('WebKitWebDriver', [`--port=${port}`]);
  const address = `http://127.0.0.1:${port}`;
  await Until('WebKitWebDriver', async () => (await fetch(`${address}/status`).then((r) => r.json(), () => null))?.value?.ready);
  session = await WebDriverSession.Start(address, {
    browserName: 'MiniBrowser',
    'webkitgtk:browserOptions': { binary: kMiniBrowser, args: ['--automation'] },
  });
  await session.Command('POST', '/window/rect', { width: 1000, height: 700 });
}

after(async () => {
  await session?.Close().catch(() => {});
  if (driver) await Stop(driver);
  server?.close();
  server?.closeAllConnections();
  if (work) rmSync(work, { recursive: true, force: true, maxRetries: 5 });
});

// ---- helpers ---------------------------------------------------------------

async function Open(address) {
  await session.Navigate(address);
  await session.WaitFor('the program to run', 'return document.body.dataset.state === "running" && document.fonts.status === "loaded"');
}

async function SetPanel(texts) {
  const panel = { ...kDefaults, ...texts };
  await session.Execute(`const [p, edits] = arguments;
    for (const [id, key] of edits) document.getElementById(id).value = p[key];
    document.getElementById('CheckBox1').checked = p.showAxes;`, panel, kEdits);
  return panel;
}

function ReadPanel() {
  return session.Execute(`const [edits] = arguments;
    const panel = Object.fromEntries(edits.map(([id, key]) => [key, document.getElementById(id).value]));
    return { ...panel, showAxes: document.getElementById('CheckBox1').checked };`, kEdits);
}

// The canvas's RGBA pixels, crossing as a PNG (lossless, a few kilobytes
// where the raw bitmap is a megabyte of JSON).
async function CanvasPixels() {
  const url = await session.Execute("return document.getElementById('Image1').toDataURL('image/png');");
  return PNG.sync.read(Buffer.from(url.slice(url.indexOf(',') + 1), 'base64')).data;
}

function Box() {
  return session.Execute(`const box = document.getElementById('MessageBox');
    return { open: box.open, caption: document.getElementById('MessageCaption').textContent,
             text: document.getElementById('MessageText').textContent, focused: document.activeElement?.id ?? '' };`);
}

function Focused() {
  return session.Execute('return document.activeElement?.id ?? ""');
}

// The box a Draw ended with ({caption, text}, or null), closed with Return.
async function TakeBox() {
  const box = await Box();
  if (!box.open) return null;
  assert.equal(box.focused, 'MessageOK');
  await session.Keys(kKeys.Enter);
  await session.WaitFor('the box to close', 'return !document.getElementById("MessageBox").open');
  return { caption: box.caption, text: box.text };
}

// Draws `texts` by a click on Draw, and checks the picture and the box
// against graph2d-render's.
async function DrawAndCompare(texts, caption, name) {
  const panel = await SetPanel(texts);
  await session.Click('#Button1');
  const rendered = RenderedPicture(render, panel, name, artifacts);
  assert.deepEqual(await TakeBox(), caption ? { caption, text: rendered.error } : null, `${name}: the box`);
  AssertSamePicture(await CanvasPixels(), rendered.pixels, `webkit ${name}`, artifacts);
}

// ---- the console -------------------------------------------------------------

// WebKit writes its console to standard output only for a MiniBrowser started
// on its own, not in automation mode: each page here opens in one, which runs
// until the page has run and its offline copy is installed (the server has
// answered for every file the worker keeps), then ends.
const kConsolePages = [
  ['load and a Draw', `#f=${encodeURIComponent('sin(x)*x')}&x1=-10&x2=10&y1=-10&y2=10`],
  ['a box open', `#f=${encodeURIComponent('sin(x')}`],
];

test('the console holds no error and no warning: at load, after a Draw, with a box open', async () => {
  for (const [name, fragment] of kConsolePages) {
    answered.length = 0;
    const profile = join(work, FileName(name));
    for (const folder of ['data', 'cache']) mkdirSync(join(profile, folder), { recursive: true });
    const browser = Run(kMiniBrowser, [ '--enable-write-console-messages-to-stdout=true', `${origin}/index.html${fragment}`],
      { XDG_DATA_HOME: join(profile, 'data'), XDG_CACHE_HOME: join(profile, 'cache') });
    try {
      await Until(`${name}: the offline copy`, () => {
        const worker = answered.findIndex(([path]) => path === '/sw.js');
        return worker >= 0 && ['/index.html', `/${kCore.wasm}`, `/${kCore.js}`].every((file) => answered.slice(worker).some(([path]) => path === file));
      }, 30000);
    } finally {
      await Stop(browser);
    }
    const lines = browser.output.split('\n').filter((line) => /^CONSOLE /.test(line));
    assert.deepEqual(lines.filter((line) => /\b(ERROR|WARN|WARNING)\b/.test(line)), [], `${name}: ${browser.output}`);
  }
});

// ---- the paths ---------------------------------------------------------------

test('a first visit loads the page and fetches the core once', async () => {
  await StartSession();
  answered.length = 0;
  await Open(`${origin}/index.html`);
  assert.equal(await session.Execute('return document.getElementById("Button1").disabled'), false);
  assert.deepEqual(await ReadPanel(), kDefaults);
  // Nothing is drawn until Draw: the page leaves the canvas untouched (every
  // byte 0, transparent), so the plane window's white shows through.
  // (WebKitGTK's screenshots under Xvfb may show an older frame, so the test
  // reads the canvas rather than the screen.)
  assert.ok((await CanvasPixels()).every((byte) => byte === 0), 'the canvas is untouched before the first Draw');
  assert.equal(await session.Execute('return document.getElementById("Loading").hidden'), true);
  // The offline copy's install may ask for the core again, with its
  // validator: the server answers 304 and sends nothing. The copy is made
  // once the registration has an active worker (its install has finished)
  // and the build's cache holds the core, not only the cache of the page's
  // own download. WebKitGTK may leave the active worker's `state` at
  // "installing" for good (about one first visit in three here), so the
  // state is not read. On a busy machine the worker's start and its install
  // take a while.
  const copied = `return navigator.serviceWorker.getRegistration().then(async (registration) => {
    if (!registration?.active) return false;
    for (const name of await caches.keys())
      if (name !== 'graph2d-first-visit' && (await (await caches.open(name)).match('${kCore.wasm}'))) return true;
    return false;
  })`;
  await session.WaitFor('the offline copy', copied, [], 60000);
  const core = answered.filter(([path]) => path === `/${kCore.wasm}`).map(([, status, validator]) => [status, validator !== '']);
  assert.deepEqual(core, [[200, false], ...core.slice(1).map(() => [304, true])]);
});

// The defaults and three more plots of the table every page agrees on.
const kDrawn = ['defaults', 'wide ranges with scale factors', 'small ranges', 'steep curve leaving the picture'];
for (const [name, texts, caption] of kPlots.filter(([plot]) => kDrawn.includes(plot))) {
  test(`Draw: ${name}`, async () => {
    await DrawAndCompare(texts, caption, name);
  });
}

test('a bad formula opens "Error"; Return closes it and the next Draw draws', async () => {
  await SetPanel({ function: '2x' });
  await session.Click('#Button1');
  assert.deepEqual(await Box(), { open: true, caption: 'Error', text: 'Chybný výraz', focused: 'MessageOK' });
  await session.Keys(kKeys.Enter);
  await session.WaitFor('the box to close', 'return !document.getElementById("MessageBox").open');
  assert.equal(await Focused(), 'Button1');
  await DrawAndCompare({}, '', 'after the error');
});

test('Tab visits the buttons, the ranges, Show Axes, the formula and the segments', async () => {
  await session.Execute('document.getElementById("Button1").focus()');
  const visited = ['Button1'];
  for (let i = 0; i < 8; i++) {
    await session.Keys(kKeys.Tab);
    visited.push(await Focused());
  }
  assert.deepEqual(visited, ['Button1', 'Button2', 'EditX1', 'EditX2', 'EditY1', 'EditY2', 'CheckBox1', 'EditFunction', 'EditSeg']);
});

test('a plot link fills the panel and draws', async () => {
  await Open(`${origin}/index.html#f=${encodeURIComponent('x^2-1')}&x1=-3&x2=3&y1=-1,5&y2=8&seg=60&axes=0`);
  await session.WaitFor('the linked Draw', 'return document.getElementById("PictureName").textContent.startsWith("Plot of")');
  const panel = await ReadPanel();
  assert.deepEqual(panel, { function: 'x^2-1', x1: '-3', x2: '3', y1: '-1,5', y2: '8', seg: '60', showAxes: false });
  AssertSamePicture(await CanvasPixels(), RenderedPicture(render, panel, 'link', artifacts).pixels, 'webkit link', artifacts);
});

test('Ctrl+S in the plane window saves plot.png with the renderer\'s palette and indices', async () => {
  await Open(`${origin}/index.html`);
  const panel = await SetPanel({ function: 'x^2', y1: '0', y2: '4' });
  await session.Click('#Button1');
  // The page saves through a link to the PNG's blob: the test keeps the link
  // instead of following it, and the blob, whose bytes it reads.
  await session.Execute(`window.saved = null;
    const address = URL.createObjectURL;
    URL.createObjectURL = (blob) => { window.savedBlob = blob; return address(blob); };
    HTMLAnchorElement.prototype.click = function () { window.saved = { name: this.download, blob: window.savedBlob }; };`);
  await session.Click('#Image1');
  await session.Keys([kKeys.Control, 's']);
  const saved = await session.WaitFor('the save', `return window.saved && window.saved.blob.arrayBuffer().then((buffer) => {
      const bytes = new Uint8Array(buffer); let text = '';
      for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
      return { name: window.saved.name, base64: btoa(text) };
    })`);
  assert.equal(saved.name, 'plot.png');
  const bytes = Buffer.from(saved.base64, 'base64');
  const file = IndexedPng(bytes);
  const expected = IndexedPng(RenderedPicture(render, panel, 'ctrl-s', artifacts).bytes);
  assert.deepEqual([file.width, file.height, file.bitDepth, file.colourType, file.types], [500, 500, 8, 3, ['IHDR', 'PLTE', 'IDAT', 'IEND']]);
  assert.deepEqual(file.palette, expected.palette);
  assert.deepEqual(file.indices, expected.indices);
});

test('the single file opens from disk and draws', async () => {
  const folder = join(work, 'single');
  mkdirSync(folder);
  copyFileSync(join(site, 'graph2d-standalone.html'), join(folder, 'graph2d-standalone.html'));
  await Open(pathToFileURL(join(folder, 'graph2d-standalone.html')).href);
  await DrawAndCompare({ function: 'sin(x)/x', x1: '-20', x2: '20', y1: '-0,5', y2: '1,2', seg: '400' }, '', 'single file');
  await DrawAndCompare({ function: 'sin(x' }, 'Error', 'single file, a faulty formula');
});

