// What the browser tests share: their command line, a headless browser
// (Chromium through the DevTools protocol, or Firefox through WebDriver BiDi)
// on a fresh profile (and the site served from 127.0.0.1), pages at a given screen
// that record what a page should never do, the control panel, the canvas and
// the message box, graph2d-render's picture of the same panel, the table of
// plots every page must agree on, PNG decoding, and axe-core's audit.

import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { basename, join, resolve } from 'node:path';
import { inflateSync } from 'node:zlib';
import { PNG } from 'pngjs';
import puppeteer from 'puppeteer-core';
import { StartServer } from '../../src/web/serve.mjs';

export const kPlaneSize = 500;
export const kDefaults = {
  function: 'sqrt(4.1-x^2)*abs(sin(15*x))', x1: '-2', x2: '2', y1: '-0.5', y2: '2.5', seg: '500', showAxes: true,
};
// The panel's edits and the texts of kDefaults they hold.
export const kEdits = [['EditFunction', 'function'], ['EditX1', 'x1'], ['EditX2', 'x2'], ['EditY1', 'y1'], ['EditY2', 'y2'], ['EditSeg', 'seg']];

// Plots drawn on a page that has drawn before, each against graph2d-render's
// picture: [name, texts that differ from the defaults, the box's caption or ''].
// The core's pictures and texts are web_wasm_agreement's table; a page needs
// these for its own part.
export const kPlots = [
  ['defaults', {}, ''],
  ['axes off', { showAxes: false }, ''],
  ['reversed x range, axes off', { x1: '2', x2: '-2', showAxes: false }, ''],
  ['wide ranges with scale factors', { function: 'x^3-x', x1: '-200000', x2: '300000', y1: '-1e16', y2: '3e16' }, ''],
  ['small ranges', { function: 'sin(x)', x1: '-0,003', x2: '0,004', y1: '-0.002', y2: '0.005', seg: '800' }, ''],
  ['steep curve leaving the picture', { function: 'tan(x)', x1: '-5', x2: '5', y1: '-3', y2: '3', seg: '333' }, ''],
  ['axes outside the ranges', { function: 'ln(x)', x1: '1', x2: '9', y1: '0.5', y2: '2.5', seg: '37' }, ''],
  ['a few segments', { function: 'fa(abs(x))', x1: '-5', x2: '5', y1: '0', y2: '130', seg: '10' }, ''],
  ['a faulty formula', { function: 'sin(x' }, 'Error'],
  ['a fault: reversed y range with axes', { y1: '2.5', y2: '-0.5' }, 'graph2d'],
];

// One plot of each outcome a Draw can have: drawn, the "Error" box, the
// application's box.
export const kOutcomeKinds = ['defaults', 'a faulty formula', 'a fault: reversed y range with axes'];

// The rows of kPlots with the given names.
export function PlotsNamed(names) {
  const rows = kPlots.filter(([name]) => names.includes(name));
  assert.equal(rows.length, names.length, `plots named ${names.join(', ')}`);
  return rows;
}

// The command line of every browser test:
//   node NAME.test.mjs SITE_DIR GRAPH2D_RENDER [BROWSER] [ARTIFACT_DIR]
// BROWSER is Chromium's or Firefox's program; its name says which engine it
// is. The test's pictures and figures go to `folder` below ARTIFACT_DIR (below
// a folder named after the engine for Firefox), made here.
export function TestArguments(folder = '') {
  const [site, render, executable = '/usr/bin/chromium', artifactDir = 'web-artifacts'] = process.argv.slice(2);
  if (!site || !render)
    throw new Error(`usage: node ${basename(process.argv[1])} SITE_DIR GRAPH2D_RENDER [BROWSER] [ARTIFACT_DIR]`);
  const browser = Engine(executable);
  const artifacts = join(resolve(artifactDir), browser.engine === 'chrome' ? '' : browser.engine, folder);
  mkdirSync(artifacts, { recursive: true });
  return { site: resolve(site), render, browser, engine: browser.engine, artifacts };
}

// A browser's program and its engine: 'firefox' for Firefox, else 'chrome'.
export function Engine(executable) {
  return { executable, engine: /firefox/i.test(basename(executable)) ? 'firefox' : 'chrome' };
}

