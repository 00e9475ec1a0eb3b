// The text of plot links (src/web/LinkText.js) under Node: which panel
// fields a fragment names and their texts, and the fragment a panel writes,
// which names the same panel again. The page filling its panel from them and
// drawing is web_plot_link's part.
//
//   node --test LinkText.test.mjs

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { fileURLToPath } from 'node:url';
import { PageScript } from './PageScript.mjs';

const { PanelOfFragment, FragmentOf } =
  PageScript(fileURLToPath(new URL('../../src/web/LinkText.js', import.meta.url)), 'Graph2dLink');

// A fragment as a person would write it: the keys in any order, each value
// percent-encoded UTF-8.
const Fragment = (pairs) => `#${pairs.map(([key, value]) => `${key}=${encodeURIComponent(value)}`).join('&')}`;

const kHostile = [
  '<img src=x onerror="window.hostileRan=1">',
  '"><script>window.hostileRan=2</script>',
  "'><svg onload=window.hostileRan=3>",
  'javascript:window.hostileRan=4',
];

// [name, the fragment's pairs (or a raw fragment), the fields it names]
const kLinks = [
  ['every key', [['f', 'x^2-1'], ['x1', '-3'], ['x2', '3'], ['y1', '-1,5'], ['y2', '8'], ['seg', '60'], ['axes', '0']],
    { function: 'x^2-1', x1: '-3', x2: '3', y1: '-1,5', y2: '8', seg: '60', showAxes: false }],
  ['axes on', [['axes', '1']], { showAxes: true }],
  ['missing keys are not named', [['seg', '37'], ['y2', '3']], { seg: '37', y2: '3' }],
  ['unknown keys are ignored', [['zoom', '4'], ['f', 'cos(x)'], ['theme', 'dark']], { function: 'cos(x)' }],
  ['keys in any order, the last of a repeated one counts', [['axes', '0'], ['f', 'x'], ['f', 'abs(x)']], { function: 'abs(x)', showAxes: false }],
  ['an axes value other than 1 or 0 names no field', [['axes', 'yes'], ['f', 'x']], { function: 'x' }],
  ['a text that is not valid is taken as it is', [['y2', '2.5.']], { y2: '2.5.' }],
  ['a formula that is not valid is taken as it is', [['f', 'sin(x']], { function: 'sin(x' }],
  ['UTF-8 text as typed', [['f', 'x\u00b7\u017e \u20ac\ud83d\ude00']], { function: 'x\u00b7\u017e \u20ac\ud83d\ude00' }],
  ['an empty value', [['x1', '']], { x1: '' }],
  ['a plus stays a plus', '#f=x+1&y1=0', { function: 'x+1', y1: '0' }],
  ['without the hash sign', 'f=x', { function: 'x' }],
  ['a key without a value is an empty text', '#f', { function: '' }],
  ['empty pairs are skipped', '#&&f=x&', { function: 'x' }],
  ['a value holding "=" keeps it', '#f=a=b', { function: 'a=b' }],
  ['a percent-encoded key', '#%66=x&%61xes=0', { function: 'x', showAxes: false }],
  ['text that is not percent-encoding is taken as it stands', '#f=100%&x1=%E0%A4%A', { function: '100%', x1: '%E0%A4%A' }],
  ['no panel key', '#hello&world=1', {}],
  ['an empty fragment', '', {}],
  // Hostile texts are texts like any other: as the value of several keys and
  // as a key, percent-encoded and as typed.
  ...kHostile.flatMap((text, i) => [
    [`hostile ${i} percent-encoded`, `#f=${encodeURIComponent(text)}&x1=${encodeURIComponent(text)}&seg=${encodeURIComponent(text)}&${encodeURIComponent(text)}=1&${text}=2`,
      { function: text, x1: text, seg: text }],
    [`hostile ${i} as typed`, `#f=${text}&y2=${text}`, { function: text, y2: text }],
  ]),
  ['a formula of 50,000 sums', Fragment([['f', '1+'.repeat(49999) + '10']]), { function: '1+'.repeat(49999) + '10' }],
];

test('the fields a fragment names', () => {
  for (const [name, pairs, panel] of kLinks) {
    const fragment = typeof pairs === 'string' ? pairs : Fragment(pairs);
    // The page's own context makes its objects; compare them as plain data.
    assert.deepEqual({ ...PanelOfFragment(fragment) }, panel, name);
  }
});

const kDefaults = {
  function: 'sqrt(4.1-x^2)*abs(sin(15*x))', x1: '-2', x2: '2', y1: '-0.5', y2: '2.5', seg: '500', showAxes: true,
};

// [name, the panel, its fragment as percent-encoding gives it by hand, the
//  panel the fragment names (the same unless said)]
const kPanels = [
  ['the defaults', kDefaults, '#f=sqrt(4.1-x%5E2)*abs(sin(15*x))&x1=-2&x2=2&y1=-0.5&y2=2.5&seg=500&axes=1'],
  ['axes off', { ...kDefaults, showAxes: false }, '#f=sqrt(4.1-x%5E2)*abs(sin(15*x))&x1=-2&x2=2&y1=-0.5&y2=2.5&seg=500&axes=0'],
  ['texts full of link syntax', { function: 'a&b=c#d%e+f?g/h', x1: '1&x2=5', x2: '2', y1: '#', y2: '%20', seg: '=', showAxes: true },
    '#f=a%26b%3Dc%23d%25e%2Bf%3Fg%2Fh&x1=1%26x2%3D5&x2=2&y1=%23&y2=%2520&seg=%3D&axes=1'],
  ['UTF-8 and empty texts', { function: 'x\u00b7\u017e \u20ac\ud83d\ude00', x1: '', x2: '', y1: '', y2: '', seg: '', showAxes: false },
    '#f=x%C2%B7%C5%BE%20%E2%82%AC%F0%9F%98%80&x1=&x2=&y1=&y2=&seg=&axes=0'],
  // A lone surrogate has no UTF-8 form: it becomes U+FFFD.
  ['a lone surrogate', { ...kDefaults, function: 'x\ud800y' },
    '#f=x%EF%BF%BDy&x1=-2&x2=2&y1=-0.5&y2=2.5&seg=500&axes=1', { ...kDefaults, function: 'x\ufffdy' }],
];

test('the fragment a panel writes, and the panel it names', () => {
  for (const [name, panel, fragment, named = panel] of kPanels) {
    assert.equal(FragmentOf(panel), fragment, name);
    assert.deepEqual({ ...PanelOfFragment(fragment) }, named, `${name}: read back`);
  }
});
