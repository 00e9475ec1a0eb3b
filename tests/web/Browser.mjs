// What the page tests share: headless Chromium on a fresh profile, the site
// served from 127.0.0.1, pages at a given screen, graph2d-render's picture of
// a panel, and axe-core's audit.

import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { PNG } from 'pngjs';
import puppeteer from 'puppeteer-core';
import { StartServer } from '../../src/web/serve.mjs';

export const kPlaneSize = 500;
export const kDefaults = {
  function: 'sqrt(4.1-x^2)*abs(sin(15*x))', x1: '-2', x2: '2', y1: '-0.5', y2: '2.5', seg: '500', showAxes: true,
};

// The site's server and a browser on a fresh profile. The machine has no
// network: without these switches Chromium keeps calling home.
export async function StartBrowser(site, chromium) {
  const server = await StartServer(site, 0);
  const origin = `http://127.0.0.1:${server.address().port}`;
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
  const session = {
    server, origin, browser,
    // Requests to other hosts, answers of 400 and above, and script errors, of every page.
    foreignRequests: [], failedRequests: [], pageErrors: [],
    async close() {
      await browser.close();
      server.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
  return session;
}

// A new page with the given screen: CSS width and height, device pixel ratio
// (a browser zoom of 90% on a 1x screen is ratio 0.9), and a phone's or
// tablet's touch screen; in the browser's default context, or in `context`.
// `before(page)` runs before the site is opened.
export async function NewPage(session, { width, height, ratio = 1, mobile = false, context = session.browser }, before) {
  const page = await context.newPage();
  await page.setViewport({ width, height, deviceScaleFactor: ratio, isMobile: mobile, hasTouch: mobile });
  page.on('request', (request) => {
    const url = request.url();
    if (!url.startsWith(session.origin) && !url.startsWith('data:') && !url.startsWith('file:'))
      session.foreignRequests.push(url);
  });
  page.on('response', (response) => {
    if (response.status() >= 400) session.failedRequests.push(`${response.status()} ${response.url()}`);
  });
  page.on('pageerror', (error) => session.pageErrors.push(String(error)));
  if (before) await before(page);
  return page;
}

// Opens the site on `page` and waits until Draw works.
export async function OpenSite(session, page) {
  await page.goto(`${session.origin}/index.html`);
  await page.waitForSelector('body[data-state="running"]');
  await page.evaluate(() => document.fonts.ready);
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

// The canvas's bitmap, RGBA.
export async function CanvasPixels(page) {
  const base64 = await page.evaluate(() => {
    const canvas = document.getElementById('Image1');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let i = 0; i < data.length; i += 0x8000) text += String.fromCharCode(...data.subarray(i, i + 0x8000));
    return btoa(text);
  });
  return Buffer.from(base64, 'base64');
}

// graph2d-render's picture of the same panel (RGBA) and its error text.
export function RenderedPicture(render, panel, output) {
  const run = spawnSync(render, [
    '--function', panel.function, '--x1', panel.x1, '--x2', panel.x2, '--y1', panel.y1,
    '--y2', panel.y2, '--segments', panel.seg, panel.showAxes ? '--axes' : '--no-axes', '--output', output,
  ], { encoding: 'utf8' });
  assert.ok(run.status === 0 || run.status === 1, `graph2d-render failed: ${run.stderr}`);
  const png = PNG.sync.read(readFileSync(output));
  assert.equal(png.width, kPlaneSize);
  assert.equal(png.height, kPlaneSize);
  return { pixels: png.data, error: run.status === 1 ? run.stderr.trim() : '' };
}

// axe-core's audit of the page as it stands, every rule but the experimental
// ones. Returns the violations as "rule (impact): target" lines, and the
// number of rules passed and left for a person to review.
const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
export async function Audit(page) {
  if (!(await page.evaluate(() => typeof window.axe === 'object'))) await page.evaluate(axeSource);
  const result = await page.evaluate(async () => {
    const outcome = await window.axe.run(document, { resultTypes: ['violations'] });
    return {
      violations: outcome.violations.flatMap((rule) =>
        rule.nodes.map((node) => `${rule.id} (${rule.impact}): ${node.target.join(' ')}: ${node.failureSummary}`)),
      passes: outcome.passes.length,
      incomplete: outcome.incomplete.map((rule) => rule.id),
    };
  });
  return result;
}
