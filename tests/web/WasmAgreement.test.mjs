// The WebAssembly module against graph2d-render, the default build's program,
// on the table of plots every program must agree on (tests/render/AgreementPlots.tsv):
// the outcome the table expects (drawn, or the box's caption and text) from
// both, the same samples, bit for bit, and the same picture (the page's
// palette indices and palette against the renderer's PNG), also the one a
// failed Draw leaves, each from a white plane, under Node.
// The samples come through the tests' build of the core (TEST_CORE_DIR),
// which is the site's core with exports for tests.
//
//   node WasmAgreement.test.mjs SITE_DIR TEST_CORE_DIR PLOTS_FILE GRAPH2D_RENDER

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { IndexedPng } from './WebFixture.mjs';

const [site, testCore, plotsFile, render] = process.argv.slice(2);
if (!render) throw new Error('usage: node WasmAgreement.test.mjs SITE_DIR TEST_CORE_DIR PLOTS_FILE GRAPH2D_RENDER');

const Graph2dCore = createRequire(import.meta.url)(join(resolve(testCore), 'graph2d-core.js'));
const core = await Graph2dCore({ wasmBinary: readFileSync(join(resolve(testCore), 'graph2d-core.wasm')) });
core.start();

const kPlots = readFileSync(plotsFile, 'utf8')
  .split('\n')
  .filter((line) => line !== '' && !line.startsWith('#'))
  .map((line) => {
    const [name, fn, x1, x2, y1, y2, seg, axes, outcome, text] = line.split('\t');
    // The core's outcome: drawn, or the caption and text of its box.
    const expected = outcome === 'drawn' ? { kind: 'Drawn', caption: '', text: '' }
      : { kind: outcome === 'Error' ? 'Message' : 'Fault', caption: outcome, text };
    assert.ok(outcome === 'drawn' ? text === '' : ['Error', 'graph2d'].includes(outcome) && text,
      `row ${name}: no outcome that a Draw can have`);
    return { name, expected, panel: { function: fn, x1, x2, y1, y2, seg, showAxes: axes === '1' } };
  });

const scratch = mkdtempSync(join(tmpdir(), 'graph2d-wasm-agreement-'));
process.on('exit', () => rmSync(scratch, { recursive: true, force: true }));

// graph2d-render's outcome, samples and picture: {status, message, samples:
// [[x, y], ...], picture: the PNG's palette and indices}.
function renderPlot(panel) {
  const args = ['--function', panel.function, '--x1', panel.x1, '--x2', panel.x2, '--y1', panel.y1,
    '--y2', panel.y2, '--segments', panel.seg, panel.showAxes ? '--axes' : '--no-axes',
    '--output', join(scratch, 'plot.png'), '--samples', '-'];
  rmSync(join(scratch, 'plot.png'), { force: true });
  try {
    const out = execFileSync(render, args, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
    const samples = out.trim().split('\n').slice(1).map((row) => row.split(',').map(Number));
    return { status: 0, message: '', samples, picture: IndexedPng(readFileSync(join(scratch, 'plot.png'))) };
  } catch (error) {
    // The picture as the failed Draw left it.
    const picture = IndexedPng(readFileSync(join(scratch, 'plot.png')));
    return { status: error.status, message: error.stderr.trim(), samples: [], picture };
  }
}

// The page lays out before the core has loaded, from its canvas's declared size.
test('PageCanvasHasThePlaneSize', () => {
  const canvas = readFileSync(join(resolve(site), 'index.html'), 'utf8').match(/<canvas[^>]*id="Image1"[^>]*>/)?.[0];
  assert.ok(canvas, 'no canvas Image1 in index.html');
  assert.equal(Number(canvas.match(/\bwidth="(\d+)"/)?.[1]), core.planeSize());
  assert.equal(Number(canvas.match(/\bheight="(\d+)"/)?.[1]), core.planeSize());
});

for (const { name, expected, panel } of kPlots) {
  test(name, () => {
    const rendered = renderPlot(panel);
    // From a white plane, as graph2d-render starts.
    core.start();
    const outcome = core.draw(panel);
    assert.deepEqual(outcome, expected, 'the core');
    // graph2d-render shows the box's text alone.
    assert.deepEqual({ status: rendered.status, message: rendered.message },
      { status: expected.kind === 'Drawn' ? 0 : 1, message: expected.text }, 'graph2d-render');
    if (rendered.status === 0) {
      const samples = core.samples();
      assert.equal(samples.length, rendered.samples.length);
      samples.forEach(([x, y], i) => {
        assert.ok(Object.is(x, rendered.samples[i][0]) && Object.is(y, rendered.samples[i][1]),
          `sample ${i}: (${x}, ${y}) against (${rendered.samples[i]})`);
      });
    }
    assert.deepEqual(Buffer.from(core.palette()), rendered.picture.palette, 'palette');
    const indices = Buffer.from(core.pictureIndices());
    const differing = indices.reduce((count, index, i) => count + (index !== rendered.picture.indices[i]), 0);
    assert.equal(differing, 0, `${differing} pixels differ from the renderer's`);
  });
}
