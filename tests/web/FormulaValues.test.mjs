// The formula language in the WebAssembly build, under Node without a browser:
// the value, message and fault cases of the native expression tests
// (tests/expression/EvaluatePostfixTest.cpp), each run as one sample of a plot.
//
//   node FormulaValues.test.mjs SITE_DIR

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join, resolve } from 'node:path';

const site = resolve(process.argv[2] ?? '');
if (!process.argv[2]) throw new Error('usage: node FormulaValues.test.mjs SITE_DIR');

// Node cannot fetch the .wasm by path: the module gets its bytes directly.
const Graph2dCore = createRequire(import.meta.url)(join(site, 'graph2d-core.js'));
const core = await Graph2dCore({ wasmBinary: readFileSync(join(site, 'graph2d-core.wasm')) });

const kTwoTo63 = 9223372036854775808;

// [formula, x, expected value, relative tolerance (0: the exact double)]
const kValues = [
  ['x+y+z+k+n+r+s+t', 3, 3],
  ['1/0.000000000000001', 0, 1e15, 1e-15],
  ['2^3', 0, 8],
  ['2^(-2)', 0, 0.25],
  ['(-2)^3', 0, -8],
  ['0^0', 0, 1],
  ['0^2', 0, 0],
  ['2^0.5', 0, 1.4142135623730951, 1e-16],
  ['x^1.5', 4, 8, 1e-16],
  ['2^3^2', 0, 64],
  ['-2^2', 0, -4],
  ['-2+3', 0, 1],
  ['x/2/2', 10, 2.5],
  ['x-1-1', 5, 3],
  ['-x*3', 2, -6],
  ['1,5*x', 2, 3],
  ['2*pi', 0, 6.283185307179586],
  ['2^(-1000)', 0, 9.3326361850321888e-302],
  ['(-1)^5001', 0, -1],
  ['0.5^5000', 0, 0],
  ['x^5000', 1.0001, 1.648680055931085, 1e-14],
  ['0^5000', 0, 0],
  ['0.1*3-0.3', 0, 5.5511151231257827e-17],
  ['ln(1)', 0, 0],
  ['ln(x)', 8, 2.0794415416798357, 1e-16],
  ['tan(0)', 0, 0],
  ['tan(x)', 1, 1.5574077246549023, 1e-15],
  ['sqrt(0)', 0, 0],
  ['sqrt(2.25)', 0, 1.5],
  ['arcsin(1)', 0, 1.5707963267948966],
  ['arcsin(-1)', 0, -1.5707963267948966],
  ['arccos(-1)', 0, 3.141592653589793],
  ['arccos(1)', 0, 0],
  ['arcsin(0.5)', 0, 0.52359877559829893, 1e-16],
  ['arccos(x)', -0.3, 1.8754889808102941, 1e-16],
  ['arctan(1)', 0, 0.7853981633974483],
  ['fa(0)', 0, 1],
  ['fa(5)', 0, 120],
  ['fa(12)', 0, 479001600],
  ['fa(13)', 0, 6227020800],
  ['fa(22)', 0, 1124000727777607680000],
  ['fa(170)', 0, 7.257415615307999e306, 1e-15],
  ['fa(x)', 4, 24],
  ['exp(1)', 0, 2.718281828459045],
  ['exp(0)', 0, 1],
  ['exp(-1000)', 0, 0],
  ['exp(-x)', 1e300, 0],
  ['exp(x)', 709, 8.2184074615549724e307, 1e-15],
  ['sqr(x)', -3, 9],
  ['abs(x)', -2.5, 2.5],
  ['-x', 2, -2],
  ['cos(0)', 0, 1],
  ['sin(x)', kTwoTo63, 0],
  ['cos(x)', -kTwoTo63, 0],
  ['sin(x)^2+cos(x)^2', 0.7, 1, 1e-15],
  ['1' + '+1'.repeat(127), 0, 128],
  ['sin('.repeat(127) + 'x' + ')'.repeat(127), 1, 0.15055048185003259, 1e-14],
];

