// The page while its core loads, and when it cannot: Draw and Exit disabled
// beside a visible "Loading…" until the core runs (the .wasm held back by the
// test), one download of the core (the page's early fetch serves the loader), the icon,
// and a readable message when the core fails or the page is opened as a file.
//
//   node Loading.test.mjs SITE_DIR GRAPH2D_RENDER BROWSER ARTIFACT_DIR

import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { CoreFiles, NewPage, OpenSite, StartBrowser, TestArguments } from './WebFixture.mjs';

const { site, browser, artifacts } = TestArguments();

let session;

before(async () => {
  session = await StartBrowser(browser, { site });
});

after(async () => {
  await session?.close();
});

const isCore = (request) => /\/graph2d-core-[0-9a-f]{16}\.wasm$/.test(new URL(request.url()).pathname);

// A page whose requests for the core's .wasm wait until `release()` lets
// them through, or are answered by `answer(request)` when given. Once a page
// has run, the site's service worker answers from its cache, where no
// interception reaches: these pages ask the network.
async function HeldPage(answer) {
  let release;
  const released = new Promise((done) => (release = done));
  const held = [];
  const { page } = await NewPage(session);
  await page.setBypassServiceWorker(true);
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    if (!isCore(request)) return void request.continue();
    held.push(request.url());
    if (answer) return void answer(request);
    released.then(() => request.continue());
  });
  return { page, held, release };
}

// What the user sees and what assistive technology gets while the page waits.
async function LoadingState(page) {
  return page.evaluate(() => {
    const loading = document.getElementById('Loading');
    const box = loading.getBoundingClientRect();
    return {
      state: document.body.dataset.state ?? '',
      draw: document.getElementById('Button1').disabled,
      exit: document.getElementById('Button2').disabled,
      shown: !loading.hidden && box.width > 0 && box.height > 0 ? loading.textContent : '',
      role: loading.getAttribute('role') ?? '',
      picture: document.getElementById('PictureName').textContent,
    };
  });
}

test('until the core runs, Draw and Exit are disabled beside "Loading…"; then Draw draws', async () => {
  const { page, held, release } = await HeldPage();
  await page.goto(`${session.origin}/index.html`, { waitUntil: 'domcontentloaded' });
  // The page's script has run: it has laid out the windows.
  await page.waitForFunction(() => document.documentElement.dataset.layout === 'side');
  await page.evaluate(() => document.fonts.ready);
  assert.ok(held.length >= 1, 'the page asked for no .wasm');
  assert.deepEqual(await LoadingState(page), {
    state: '', draw: true, exit: true, shown: 'Loading…', role: '', picture: 'Empty plane: nothing drawn yet',
  });
  await page.screenshot({ path: join(artifacts, 'loading.png') });
  // An early click does nothing, and nothing breaks.
  await page.click('#Button1').catch(() => {});
  await page.click('#Button2').catch(() => {});
  assert.notEqual(await page.$('#Control_Panel'), null);
  assert.equal(await page.$eval('#Status', (status) => status.textContent), '');

  release();
  await page.waitForSelector('body[data-state="running"]');
  const ready = await LoadingState(page);
  assert.deepEqual([ready.draw, ready.exit, ready.shown], [false, false, '']);
  await page.click('#Button1');
  assert.match(await page.$eval('#Status', (status) => status.textContent), /^Drawn: /);
  await page.close();
});

test('the core is downloaded once: the loader takes the page\'s early fetch; the icon is served', async () => {
  const requests = [];
  // A first visit: a context of its own, with nothing cached and no service worker.
  const visit = await session.browser.createBrowserContext();
  const { page } = await NewPage(session, { context: visit });
  page.on('requestfinished', (request) => requests.push([new URL(request.url()).pathname, request.response()?.status(),
                                                        request.response()?.headers()['content-type']]));
  // A browser may ask for the icon after the load, or not at all when headless.
  const icon = page.waitForRequest((request) => request.url().endsWith('/graph2d.svg'), { timeout: 2000 }).catch(() => null);
  await OpenSite(page, `${session.origin}/index.html`);
  await icon;
  const { wasm } = CoreFiles(site);
  const core = requests.filter(([path]) => path.startsWith('/graph2d-core') && path.endsWith('.wasm'));
  assert.deepEqual(core, [[`/${wasm}`, 200, 'application/wasm']]);
  const link = await page.$eval('link[rel="icon"]', (element) => [element.getAttribute('href'), element.type]);
  assert.deepEqual(link, ['graph2d.svg', 'image/svg+xml']);
  const served = await fetch(`${session.origin}/graph2d.svg`);
  assert.deepEqual([served.status, served.headers.get('content-type')], [200, 'image/svg+xml']);
  assert.match(await served.text(), /^<svg /);
  assert.deepEqual(requests.filter(([, status]) => status >= 400), []);
  await visit.close();
});

