// The exercise picture on a canvas: the core's drawing calls (see
// session/view_json.h) replayed at the placement's factor and the device's
// pixel ratio, as the desktop's canvas paints them on its window.
(function (scope) {
'use strict';

const rgb = (r, g, b) => `rgb(${r},${g},${b})`;

// A font's point size as screen pixels, as the desktop sizes the picture's fonts.
const pixelsOf = (points) => Math.round(points * 96 / 72);

// A canvas finds each system font on first use, which costs the first
// screen tens of milliseconds; done while the module loads, that time is
// spent in a wait.
function warmUp(canvas) {
  canvas.width = 256;
  canvas.height = 64;
  const ctx = canvas.getContext('2d', { alpha: false });
  ctx.setTransform(2, 0, 0, 2, 0, 0);
  for (const family of ['Times New Roman', 'Arial', 'Courier New']) {
    for (const weight of ['', 'bold ']) {
      ctx.font = `${weight}27px "${family}"`;
      ctx.measureText('Type 1: 0123456789 =');
      ctx.fillText('Type 1: 0123456789 = ½ æøå', 0, 40);
    }
  }
}

class Picture {
  // Only the canvas's pixels are this class's; its size on the page is the page's.
  constructor(canvas) {
    this.canvas = canvas;
    this.ctx = canvas.getContext('2d', { alpha: false });
    this.calls = [];      // since the last restart: what the picture is
    this.place = null;    // {factor, originX, originY, width, height}
    this.ratio = 1;
    this.unpainted = true;  // calls taken that the canvas does not show
  }

  // One view: {place, width, height (the canvas in CSS pixels), ratio,
  // picture: {restart, calls}, shown}. Calls taken while the window is
  // hidden are painted when it shows.
  show(v) {
    const same = this.place && this.place.factor === v.place.factor && this.place.originX === v.place.originX &&
      this.place.originY === v.place.originY;
    this.place = v.place;
    const resized = this.reserve(v.width, v.height, v.ratio);
    const from = this.take(v.picture);
    if (!v.shown) {
      this.unpainted = true;
      return;
    }
    this.paint(resized || !same || this.unpainted ? 0 : from);
    this.unpainted = false;
  }

  // The calls of one view: all of them after a restart, else what came since.
  take(picture) {
    if (picture.restart) this.calls = [];
    const from = this.calls.length;
    for (const c of picture.calls) this.calls.push(c);
    return from;
  }

  // A canvas this large, its pixels there at once: a browser makes a large
  // canvas's pixels on its first drawing (60 to 150 ms for a full screen on
  // a slow machine), better spent while the module loads than on the first
  // screen. True when the size changed: the picture is to be painted whole.
  reserve(width, height, ratio) {
    const w = Math.ceil(width * ratio), h = Math.ceil(height * ratio);
    const c = this.canvas;
    if (c.width === w && c.height === h && this.ratio === ratio) return false;
    this.ratio = ratio;
    c.width = w;
    c.height = h;
    this.ctx.setTransform(1, 0, 0, 1, 0, 0);
    this.ctx.fillStyle = rgb(192, 192, 192);
    this.ctx.fillRect(0, 0, w, h);
    return true;
  }

  paint(from = 0) {
    const { ctx, place, ratio } = this;
    if (!place) return;
    const s = place.factor * ratio;
    if (from === 0) {
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.fillStyle = rgb(192, 192, 192);
      ctx.fillRect(0, 0, this.canvas.width, this.canvas.height);
    }
    ctx.setTransform(s, 0, 0, s, place.originX * ratio, place.originY * ratio);
    // The state of the pen, brush and font is the calls' own: replay from the start to know it.
    const st = { brush: rgb(255, 255, 255), pen: rgb(0, 0, 0), penWidth: 1, font: null };
    for (let i = 0; i < this.calls.length; ++i) this.call(this.calls[i], st, i >= from);
  }

  call(c, st, draw) {
    const ctx = this.ctx;
    switch (c[0]) {
      case 'brush': st.brush = rgb(c[1], c[2], c[3]); return;
      case 'pen': st.pen = rgb(c[1], c[2], c[3]); return;
      case 'penWidth': st.penWidth = c[1]; return;
      case 'font':
        st.font = { css: `${c[3] ? 'bold ' : ''}${pixelsOf(c[2])}px "${c[1]}"`, color: rgb(c[4], c[5], c[6]), opaque: c[7] };
        return;
    }
    if (!draw) return;
    const [x1, y1, x2, y2] = [c[1], c[2], c[3], c[4]];
    const left = Math.min(x1, x2), top = Math.min(y1, y2), w = Math.abs(x2 - x1), h = Math.abs(y2 - y1);
    switch (c[0]) {
      case 'fill':
        if (w && h) { ctx.fillStyle = st.brush; ctx.fillRect(left, top, w, h); }
        return;
      case 'rect': {
        if (!w || !h) return;
        ctx.fillStyle = st.brush;
        ctx.fillRect(left, top, w, h);
        // The outline lies inside the rectangle, at least one device pixel thick.
        const px = 1 / (this.place.factor * this.ratio);
        const t = Math.max(1, px);
        ctx.fillStyle = st.pen;
        for (let i = 0; i < st.penWidth && w > 2 * i && h > 2 * i; ++i) {
          ctx.fillRect(left + i, top + i, w - 2 * i, t);
          ctx.fillRect(left + i, top + h - 1 - i, w - 2 * i, t);
          ctx.fillRect(left + i, top + i, t, h - 2 * i);
          ctx.fillRect(left + w - 1 - i, top + i, t, h - 2 * i);
        }
        return;
      }
      case 'line': {
        const px = 1 / (this.place.factor * this.ratio);
        ctx.strokeStyle = st.pen;
        ctx.lineWidth = Math.max(st.penWidth, px);
        ctx.lineCap = st.penWidth > 1 ? 'butt' : 'square';
        ctx.beginPath();
        ctx.moveTo(x1 + 0.5, y1 + 0.5);
        ctx.lineTo(x2 + 0.5, y2 + 0.5);
        ctx.stroke();
        return;
      }
      case 'text': {
        const f = st.font || { css: '16px "Arial"', color: rgb(0, 0, 0), opaque: false };
        ctx.font = f.css;
        ctx.textBaseline = 'top';
        const text = c[3];
        if (f.opaque) {
          const m = ctx.measureText(text);
          const height = (m.fontBoundingBoxAscent ?? 0) + (m.fontBoundingBoxDescent ?? 0) || parseFloat(f.css) * 1.15;
          ctx.fillStyle = st.brush;
          ctx.fillRect(x1, y1, m.width, height);
        }
        ctx.fillStyle = f.color;
        // The top of the text's cell, as the desktop's text lies: the font's ascent below y.
        ctx.textBaseline = 'alphabetic';
        const m = ctx.measureText(text);
        ctx.fillText(text, x1, y1 + (m.fontBoundingBoxAscent ?? parseFloat(f.css) * 0.9));
        return;
      }
    }
  }
}

scope.RukoPicture = { Picture, warmUp };
})(self);
