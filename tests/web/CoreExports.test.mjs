// The site's core exports what the page calls and nothing else: no export for
// tests (those live in the tests' own build of the core). The module's export
// names are shortened by the build; its loader says which C function each is.
//
//   node CoreExports.test.mjs SITE_DIR

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { CoreFiles } from './WebFixture.mjs';

const site = resolve(process.argv[2] ?? '');
if (!process.argv[2]) throw new Error('usage: node CoreExports.test.mjs SITE_DIR');

// The page's calls into the core (CoreApi.js), and what the core's loader
// itself needs: its start, and the heap for the page's texts.
const kPageCalls = [
  'graph2d_draw', 'graph2d_outcome_caption', 'graph2d_outcome_text', 'graph2d_palette_rgb',
  'graph2d_picture_indices', 'graph2d_picture_rgba', 'graph2d_plane_size', 'graph2d_start',
];
const kLoaderCalls = ['__wasm_call_ctors', 'free', 'malloc'];

const core = CoreFiles(site);
const loader = readFileSync(join(site, core.js), 'utf8');
const module = new WebAssembly.Module(readFileSync(join(site, core.wasm)));

// Each export's C name, as the loader binds it: NAME=Module["asm"]["SHORT"].
function CNames() {
  const names = new Map();
  for (const [, name, short] of loader.matchAll(/Module\["_([A-Za-z0-9_]+)"\]=Module\["asm"\]\["([A-Za-z0-9_$]+)"\]/g)) names.set(short, name);
  return names;
}

test('every function the module exports is one the page or the loader calls', () => {
  const names = CNames();
  const functions = WebAssembly.Module.exports(module).filter((entry) => entry.kind === 'function')
    .map((entry) => names.get(entry.name) ?? `unknown export ${entry.name}`);
  assert.deepEqual(functions.sort(), [...kPageCalls, ...kLoaderCalls].sort());
});

test('besides functions, only the memory and the function table', () => {
  const others = WebAssembly.Module.exports(module).filter((entry) => entry.kind !== 'function').map((entry) => entry.kind);
  assert.deepEqual(others.sort(), ['memory', 'table']);
});

test('the page\'s side calls each of them', () => {
  const api = readFileSync(new URL('../../src/web/CoreApi.js', import.meta.url), 'utf8');
  const called = [...new Set([...api.matchAll(/\b_(graph2d_[a-z_]+)\(/g)].map((found) => found[1]))].sort();
  assert.deepEqual(called, kPageCalls);
});