test('when the core cannot start, the plane window says why and Draw stays disabled', async () => {
  const { page, held } = await HeldPage((request) => request.respond({ status: 404, body: '' }));
  await page.goto(`${session.origin}/index.html`);
  await page.waitForSelector('body[data-state="failed"]');
  const state = await LoadingState(page);
  assert.deepEqual([state.draw, state.exit, state.role], [true, true, 'alert']);
  assert.match(state.shown,
    /^graph2d could not start\.\nIts WebAssembly core did not load or compile \(the server answered 404( Not Found)? for graph2d-core-[0-9a-f]{16}\.wasm\)\.$/);
  console.log(`asked for the .wasm ${held.length} times`);
  await page.close();
  // The 404 above is this test's own.
  session.seen.failed.length = 0;
});

test('without streaming compilation, a refused core is said without the loader\'s advice to developers', async () => {
  const { page } = await HeldPage((request) => request.respond({ status: 404, body: '' }));
  await page.evaluateOnNewDocument(() => {
    delete WebAssembly.compileStreaming;
    delete WebAssembly.instantiateStreaming;
  });
  await page.goto(`${session.origin}/index.html`);
  await page.waitForSelector('body[data-state="failed"]');
  assert.equal((await LoadingState(page)).shown,
    'graph2d could not start.\nIts WebAssembly core did not load or compile (both async and sync fetching of the wasm failed).');
  await page.close();
  session.seen.failed.length = 0;
});

// A plot link opened while the core loads, and one the address changes to
// meanwhile, each filling the panel at once and drawn once the core runs:
// [name, the address opened, the fragment set while loading, the plot drawn].
const kLinksWhileLoading = [
  ['opened with the page', '#f=x%5E2&y1=0&y2=4&seg=40&axes=0', '',
   'f(x) = x^2, x from -2 to 2, y from 0 to 4, 40 segments, axes off'],
  ['changed while loading', '', '#f=abs(x)&x1=-3&x2=3&y1=0&y2=3',
   'f(x) = abs(x), x from -3 to 3, y from 0 to 3, 500 segments, axes on'],
];

for (const [name, opened, changed, plot] of kLinksWhileLoading) {
  test(`a plot link ${name} is drawn once the core runs`, async () => {
    const { page, release } = await HeldPage();
    await page.goto(`${session.origin}/index.html${opened}`, { waitUntil: 'domcontentloaded' });
    await page.waitForFunction(() => document.documentElement.dataset.layout === 'side');
    if (changed) {
      await page.evaluate((fragment) => (location.hash = fragment), changed);
      await page.waitForFunction((fragment) => location.hash === fragment, {}, changed);
    }
    const loading = await LoadingState(page);
    assert.deepEqual([loading.state, loading.draw], ['', true]);
    assert.equal(await page.$eval('#Status', (status) => status.textContent), '');
    release();
    await page.waitForSelector('body[data-state="running"]');
    await page.waitForFunction(() => document.getElementById('Status').textContent !== '');
    assert.equal(await page.$eval('#Status', (status) => status.textContent), `Drawn: ${plot}`);
    assert.equal(await page.$eval('#PictureName', (picture) => picture.textContent), `Plot of ${plot}`);
    await page.close();
  });
}

test('opened as a file, the page says how to serve it', async () => {
  // The page's own files are those of the site's folder.
  const { page } = await NewPage(session, { origin: pathToFileURL(join(site, '/')).href });
  await page.goto(pathToFileURL(join(site, 'index.html')).href);
  await page.waitForSelector('body[data-state="failed"]');
  const state = await LoadingState(page);
  assert.deepEqual([state.draw, state.exit, state.role], [true, true, 'alert']);
  assert.match(state.shown, /^graph2d could not start\.\nThe page was opened as a file/);
  assert.match(state.shown, /make serve/);
  assert.match(state.shown, /http:\/\/127\.0\.0\.1:8080\//);
  await page.screenshot({ path: join(artifacts, 'loading-file.png') });
  await page.close();
});

test('no other host, no failed request, no error', () => {
  assert.deepEqual(session.seen.foreign, []);
  assert.deepEqual(session.seen.failed, []);
  assert.deepEqual(session.seen.errors, []);
});
