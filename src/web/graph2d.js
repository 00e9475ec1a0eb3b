// The page of graph2d: reads the control panel, runs the plot command of the
// core (compiled to WebAssembly) and shows its outcome: the picture, and an
// error box when the command ends with one.
'use strict';

(() => {
  const byId = (id) => document.getElementById(id);
  const image = byId('Image1');
  // The canvas is declared at the plane's size in picture pixels, so the page
  // knows it before the core has loaded.
  const kPlaneSize = image.width;
  const panel = byId('Control_Panel');
  const plane = byId('Draw2D');
  const messageBox = byId('MessageBox');
  const loading = byId('Loading');

  // The core module, once loaded, and whether its plane has been made.
  let core = null;
  // The page's other scripts (PictureMenu.js) reach the core through this.
  globalThis.Graph2dPage = { core: () => core };
  let planeMade = false;

  function ShowPicture() {
    const pixels = new ImageData(core.pictureRgba(), kPlaneSize, kPlaneSize);
    image.getContext('2d').putImageData(pixels, 0, 0);
  }

  // The layout and the picture's size for the screen at hand
  // (Graph2dLayout.PictureLayout in PageLayout.js). The plane window's client
  // area is always the picture.
  function FitPictureToScreen() {
    const ratio = window.devicePixelRatio || 1;
    const fit = Graph2dLayout.PictureLayout(kPlaneSize, document.documentElement.clientWidth, ratio);
    document.documentElement.dataset.layout = fit.layout;
    // The client area takes the picture's size. The picture itself is laid
    // out at 500 CSS pixels, whose edges fall on device pixels at a whole
    // ratio, and scaled to its exact size, which layout could not hold.
    const root = document.documentElement.style;
    root.setProperty('--picture', `${fit.cssSize}px`);
    if (fit.scale === 1) root.removeProperty('--picture-transform');
    else root.setProperty('--picture-transform', `scale(${fit.scale})`);
    if (fit.smooth) plane.dataset.scaling = 'smooth';
    else delete plane.dataset.scaling;
    AlignPictureToDevicePixels(ratio);
  }

  // At a fractional ratio the windows' CSS positions fall between device
  // pixels: the plane window moves right and down by the least amount that
  // puts the picture's corner on a device pixel's corner, at most a few pixels.
  function AlignPictureToDevicePixels(ratio) {
    plane.style.removeProperty('--nudge-x');
    plane.style.removeProperty('--nudge-y');
    const corner = image.getBoundingClientRect();
    const x = Graph2dLayout.NudgeToDevicePixel(corner.left + window.scrollX, ratio);
    const y = Graph2dLayout.NudgeToDevicePixel(corner.top + window.scrollY, ratio);
    if (x) plane.style.setProperty('--nudge-x', `${x}px`);
    if (y) plane.style.setProperty('--nudge-y', `${y}px`);
  }

  // The device pixel ratio changes with the browser's zoom and between
  // screens, not always with a resize: watch the ratio at hand.
  function WatchPixelRatio() {
    const query = window.matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`);
    query.addEventListener('change', () => {
      FitPictureToScreen();
      WatchPixelRatio();
    }, { once: true });
  }

  // A modal box: caption, error icon, text and OK. Return, Space on OK, or
  // Escape closes it; focus then goes back to where it was.
  function ShowErrorBox(caption, text, language = '') {
    byId('MessageCaption').textContent = caption;
    const message = byId('MessageText');
    message.textContent = text;
    if (language) message.lang = language;
    else message.removeAttribute('lang');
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

  // The panel's texts in words, for the picture's name and the announcement.
  function DescribePlot(texts) {
    return `f(x) = ${texts.function}, x from ${texts.x1} to ${texts.x2}, ` +
      `y from ${texts.y1} to ${texts.y2}, ${texts.seg} segments, axes ${texts.showAxes ? 'on' : 'off'}`;
  }

  // Replaces the content of `element` with `parts`: plain texts, or
  // [text, language] for a text in another language than the page's.
  function SetTexts(element, parts) {
    element.replaceChildren(...parts.map((part) => {
      if (typeof part === 'string') return part;
      const span = document.createElement('span');
      span.lang = part[1];
      span.textContent = part[0];
      return span;
    }));
  }

  // After a Draw: the picture's accessible name says what was asked for and
  // how it ended, and a polite status line announces the outcome. The "Error"
  // box speaks Czech; the application's box English.
  function AnnounceOutcome(texts, outcome) {
    const plot = DescribePlot(texts);
    const error = outcome.kind === 'Message' ? [outcome.text, 'cs'] : outcome.text;
    const status = byId('Status');
    if (outcome.kind === 'Drawn') {
      SetTexts(byId('PictureName'), [`Plot of ${plot}`]);
      SetTexts(status, [`Drawn: ${plot}`]);
    } else {
      SetTexts(byId('PictureName'), [`Plot of ${plot}, not completed: `, error]);
      SetTexts(status, [error]);
    }
  }

  // "Draw": the plot command, then the plane as the command left it, error or not.
  function Explicit_Curve() {
    if (!core || messageBox.open) return;
    if (!MakePlane()) return;
    const texts = ReadPanel();
    const outcome = core.draw(texts);
    ShowPicture();
    document.dispatchEvent(new Event('graph2d:drawn'));
    AnnounceOutcome(texts, outcome);
    if (outcome.kind !== 'Drawn')
      ShowErrorBox(outcome.caption, outcome.text, outcome.kind === 'Message' ? 'cs' : '');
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

  // Start-up: Draw and Exit wait, disabled beside "Loading…", until the core
  // has compiled and started; nothing is drawn until Draw. The page's head
  // began compiling the core's code (graph2dCode); the core's loader takes
  // that code, or where the early start did not happen or could not compile
  // what came, fetches and compiles the code itself
  // (WebAssembly.instantiateStreaming). A download the server refused ends
  // the start.
  function StartCore() {
    if (typeof Graph2dCore !== 'function') return void CoreFailed('graph2d-core.js did not load');
    const early = window.graph2dCode ?? Promise.reject(new Error('no early start'));
    early.then(
      (code) => new Promise((ready, fail) => {
        const instantiateWasm = (imports, receive) => {
          WebAssembly.instantiate(code, imports).then((instance) => receive(instance, code), fail);
          return {};
        };
        Graph2dCore({ instantiateWasm }).then(ready, fail);
      }),
      (reason) => (reason?.download ? Promise.reject(reason) : Graph2dCore()),
    ).then(CoreReady, CoreFailed);
  }

  // The core's plane, white, made by the first Draw: the page shows its white
  // picture until then. False when the core could not make it (its box shows why).
  function MakePlane() {
    if (planeMade) return true;
    const outcome = core.start();
    planeMade = outcome.kind === 'Drawn';
    if (!planeMade) ShowErrorBox(outcome.caption, outcome.text);
    return planeMade;
  }

  // The core runs: Draw and Exit work from now on.
  function CoreReady(module) {
    core = module;
    loading.hidden = true;
    byId('Button1').disabled = false;
    byId('Button2').disabled = false;
    document.body.dataset.state = 'running';
    document.dispatchEvent(new CustomEvent('graph2d:running', { detail: { core } }));
    performance.mark('graph2d-running');
  }

  // Why the core's loader gave up, without the advice to developers it adds.
  function LoaderReason(error) {
    const text = String(error?.message ?? error);
    return /^Aborted\(([\s\S]*)\)\. Build with -s ASSERTIONS=1 for more info\.$/.exec(text)?.[1] ?? text;
  }

  // The core cannot start: say why where the picture would be. Draw and Exit
  // stay disabled.
  function CoreFailed(error) {
    const reason = location.protocol === 'file:'
      ? 'The page was opened as a file, and a browser loads its WebAssembly core only over http. ' +
        'Serve the site\'s folder, for example with "make serve" in the source tree or ' +
        '"python3 -m http.server 8080" in the folder, and open http://127.0.0.1:8080/; ' +
        'or open graph2d-standalone.html, the page in one file, which runs from disk.'
      : `Its WebAssembly core did not load or compile (${LoaderReason(error)}).`;
    loading.setAttribute('role', 'alert');
    loading.textContent = `graph2d could not start.\n${reason}`;
    document.body.dataset.state = 'failed';
  }

  // A click beside an open box leaves the focus in the box, as on the desktop.
  messageBox.addEventListener('mousedown', (event) => {
    if (event.target === messageBox) event.preventDefault();
  });
  // The box closed: the panel comes back into view where the page scrolls.
  messageBox.addEventListener('close', () => {
    if (panel.isConnected && !panel.hidden) panel.scrollIntoView({ block: 'nearest', inline: 'nearest' });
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
  // The close boxes are for the mouse alone: a click does not focus them.
  for (const close of document.querySelectorAll('.titlebar .close'))
    close.addEventListener('mousedown', (event) => event.preventDefault());

  StartCore();
  // Until the first Draw the empty picture lets the window's white show
  // through: its drawing context, costly to make, waits for that Draw.
  FitPictureToScreen();
  window.addEventListener('resize', FitPictureToScreen);
  WatchPixelRatio();
  document.fonts.ready.then(FitTextsToWidth);
})();
