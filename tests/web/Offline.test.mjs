// The site offline: after one visit the service worker holds every file, so
// with the server stopped a reload draws the default plot, a typed one and a
// linked one as graph2d-render does. A new build replaces the cache on the
// next visit; the old cache goes once no page of the old build is open.
//
//   node Offline.test.mjs SITE_DIR GRAPH2D_RENDER BROWSER ARTIFACT_DIR

import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { StartServer } from '../../src/web/serve.mjs';
import {
  AssertSamePicture, CanvasPixels, CoreFiles, NewPage, OpenSite, ReadPanel, RenderedPicture, SetPanel, StartBrowser, TakeBox,
  TestArguments, WaitRunning,
} from './WebFixture.mjs';

const { site: builtSite, render, browser, engine, artifacts } = TestArguments('offline');
const webSources = fileURLToPath(new URL('../../src/web/', import.meta.url));

// A copy of the site that the test may rebuild.
let site, server, port, origin, session, page, seen;

// The server's answers for the core's code: [status, whether asked with a validator].
const coreAnswers = [];

async function Serve() {
  server = await StartServer(site, port ?? 0);
  server.on('request', (request, response) => response.on('finish', () => {
    if (/^\/graph2d-core-[0-9a-f]+\.wasm$/.test(request.url)) coreAnswers.push([response.statusCode, 'if-none-match' in request.headers]);
  }));
  port = server.address().port;
  origin = `http://127.0.0.1:${port}`;
}

async function StopServer() {
  await new Promise((done) => {
    server.close(done);
    server.closeAllConnections();
  });
  await assert.rejects(fetch(`${origin}/index.html`), 'the server is down');
}

// The service worker as the build stamps it: its cache name and its files.
function Worker() {
  const text = readFileSync(join(site, 'sw.js'), 'utf8');
  return {
    cache: /const kCacheName = '([^']+)'/.exec(text)[1],
    files: JSON.parse(`[${/const kSiteFiles = \[([^\]]*)\]/.exec(text)[1]}]`),
  };
}

// The caches the page's origin holds: {name: [paths]}.
function Caches() {
  return page.evaluate(async () => {
    const held = {};
    for (const name of await caches.keys())
      held[name] = (await (await caches.open(name)).keys()).map((request) => new URL(request.url).pathname.slice(1)).sort();
    return held;
  });
}

async function DrawAndCompare(texts, name) {
  const panel = await SetPanel(page, texts);
  await page.click('#Button1');
  const rendered = RenderedPicture(render, panel, name, artifacts);
  assert.deepEqual(await TakeBox(page), null, name);
  AssertSamePicture(await CanvasPixels(page), rendered.pixels, name, artifacts);
}

before(async () => {
  site = mkdtempSync(join(tmpdir(), 'graph2d-offline-site-'));
  cpSync(builtSite, site, { recursive: true, filter: (source) => !source.endsWith('graph2d-standalone.html') });
  await Serve();
  session = await StartBrowser(browser);
  ({ page, seen } = await NewPage(session, { origin }));
});

after(async () => {
  await session?.close();
  server?.close();
  if (site) rmSync(site, { recursive: true, force: true });
});

test('the first visit keeps every file of the site in a cache named after the build', async () => {
  await OpenSite(page, `${origin}/`);
  await page.waitForFunction(async () => (await navigator.serviceWorker.ready).active.state === 'activated', { timeout: 20000 });
  const worker = Worker();
  assert.match(worker.cache, /^graph2d-[0-9a-f]{16}$/);
  const core = CoreFiles(site);
  for (const file of ['index.html', 'graph2d.js', 'graph2d.css', core.js, core.wasm, 'manifest.webmanifest', 'graph2d.svg'])
    assert.ok(worker.files.includes(file), file);
  assert.deepEqual(await Caches(), { [worker.cache]: [...worker.files].sort() });
  // One download of the core: the worker asks for it again only with the
  // validator of the copy the page fetched, and the server sends nothing.
  assert.deepEqual(coreAnswers, [[200, false], ...coreAnswers.slice(1).map(() => [304, true])]);
});