// The core's loader and wasm in the site folder `site`, under their build's
// names (graph2d-core-HASH.js and .wasm).
export function CoreFiles(site) {
  const js = readdirSync(site).filter((file) => /^graph2d-core-[0-9a-f]{16}\.js$/.test(file));
  assert.equal(js.length, 1, `${site}: one core's loader`);
  return { js: js[0], wasm: js[0].replace(/\.js$/, '.wasm') };
}

// A name as a file name: letters and digits, the rest one dash.
export function FileName(name) {
  return name.replaceAll(/[^a-z0-9]+/gi, '-');
}

// What pages did that a page should never do: script errors, errors and
// warnings on the console, dialogs, requests to other hosts, answers of 400 and above.
function Seen() {
  return { errors: [], logged: [], dialogs: [], foreign: [], failed: [] };
}

// A headless browser (see Engine) on a fresh profile; with `site`, the site
// served from 127.0.0.1 at `origin`; with `downloads`, the folder downloads go
// to without asking. `seen` gathers what every page of NewPage did.
// The machine has no network: without these switches and settings the
// browsers keep calling home.
export async function StartBrowser(browser, { site, downloads } = {}) {
  const { executable, engine } = typeof browser === 'string' ? Engine(browser) : browser;
  const server = site ? await StartServer(site, 0) : null;
  const profile = mkdtempSync(join(tmpdir(), `graph2d-${engine}-`));
  const launched = engine === 'firefox'
    ? await puppeteer.launch({
      browser: 'firefox',
      executablePath: executable,
      headless: true,
      userDataDir: profile,
      extraPrefsFirefox: {
        'browser.download.dir': downloads ?? profile,
        'browser.download.folderList': 2,
        'browser.download.useDownloadDir': true,
        'browser.download.always_ask_before_handling_new_types': false,
        'browser.download.start_downloads_in_tmp_dir': false,
        'browser.helperApps.neverAsk.saveToDisk': 'image/png',
        // The downloads panel would take the focus from the page.
        'browser.download.alwaysOpenPanel': false,
        'browser.download.manager.showWhenStarting': false,
        'network.captive-portal-service.enabled': false,
        'network.connectivity-service.enabled': false,
        'browser.safebrowsing.update.enabled': false,
        'app.update.enabled': false,
      },
    })
    : await puppeteer.launch({
      executablePath: executable,
      headless: true,
      userDataDir: profile,
      args: [
        '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
        '--disable-background-networking', '--disable-component-update', '--disable-sync',
        '--font-render-hinting=none',
      ],
    });
  if (engine === 'chrome' && downloads) {
    const devtools = await launched.target().createCDPSession();
    await devtools.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads, eventsEnabled: true });
  }
  return {
    browser: launched, engine, server, origin: server ? `http://127.0.0.1:${server.address().port}` : '', seen: Seen(),
    async close() {
      await launched.close();
      server?.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// Gives `page` a screen: CSS width and height, device pixel ratio (a browser
// zoom of 90% on a 1x screen is ratio 0.9), and a phone's or tablet's touch
// screen.
// One browser and one page of the site at its plain address, for a suite's
// whole run: { session, page }. The caller closes the session.
export async function OpenSiteSession(browser, site) {
  const session = await StartBrowser(browser, { site });
  const { page } = await NewPage(session);
  await OpenSite(page, `${session.origin}/index.html`);
  return { session, page };
}

export async function SetScreen(page, { width = 960, height = 620, ratio = 1, mobile = false } = {}) {
  await page.setViewport({ width, height, deviceScaleFactor: ratio, isMobile: mobile, hasTouch: mobile });
}

// A new page with the given screen (see SetScreen), in the browser's default
// context or in `context`. Returns the page and what it does that it should
// not (also gathered in the session's `seen`): its own addresses are those
// starting with `origin`, data: ones and blob: ones of that origin; dialogs
// are dismissed.
export async function NewPage(session, { context = session.browser, origin = session.origin, ...screen } = {}) {
  assert.ok(origin, 'a page needs the origin its own requests go to');
  const page = await context.newPage();
  await SetScreen(page, screen);
  const seen = Seen();
  const note = (kind, entry) => [seen, session.seen].forEach((record) => record[kind].push(entry));
  page.on('pageerror', (error) => note('errors', String(error)));
  page.on('console', (message) => {
    if (['error', 'warn', 'warning'].includes(message.type())) note('logged', `${message.type()}: ${message.text()}`);
  });
  // What Chromium says of the page itself (its headers, its policy, its
  // hints) goes to its log, not to the page's console. Failed requests are
  // gathered as answers.
  if (session.engine === 'chrome') {
    const log = await page.createCDPSession();
    log.on('Log.entryAdded', ({ entry }) => {
      if (['error', 'warning'].includes(entry.level) && entry.source !== 'network') note('logged', `${entry.level}: ${entry.text}`);
    });
    await log.send('Log.enable');
  }
  page.on('dialog', async (dialog) => {
    note('dialogs', dialog.message());
    await dialog.dismiss();
  });
  page.on('request', (request) => {
    const url = request.url();
    if (![origin, 'data:', `blob:${origin}`].some((own) => url.startsWith(own))) note('foreign', url);
  });
  page.on('response', (response) => {
    if (response.status() >= 400) note('failed', `${response.status()} ${response.url()}`);
  });
  return { page, seen };
}

// Until Draw works, with the texts in their fonts.
export async function WaitRunning(page) {
  await page.waitForSelector('body[data-state="running"]');
  await page.evaluate(() => document.fonts.ready);
}

// Opens `address` on `page` and waits until Draw works.
export async function OpenSite(page, address) {
  await page.goto(address);
  await WaitRunning(page);
}

export async function SetPanel(page, texts) {
  const panel = { ...kDefaults, ...texts };
  await page.evaluate((p, edits) => {
    for (const [id, key] of edits) document.getElementById(id).value = p[key];
    document.getElementById('CheckBox1').checked = p.showAxes;
  }, panel, kEdits);
  return panel;
}

// The panel's texts as the page holds them.
export function ReadPanel(page) {
  return page.evaluate((edits) => {
    const panel = Object.fromEntries(edits.map(([id, key]) => [key, document.getElementById(id).value]));
    return { ...panel, showAxes: document.getElementById('CheckBox1').checked };
  }, kEdits);
}

// The canvas's bitmap, RGBA. Read from a copy made for reading, so that the
// test's many reads leave the page's canvas as the page uses it (and Chromium
// does not warn of them). The copy crosses to Node as a PNG, lossless and a
// few kilobytes where the raw bitmap is a megabyte.
export async function CanvasPixels(page) {
  const url = await page.evaluate(() => {
    const canvas = document.getElementById('Image1');
    const copy = document.createElement('canvas');
    copy.width = canvas.width;
    copy.height = canvas.height;
    copy.getContext('2d').drawImage(canvas, 0, 0);
    return copy.toDataURL('image/png');
  });
  return PNG.sync.read(Buffer.from(url.slice(url.indexOf(',') + 1), 'base64')).data;
}

// Whether the picture shows only white, as it does before the first Draw:
// read from the screen, as the user sees it.
export async function ShowsWhite(page) {
  const shown = PNG.sync.read(await (await page.$('#Image1')).screenshot());
  return shown.width > 0 && shown.data.every((byte) => byte === 255);
}

// The message box, and where the focus is.
export async function Box(page) {
  return page.evaluate(() => {
    const box = document.getElementById('MessageBox');
    return {
      open: box.open,
      caption: document.getElementById('MessageCaption').textContent,
      text: document.getElementById('MessageText').textContent,
      focused: document.activeElement?.id ?? '',
    };
  });
}

// The box a Draw ended with ({caption, text}, or null), closed with Return.
export async function TakeBox(page) {
  const box = await Box(page);
  if (!box.open) return null;
  await page.keyboard.press('Enter');
  return { caption: box.caption, text: box.text };
}

// graph2d-render's PNG of a panel, left in `artifacts` as NAME.render.png: its
// bytes, RGBA pixels, and error text.
export function RenderedPicture(render, panel, name, artifacts) {
  const file = join(artifacts, `${FileName(name)}.render.png`);
  const run = spawnSync(render, [
    '--function', panel.function, '--x1', panel.x1, '--x2', panel.x2, '--y1', panel.y1,
    '--y2', panel.y2, '--segments', panel.seg, panel.showAxes ? '--axes' : '--no-axes', '--output', file,
  ], { encoding: 'utf8' });
  assert.ok(run.status === 0 || run.status === 1, `graph2d-render failed: ${run.stderr}`);
  const bytes = readFileSync(file);
  const png = PNG.sync.read(bytes);
  assert.deepEqual([png.width, png.height], [kPlaneSize, kPlaneSize]);
  return { bytes, pixels: png.data, error: run.status === 1 ? run.stderr.trim() : '' };
}

// The box graph2d-render's outcome stands for: its caption is the one the
// table expects, its text the renderer's error.
export function ExpectedBox(caption, rendered) {
  return caption ? { caption, text: rendered.error } : null;
}

// Two pictures' RGBA pixels are the same; if not, the first is left in
// `artifacts` as NAME.page.png.
export function AssertSamePicture(actual, expected, name, artifacts) {
  if (Buffer.compare(actual, expected) === 0) return;
  let differing = 0;
  let first = -1;
  for (let i = 0; i < actual.length; i += 4)
    if (actual.readUInt32BE(i) !== expected.readUInt32BE(i)) {
      differing++;
      if (first < 0) first = i / 4;
    }
  const picture = new PNG({ width: kPlaneSize, height: kPlaneSize });
  actual.copy(picture.data);
  const file = join(artifacts, `${FileName(name)}.page.png`);
  writeFileSync(file, PNG.sync.write(picture));
  assert.fail(`${name}: ${differing} pixels differ, the first at column ${first % kPlaneSize}, row ${Math.floor(first / kPlaneSize)} (${file})`);
}

// A PNG's chunks in order, each {type, data}, its CRCs checked.
export function PngChunks(bytes) {
  assert.deepEqual([...bytes.subarray(0, 8)], [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a], 'PNG signature');
  const chunks = [];
  for (let at = 8; at < bytes.length;) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    const data = bytes.subarray(at + 8, at + 8 + length);
    assert.equal(bytes.readUInt32BE(at + 8 + length), Crc32(bytes.subarray(at + 4, at + 8 + length)), `CRC of ${type}`);
    chunks.push({ type, data });
    at += 12 + length;
  }
  return chunks;
}

// An indexed PNG's header fields, palette, and palette indices row by row
// (filters undone; only the ones an encoder of our pictures may use).
export function IndexedPng(bytes) {
  const chunks = PngChunks(bytes);
  const header = chunks.find((chunk) => chunk.type === 'IHDR').data;
  const width = header.readUInt32BE(0);
  const height = header.readUInt32BE(4);
  const raw = inflateSync(Buffer.concat(chunks.filter((chunk) => chunk.type === 'IDAT').map((chunk) => chunk.data)));
  const indices = Buffer.alloc(width * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (width + 1)];
    for (let x = 0; x < width; x++) {
      const byte = raw[y * (width + 1) + 1 + x];
      const left = x > 0 ? indices[y * width + x - 1] : 0;
      const up = y > 0 ? indices[(y - 1) * width + x] : 0;
      const predictor = [0, left, up][filter];
      assert.notEqual(predictor, undefined, `row ${y}: filter ${filter}`);
      indices[y * width + x] = (byte + predictor) & 0xff;
    }
  }
  return {
    types: chunks.map((chunk) => chunk.type),
    width, height, bitDepth: header[8], colourType: header[9], interlace: header[12],
    palette: chunks.find((chunk) => chunk.type === 'PLTE')?.data,
    indices,
  };
}

const kCrcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

function Crc32(bytes) {
  let crc = 0xffffffff;
  for (const byte of bytes) crc = kCrcTable[(crc ^ byte) & 0xff] ^ (crc >>> 8);
  return (crc ^ 0xffffffff) >>> 0;
}

// axe-core's audit of the page as it stands, every rule but the experimental
// ones. Returns the violations as "rule (impact): target" lines, and the
// number of rules passed and left for a person to review.
let axeSource;
export async function Audit(page) {
  axeSource ??= readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
  if (!(await page.evaluate(() => typeof window.axe === 'object'))) await page.evaluate(axeSource);
  return page.evaluate(async () => {
    const outcome = await window.axe.run(document, { resultTypes: ['violations'] });
    return {
      violations: outcome.violations.flatMap((rule) =>
        rule.nodes.map((node) => `${rule.id} (${rule.impact}): ${node.target.join(' ')}: ${node.failureSummary}`)),
      passes: outcome.passes.length,
      incomplete: outcome.incomplete.map((rule) => rule.id),
    };
  });
}
