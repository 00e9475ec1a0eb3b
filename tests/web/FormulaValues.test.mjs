// The formula language in the WebAssembly build, under Node without a browser:
// the value, message and fault cases of the native expression tests, from the
// one table both read (tests/expression/FormulaCases.tsv), each run as one
// sample of a plot, through the tests' build of the core (the site's core
// with exports for tests).
//
//   node FormulaValues.test.mjs TEST_CORE_DIR CASES_FILE

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join, resolve } from 'node:path';

const site = resolve(process.argv[2] ?? '');
const casesFile = process.argv[3];
if (!process.argv[2] || !casesFile) throw new Error('usage: node FormulaValues.test.mjs TEST_CORE_DIR CASES_FILE');

// Node cannot fetch the .wasm by path: the module gets its bytes directly.
const Graph2dCore = createRequire(import.meta.url)(join(site, 'graph2d-core.js'));
const core = await Graph2dCore({ wasmBinary: readFileSync(join(site, 'graph2d-core.wasm')) });

// The rows of the table the native tests read: name, formula, x, outcome,
// expected, tolerance (see the file's head).
const kCases = readFileSync(casesFile, 'utf8')
  .split('\n')
  .filter((line) => line !== '' && !line.startsWith('#'))
  .map((line) => {
    const [name, formula, x, outcome, expected, tolerance] = line.split('\t');
    return { name, formula, x: Number(x), outcome, expected, tolerance: Number(tolerance || 0) };
  });

for (const { name, formula, x, outcome, expected, tolerance } of kCases) {
  test(name, () => {
    const result = core.evaluate(formula, x);
    if (outcome === 'value') {
      assert.equal(result.kind, 'Drawn', `${result.caption}: ${result.text}`);
      const value = Number(expected);
      if (tolerance === 0) assert.equal(result.value, value);
      else assert.ok(Math.abs(result.value - value) <= Math.abs(value) * tolerance, `${result.value} is not ${value}`);
    } else if (outcome === 'message') {
      const { kind, caption, text } = result;
      assert.deepEqual({ kind, caption, text }, { kind: 'Message', caption: 'Error', text: expected });
    } else {
      const { kind, caption, text } = result;
      assert.deepEqual({ kind, caption, text }, { kind: 'Fault', caption: 'graph2d', text: `${expected}.` });
    }
  });
}
