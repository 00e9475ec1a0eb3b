// The text of a plot link, apart from the page so that it can be read as a
// table of links: the address's fragment holds the control panel,
//   #f=<formula>&x1=<text>&x2=<text>&y1=<text>&y2=<text>&seg=<text>&axes=1|0
// each value percent-encoded UTF-8 exactly as typed. PlotLink.js reads and
// writes the page's address with it.
'use strict';

const Graph2dLink = (() => {
  // Fragment keys and the panel's texts they hold, in the order a link lists them.
  const kTexts = [
    ['f', 'function'],
    ['x1', 'x1'],
    ['x2', 'x2'],
    ['y1', 'y1'],
    ['y2', 'y2'],
    ['seg', 'seg'],
  ];
  const kAxesKey = 'axes';

  // "%xx" sequences as UTF-8; a value that is not valid percent-encoding is
  // taken as it stands. A '+' stays a plus: formulas are full of them.
  function DecodeValue(text) {
    try {
      return decodeURIComponent(text);
    } catch {
      return text;
    }
  }

  // Lone surrogates have no UTF-8 form; they become U+FFFD. (Browsers without
  // toWellFormed turn paired ones too.)
  function EncodeValue(text) {
    if (text.toWellFormed) return encodeURIComponent(text.toWellFormed());
    try {
      return encodeURIComponent(text);
    } catch {
      return encodeURIComponent(text.replace(/[\uD800-\uDFFF]/g, '\uFFFD'));
    }
  }

  // The fragment's keys and values; the last of a repeated key counts.
  function ReadFragment(fragment) {
    const values = new Map();
    for (const pair of fragment.replace(/^#/, '').split('&')) {
      if (!pair) continue;
      const equals = pair.indexOf('=');
      const key = DecodeValue(equals < 0 ? pair : pair.slice(0, equals));
      values.set(key, equals < 0 ? '' : DecodeValue(pair.slice(equals + 1)));
    }
    return values;
  }

  // The panel's fields a fragment names: {function, x1, x2, y1, y2, seg,
  // showAxes}, each only where the fragment gives it (showAxes only for an
  // axes value of 1 or 0). Empty where it names no field of the panel.
  function PanelOfFragment(fragment) {
    const values = ReadFragment(fragment);
    const panel = {};
    for (const [key, field] of kTexts)
      if (values.has(key)) panel[field] = values.get(key);
    const axes = values.get(kAxesKey);
    if (axes === '1' || axes === '0') panel.showAxes = axes === '1';
    return panel;
  }

  // A whole panel's texts as a fragment, "#f=...&...&axes=1".
  function FragmentOf(panel) {
    const pairs = kTexts.map(([key, field]) => `${key}=${EncodeValue(panel[field])}`);
    pairs.push(`${kAxesKey}=${panel.showAxes ? 1 : 0}`);
    return `#${pairs.join('&')}`;
  }

  return { PanelOfFragment, FragmentOf };
})();