// [formula, x, the message in the "Error" box]
const kMessages = [
  ['1/0', 0, 'Dělení nulou'],
  ['1/0.0000000000000009', 0, 'Dělení nulou'],
  ['1/x', -0.0000000000000009, 'Dělení nulou'],
  ['(-8)^(1/3)', 0, 'Nepřípustný základ reálné mocniny'],
  ['0^0.5', 0, 'Nepřípustný základ reálné mocniny'],
  ['x^0.5', 0.0000000000000009, 'Nepřípustný základ reálné mocniny'],
  ['ln(0)', 0, 'Nepřípustný argument logaritmu'],
  ['ln(0.0000000000000009)', 0, 'Nepřípustný argument logaritmu'],
  ['ln(x)', -5, 'Nepřípustný argument logaritmu'],
  ['tan(pi/2)', 0, 'Nedefinovaný tangens'],
  ['tan(x)', kTwoTo63, 'Nedefinovaný tangens'],
  ['sqrt(-0.000001)', 0, 'Záporný argument odmocniny'],
  ['arcsin(1.5)', 0, 'Nepřípustný argument arcsin'],
  ['arccos(-1.0001)', 0, 'Nepřípustný argument arccos'],
  ['fa(-1)', 0, 'Nepřípustný argument faktoriálu'],
  ['fa(2.5)', 0, 'Nepřípustný argument faktoriálu'],
  ['fa(x)', -0.4, 'Nepřípustný argument faktoriálu'],
  ['ln(0)+1/0', 0, 'Nepřípustný argument logaritmu'],
  ['2x', 5, 'Chybný výraz'],
  ['x+', 5, 'Chybný výraz'],
  ['*x', 5, 'Chybný výraz'],
  ['-', 0, 'Chybný výraz'],
  ['+', 0, 'Chybný výraz'],
  ['()', 0, 'Chybný výraz'],
  ['sin()', 0, 'Chybný výraz'],
  ['sin(x)cos(x)', 1, 'Chybný výraz'],
  ['sinx', 0, 'Chybny vyraz'],
  ['', 0, 'Chybny vyraz'],
  [')x(', 0, 'Chybny vyraz'],
  ['1..5', 0, 'Chybne cislo'],
];

// [formula, x, the text of the application's "graph2d" box]
const kZeroDivide = 'Floating point division by zero.';
const kInvalid = 'Invalid floating point operation.';
const kOverflow = 'Floating point overflow.';
const kFaults = [
  ['0^(-1)', 0, kZeroDivide],
  ['0^(-5000)', 0, kZeroDivide],
  ['x^(-2)', 1e-200, kZeroDivide],
  ['2^3000000000', 0, kInvalid],
  ['2^(-3000000000)', 0, kInvalid],
  ['fa(3000000000)', 0, kInvalid],
  ['fa(x)', -3e9, kInvalid],
  ['exp(710)', 0, kOverflow],
  ['exp(x)', 1e300, kOverflow],
  ['fa(171)', 0, kOverflow],
  ['fa(2147483647)', 0, kOverflow],
  ['10^308*10', 0, kOverflow],
  ['x+x', 1.7e308, kOverflow],
  ['x-x*2', -1.7e308, kOverflow],
  ['sqr(x)', 1e200, kOverflow],
  ['x/0.5', 1.7e308, kOverflow],
  ['2^5000', 0, kOverflow],
  ['2^x', 1024.5, kOverflow],
  ['1' + '0'.repeat(400), 0, kOverflow],
  // A negative whole power takes the reciprocal of the positive one stored as
  // a double, on either side of 4096 products.
  ['0.5^(-4096)', 0, kZeroDivide],
  ['0.5^(-4097)', 0, kZeroDivide],
  ['0.5^(-5000)', 0, kZeroDivide],
  ['x^(-2147483647)', 0.999, kZeroDivide],
  ['x^(-4097)', 1e-300, kZeroDivide],
  ['2^(-4096)', 0, kOverflow],
  ['2^(-4097)', 0, kOverflow],
  ['2^(-5000)', 0, kOverflow],
  ['x^(-5000)', 1e300, kOverflow],
  ['x^(-1)', 5e-324, kOverflow],
  ['x^(-5000)', 0.865, kOverflow],
];

const name = (formula, x) => `"${formula.slice(0, 40)}" at x=${x}`;

for (const [formula, x, expected, tolerance = 0] of kValues) {
  test(`value of ${name(formula, x)}`, () => {
    const result = core.evaluate(formula, x);
    assert.equal(result.kind, 'Drawn', `${result.caption}: ${result.text}`);
    if (tolerance === 0) assert.equal(result.value, expected);
    else assert.ok(Math.abs(result.value - expected) <= Math.abs(expected) * tolerance, `${result.value} is not ${expected}`);
  });
}

for (const [formula, x, message] of kMessages) {
  test(`message of ${name(formula, x)}`, () => {
    const { kind, caption, text } = core.evaluate(formula, x);
    assert.deepEqual({ kind, caption, text }, { kind: 'Message', caption: 'Error', text: message });
  });
}

for (const [formula, x, fault] of kFaults) {
  test(`fault of ${name(formula, x)}`, () => {
    const { kind, caption, text } = core.evaluate(formula, x);
    assert.deepEqual({ kind, caption, text }, { kind: 'Fault', caption: 'graph2d', text: fault });
  });
}
