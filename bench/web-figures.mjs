// Figures of the web page, printed: the time of a Draw of the default plot
// (median of 20; goal under 16 ms, one frame), the load time until Draw works
// (the mark "graph2d-running", median of 5 fresh pages), and the site's size.
// The page is served from 127.0.0.1 to one headless Chromium.
//
//   node bench/web-figures.mjs [SITE_DIR] [CHROMIUM]
//   (defaults: build/release/web, /usr/bin/chromium; needs tests/web/node_modules: make deps)

import { readdirSync, statSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { NewPage, OpenSite, SetPanel, StartBrowser } from '../tests/web/WebFixture.mjs';

const [siteArg = 'build/release/web', chromium = '/usr/bin/chromium'] = process.argv.slice(2);
const site = resolve(siteArg);

function Median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return (sorted[(sorted.length - 1) >> 1] + sorted[sorted.length >> 1]) / 2;
}

const session = await StartBrowser(chromium, { site });
try {
  const OpenPage = async () => {
    const { page } = await NewPage(session);
    await OpenSite(page, `${session.origin}/index.html`);
    return page;
  };
  const page = await OpenPage();
  await SetPanel(page, {});
  const draws = await page.evaluate(() => {
    const button = document.getElementById('Button1');
    const times = [];
    for (let i = 0; i < 20; i++) {
      const start = performance.now();
      button.click();
      times.push(performance.now() - start);
    }
    return times;
  });
  const loads = [];
  for (let i = 0; i < 5; i++) {
    const fresh = await OpenPage();
    loads.push(await fresh.evaluate(() => performance.getEntriesByName('graph2d-running')[0].startTime));
    await fresh.close();
  }
  const files = readdirSync(site).filter((file) => statSync(join(site, file)).isFile());
  const bytes = files.reduce((sum, file) => sum + statSync(join(site, file)).size, 0);
  console.log([
    `web figures: Draw of the default plot, median of 20: ${Median(draws).toFixed(2)} ms (goal under 16 ms)`,
    `web figures: load until the program runs, median of 5: ${Median(loads).toFixed(1)} ms`,
    `web figures: site size: ${bytes} bytes in ${files.length} files (${files.sort().join(', ')})`,
  ].join('\n'));
} finally {
  await session.close();
}
