// Puts the core into the site under names of its own build: the loader and
// its wasm as graph2d-core-HASH.js and graph2d-core-HASH.wasm, HASH taken from
// both, the loader asking for that wasm, and index.html naming that loader. A
// page thus always runs the loader with the wasm of its build, even when the
// site changes while it loads. Older builds' cores leave the site.
//
//   node NameCore.mjs CORE_DIR INDEX_HTML SITE_DIR

import { createHash } from 'node:crypto';
import { readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const [coreDir, indexTemplate, site] = process.argv.slice(2);
if (!coreDir || !indexTemplate || !site) {
  console.error('usage: node NameCore.mjs CORE_DIR INDEX_HTML SITE_DIR');
  process.exit(2);
}

const loader = readFileSync(join(coreDir, 'graph2d-core.js'), 'utf8');
const code = readFileSync(join(coreDir, 'graph2d-core.wasm'));
const hash = createHash('sha256').update(`${loader.length}\0`).update(loader).update(code).digest('hex').slice(0, 16);
const name = `graph2d-core-${hash}`;

const once = (text, from, to, file) => {
  if (text.split(from).length !== 2) throw new Error(`${file}: "${from}" is not there exactly once`);
  return text.replace(from, to);
};

for (const file of readdirSync(site))
  if (/^graph2d-core(-[0-9a-f]+)?\.(js|wasm)$/.test(file) && !file.startsWith(`${name}.`)) rmSync(join(site, file));
writeFileSync(join(site, `${name}.wasm`), code);
writeFileSync(join(site, `${name}.js`), once(loader, 'graph2d-core.wasm', `${name}.wasm`, 'graph2d-core.js'));
writeFileSync(join(site, 'index.html'),
  once(readFileSync(indexTemplate, 'utf8'), 'src="graph2d-core.js"', `src="${name}.js"`, 'index.html'));