// Chromium alone says through automation whether it would install a site.
test('the browser finds the site installable: its manifest names graph2d, its icon and a window of its own',
  { skip: engine !== 'chrome' && 'only Chromium reports installability to automation' }, async () => {
  const devtools = await page.createCDPSession();
  assert.deepEqual((await devtools.send('Page.getInstallabilityErrors')).installabilityErrors, []);
  const manifest = await devtools.send('Page.getAppManifest');
  assert.equal(manifest.url, `${origin}/manifest.webmanifest`);
  assert.deepEqual(manifest.errors, []);
  const parsed = JSON.parse(manifest.data);
  assert.deepEqual([parsed.name, parsed.display, new URL(parsed.start_url, manifest.url).href], ['graph2d', 'standalone', `${origin}/index.html`]);
  assert.deepEqual(parsed.icons.map((icon) => [icon.src, icon.sizes, icon.type]), [['graph2d.svg', 'any', 'image/svg+xml']]);
  await devtools.detach();
});

test('with the server stopped, a reload draws the default plot and a typed one', async () => {
  await StopServer();
  await page.reload();
  await WaitRunning(page);
  assert.equal(await page.evaluate(() => navigator.serviceWorker.controller !== null), true);
  await DrawAndCompare({}, 'offline-defaults');
  await DrawAndCompare({ function: 'sin(x)/x', x1: '-20', x2: '20', y1: '-0,5', y2: '1,2', seg: '400' }, 'offline-typed');
});

test('with the server stopped, the site folder and a plot link open too', async () => {
  await OpenSite(page, `${origin}/#f=abs(x)&y1=0&y2=2&axes=0`);
  const panel = await ReadPanel(page);
  assert.deepEqual([panel.function, panel.showAxes], ['abs(x)', false]);
  AssertSamePicture(await CanvasPixels(page), RenderedPicture(render, panel, 'offline-link', artifacts).pixels, 'offline link', artifacts);
});

test('a new build replaces the cache on the next visit', async () => {
  const old = Worker();
  // The new build: a changed page, and its worker stamped again.
  const index = readFileSync(join(site, 'index.html'), 'utf8');
  writeFileSync(join(site, 'index.html'), index.replace('<title>graph2d</title>', '<title>graph2d</title><meta name="build" content="next">'));
  const stamp = spawnSync(process.execPath, [join(webSources, 'MakeServiceWorker.mjs'), join(webSources, 'sw.js'), site, ...old.files], { encoding: 'utf8' });
  assert.equal(stamp.status, 0, stamp.stderr);
  const next = Worker();
  assert.notEqual(next.cache, old.cache);
  assert.deepEqual(next.files, old.files);

  await Serve();
  // This visit still shows the old build, and brings the new worker.
  await page.reload();
  await WaitRunning(page);
  // The new worker has installed its cache and taken over.
  await page.waitForFunction(async (name) => {
    const registration = await navigator.serviceWorker.getRegistration();
    return registration.active?.state === 'activated' && !registration.installing && !registration.waiting &&
      (await caches.keys()).includes(name);
  }, { timeout: 20000 }, next.cache);
  // The old build's cache stays while this page, which came from it, is open.
  assert.deepEqual(await Caches(), { [old.cache]: [...old.files].sort(), [next.cache]: [...next.files].sort() });
  // The next visit shows the new one, also offline, and the old cache goes.
  await StopServer();
  await page.reload();
  await WaitRunning(page);
  await page.waitForFunction(async (name) => {
    const names = await caches.keys();
    return names.length === 1 && names[0] === name;
  }, { timeout: 20000 }, next.cache);
  assert.equal(await page.$eval('meta[name="build"]', (meta) => meta.content), 'next');
  await DrawAndCompare({ function: 'x^2', y1: '0', y2: '4' }, 'new-build-offline');
});

test('no error on the page, no other host', () => {
  // The page fetches nothing the worker does not hold, so the stopped
  // server shows in no error.
  assert.deepEqual(seen.errors, []);
  assert.deepEqual(seen.logged, []);
  assert.deepEqual(seen.foreign, []);
});
