// A link for every plot: the address's fragment holds the control panel
// (LinkText.js says how). Opening such an address
// fills the panel and presses Draw once; every Draw writes the panel back into
// the fragment. The fragment never reaches a server, and the query string is
// left alone.
'use strict';

(() => {
  // The panel's fields and the edits that hold them.
  const kEdits = [
    ['function', 'EditFunction'],
    ['x1', 'EditX1'],
    ['x2', 'EditX2'],
    ['y1', 'EditY1'],
    ['y2', 'EditY2'],
    ['seg', 'EditSeg'],
  ];
  const byId = (id) => document.getElementById(id);

  // The panel's texts as a fragment (LinkText.js).
  function LinkOf() {
    const panel = Object.fromEntries(kEdits.map(([field, id]) => [field, byId(id).value]));
    panel.showAxes = byId('CheckBox1').checked;
    return Graph2dLink.FragmentOf(panel);
  }

  // Fills the panel from the fragment. A value only ever becomes an edit's
  // text, never markup. Returns whether the fragment named any panel field.
  function FillPanel() {
    const panel = Graph2dLink.PanelOfFragment(location.hash);
    for (const [field, id] of kEdits)
      if (field in panel) byId(id).value = panel[field];
    if ('showAxes' in panel) byId('CheckBox1').checked = panel.showAxes;
    return Object.keys(panel).length > 0;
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
