// The page of graph2d: reads the control panel, runs the plot command of the
// core (compiled to WebAssembly) and shows its outcome: the picture, and an
// error box when the command ends with one.
'use strict';

(() => {
  const kPlaneSize = 500;
  const byId = (id) => document.getElementById(id);

  const panel = byId('Control_Panel');
  const plane = byId('Draw2D');
  const image = byId('Image1');
  const messageBox = byId('MessageBox');

  // The core module, once loaded and started.
  let core = null;
  // The page's other scripts (PictureMenu.js) reach the core through this.
  globalThis.Graph2dPage = { core: () => core };

  function ShowPicture() {
    const pixels = new ImageData(core.pictureRgba(), kPlaneSize, kPlaneSize);
    image.getContext('2d').putImageData(pixels, 0, 0);
  }

  // One bitmap pixel to a whole number of device pixels, the largest the
  // device pixel ratio allows and at least one; the rest of the window is white.
  function FitPictureToScreen() {
    const ratio = window.devicePixelRatio || 1;
    const factor = Math.max(1, Math.floor(ratio + 1e-6));
    const size = `${(kPlaneSize * factor) / ratio}px`;
    image.style.width = size;
    image.style.height = size;
  }

  // A modal box: caption, error icon, text and OK. Return, Space on OK, or
  // Escape closes it; focus then goes back to where it was.
  function ShowErrorBox(caption, text) {
    byId('MessageCaption').textContent = caption;
    byId('MessageText').textContent = text;
    messageBox.showModal();
    byId('MessageOK').focus();
  }

  function ReadPanel() {
    return {
      function: byId('EditFunction').value,
      x1: byId('EditX1').value,
      x2: byId('EditX2').value,
      y1: byId('EditY1').value,
      y2: byId('EditY2').value,
      seg: byId('EditSeg').value,
      showAxes: byId('CheckBox1').checked,
    };
  }

  // "Draw": the plot command, then the plane as the command left it, error or not.
  function Explicit_Curve() {
    if (!core || messageBox.open) return;
    const outcome = core.draw(ReadPanel());
    ShowPicture();
    document.dispatchEvent(new Event('graph2d:drawn'));
    if (outcome.kind !== 'Drawn') ShowErrorBox(outcome.caption, outcome.text);
  }

  // "Exit", or closing the plane window: both windows go and the program ends.
  function Finish() {
    if (messageBox.open) messageBox.close();
    plane.remove();
    panel.remove();
    core = null;
    byId('Ended').hidden = false;
    document.body.dataset.state = 'ended';
  }

  // A static text wider than its box in the face at hand is narrowed to fit,
  // keeping its character height.
  function FitTextsToWidth() {
    for (const text of panel.querySelectorAll('.static > span')) {
      text.style.transform = '';
      const box = text.parentElement.clientWidth;
      if (text.offsetWidth > box) text.style.transform = `scaleX(${box / text.offsetWidth})`;
    }
  }

  // A click beside an open box leaves the focus in the box, as on the desktop.
  messageBox.addEventListener('mousedown', (event) => {
    if (event.target === messageBox) event.preventDefault();
  });

  // Boxes asked for by the page's other scripts (PictureMenu.js).
  document.addEventListener('graph2d:box', (event) => ShowErrorBox(event.detail.caption, event.detail.text));

  byId('Button1').addEventListener('click', Explicit_Curve);
  byId('Button2').addEventListener('click', Finish);
  plane.querySelector('.close').addEventListener('click', Finish);
  // Closing the control panel only hides it; the plane window stays.
  panel.querySelector('.close').addEventListener('click', () => {
    panel.hidden = true;
  });

  FitPictureToScreen();
  window.addEventListener('resize', FitPictureToScreen);
  document.fonts.ready.then(FitTextsToWidth);

  // Start-up: the white 500 x 500 picture; nothing is drawn until Draw.
  Graph2dCore().then(
    (module) => {
      core = module;
      const outcome = core.start();
      ShowPicture();
      if (outcome.kind !== 'Drawn') ShowErrorBox(outcome.caption, outcome.text);
      document.body.dataset.state = 'running';
      document.dispatchEvent(new CustomEvent('graph2d:running', { detail: { core } }));
      performance.mark('graph2d-running');
    },
    (error) => {
      ShowErrorBox('graph2d', `graph2d could not start: ${error}`);
    },
  );
})();
