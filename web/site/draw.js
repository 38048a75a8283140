// Draws the frame's layers exactly as the trainer's draw list says, each on a canvas of its
// own, so that one that did not change is left as it is: the board with its overlays, the
// display's segments on a small canvas over the display, and the panels on a transparent
// canvas over everything. Every position in the list is in CSS pixels; the canvases hold
// device pixels.
'use strict';

const KobaluxDraw = (() => {
  const fontCache = new Map();  // font string -> ascent, for drawing from the top of a box
  let scaledBoard = null;       // the board picture at the board canvas's size and place
  let scaledKey = '';
  let displayKey = '';          // where the display's canvas sits

  function fontOf(mono, bold, size) {
    return `${bold ? 'bold ' : ''}${size}px ${mono ? 'KobaluxMono' : 'KobaluxSans'}`;
  }

  // The panel layout measures with the same faces the canvas draws.
  function measure(ctx, text, size, bold, mono) {
    ctx.font = fontOf(mono, bold, size);
    return ctx.measureText(text).width;
  }

  function ascent(ctx, font) {
    let a = fontCache.get(font);
    if (a === undefined) {
      ctx.font = font;
      a = ctx.measureText('0').fontBoundingBoxAscent;
      fontCache.set(font, a);
    }
    return a;
  }

  function text(ctx, t, size) {
    const [string, colour, mono, bold, left, top] = t;
    const font = fontOf(mono, bold, size);
    ctx.font = font;
    ctx.fillStyle = colour;
    ctx.fillText(string, left, top + ascent(ctx, font));
  }

  // A box is [left, top, right, bottom].
  function fill(ctx, [[l, t, r, b], colour]) {
    ctx.fillStyle = colour;
    ctx.fillRect(l, t, r - l, b - t);
  }

  function stroke(ctx, [[l, t, r, b], colour, width]) {
    ctx.strokeStyle = colour;
    ctx.lineWidth = width;
    ctx.strokeRect(l, t, r - l, b - t);
  }

  function panel(ctx, p, pictures) {
    fill(ctx, p.fill);
    stroke(ctx, p.border);
    for (const [index, [l, t, r, b]] of p.pictures) {
      const picture = pictures.info[index];
      if (picture) ctx.drawImage(picture, l, t, r - l, b - t);
    }
    if (p.highlight) fill(ctx, p.highlight.fill);
    for (const t of p.texts) text(ctx, t, p.size);
    if (p.highlight) text(ctx, p.highlight.text, p.size);
    for (const u of p.underlines) fill(ctx, u);
    for (const b of p.buttons) {
      fill(ctx, b.fill);
      stroke(ctx, b.border);
      text(ctx, b.label, p.size);
    }
    if (p.note) {
      const [l, t] = p.note.box;
      text(ctx, [p.note.text, p.note.colour, false, false, l, t], p.note.size);
    }
  }

  // The board and the black bars beside it, scaled once for each size and place; the overlays
  // over a copy of that.
  function board(canvas, layer, pictures, ratio) {
    const [x, y, w, h] = layer.board;
    const key = `${canvas.width} ${canvas.height} ${x} ${y} ${w} ${h}`;
    if (key !== scaledKey) {
      scaledBoard = scaledBoard || document.createElement('canvas');
      scaledBoard.width = canvas.width;
      scaledBoard.height = canvas.height;
      const s = scaledBoard.getContext('2d');
      s.fillStyle = '#000';
      s.fillRect(0, 0, scaledBoard.width, scaledBoard.height);
      s.setTransform(ratio, 0, 0, ratio, 0, 0);
      s.imageSmoothingQuality = 'high';
      s.drawImage(pictures.board, x, y, w, h);
      scaledKey = key;
    }
    const ctx = canvas.getContext('2d');
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.drawImage(scaledBoard, 0, 0);
    ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
    ctx.imageSmoothingQuality = 'high';
    if (layer.ramChips) ctx.drawImage(pictures.ramChips, ...layer.ramChips);
    if (layer.powerOff) ctx.drawImage(pictures.powerOff, ...layer.powerOff);
  }

  // The lit segments on a canvas just around the display, on whole device pixels.
  function display(canvas, layer, pictures, ratio) {
    const [l, t, w, h] = layer.box;
    const x0 = Math.floor(l * ratio) - 1;
    const y0 = Math.floor(t * ratio) - 1;
    const width = Math.ceil((l + w) * ratio) + 1 - x0;
    const height = Math.ceil((t + h) * ratio) + 1 - y0;
    const key = `${x0} ${y0} ${width} ${height} ${ratio}`;
    if (key !== displayKey) {
      canvas.width = width;
      canvas.height = height;
      Object.assign(canvas.style, {
        left: `${x0 / ratio}px`, top: `${y0 / ratio}px`,
        width: `${width / ratio}px`, height: `${height / ratio}px`,
      });
      displayKey = key;
    }
    const ctx = canvas.getContext('2d');
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.clearRect(0, 0, width, height);
    ctx.setTransform(ratio, 0, 0, ratio, -x0, -y0);
    ctx.imageSmoothingQuality = 'high';
    for (const [sx, sy, sw, sh, dx, dy, dw, dh] of layer.segments) {
      ctx.drawImage(pictures.segments, sx, sy, sw, sh, dx, dy, dw, dh);
    }
  }

  // The screen and the notice; the canvas is hidden while there is neither.
  function panels(canvas, list, pictures, ratio) {
    canvas.hidden = list.length === 0;
    if (canvas.hidden) return;
    const ctx = canvas.getContext('2d');
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.clearRect(0, 0, canvas.width, canvas.height);
    ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
    ctx.textBaseline = 'alphabetic';
    for (const p of list) panel(ctx, p, pictures);
  }

  // The layers the list holds, each on its canvas of layers {board, display, panels}.
  function frame(layers, list, pictures, ratio) {
    if (list.board) board(layers.board, list.board, pictures, ratio);
    if (list.display) display(layers.display, list.display, pictures, ratio);
    if (list.panels) panels(layers.panels, list.panels, pictures, ratio);
  }

  return { frame, measure };
})();
