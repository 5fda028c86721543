// The pupil's side of the pages, as the tests drive them: menus, keys, the
// answer boxes and dialogs by the desktop's names, and what the page shows
// read back. Answers come from the session's rightAnswers() and are typed
// into the real inputs; the references come from the native build
// (NativeScript), which knows nothing of the page.
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { assert } from './harness.mjs';

// ---- the native reference --------------------------------------------------------

// A session script (tests/web/session_script.cpp) grown step by step beside
// what a test does on the page; view() runs the whole of it natively and gives
// the view after its last line.
export class NativeScript {
    constructor(nativeDir, seed) {
        this.program = path.join(nativeDir, 'ruko_session_script');
        this.lines = [`start ${seed}`];
    }

    add(...lines) {
        this.lines.push(...lines);
        return this;
    }

    views() {
        const out = execFileSync(this.program, { input: `${this.lines.join('\n')}\n`, maxBuffer: 1 << 28 }).toString('utf8');
        return out.split('\n').filter((l) => l !== '').map((l) => JSON.parse(l));
    }

    // The view after the last line, for the page's drawing area [width,
    // height] when given: the area decides only where the picture goes.
    view(area) {
        if (area && this.area !== `${area[0]} ${area[1]}`) {
            this.area = `${area[0]} ${area[1]}`;
            this.lines.push(`area ${this.area}`);
        }
        const all = this.views();
        return all[all.length - 1];
    }
}

// ---- waiting and keys ---------------------------------------------------------------

// One frame later, and the tasks it queued: what the page does after a step
// is done by then.
export async function settled(page) {
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0))));
}

export async function dialogOpen(page, id) {
    return page.evaluate((i) => !!document.getElementById(i)?.open, id);
}

export async function waitDialog(page, id, open = true) {
    await page.waitForFunction((i, o) => !!document.getElementById(i)?.open === o, { timeout: 5000 }, id, open);
}

// A key with modifiers: chord(page, 'Alt', 'k'); chord(page, 'Control', 'Shift', 'C').
export async function chord(page, ...keys) {
    const key = keys.pop();
    for (const m of keys) await page.keyboard.down(m);
    await page.keyboard.press(key);
    for (const m of keys.reverse()) await page.keyboard.up(m);
}

export async function activeId(page) {
    return page.evaluate(() => document.activeElement?.id || document.activeElement?.tagName);
}

// ---- menus ----------------------------------------------------------------------------

// "Træning" > "3. Afrunding 2": the title, then its item, by the mouse.
export async function menu(page, title, item) {
    await page.click(`#menu-${title}`);
    if (!item) return;
    await page.waitForSelector(`#popup-${title}`, { visible: true, timeout: 5000 });
    await page.click(`#${item}`);
}

// "Test", then "Fortryd" in the selection; the native run takes the same two steps.
export async function cancelTestSelection(page, native) {
    await menu(page, 'Test');
    await waitDialog(page, 'TValgTst');
    native.add('select');
    await page.click('#TValgTst-BitBtn2');
    await waitDialog(page, 'TValgTst', false);
    native.add('cancel');
    await settled(page);
}

export async function training(page, type) {
    await menu(page, 'Traening', `Traening${type}`);
    await page.waitForFunction(() => !document.getElementById('TForm2').hidden, { timeout: 5000 });
}

// ---- what the page shows ----------------------------------------------------------------

// The exercise window as it stands: the label, the answer and fraction boxes
// (placed relative to the canvas), the picture's text and the live region.
export async function screen(page) {
    return page.evaluate(() => {
        const $ = (id) => document.getElementById(id);
        const canvas = $('PaintBox1').getBoundingClientRect();
        const box = (id) => {
            const e = $(id);
            const r = e.getBoundingClientRect();
            const visible = !e.hidden && !e.closest('[hidden]') && r.width > 0;
            return {
                id, visible, value: e.value, disabled: e.disabled, maxLength: e.maxLength,
                label: e.getAttribute('aria-label'),
                rect: { left: r.left, top: r.top, width: r.width, height: r.height, right: r.right, bottom: r.bottom },
                inCanvas: [r.left - canvas.left, r.top - canvas.top, r.width, r.height],
            };
        };
        return {
            label: $('Label1').textContent,
            shown: !$('TForm2').hidden,
            answers: [4, 5, 6, 7].map((n) => box(`Edit${n}`)),
            fraction: [1, 2, 3].map((n) => box(`Edit${n}`)),
            canvas: { left: canvas.left, top: canvas.top, width: canvas.width, height: canvas.height, right: canvas.right, bottom: canvas.bottom },
            area: [Math.floor($('Panel3').clientWidth), Math.floor($('Panel3').clientHeight)],
            pictureText: $('PictureText').textContent,
            announcement: $('Announcement').textContent,
            active: document.activeElement?.id || '',
            viewport: [window.innerWidth, window.innerHeight],
            scroll: [document.scrollingElement.scrollWidth, document.scrollingElement.scrollHeight],
        };
    });
}

export async function rightAnswers(page) {
    return JSON.parse(await page.evaluate(() => window.rukoSession.rightAnswers()));
}

export function isFraction(answers) {
    return answers.some((a) => a.endsWith('\r'));
}

