// A new build while pages are open: the server moves from build A to build B
// while a second tab is loading A, and the new worker takes over in the middle
// of that load. Both tabs of A still run A's loader with A's wasm and draw;
// the next visit runs B; A's cache goes once no page of A is open.
//
//   node Update.test.mjs SITE_DIR GRAPH2D_RENDER BROWSER ARTIFACT_DIR

import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { StartServer } from '../../src/web/serve.mjs';
import {
  AssertSamePicture, CanvasPixels, CoreFiles, NewPage, OpenSite, RenderedPicture, SetPanel, StartBrowser, TakeBox,
  TestArguments, WaitRunning,
} from './WebFixture.mjs';

const { site: builtSite, render, browser, artifacts } = TestArguments('update');
const webSources = fileURLToPath(new URL('../../src/web/', import.meta.url));

let work, server, port, origin, session;
const builds = {};

// The worker's cache name and files, as the build stamped them.
function Worker(site) {
  const text = readFileSync(join(site, 'sw.js'), 'utf8');
  return {
    cache: /const kCacheName = '([^']+)'/.exec(text)[1],
    files: JSON.parse(`[${/const kSiteFiles = \[([^\]]*)\]/.exec(text)[1]}]`),
  };
}

function Run(script, ...args) {
  const run = spawnSync(process.execPath, [join(webSources, script), ...args], { encoding: 'utf8' });
  assert.equal(run.status, 0, `${script}: ${run.stderr}`);
}

// Build B: A's page with a mark, and A's core changed in bytes only (a
// custom section in the wasm, a comment in the loader), named and stamped as
// the build names and stamps a site.
function MakeBuildB(a, b) {
  cpSync(a, b, { recursive: true });
  const core = CoreFiles(a);
  const coreDir = join(work, 'core-b');
  mkdirSync(coreDir);
  const loader = readFileSync(join(a, core.js), 'utf8').replace(core.wasm, 'graph2d-core.wasm');
  writeFileSync(join(coreDir, 'graph2d-core.js'), `${loader}\n// build B\n`);
  const section = Buffer.from([0, 8, 5, ...Buffer.from('build'), 66, 0x0a]);
  writeFileSync(join(coreDir, 'graph2d-core.wasm'), Buffer.concat([readFileSync(join(a, core.wasm)), section]));
  const template = join(work, 'index-b.html');
  writeFileSync(template, readFileSync(join(webSources, 'index.html'), 'utf8')
    .replace('<title>graph2d</title>', '<title>graph2d</title><meta name="build" content="B">'));
  Run('NameCore.mjs', coreDir, template, b);
  const kept = Worker(a).files.filter((file) => !file.startsWith('graph2d-core-'));
  Run('MakeServiceWorker.mjs', join(webSources, 'sw.js'), b, ...kept);
}

async function Serve(site) {
  if (server) {
    await new Promise((done) => {
      server.close(done);
      server.closeAllConnections();
    });
  }
  server = await StartServer(site, port ?? 0);
  port = server.address().port;
  origin = `http://127.0.0.1:${port}`;
}

// Which build a page runs: its mark, its loader, and the wasm it fetched.
function Build(page) {
  return page.evaluate(() => ({
    mark: document.querySelector('meta[name="build"]')?.content ?? 'A',
    loader: document.querySelector('script[src^="graph2d-core"]').getAttribute('src'),
    wasm: performance.getEntriesByType('resource').map((entry) => new URL(entry.name).pathname.slice(1)).filter((name) => name.endsWith('.wasm')),
  }));
}

async function DrawAndCompare(page, name) {
  // A tab behind another gets no animation frames, which a click waits for.
  await page.bringToFront();
  const panel = await SetPanel(page, { function: 'sin(x)*x', x1: '-10', x2: '10', y1: '-10', y2: '10' });
  await page.click('#Button1');
  assert.deepEqual(await TakeBox(page), null, name);
  AssertSamePicture(await CanvasPixels(page), RenderedPicture(render, panel, name, artifacts).pixels, name, artifacts);
}

