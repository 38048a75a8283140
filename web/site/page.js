// The page around the trainer's module: loads what it draws with, forwards the browser's
// events to the trainer, draws the frames it describes, carries out the actions it asks for
// (file pickers, links, warnings, the clipboard, full screen, About) and keeps the loaded ROM
// and RAM in the browser's storage. It decides nothing itself.
'use strict';

// A page that cannot start says so and why, rather than staying black.
function kobaluxFailed(error) {
  document.getElementById('failure').textContent = String((error && error.message) || error);
  document.getElementById('failed').hidden = false;
}

(async () => {
  const StorageKey = 'kobalux.state';
  const canvas = document.getElementById('board');
  const layers = { board: canvas, display: document.getElementById('display'),
                   panels: document.getElementById('panels') };
  const client = document.getElementById('client');
  const menubar = document.getElementById('menubar');
  const measurer = document.createElement('canvas').getContext('2d');

  // Decoded before the first frame, away from the main thread, so that no frame decodes.
  async function loadImage(src) {
    try {
      const response = await fetch(src);
      if (!response.ok) throw new Error(response.status);
      return await createImageBitmap(await response.blob());
    } catch (e) {
      throw new Error(`${src} could not be loaded`);
    }
  }

  const [kb, pictures] = await Promise.all([
    createKobalux({
      measurePanelText: (text, size, bold, mono) =>
        KobaluxDraw.measure(measurer, text, size, bold, mono),
    }),
    (async () => {
      const [board, powerOff, ramChips, segments, ...info] = await Promise.all(
        ['board', 'power-off', 'ram-chips', 'segments', 'info-0', 'info-1', 'info-2', 'info-3']
          .map((name) => loadImage(`${name}.webp`)));
      return { board, powerOff, ramChips, segments, info };
    })(),
    Promise.all(['16px KobaluxSans', 'bold 16px KobaluxSans', '16px KobaluxMono',
                 'bold 16px KobaluxMono'].map((font) => document.fonts.load(font))),
  ]);

  // Strings and bytes into the module's memory for one call.
  function withBytes(bytes, call) {
    const data = new Uint8Array(bytes);
    const at = kb._malloc(Math.max(data.length, 1));
    kb.HEAPU8.set(data, at);
    try { return call(at, data.length); } finally { kb._free(at); }
  }
  function withString(text, call) {
    const size = kb.lengthBytesUTF8(text) + 1;
    const at = kb._malloc(size);
    kb.stringToUTF8(text, at, size);
    try { return call(at); } finally { kb._free(at); }
  }
  const json = (at) => JSON.parse(kb.UTF8ToString(at));

  pictures.info.forEach((image, i) =>
    kb._kbPictureSize(i, image.width, image.height));

  // The loaded ROM and RAM of the last visit.
  try {
    const stored = localStorage.getItem(StorageKey);
    if (stored) {
      withBytes(Uint8Array.from(atob(stored), (c) => c.charCodeAt(0)),
                (at, n) => kb._kbRestoreState(at, n));
    }
  } catch (e) { /* no storage: start as new */ }

  function save() {
    try {
      const at = kb._kbSavedState();
      const bytes = kb.HEAPU8.subarray(at, at + kb._kbSavedStateLength());
      localStorage.setItem(StorageKey, btoa(String.fromCharCode(...bytes)));
    } catch (e) { /* storage full or refused: nothing is kept */ }
  }

  // ---- The menu bar, as the trainer describes it.
  function closeMenus() {
    for (const open of menubar.querySelectorAll('.menu.open')) open.classList.remove('open');
  }
  function labelled(element, label, mnemonic) {
    if (mnemonic < 0) { element.textContent = label; return; }
    const u = document.createElement('u');
    u.textContent = label[mnemonic];
    element.append(label.slice(0, mnemonic), u, label.slice(mnemonic + 1));
  }
  function buildMenu() {
    const bar = json(kb._kbMenu());
    menubar.hidden = !bar.shown;
    menubar.replaceChildren();
    for (const m of bar.menus) {
      const menu = document.createElement('div');
      menu.className = 'menu';
      const title = document.createElement('button');
      labelled(title, m.label, m.mnemonic);
      title.addEventListener('click', () => {
        const wasOpen = menu.classList.contains('open');
        closeMenus();
        if (!wasOpen) menu.classList.add('open');
      });
      title.addEventListener('mouseenter', () => {
        if (menubar.querySelector('.menu.open') && !menu.classList.contains('open')) {
          closeMenus();
          menu.classList.add('open');
        }
      });
      const items = document.createElement('div');
      items.className = 'items';
      items.setAttribute('role', 'menu');
      for (const [position, item] of m.items.entries()) {
        if (!item) { items.append(document.createElement('hr')); continue; }
        const button = document.createElement('button');
        button.dataset.position = position;
        button.setAttribute('role', item.check === null ? 'menuitem' : 'menuitemcheckbox');
        const check = document.createElement('span');
        check.className = 'check';
        check.textContent = item.check ? '\u2713' : '';
        const label = document.createElement('span');
        labelled(label, item.label, item.mnemonic);
        const shortcut = document.createElement('span');
        shortcut.className = 'shortcut';
        shortcut.textContent = item.shortcut;
        button.append(check, label, shortcut);
        button.addEventListener('click', () => {
          closeMenus();
          kb._kbCommand(item.id);
          takeActions();
          canvas.focus();
        });
        items.append(button);
      }
      menu.append(title, items);
      menubar.append(menu);
    }
  }

  // A menu opened from the keyboard (Alt and its letter) with its first item focused.
  function openMenu(index) {
    const menu = menubar.children[index];
    if (!menu) return;
    closeMenus();
    menu.classList.add('open');
    menu.querySelector('.items button').focus();
  }

  // Keys while a menu is open, as a menu takes them: up and down move between its items, left
  // and right to the menu beside it, Esc closes it, Enter and space are the focused button's,
  // and a letter goes to the trainer, which knows the items' mnemonics. True when taken.
  function menuKey(e, open) {
    const menus = Array.from(menubar.children);
    const index = menus.indexOf(open);
    const items = Array.from(open.querySelectorAll('.items button'));
    const at = items.indexOf(document.activeElement);
    switch (e.key) {
      case 'Escape':
        closeMenus();
        canvas.focus();
        return true;
      case 'ArrowDown':
        items[(at + 1) % items.length].focus();
        return true;
      case 'ArrowUp':
        items[at <= 0 ? items.length - 1 : at - 1].focus();
        return true;
      case 'ArrowLeft':
      case 'ArrowRight':
        openMenu((index + (e.key === 'ArrowRight' ? 1 : menus.length - 1)) % menus.length);
        return true;
      default:
        break;
    }
    if (e.key.length !== 1 || e.altKey || e.ctrlKey || e.metaKey) return false;
    const from = at < 0 ? -1 : Number(items[at].dataset.position);
    const answer = withString(e.key, (name) => kb._kbMenuLetter(index, name, from));
    if (answer === -1) {
      closeMenus();
      takeActions();
      canvas.focus();
    } else if (answer >= 0) {
      open.querySelector(`.items button[data-position="${answer}"]`).focus();
    }
    return true;
  }

  // ---- What the trainer asks the page to do.
  const pickers = { rom: document.getElementById('pick-rom'), ram: document.getElementById('pick-ram') };
  const warningBox = document.getElementById('warning');
  const aboutBox = document.getElementById('about');
  const warnings = [];

  function showNextWarning() {
    if (warningBox.open || warnings.length === 0) return;
    const w = warnings.shift();
    warningBox.querySelector('h1').textContent = w.caption;
    warningBox.querySelector('p').textContent = w.text;
    warningBox.showModal();
  }
  warningBox.addEventListener('close', () => { showNextWarning(); canvas.focus(); });
  aboutBox.addEventListener('close', () => canvas.focus());

  function toggleFullScreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    } else {
      document.documentElement.requestFullscreen().catch(() => {});
    }
  }

  // Files the trainer may ask to read again (File > Reload), by the numbers it knows them by:
  // the handles of the browser's file system access, where it has them.
  const handles = new Map();
  let lastHandle = 0;
  function numberHandle(handle) {
    if (!handle || handle.kind !== 'file') return 0;
    handles.set(++lastHandle, handle);
    return lastHandle;
  }

  // A picked or dropped file's bytes to the trainer, with the number of its handle (0: none),
  // or the name of what kept the browser from reading it (a folder's handle: a type mismatch).
  async function handOver(file, handle, call, refuse) {
    try {
      if (handle && handle.kind === 'directory') throw new DOMException('', 'TypeMismatchError');
      const bytes = await file.arrayBuffer();
      const number = numberHandle(handle);
      withString(file.name, (name) => withBytes(bytes, (at, n) => call(name, at, n, number)));
    } catch (e) {
      withString(file.name, (name) => withString(e.name || '', (error) => refuse(name, error)));
    }
    takeActions();
  }
  const handOverPicked = (kind, file, handle) => handOver(file, handle,
    (name, at, n, number) => kb._kbPickedFile(kind === 'rom' ? 0 : 1, name, at, n, number),
    (name, error) => kb._kbPickedUnreadable(kind === 'rom' ? 0 : 1, name, error));

  // The picker that keeps a handle where the browser has one, else the file input.
  function pick(kind, filters) {
    if (!window.showOpenFilePicker) {
      const input = pickers[kind];
      input.accept = filters.flatMap((f) => f.extensions.map((e) => `.${e}`)).join(',');
      input.click();
      return;
    }
    // The browser adds its own "All files"; a type of its own keeps each filter to its names.
    const types = filters.filter((f) => f.extensions.length > 0).map((f) => ({
      description: f.name,
      accept: { 'application/x-kobalux': f.extensions.map((e) => `.${e}`) },
    }));
    // The handle's file read as handOver reads a file, so that its failure is said as theirs.
    const fileOf = (handle) => ({
      name: handle.name,
      arrayBuffer: async () => (await handle.getFile()).arrayBuffer(),
    });
    window.showOpenFilePicker({ id: `kobalux-${kind}`, types }).then(
      ([handle]) => handOverPicked(kind, fileOf(handle), handle),
      () => {});  // cancelled
  }

  // The trainer's File > Reload of a file it knows by number: its fresh bytes, or why not.
  async function readAgain(number) {
    const handle = handles.get(number);
    try {
      if (!handle) throw new DOMException('', 'NotFoundError');
      if (handle.queryPermission && await handle.queryPermission() !== 'granted' &&
          await handle.requestPermission() !== 'granted') {
        throw new DOMException('', 'NotAllowedError');
      }
      const bytes = await (await handle.getFile()).arrayBuffer();
      withBytes(bytes, (at, n) => kb._kbReloadBytes(number, at, n));
    } catch (e) {
      withString(e.name || '', (at) => kb._kbReloadFailed(number, at));
    }
    takeActions();
  }

  function takeActions() {
    const a = json(kb._kbTakeActions());
    if (a.picker) pick(a.picker, a.filters);
    if (a.readAgain) readAgain(a.readAgain);
    for (const link of a.links || []) window.open(link, '_blank', 'noopener');
    if (a.warnings) { warnings.push(...a.warnings); showNextWarning(); }
    if (a.readClipboard) {
      const give = (text) => { withString(text, (at) => kb._kbClipboardText(at)); takeActions(); };
      if (navigator.clipboard && navigator.clipboard.readText) {
        navigator.clipboard.readText().then(give, () => give(''));
      } else {
        give('');
      }
    }
    if (a.menu) buildMenu();
    if (a.openMenu !== undefined) openMenu(a.openMenu);
    if (a.fullScreen) toggleFullScreen();
    if (a.about) {
      const about = json(kb._kbAbout(innerWidth, innerHeight));
      aboutBox.querySelector('h1').textContent = about.title;
      aboutBox.querySelector('textarea').value = about.text;
      aboutBox.style.width = `${about.rect[2]}px`;
      aboutBox.style.height = `${about.rect[3]}px`;
      aboutBox.showModal();
    }
    if (a.close) window.close();
    if (a.save) save();
  }

  for (const [kind, input] of Object.entries(pickers)) {
    input.addEventListener('change', () => {
      const file = input.files[0];
      input.value = '';
      if (file) handOverPicked(kind, file, null);
    });
  }

  // ---- Events, forwarded.
  const modal = () => document.querySelector('dialog[open]') !== null;
  window.addEventListener('keydown', (e) => {
    if (modal() || e.isComposing) return;
    const open = menubar.querySelector('.menu.open');
    if (open) {
      if ((e.key === 'Enter' || e.key === ' ') && menubar.contains(document.activeElement)) return;
      if (menuKey(e, open)) { e.preventDefault(); return; }
      if (!e.altKey) closeMenus();
    }
    const modifiers = (e.ctrlKey ? 1 : 0) | (e.shiftKey ? 2 : 0) | (e.altKey ? 4 : 0) |
                      (e.metaKey ? 8 : 0);
    if (withString(e.key, (at) => kb._kbKey(at, modifiers))) e.preventDefault();
    takeActions();
  });
  document.addEventListener('paste', (e) => {
    if (modal()) return;
    e.preventDefault();
    withString(e.clipboardData ? e.clipboardData.getData('text/plain') : '',
               (at) => kb._kbPaste(at));
    takeActions();
  });
  canvas.addEventListener('pointerdown', (e) => {
    closeMenus();
    if (e.button !== 0) return;
    canvas.focus();
    kb._kbPointerDown(e.offsetX, e.offsetY);
    takeActions();
  });
  document.addEventListener('pointerdown', (e) => {
    if (!menubar.contains(e.target)) closeMenus();
  });
  client.addEventListener('dragover', (e) => {
    e.preventDefault();
    e.dataTransfer.dropEffect = 'copy';
  });
  client.addEventListener('drop', async (e) => {
    e.preventDefault();
    const file = e.dataTransfer.files[0];  // of several, the first
    if (!file) return;
    const shift = e.shiftKey;
    // The handle is only to be had while the event lasts.
    const item = Array.from(e.dataTransfer.items).find((i) => i.kind === 'file');
    const handle = item && item.getAsFileSystemHandle
      ? await item.getAsFileSystemHandle().catch(() => null) : null;
    await handOver(file, handle, (name, at, n, number) => kb._kbDrop(name, at, n, shift, number),
                   (name, error) => kb._kbDropUnreadable(name, error, shift ? 1 : 0));
  });
  document.addEventListener('fullscreenchange', () => {
    kb._kbFullScreen(document.fullscreenElement ? 1 : 0);
    takeActions();
  });
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') save();
  });
  window.addEventListener('pagehide', save);

  // ---- The client area: the canvas follows it in device pixels; the trainer fits the board.
  let ratio = window.devicePixelRatio || 1;
  // The new size is drawn at once: a canvas that changed its size is blank until drawn.
  function resize() {
    ratio = window.devicePixelRatio || 1;
    const w = client.clientWidth;
    const h = client.clientHeight;
    for (const layer of [layers.board, layers.panels]) {
      layer.width = Math.max(1, Math.round(w * ratio));
      layer.height = Math.max(1, Math.round(h * ratio));
    }
    kb._kbResize(w, h);
    if (kb._kbRedraw()) draw();
  }
  new ResizeObserver(resize).observe(client);

  // ---- Frames: the cycles wall time owes, then a new picture when the trainer wants one.
  const frameTimes = new Float64Array(600);
  let frames = 0;
  let firstFrame = 0;
  let shownPanels = [];  // the panels drawn last
  let frameAt = 0;       // the page's clock at the last frame
  function draw() {
    const list = json(kb._kbDrawList());
    if (list.panels) shownPanels = list.panels;
    KobaluxDraw.frame(layers, list, pictures, ratio);
  }
  function frame() {
    const start = performance.now();
    frameAt = start;
    // A move to a screen of another pixel density changes no size the observer sees.
    if ((window.devicePixelRatio || 1) !== ratio) resize();
    if (kb._kbFrame(start)) draw();
    frameTimes[frames % frameTimes.length] = performance.now() - start;
    frames += 1;
    if (frames === 1) {
      firstFrame = performance.now();
      performance.mark('kobalux-first-frame');
      afterFirstFrame();
    }
    requestAnimationFrame(frame);
  }

  // What the first frame does not need: the hit mask (for clicks on the board) and the sounds
  // (which start with the first gesture).
  async function afterFirstFrame() {
    const fetchBytes = async (url) => {
      const response = await fetch(url);
      if (!response.ok) throw new Error(`${url}: ${response.status}`);
      return response.arrayBuffer();
    };
    withBytes(await fetchBytes('hit-mask.bin'), (at, n) => kb._kbHitMask(at, n));
    await Promise.all(Array.from({ length: 19 }, async (_, i) => {
      const bytes = await fetchBytes(`sounds/${200 + i}.wav`);
      withBytes(bytes, (at, n) => kb._kbSoundFile(200 + i, at, n));
    }));
  }

  // For tests and the curious: the page's own clock and frame times, where the display lies.
  window.kobalux = {
    // The cycles run and the page's clock (ms) they were run up to, at the last frame.
    clock: () => [kb._kbCycles(), frameAt],
    frameTimes: () => Array.from(frameTimes.subarray(0, Math.min(frames, frameTimes.length))),
    firstFrameMs: () => firstFrame,
    segmentBoxes: () => json(kb._kbSegmentBoxes()),
    boardPartBoxes: () => json(kb._kbBoardPartBoxes()),
    soundVoices: () => kb._kbSoundVoices(),
    screenTexts: () => shownPanels.flatMap((p) => [...p.texts, ...p.buttons.map((b) => b.label)])
      .map((t) => t[0]),
  };

  buildMenu();
  resize();
  canvas.focus();
  requestAnimationFrame(frame);
})().catch(kobaluxFailed);
