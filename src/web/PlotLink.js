// A link for every plot: the address's fragment holds the control panel,
//   #f=<formula>&x1=<text>&x2=<text>&y1=<text>&y2=<text>&seg=<text>&axes=1|0
// each value percent-encoded UTF-8 exactly as typed. Opening such an address
// fills the panel and presses Draw once; every Draw writes the panel back into
// the fragment. The fragment never reaches a server, and the query string is
// left alone.
'use strict';

(() => {
  // Fragment keys and the edits they fill, in the order a link lists them.
  const kEdits = [
    ['f', 'EditFunction'],
    ['x1', 'EditX1'],
    ['x2', 'EditX2'],
    ['y1', 'EditY1'],
    ['y2', 'EditY2'],
    ['seg', 'EditSeg'],
  ];
  const kAxesKey = 'axes';
  const byId = (id) => document.getElementById(id);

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

  // The panel's texts as a fragment, "#f=...&...&axes=1".
  function LinkOf() {
    const pairs = kEdits.map(([key, id]) => `${key}=${EncodeValue(byId(id).value)}`);
    pairs.push(`${kAxesKey}=${byId('CheckBox1').checked ? 1 : 0}`);
    return `#${pairs.join('&')}`;
  }

  // Fills the panel from the fragment. A value only ever becomes an edit's
  // text, never markup. Returns whether the fragment named any panel field.
  function FillPanel() {
    const values = ReadFragment(location.hash);
    let named = false;
    for (const [key, id] of kEdits) {
      if (!values.has(key)) continue;
      byId(id).value = values.get(key);
      named = true;
    }
    const axes = values.get(kAxesKey);
    if (axes === '1' || axes === '0') {
      byId('CheckBox1').checked = axes === '1';
      named = true;
    }
    return named;
  }

  function PressDraw() {
    byId('Button1')?.click();
  }

  // Draw waits for the core; the fields are filled at once.
  function DrawWhenRunning() {
    if (document.body.dataset.state === 'running') PressDraw();
    else document.addEventListener('graph2d:running', PressDraw, { once: true });
  }

  // After every Draw the address shares the plot on screen.
  document.addEventListener('graph2d:drawn', () => {
    if (!byId('EditFunction')) return;
    const address = new URL(location.href);
    address.hash = LinkOf();
    // The same plot again leaves the history alone (browsers cap its writes).
    if (address.href === location.href) return;
    try {
      history.replaceState(history.state, '', address);
    } catch {
      // An address longer than the browser keeps: the old one stays.
    }
  });

  // A link opened on this page (an edited address, a link to the same page)
  // draws its plot too, also while the core still loads.
  window.addEventListener('hashchange', () => {
    if (FillPanel()) DrawWhenRunning();
  });

  if (FillPanel()) DrawWhenRunning();
})();