// The picture's text as a screen reader has it: its lines, the heading first.
export function pictureTextOf(view) {
    return view.spoken.pictureLines.join('\n');
}

// Each shown box where the native view puts it, at the page's own area: the
// same place, width and length limit, nothing shown that the view hides. A
// text box's height is the page's (a finger's size on a touch screen): it
// covers its task's row, and no box covers another.
export function assertBoxesAsNative(s, view, where) {
    const near = (a, b) => Math.abs(a - b) <= 1.5;
    const shown = [];
    const check = (boxes, natives) => natives.forEach((n, i) => {
        const b = boxes[i];
        assert.equal(b.visible, n.visible, `${where}: ${b.id} shown`);
        if (!n.visible) return;
        const [left, top, width, height] = n.area;
        const [l, t, w, h] = b.inCanvas;
        const placed = height > 0 ? near(t, top) && near(h, height) : t <= top + 1.5 && t + h >= top + n.fontPixels;
        assert.ok(near(l, left) && near(w, width) && placed,
            `${where}: ${b.id} at ${[l, t, w, h].map(Math.round)} in the canvas, the view puts it at ${n.area}`);
        if (n.maxLength > 0) assert.equal(b.maxLength, n.maxLength, `${where}: ${b.id} length limit`);
        assert.equal(b.value, n.text, `${where}: ${b.id} text`);
        assert.equal(b.disabled, !n.enabled, `${where}: ${b.id} enabled`);
        // Inside the drawn picture, whatever the view says.
        assert.ok(b.rect.left >= s.canvas.left - 0.5 && b.rect.right <= s.canvas.right + 0.5 &&
            b.rect.top >= s.canvas.top - 0.5 && b.rect.bottom <= s.canvas.bottom + 0.5, `${where}: ${b.id} outside the canvas`);
        shown.push(b);
    });
    check(s.answers, view.window.boxes);
    check(s.fraction, view.editor.boxes);
    for (const a of shown) {
        for (const b of shown) {
            if (a === b) continue;
            const apart = a.rect.right <= b.rect.left + 0.5 || b.rect.right <= a.rect.left + 0.5 ||
                a.rect.bottom <= b.rect.top + 0.5 || b.rect.bottom <= a.rect.top + 0.5;
            assert.ok(apart, `${where}: ${a.id} ${JSON.stringify(a.inCanvas.map(Math.round))} and ${b.id} ` +
                `${JSON.stringify(b.inCanvas.map(Math.round))} overlap`);
        }
    }
}

// ---- typing answers ----------------------------------------------------------------------

// Types a text screen's answers into its boxes, each followed by Enter, as
// a pupil does: the keys go wherever the page has put the focus, which must
// be the box of the task; the first answer is task `first`'s. A box takes
// no more than its length limit, as a pupil's keyboard finds (the right
// answer "-11.00" of a five-character box is typed as "-11.0"). Returns the
// native script's lines for what the boxes took.
export async function typeTextAnswers(page, answers, where = '', first = 1) {
    const lines = [];
    for (let t = first; t < first + answers.length; ++t) {
        const box = `Edit${t + 3}`;
        assert.equal(await activeId(page), box, `${where}: the keys are in the box of task ${t}`);
        await page.keyboard.type(answers[t - first]);
        const limit = await page.evaluate((id) => document.getElementById(id).maxLength, box);
        lines.push(`box ${t} ${limit > 0 ? answers[t - first].slice(0, limit) : answers[t - first]}`, `enter ${t}`);
        await page.keyboard.press('Enter');
    }
    return lines;
}

// Types fraction keys ("b" starts the fraction, "\r" is Enter) into
// whichever editor box has the focus; the editor moves it. Returns the native
// script's lines for the same keys in the same boxes: each key, then the
// box's new text when the key went into it, as the page hands them on.
export async function typeFractionKeys(page, keys, where = '') {
    const lines = [];
    for (const k of keys) {
        const at = await activeId(page);
        assert.match(at, /^Edit[123]$/, `${where}: the keys are in a fraction box (at ${at})`);
        const box = Number(at.slice(4));
        const before = await page.evaluate((id) => document.getElementById(id).value, at);
        if (k === '\r') {
            await page.keyboard.press('Enter');
            lines.push(`fkey ${box} Enter`);
        } else {
            await page.keyboard.type(k);
            lines.push(`fkey ${box} ${k}`);
            if (/[0-9,.-]/.test(k)) lines.push(`ftext ${box} ${before}${k}`);
        }
    }
    return lines;
}

// The answers of the screen on display, typed in: text boxes, or the
// fraction editor's keys. Returns the native script's lines for the same.
export async function typeRightAnswers(page, where = '') {
    const answers = await rightAnswers(page);
    if (!isFraction(answers)) return typeTextAnswers(page, answers, where);
    const lines = [];
    for (const a of answers) lines.push(...await typeFractionKeys(page, a, where));
    return lines;
}

// A design point of the picture as a point of the page, by the placement
// of the native view for the page's area.
export function pagePoint(s, view, x, y) {
    const p = view.placement;
    return { x: s.canvas.left + p.originX + (x + 0.5) * p.factor, y: s.canvas.top + p.originY + (y + 0.5) * p.factor };
}
