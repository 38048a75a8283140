// Draws one frame on the canvas exactly as the trainer's draw list says: the board with its
// overlays (composed once per size and look, then copied), the lit segments and the panels.
// Every position in the list is in CSS pixels; the canvas holds device pixels.
'use strict';

const KobaluxDraw = (() => {
  const fontCache = new Map();  // font string -> ascent, for drawing from the top of a box
  let backdrop = null;
  let backdropKey = '';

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

  // The board, its overlays and the black bars, for one canvas size and look.
  function compose(canvas, list, pictures, ratio) {
    backdrop = backdrop || document.createElement('canvas');
    backdrop.width = canvas.width;
    backdrop.height = canvas.height;
    const b = backdrop.getContext('2d');
    b.fillStyle = '#000';
    b.fillRect(0, 0, backdrop.width, backdrop.height);
    b.setTransform(ratio, 0, 0, ratio, 0, 0);
    b.imageSmoothingQuality = 'high';
    const [x, y, w, h] = list.board;
    b.drawImage(pictures.board, x, y, w, h);
    if (list.ramChips) b.drawImage(pictures.ramChips, ...list.ramChips);
    if (list.powerOff) b.drawImage(pictures.powerOff, ...list.powerOff);
  }

  function frame(canvas, list, pictures, ratio) {
    const ctx = canvas.getContext('2d');
    const key = JSON.stringify([canvas.width, canvas.height, list.board, list.ramChips,
                                list.powerOff]);
    if (key !== backdropKey) {
      compose(canvas, list, pictures, ratio);
      backdropKey = key;
    }
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.drawImage(backdrop, 0, 0);
    ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
    ctx.imageSmoothingQuality = 'high';
    for (const [sx, sy, sw, sh, dx, dy, dw, dh] of list.segments) {
      ctx.drawImage(pictures.segments, sx, sy, sw, sh, dx, dy, dw, dh);
    }
    ctx.textBaseline = 'alphabetic';
    for (const p of list.panels) panel(ctx, p, pictures);
  }

  return { frame, measure };
})();
