// "Save Picture As…" and "Copy Picture", as on the desktop: the picture's
// context menu, and Ctrl+S and Ctrl+C while the plane window has the focus.
// Save downloads plot.png; Copy puts the same PNG on the clipboard, or says in
// a box why it cannot.
'use strict';

(() => {
  const byId = (id) => document.getElementById(id);
  const plane = byId('Draw2D');
  const picture = byId('Image1');
  const client = byId('Panel1');
  if (!plane || !picture || !client) return;

  // A click anywhere in the plane window gives it the focus, as a desktop
  // window takes it; Tab still passes it by.
  if (!plane.hasAttribute('tabindex')) plane.tabIndex = -1;

  function ShowBox(text) {
    document.dispatchEvent(new CustomEvent('graph2d:box', { detail: { caption: 'graph2d', text } }));
  }

  function PicturePng() {
    const core = globalThis.Graph2dPage?.core();
    if (!core) return Promise.reject(new Error('graph2d is not running'));
    return Graph2dPictureFile.PngOfPlane(core);
  }

  // The last download's address, released when the next one starts.
  let downloadAddress = null;

  async function SavePicture() {
    try {
      const png = await PicturePng();
      if (downloadAddress) URL.revokeObjectURL(downloadAddress);
      downloadAddress = URL.createObjectURL(png);
      const link = document.createElement('a');
      link.href = downloadAddress;
      link.download = 'plot.png';
      link.click();
    } catch (error) {
      ShowBox(`Cannot save the picture: ${error.message}`);
    }
  }

  // The PNG goes to the clipboard as a promise, so the write starts inside the
  // key press or click that asked for it.
  async function CopyPicture() {
    try {
      if (!navigator.clipboard?.write || typeof ClipboardItem !== 'function') throw new Error('no clipboard');
      await navigator.clipboard.write([new ClipboardItem({ 'image/png': PicturePng() })]);
    } catch {
      ShowBox('The browser does not allow copying the picture to the clipboard. Save Picture As\u2026 (Ctrl+S) keeps it as a file.');
    }
  }

  // ---- the context menu ------------------------------------------------------

  const menu = document.createElement('div');
  menu.id = 'PictureMenu';
  menu.setAttribute('role', 'menu');
  menu.setAttribute('aria-label', 'Picture');
  menu.hidden = true;
  const kItems = [
    ['Save Picture As\u2026', 'Ctrl+S', SavePicture],
    ['Copy Picture', 'Ctrl+C', CopyPicture],
  ];
  const items = kItems.map(([text, keys, action]) => {
    const item = document.createElement('button');
    item.type = 'button';
    item.tabIndex = -1;
    item.setAttribute('role', 'menuitem');
    item.setAttribute('aria-keyshortcuts', keys.replace('Ctrl', 'Control'));
    const label = document.createElement('span');
    label.textContent = text;
    const shortcut = document.createElement('span');
    shortcut.className = 'shortcut';
    shortcut.setAttribute('aria-hidden', 'true'); // aria-keyshortcuts says it
    shortcut.textContent = keys;
    item.append(label, shortcut);
    item.addEventListener('click', () => {
      CloseMenu();
      action();
    });
    menu.append(item);
    return item;
  });
  document.body.append(menu);

  // The focus goes back to the plane window when the menu closes.
  function CloseMenu() {
    if (menu.hidden) return;
    menu.hidden = true;
    if (plane.isConnected) plane.focus({ preventScroll: true });
  }

  // Opens at the pointer, or at the picture's corner when the keyboard asked;
  // always wholly inside the window.
  function OpenMenu(left, top) {
    menu.hidden = false;
    const width = menu.offsetWidth;
    const height = menu.offsetHeight;
    menu.style.left = `${Math.max(0, Math.min(left, document.documentElement.clientWidth - width))}px`;
    menu.style.top = `${Math.max(0, Math.min(top, document.documentElement.clientHeight - height))}px`;
    items[0].focus();
  }

  plane.addEventListener('contextmenu', (event) => {
    const fromKeyboard = event.target === plane;
    if (!fromKeyboard && !client.contains(event.target)) return;
    event.preventDefault();
    if (fromKeyboard) {
      const corner = client.getBoundingClientRect();
      OpenMenu(corner.left + 8, corner.top + 8);
    } else {
      OpenMenu(event.clientX, event.clientY);
    }
  });

  menu.addEventListener('keydown', (event) => {
    const at = items.indexOf(document.activeElement);
    const step = { ArrowDown: 1, ArrowUp: -1 }[event.key];
    if (step) {
      items[(at + step + items.length) % items.length].focus();
    } else if (event.key === 'Home' || event.key === 'End') {
      items[event.key === 'Home' ? 0 : items.length - 1].focus();
    } else if (event.key === 'Escape' || event.key === 'Tab') {
      CloseMenu();
    } else {
      return;
    }
    event.preventDefault();
  });
  // Pressing anywhere else, or leaving the page, closes it.
  document.addEventListener('pointerdown', (event) => {
    if (!menu.contains(event.target)) CloseMenu();
  });
  menu.addEventListener('focusout', (event) => {
    if (!menu.contains(event.relatedTarget)) CloseMenu();
  });
  window.addEventListener('blur', CloseMenu);
  window.addEventListener('resize', CloseMenu);

  // ---- the keys --------------------------------------------------------------

  // Ctrl+S and Ctrl+C, by the key's place when the layout has no Latin letter.
  document.addEventListener('keydown', (event) => {
    if (!(event.ctrlKey || event.metaKey) || event.altKey || event.shiftKey) return;
    if (!plane.isConnected || !plane.contains(document.activeElement)) return;
    const key = /^[a-z]$/i.test(event.key) ? event.key.toLowerCase() : { KeyS: 's', KeyC: 'c' }[event.code];
    const action = { s: SavePicture, c: CopyPicture }[key];
    if (!action) return;
    event.preventDefault();
    action();
  });
})();
