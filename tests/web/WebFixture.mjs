// What the browser tests of keeping and sharing plots have in common: Chromium
// with a fresh profile, the control panel, the canvas, graph2d-render's
// picture of the same panel, and a table of plots both must agree on.

import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { inflateSync } from 'node:zlib';
import { PNG } from 'pngjs';
import puppeteer from 'puppeteer-core';

export const kPlaneSize = 500;
export const kDefaults = { function: 'sqrt(4.1-x^2)*abs(sin(15*x))', x1: '-2', x2: '2', y1: '-0.5', y2: '2.5', seg: '500', showAxes: true };

// Plots drawn on a page that has drawn before, each against graph2d-render's
// picture: [name, texts that differ from the defaults, the box's caption or ''].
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

// The machine has no network: without these Chromium keeps calling home.
export async function LaunchBrowser(chromium) {
  const profile = mkdtempSync(join(tmpdir(), 'graph2d-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir: profile,
    args: [
      '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--font-render-hinting=none',
    ],
  });
  return {
    browser,
    async close() {
      await browser.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// Records what a page should never do: raise an error, log one, open a
// dialog, or ask a host other than `origin` (data: and blob: are the page's own).
export function Watch(page, origin) {
  const seen = { errors: [], foreign: [], dialogs: [] };
  page.on('pageerror', (error) => seen.errors.push(String(error)));
  page.on('console', (message) => {
    if (message.type() === 'error') seen.errors.push(`console: ${message.text()}`);
  });
  page.on('dialog', async (dialog) => {
    seen.dialogs.push(dialog.message());
    await dialog.dismiss();
  });
  page.on('request', (request) => {
    const url = request.url();
    if (!url.startsWith(origin) && !url.startsWith('data:') && !url.startsWith('blob:')) seen.foreign.push(url);
  });
  return seen;
}

export async function NewPage(browser, origin) {
  const page = await browser.newPage();
  await page.setViewport({ width: 960, height: 620 });
  return { page, seen: Watch(page, origin) };
}

export async function WaitRunning(page) {
  await page.waitForSelector('body[data-state="running"]', { timeout: 20000 });
}

export async function SetPanel(page, texts) {
  const panel = { ...kDefaults, ...texts };
  await page.evaluate((p) => {
    const set = (id, value) => (document.getElementById(id).value = value);
    set('EditFunction', p.function);
    set('EditX1', p.x1);
    set('EditX2', p.x2);
    set('EditY1', p.y1);
    set('EditY2', p.y2);
    set('EditSeg', p.seg);
    document.getElementById('CheckBox1').checked = p.showAxes;
  }, panel);
  return panel;
}

// The panel's texts as the page holds them.
export function ReadPanel(page) {
  return page.evaluate(() => {
    const value = (id) => document.getElementById(id).value;
    return {
      function: value('EditFunction'), x1: value('EditX1'), x2: value('EditX2'), y1: value('EditY1'),
      y2: value('EditY2'), seg: value('EditSeg'), showAxes: document.getElementById('CheckBox1').checked,
    };
  });
}

// The canvas's 500 x 500 RGBA pixels.
export async function CanvasPixels(page) {
  const base64 = await page.evaluate(() => {
    const data = document.getElementById('Image1').getContext('2d').getImageData(0, 0, 500, 500).data;
    let text = '';
    for (let i = 0; i < data.length; i += 0x8000) text += String.fromCharCode(...data.subarray(i, i + 0x8000));
    return btoa(text);
  });
  return Buffer.from(base64, 'base64');
}

export async function Box(page) {
  return page.evaluate(() => {
    const box = document.getElementById('MessageBox');
    return {
      open: box.open,
      caption: document.getElementById('MessageCaption').textContent,
      text: document.getElementById('MessageText').textContent,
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

// graph2d-render's PNG of a panel: its file, RGBA pixels, and error text.
export function RenderedPicture(render, panel, file) {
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
  const file = join(artifacts, `${name.replaceAll(/[^a-z0-9]+/gi, '-')}.page.png`);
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
