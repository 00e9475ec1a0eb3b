// Start-up of the web page: the time until it is usable (Draw enabled, the
// mark "graph2d-running") beside the same page without the core, whose
// loader (graph2d-core-HASH.js) is a stand-in that answers at once and which loads no
// .wasm. Both are served from 127.0.0.1 and opened in turn, each in a fresh
// tab of one headless Chromium, so that a drift of the machine hits both
// alike; the medians and their ratio are printed (goal: at most 1.3). Also
// the first contentful paint and the longest task on the main thread.
//
//   node bench/web-startup.mjs [SITE_DIR] [RUNS] [CHROMIUM]
//   (defaults: build/release/web, 31, /usr/bin/chromium)

import { copyFileSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { StartServer } from '../src/web/serve.mjs';

// The browser driver of the page tests (tests/web/package-lock.json).
const require = createRequire(new URL('../tests/web/package.json', import.meta.url));
let puppeteer;
try {
  puppeteer = require('puppeteer-core');
} catch {
  console.error('missing tests/web/node_modules: run make deps');
  process.exit(1);
}

const [siteArg = 'build/release/web', runsArg = '31', chromium = '/usr/bin/chromium'] = process.argv.slice(2);
const site = resolve(siteArg);
const runs = Number(runsArg);
if (!(runs >= 5)) throw new Error('RUNS must be at least 5');

// The same page without the core: every file but the module (the loader
// and the .wasm, named after their build), a stand-in for its loader under
// the loader's name, and no early compile of the .wasm (StartCore.js, which
// would ask for the missing .wasm and end the start).
const bare = mkdtempSync(join(tmpdir(), 'graph2d-bare-site-'));
const profile = mkdtempSync(join(tmpdir(), 'graph2d-bench-chromium-'));
const isCore = (file) => /^graph2d-core(-[0-9a-f]+)?\.(js|wasm)$/.test(file);
const loader = readdirSync(site).find((file) => isCore(file) && file.endsWith('.js'));
for (const file of readdirSync(site))
  if (!isCore(file)) copyFileSync(join(site, file), join(bare, file));
const page = readFileSync(join(site, 'index.html'), 'utf8');
writeFileSync(join(bare, 'index.html'), page
  .replace(/[ \t]*<link rel="preload"[^>]*graph2d-core[^>]*\.wasm[^>]*>\n/, '')
  .replace(/[ \t]*<script src="StartCore\.js"[^>]*><\/script>\n/, ''));
if (/<link rel="preload"[^>]*\.wasm|<script src="StartCore\.js"/.test(readFileSync(join(bare, 'index.html'), 'utf8')))
  throw new Error('the page without the core still asks for the .wasm');
writeFileSync(join(bare, loader), `// A stand-in for the core: ready at once, every call done.
var Graph2dCore = () => Promise.resolve({
  start: () => ({ kind: 'Drawn', caption: '', text: '' }),
  draw: () => ({ kind: 'Drawn', caption: '', text: '' }),
  pictureRgba: () => new Uint8ClampedArray(500 * 500 * 4).fill(255),
});
`);

const servers = { core: await StartServer(site, 0), bare: await StartServer(bare, 0) };
const browser = await puppeteer.launch({
  executablePath: chromium,
  headless: true,
  userDataDir: profile,
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});

// One start of the page served by `server`: milliseconds from the navigation
// until usable and until the first contentful paint, and the longest task.
async function Start(server) {
  const tab = await browser.newPage();
  await tab.setViewport({ width: 960, height: 620 });
  // Both from the server and the HTTP cache: the page's service worker keeps
  // only a site with a core, and would serve that one alone from its cache.
  await tab.setBypassServiceWorker(true);
  await tab.evaluateOnNewDocument(() => {
    window.longestTask = 0;
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) window.longestTask = Math.max(window.longestTask, entry.duration);
    }).observe({ type: 'longtask', buffered: true });
  });
  await tab.goto(`http://127.0.0.1:${server.address().port}/index.html`);
  await tab.waitForSelector('body[data-state="running"]');
  const times = await tab.evaluate(() => ({
    usable: performance.getEntriesByName('graph2d-running')[0].startTime,
    paint: performance.getEntriesByName('first-contentful-paint')[0]?.startTime ?? NaN,
    task: window.longestTask,
  }));
  await tab.close();
  return times;
}

const Median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return (sorted[(sorted.length - 1) >> 1] + sorted[sorted.length >> 1]) / 2;
};

try {
  // Both once first, so that both read their files from the cache.
  await Start(servers.core);
  await Start(servers.bare);
  const times = { core: [], bare: [] };
  for (let i = 0; i < runs; i++) {
    const order = i % 2 ? ['bare', 'core'] : ['core', 'bare'];
    for (const name of order) times[name].push(await Start(servers[name]));
  }
  const median = (name, key) => Median(times[name].map((run) => run[key]));
  const row = (label, key) => {
    const core = median('core', key), bare = median('bare', key);
    const ratio = bare > 0 ? `${(core / bare).toFixed(2)}x` : '-';
    return `  ${label.padEnd(40)} ${core.toFixed(1).padStart(7)} ${bare.toFixed(1).padStart(13)} ${ratio.padStart(7)}`;
  };
  console.log(`web page start-up, median of ${runs} runs each, interleaved, milliseconds from navigation`);
  console.log(`  ${''.padEnd(40)} ${'page'.padStart(7)} ${'without core'.padStart(13)} ${'ratio'.padStart(7)}`);
  console.log(row('until usable (goal: ratio at most 1.3)', 'usable'));
  console.log(row('first contentful paint', 'paint'));
  console.log(row('longest task over 50 ms (0: none)', 'task'));
} finally {
  await browser.close();
  servers.core.close();
  servers.bare.close();
  rmSync(bare, { recursive: true, force: true });
  rmSync(profile, { recursive: true, force: true });
}
