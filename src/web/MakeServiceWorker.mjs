// Writes the site's service worker: sw.js with the cache named after a hash of
// the site's files and the list of files to keep: the FILEs, and the core
// under its build's names (graph2d-core-HASH.js and .wasm, see NameCore.mjs).
// A new build thus brings a new worker and a new cache.
//
//   node MakeServiceWorker.mjs TEMPLATE SITE_DIR FILE...

import { createHash } from 'node:crypto';
import { readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const [template, site, ...named] = process.argv.slice(2);
if (!template || !site || named.length === 0) {
  console.error('usage: node MakeServiceWorker.mjs TEMPLATE SITE_DIR FILE...');
  process.exit(2);
}

const core = readdirSync(site).filter((file) => /^graph2d-core-[0-9a-f]+\.(js|wasm)$/.test(file));
if (core.length !== 2) throw new Error(`${site}: not one core under its build's names: ${core.join(', ')}`);
const files = [...named, ...core];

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
