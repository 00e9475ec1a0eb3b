// Writes the site's service worker: sw.js with the cache named after a hash of
// the site's files and the list of files to keep. A new build thus brings a
// new worker and a new cache.
//
//   node MakeServiceWorker.mjs TEMPLATE SITE_DIR FILE...

import { createHash } from 'node:crypto';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const [template, site, ...files] = process.argv.slice(2);
if (!template || !site || files.length === 0) {
  console.error('usage: node MakeServiceWorker.mjs TEMPLATE SITE_DIR FILE...');
  process.exit(2);
}

// Names and contents, in a fixed order, each name ended by a NUL and each
// content by its length, so no two different sites hash alike by shifting bytes.
const hash = createHash('sha256');
const sorted = [...new Set(files)].sort();
for (const file of sorted) {
  const content = readFileSync(join(site, file));
  hash.update(`${file}\0${content.length}\0`);
  hash.update(content);
}
const version = hash.digest('hex').slice(0, 16);

const worker = readFileSync(template, 'utf8')
  .replace('@GRAPH2D_SITE_HASH@', version)
  .replace('/* @GRAPH2D_SITE_FILES@ */', sorted.map((file) => JSON.stringify(file)).join(', '));
if (worker.includes('@GRAPH2D_')) throw new Error(`${template}: a placeholder was left unfilled`);
writeFileSync(join(site, 'sw.js'), worker);