before(async () => {
  work = mkdtempSync(join(tmpdir(), 'graph2d-update-'));
  builds.A = join(work, 'a');
  builds.B = join(work, 'b');
  cpSync(builtSite, builds.A, { recursive: true, filter: (source) => !source.endsWith('graph2d-standalone.html') });
  MakeBuildB(builds.A, builds.B);
  await Serve(builds.A);
  session = await StartBrowser(browser);
});

after(async () => {
  await session?.close();
  server?.close();
  if (work) rmSync(work, { recursive: true, force: true });
});

test('two tabs across a build change each run one build; the next visit runs the new one', async () => {
  const a = { core: CoreFiles(builds.A), worker: Worker(builds.A) };
  const b = { core: CoreFiles(builds.B), worker: Worker(builds.B) };
  assert.notEqual(a.core.js, b.core.js);
  assert.notEqual(a.worker.cache, b.worker.cache);

  // The first tab: build A, kept offline.
  const { page: first, seen } = await NewPage(session, { origin });
  await OpenSite(first, `${origin}/index.html`);
  await first.waitForFunction(async () => (await navigator.serviceWorker.ready).active.state === 'activated', { timeout: 20000 });

  // The server moves to B. The second tab starts loading A from A's worker,
  // and its core's code waits until B's worker has taken over.
  await Serve(builds.B);
  const { page: second, seen: secondSeen } = await NewPage(session, { origin });
  await second.evaluateOnNewDocument(() => {
    const held = new Promise((release) => { window.releaseCore = release; });
    const fetchOf = window.fetch;
    window.fetch = (resource, ...rest) => (String(resource).endsWith('.wasm') ? held.then(() => fetchOf(resource, ...rest)) : fetchOf(resource, ...rest));
  });
  await second.goto(`${origin}/index.html`, { waitUntil: 'domcontentloaded' });
  await first.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
  // Polled by time: a tab behind another gets no animation frames.
  await first.waitForFunction(async (name) => {
    const registration = await navigator.serviceWorker.getRegistration();
    return registration.active?.scriptURL.endsWith('/sw.js') && registration.active.state === 'activated' &&
      !registration.installing && !registration.waiting && (await caches.keys()).includes(name);
  }, { timeout: 20000, polling: 100 }, b.worker.cache);
  await second.evaluate(() => window.releaseCore());
  await WaitRunning(second);

  // Both tabs run A, each with A's loader and A's wasm, and draw.
  for (const [tab, name] of [[first, 'first tab'], [second, 'second tab']]) {
    const build = await Build(tab);
    assert.deepEqual([build.mark, build.loader, build.wasm.every((file) => file === a.core.wasm)], ['A', a.core.js, true], name);
    await DrawAndCompare(tab, `build A, ${name}`);
  }
  // A's cache stays while its pages are open.
  assert.ok((await first.evaluate(() => caches.keys())).includes(a.worker.cache));

  // The next visit runs B.
  const { page: next, seen: nextSeen } = await NewPage(session, { origin });
  await OpenSite(next, `${origin}/index.html`);
  const build = await Build(next);
  assert.deepEqual([build.mark, build.loader, build.wasm.every((file) => file === b.core.wasm)], ['B', b.core.js, true]);
  await DrawAndCompare(next, 'build B, next visit');

  // Once A's pages are closed, A's cache goes.
  await first.close();
  await second.close();
  await next.reload();
  await WaitRunning(next);
  await next.waitForFunction(async (name) => {
    const names = await caches.keys();
    return names.length === 1 && names[0] === name;
  }, { timeout: 20000 }, b.worker.cache);

  for (const record of [seen, secondSeen, nextSeen]) {
    assert.deepEqual(record.errors, []);
    assert.deepEqual(record.logged, []);
    assert.deepEqual(record.failed, []);
  }
});
