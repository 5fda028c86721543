// The pupil's pages: one Session of the core (ruko.js, ruko.wasm) behind
// the menus, the exercise window and the dialogs. The page owns no rule:
// every pupil's action goes to the session, and what comes back (a view:
// session/view_json.h) is applied to the elements. A view applied never
// reports back as typing.

const $ = (id) => document.getElementById(id);
const LOAD_FAILED = 'Ruko kunne ikke starte, fordi programmet ikke kunne hentes. Genindlæs siden, eller spørg din lærer.';

// SpeedButton1..14 by the core's command names, in that order.
const COMMANDS = ['print', 'heading', 'check', 'key', 'newScreen', 'nextType', 'endTest', 'results',
  'previousTestType', 'nextTestType', 'startFraction', 'startOver', 'copy', 'previousType'];
// The hints; a key the browser may keep for itself has a second one.
const HINTS = {
  print: null, // the view's own hint
  heading: 'Navn eller overskrift til udskrifter (Ctrl+O)',
  check: 'Kontrol (Alt+K)',
  key: 'Facit (Alt+F eller Alt+Shift+F)',
  newScreen: 'Ny opgave (Alt+O)',
  nextType: 'Ny opgavetype (Alt+T)',
  endTest: 'Slut testen (Alt+S)',
  results: 'Vis testResultat (Alt+R)',
  // The desktop's hint says Alt+T, but in a test Alt+T has no button: the
  // button's letter is F, and its name says so, as the desktop's does.
  previousTestType: 'Til foregående opgavetype (Alt+F eller Alt+Shift+F)',
  nextTestType: 'Næste opgavetype (Alt+N)',
  startFraction: 'Klar til at indtaste tælleren i brøken',
  startOver: 'Start helt forfra på tallet',
  copy: 'Kopier til Klippebordet (Ctrl+Shift+C eller Alt+C)',
  previousType: 'Til foregående opgavetype (Alt+T)',
};
// The accelerators: a letter goes to the first shown, usable button that has it.
const LETTERS = [['k', 'check'], ['f', 'key'], ['o', 'newScreen'], ['t', 'nextType'], ['t', 'previousType'],
  ['s', 'endTest'], ['r', 'results'], ['f', 'previousTestType'], ['n', 'nextTestType'], ['c', 'copy']];

let ruko = null;      // the module
let session = null;   // the core's Session
let typeNames = [];   // "Hele tal" … "Reducer", from the core
let view = null;      // the last view applied
let painter = null;   // the picture's canvas
let focusSerial = -1, editorFocusSerial = -1;
let announced = '';
let askingToQuit = false; // the yes/no question is the page's own, not the flow's
let selectionFor = null;  // the type choice dialog open now: 'test' or 'paper'/'file'

const button = (name) => $(`SpeedButton${COMMANDS.indexOf(name) + 1}`);
const answerBox = (t) => $(`Edit${t + 3}`);
const fractionBox = (k) => $(`Edit${k}`);

// ---- applying views ---------------------------------------------------------

// Runs one call of the session and shows what came of it. Dialogs that are
// shown once (a message, a printout, a copy) are taken only from a pupil's action.
function act(json, { dialogs = true, announce = false } = {}) {
  const v = JSON.parse(json);
  if (!('window' in v)) return v;
  view = v;
  apply(v, announce);
  if (dialogs) showDialog(v.dialog);
  return v;
}

// announce: the pupil asked for the marks or the key, which are said again
// even when they are the words said last time.
function apply(v, announce = false) {
  const w = v.window;
  $('TForm2').hidden = !w.shown;
  if (w.shown) hideStartPicture();
  $('Label1').textContent = w.label;
  COMMANDS.forEach((name, i) => {
    const b = $(`SpeedButton${i + 1}`);
    const state = w.buttons[name];
    b.hidden = !state.visible;
    b.disabled = !state.enabled;
    const hint = name === 'print' ? `${w.printHint} (Ctrl+P)` : HINTS[name];
    if (b.title !== hint) { b.title = hint; b.setAttribute('aria-label', hint); }
  });
  $('Udskriv1').disabled = !w.menu.print;
  $('menu-Test').disabled = !w.menu.test;
  $('menu-PrintOpgaver').disabled = !w.menu.printTasks;

  // The canvas covers the drawing area at least, so that its size follows
  // the window, not the factor.
  const place = v.placement;
  const area = areaSize();
  painter.show({ place, width: Math.max(place.width, area.width), height: Math.max(place.height, area.height),
    picture: v.picture, shown: w.shown });

  const spoken = typeof v.spoken === 'object' ? v.spoken : null;
  w.boxes.forEach((b, i) => {
    const e = answerBox(i + 1);
    placeBox(e, b, b.fontPixels, false);
    if (spoken) name(e, spoken.answerBoxNames[i], spoken.answerBoxDescriptions[i]);
  });
  v.editor.boxes.forEach((b, i) => {
    const e = fractionBox(i + 1);
    placeBox(e, b, b.fontPixels, b.bold);
    if (spoken) name(e, spoken.fractionBoxNames[i], spoken.fractionTask);
  });
  applyReminder(v.editor.reminder);
  $('TouchKeys').hidden = !(w.shown && coarse() && v.editor.boxes.some((b) => b.visible && b.enabled));

  if (spoken) {
    const lines = spoken.pictureLines.join('\n');
    if ($('PictureText').textContent !== lines) $('PictureText').textContent = lines;
    $('PaintBox1').setAttribute('aria-label', spoken.pictureName);
    const said = spoken.announcement.join('\n');
    // Once, when it comes: the live region speaks what changes in it.
    if (said !== announced || (announce && said !== '')) {
      announced = said;
      // A new text node: a reader speaks an added node even when its words are the last ones.
      $('Announcement').replaceChildren(document.createTextNode(said));
    }
  }
  if (w.focusSerial !== focusSerial) {
    focusSerial = w.focusSerial;
    if (w.focusBox >= 1 && !anyDialogOpen()) focusBox(answerBox(w.focusBox));
  }
  if (v.editor.focusSerial !== editorFocusSerial) {
    editorFocusSerial = v.editor.focusSerial;
    if (v.editor.focus >= 1 && !anyDialogOpen()) focusBox(fractionBox(v.editor.focus));
  }
}

function placeBox(e, b, fontPixels, bold) {
  e.hidden = !b.visible;
  if (!b.visible) return;
  const [left, top, width, height] = b.area;
  // An answer box is as high as its font needs; a fraction box has its own
  // height. A finger needs 44 pixels: a small answer box grows about its middle.
  let h = height > 0 ? height : Math.round(fontPixels * 1.45) + 4;
  let y = top;
  if (height === 0 && h < 44 && coarse()) {
    // As far as the rows allow: never over another box.
    const room = Math.min(44, rowRoom(b) - 2);
    if (room > h) {
      y -= Math.floor((room - h) / 2);
      h = room;
    }
  }
  const st = e.style;
  st.left = `${left}px`;
  st.top = `${y}px`;
  st.width = `${width}px`;
  st.height = `${h}px`;
  st.fontSize = `${fontPixels}px`;
  st.fontWeight = bold ? 'bold' : 'normal';
  if (b.maxLength > 0) e.maxLength = b.maxLength; else e.removeAttribute('maxlength');
  if (e.value !== b.text) {
    const end = e.selectionStart === e.value.length;
    e.value = b.text;
    if (end && document.activeElement === e) e.setSelectionRange(b.text.length, b.text.length);
  }
  e.disabled = !b.enabled;
}

// The vertical distance from an answer box's top to the nearest other shown
// answer box's top: the most a box may grow on a touch screen.
function rowRoom(b) {
  let room = Infinity;
  for (const o of view.window.boxes) {
    if (o === b || !o.visible) continue;
    const d = Math.abs(o.area[1] - b.area[1]);
    if (d > 0) room = Math.min(room, d);
  }
  return room;
}

function name(e, label, description) {
  if (e.getAttribute('aria-label') !== label) e.setAttribute('aria-label', label);
  if ((e.getAttribute('aria-description') || '') !== description) e.setAttribute('aria-description', description);
}

function applyReminder(r) {
  const note = $('TForm8');
  note.hidden = !r.shown;
  if (!r.shown) return;
  const [left, top, width, height] = r.area;
  Object.assign(note.style, { left: `${left}px`, top: `${top}px`, width: `${width}px`, height: `${height}px` });
  [...note.children].forEach((span, i) => {
    const l = r.labels[i];
    const [x, y, w, h] = l.area;
    Object.assign(span.style, {
      left: `${x}px`, top: `${y}px`, width: `${w}px`, height: `${h}px`, fontSize: `${l.fontPixels}px`,
      fontWeight: l.bold ? 'bold' : 'normal', justifyContent: l.alignRight ? 'flex-end' : 'flex-start',
    });
    if (i < 3) span.textContent = r.labelText[i];
    span.hidden = !r.labelShown[i];
  });
}

function focusBox(e) {
  if (e.hidden || e.disabled) return;
  e.focus({ preventScroll: true });
  // A picture larger than the window scrolls to the box being typed in.
  e.scrollIntoView({ block: 'nearest', inline: 'nearest' });
}

// ---- the picture ---------------------------------------------------------------

// The picture's canvas on the page. data-painted on the page counts the
// views whose picture is on the canvas. (Painted in a worker through an
// OffscreenCanvas, the first screen came later here, not sooner: the worker
// first has to start and find its fonts.)
class Painter {
  constructor(canvas) {
    this.canvas = canvas;
    this.css = '';
    this.shown = 0;
    this.picture = new RukoPicture.Picture(canvas);
    RukoPicture.warmUp(document.createElement('canvas'));
  }

  // The canvas's size on the page, and its pixels made at once.
  reserve(width, height) {
    this.size(width, height);
    this.picture.reserve(width, height, window.devicePixelRatio || 1);
  }

  show(v) {
    this.size(v.width, v.height);
    v.ratio = window.devicePixelRatio || 1;
    this.picture.show(v);
    document.documentElement.dataset.painted = ++this.shown;
  }

  size(width, height) {
    const css = `${width}x${height}`;
    if (css === this.css) return;
    this.css = css;
    for (const e of [this.canvas, $('Surface')]) {
      e.style.width = `${width}px`;
      e.style.height = `${height}px`;
    }
  }
}

// ---- the drawing area ---------------------------------------------------------

// The drawing area in CSS pixels: the exercise window's below its toolbar,
// also before the window first shows.
function areaSize() {
  const area = $('Panel3');
  let width = area.clientWidth, height = area.clientHeight;
  if ($('TForm2').hidden) {
    const toolbar = parseFloat(getComputedStyle(document.documentElement).getPropertyValue('--toolbar-height'));
    width = $('Client').clientWidth;
    height = $('Client').clientHeight - toolbar;
  }
  return { width: Math.max(1, Math.floor(width)), height: Math.max(1, Math.floor(height)) };
}

function fitArea() {
  if (!session) return;
  const { width, height } = areaSize();
  act(session.setArea(width, height), { dialogs: false });
}

function zoom(how) {
  act(session.zoom(how), { dialogs: false });
}

// ---- the pupil's typing ----------------------------------------------------

function wireAnswerBox(t) {
  const e = answerBox(t);
  e.addEventListener('keydown', (ev) => {
    if (ev.key === 'Enter' && !ev.isComposing) {
      ev.preventDefault();
      act(session.boxEnter(t));
    }
  });
  // Every change, however it came (keys, paste, dictation, an input method),
  // goes to the session as the box's whole text; what it keeps comes back.
  e.addEventListener('input', (ev) => {
    if (ev.isComposing) return;
    act(session.boxText(t, e.value));
    const kept = view.window.boxes[t - 1].text;
    if (e.value !== kept) e.value = kept;
  });
  e.addEventListener('compositionend', () => {
    act(session.boxText(t, e.value));
    const kept = view.window.boxes[t - 1].text;
    if (e.value !== kept) e.value = kept;
  });
  e.addEventListener('click', () => act(session.boxClick(t)));
}

function wireFractionBox(k) {
  const e = fractionBox(k);
  let keyed = false;  // this change's key went through the editor already
  const key = (name) => {
    const v = act(session.fractionKey(k, name));
    return v.ok && v.passes;
  };
  e.addEventListener('keydown', (ev) => {
    keyed = false;
    if (ev.isComposing || ev.ctrlKey || ev.altKey || ev.metaKey) return;
    let name = null;
    if (ev.key === 'Enter' || ev.key === 'Escape' || ev.key === 'Backspace') name = ev.key;
    else if (ev.key.length === 1) name = ev.key;
    if (!name) return;
    // The key's own input, if any, follows in this task; nothing after it is this key's.
    keyed = true;
    setTimeout(() => { keyed = false; }, 0);
    if (!key(name)) ev.preventDefault();
    // The editor may have moved on to another box, or changed this one.
    else if (name !== 'Backspace' && name.length !== 1) ev.preventDefault();
  });
  // Keys that never came as keys (a tablet's keyboard, dictation, paste).
  e.addEventListener('beforeinput', (ev) => {
    if (keyed) { keyed = false; return; }
    if (ev.inputType === 'insertText' && ev.data) {
      for (const ch of ev.data) {
        if (!key(ch)) { ev.preventDefault(); return; }
      }
    } else if (ev.inputType === 'deleteContentBackward') {
      if (!key('Backspace')) ev.preventDefault();
    } else if (ev.inputType === 'insertLineBreak') {
      ev.preventDefault();
      key('Enter');
    } else if (ev.inputType.startsWith('insert')) {
      ev.preventDefault();  // pasted and dropped text would bypass the keys' rules
    }
  });
  e.addEventListener('input', () => {
    const b = view.editor.boxes[k - 1];
    if (e.value === b.text) return;
    const v = act(session.fractionText(k, e.value));
    const kept = v.ok ? view.editor.boxes[k - 1].text : b.text;
    if (e.value !== kept) e.value = kept;
  });
}

// ---- menus ----------------------------------------------------------------------

const TITLES = ['menu-Filer', 'menu-Traening', 'menu-Test', 'menu-PrintOpgaver', 'menu-Hjaelp'];
let keysFrom = null;   // where the keys go back to when the menus close

function popupOf(title) { return $(title.id.replace('menu-', 'popup-')); }
function openTitle() { return TITLES.map($).find((t) => t.getAttribute('aria-expanded') === 'true') || null; }
function items(popup) { return [...popup.querySelectorAll('[role=menuitem]')].filter((b) => !b.disabled); }

function openMenu(title, focusFirst = true) {
  closeMenus(false);
  if (!keysFrom) keysFrom = document.activeElement;
  const popup = popupOf(title);
  title.tabIndex = 0;
  if (!popup || title.disabled) { title.focus(); return; }
  title.setAttribute('aria-expanded', 'true');
  popup.hidden = false;
  const first = items(popup)[0];
  if (focusFirst && first) first.focus(); else title.focus();
}

// The bar holds the keys at a title, its menu not yet open (F10, as on the desktop).
function focusTitle(title) {
  closeMenus(false);
  if (!keysFrom) keysFrom = document.activeElement;
  title.tabIndex = 0;
  title.focus();
}

function closeMenus(giveBack = true) {
  for (const id of TITLES) {
    const t = $(id);
    t.setAttribute('aria-expanded', 'false');
    t.tabIndex = -1;
    const p = popupOf(t);
    if (p) p.hidden = true;
  }
  if (giveBack) {
    const back = keysFrom;
    keysFrom = null;
    if (back && back !== document.body && !back.hidden && !back.disabled && back.isConnected) back.focus({ preventScroll: true });
  }
}

function menuKeys(ev) {
  const inBar = ev.target.closest && ev.target.closest('#menubar');
  if (!inBar) return false;
  const titles = TITLES.map($).filter((t) => !t.disabled);
  const title = ev.target.closest('.title').querySelector('[role=menuitem]');
  const popup = popupOf(title);
  const inPopup = popup && popup.contains(ev.target);
  const move = (d) => {
    const i = titles.indexOf(title);
    const next = titles[(i + d + titles.length) % titles.length];
    if (inPopup || openTitle()) openMenu(next); else focusTitle(next);
  };
  switch (ev.key) {
    case 'ArrowRight': move(1); break;
    case 'ArrowLeft': move(-1); break;
    case 'ArrowDown': case 'ArrowUp': {
      if (!inPopup) { if (popup) openMenu(title); break; }
      const list = items(popup);
      const i = list.indexOf(ev.target);
      list[(i + (ev.key === 'ArrowDown' ? 1 : -1) + list.length) % list.length].focus();
      break;
    }
    case 'Home': case 'End': if (inPopup) { const l = items(popup); l[ev.key === 'Home' ? 0 : l.length - 1].focus(); } break;
    case 'Escape':
      if (inPopup) { popup.hidden = true; title.setAttribute('aria-expanded', 'false'); title.focus(); } else closeMenus();
      break;
    case 'Tab': closeMenus(); return true;
    case 'Enter': case ' ':
      if (!inPopup && popup) { openMenu(title); break; }
      ev.target.click();
      break;
    default: return false;
  }
  ev.preventDefault();
  return true;
}

function runMenu(f) {
  return () => {
    closeMenus();
    f();
  };
}

// ---- dialogs ----------------------------------------------------------------------

function anyDialogOpen() { return !!document.querySelector('dialog[open]'); }

function openDialog(d, focus) {
  closeMenus(false);
  if (!d.open) d.showModal();
  if (focus) focus.focus();
}

function closeDialog(d) {
  if (d.open) d.close();
  // The keys go back to the box the flow wants them in.
  if (!anyDialogOpen() && view) {
    const w = view.window;
    // The editor's box while one is shown, else the answer box the flow last asked for.
    const shown = (e) => e && !e.hidden && !e.disabled;
    const fraction = view.editor.focus >= 1 ? fractionBox(view.editor.focus) : null;
    const box = shown(fraction) ? fraction : (w.focusBox >= 1 ? answerBox(w.focusBox) : null);
    if (shown(box)) {
      keysFrom = null;
      closeMenus(false);
      box.focus({ preventScroll: true });
    } else if (keysFrom) closeMenus();
  }
}

function showMessage(title, text) {
  $('Message-Title').textContent = title.trim() || 'Ruko';
  $('Message-Text').textContent = text;
  openDialog($('Message'), $('Message-OKButton'));
}

function showDialog(d) {
  switch (d.kind) {
    case 'message': showMessage(d.title, d.lines.join('\n')); break;
    case 'endTestQuestion':
      $('TForm6-Text').textContent = d.lines.join('\n');
      $('TForm6').setAttribute('aria-label', d.lines.map((l) => l.trim()).join(' '));
      openDialog($('TForm6'), $('TForm6-OKButton'));
      break;
    case 'heading':
      $('TOverskrif-Edit1').value = d.text;
      openDialog($('TOverskrif'), $('TOverskrif-Edit1'));
      break;
    case 'testSelection': openChoice('test', d.ticks); break;
    case 'results':
      $('TForm7-Memo1').textContent = d.lines.join('\n');
      $('TForm7-Status').textContent = '';
      openDialog($('TForm7'), $('TForm7-OKButton'));
      break;
    case 'printout': printLines(d.lines.join('\n'), false); break;
    case 'copy': copyText(d.text); break;
    case 'resultFile':
      try {
        download(d.fileName, new TextEncoder().encode(d.fileText), 'text/plain;charset=utf-8');
        $('TForm7-Status').textContent = d.lines.join('\n');
      } catch {
        showMessage('Ruko', 'Resultatet kunne ikke gemmes.');
      }
      break;
    default: break;
  }
}

function buildTypeChoice(dialogId) {
  const box = $(dialogId).querySelector('.types');
  typeNames.forEach((n, i) => {
    const label = document.createElement('label');
    const c = document.createElement('input');
    c.type = 'checkbox';
    c.id = `${dialogId}-CheckBox${i + 1}`;
    label.append(c, ` ${String(i + 1).padStart(2, ' ')}. ${n}`);
    box.append(label);
  });
}

function ticksOf(dialogId) {
  const out = [];
  for (let k = 1; k <= 20; ++k) if ($(`${dialogId}-CheckBox${k}`).checked) out.push(k);
  return out;
}

function openChoice(kind, ticks) {
  selectionFor = kind;
  const id = kind === 'test' ? 'TValgTst' : 'TPrOpg';
  if (ticks) ticks.forEach((on, i) => { $(`${id}-CheckBox${i + 1}`).checked = on; });
  if (kind !== 'test') {
    $('TPrOpg-Title').textContent = kind === 'paper' ? 'Skriv opgaver på papir' : 'Skriv opgaver til fil';
    const name = $('TPrOpg-Edit1');
    name.value = session.sheetName(name.value, kind === 'paper');
    $('TPrOpg-CheckBoxF').checked = true;
  }
  openDialog($(id), $(`${id}-Button1`));
}

function printLines(text, taskSheet) {
  const laid = JSON.parse(session.printPages(text, taskSheet));
  const view = $('PrintView');
  view.textContent = '';
  // Page pixels at the layout's resolution, as millimetres on A4.
  const mm = 25.4 / laid.dotsPerInch;
  for (const page of laid.pages) {
    const p = document.createElement('div');
    p.className = 'page';
    for (const [x, y, points, line] of page) {
      const pre = document.createElement('pre');
      pre.textContent = line;
      pre.style.left = `${(x * mm).toFixed(2)}mm`;
      pre.style.top = `${(y * mm).toFixed(2)}mm`;
      pre.style.fontSize = `${points}pt`;
      p.append(pre);
    }
    view.append(p);
  }
  try {
    window.print();
  } catch {
    showMessage('Ruko', 'Udskrivningen lykkedes ikke.');
  }
}

async function copyText(text) {
  try {
    await navigator.clipboard.writeText(text);
  } catch {
    showMessage('Ruko', 'Teksten kunne ikke kopieres til klippebordet.');
  }
}

function download(name, bytes, type = 'application/octet-stream') {
  const url = URL.createObjectURL(new Blob([bytes], { type }));
  const a = document.createElement('a');
  a.href = url;
  a.download = name;
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60000);
}

function makeSheets() {
  const types = ticksOf('TPrOpg');
  if (types.length === 0) { showMessage('Ups', 'Udvælg mindst en opgavetype'); return; }
  const toPaper = selectionFor === 'paper';
  const order = { types, name: $('TPrOpg-Edit1').value, copies: 1, answerKey: $('TPrOpg-CheckBoxF').checked, toPaper };
  closeDialog($('TPrOpg'));
  const out = session.sheets(order);
  if (!out.ok) {
    showMessage('Ruko', toPaper ? 'Opgaverne kunne ikke udskrives.' : 'Filerne kunne ikke laves.');
    return;
  }
  if (toPaper) { printLines(out.printText, true); return; }
  try {
    download(out.sheetFileName, out.sheetFile);
    if (order.answerKey) download(out.keyFileName, out.keyFile);
  } catch {
    showMessage('Ruko', 'Filerne kunne ikke gemmes.');
  }
}

function wireDialogs() {
  buildTypeChoice('TValgTst');
  buildTypeChoice('TPrOpg');
  // Esc and the dialog's own closing are "Fortryd".
  const onCancel = (id, f) => $(id).addEventListener('cancel', (ev) => { ev.preventDefault(); f(); });

  $('Message-OKButton').onclick = () => closeDialog($('Message'));
  onCancel('Message', () => closeDialog($('Message')));

  const answer = (yes) => {
    closeDialog($('TForm6'));
    if (askingToQuit) {
      askingToQuit = false;
      if (yes) window.location.reload();
      return;
    }
    act(session.answerQuestion(yes));
  };
  $('TForm6-OKButton').onclick = () => answer(true);
  $('TForm6-CancelBtn').onclick = () => answer(false);
  onCancel('TForm6', () => answer(false));
  $('TForm6').addEventListener('keydown', (ev) => {
    if (ev.altKey && (ev.key === 'j' || ev.key === 'J')) { ev.preventDefault(); answer(true); }
    if (ev.altKey && (ev.key === 'n' || ev.key === 'N')) { ev.preventDefault(); answer(false); }
  });

  const heading = (ok) => {
    const text = $('TOverskrif-Edit1').value;
    closeDialog($('TOverskrif'));
    const v = act(ok ? session.setHeading(text) : session.closeDialog());
    if (ok && !v.ok) showMessage('Ruko', 'Overskriften kan ikke indeholde de tegn.');
  };
  $('TOverskrif-BitBtn1').onclick = () => heading(true);
  $('TOverskrif-BitBtn2').onclick = () => heading(false);
  onCancel('TOverskrif', () => heading(false));
  // Enter in the box only moves on to "OK", so a stray Enter never takes a heading.
  $('TOverskrif-Edit1').addEventListener('keydown', (ev) => {
    if (ev.key === 'Enter') { ev.preventDefault(); $('TOverskrif-BitBtn1').focus(); }
  });

  const tickAll = (id) => { for (let k = 1; k <= 20; ++k) $(`${id}-CheckBox${k}`).checked = true; };
  $('TValgTst-Button1').onclick = () => tickAll('TValgTst');
  $('TValgTst-BitBtn1').onclick = () => {
    const types = ticksOf('TValgTst');
    if (types.length === 0) { showMessage('Ups', 'Udvælg mindst en opgavetype'); return; }
    closeDialog($('TValgTst'));
    act(session.startTest(types));
  };
  const cancelTest = () => { closeDialog($('TValgTst')); act(session.cancelTestSelection()); };
  $('TValgTst-BitBtn2').onclick = cancelTest;
  onCancel('TValgTst', cancelTest);

  $('TPrOpg-Button1').onclick = () => tickAll('TPrOpg');
  $('TPrOpg-BitBtn1').onclick = makeSheets;
  $('TPrOpg-BitBtn2').onclick = () => closeDialog($('TPrOpg'));
  onCancel('TPrOpg', () => closeDialog($('TPrOpg')));
  // The name keeps what the core's rule for it keeps, however it was typed.
  $('TPrOpg-Edit1').addEventListener('input', (ev) => {
    if (ev.isComposing) return;
    const e = ev.target;
    const kept = session.sheetName(e.value, selectionFor === 'paper');
    if (kept !== e.value) e.value = kept;
  });

  const closeResults = () => { closeDialog($('TForm7')); act(session.closeDialog()); };
  $('TForm7-OKButton').onclick = closeResults;
  onCancel('TForm7', closeResults);
  $('TForm7-SpeedButton1').onclick = () => act(session.command('resultsPrint'));
  $('TForm7-SpeedButton2').onclick = () => act(session.command('heading'));
  $('TForm7-SpeedButton3').onclick = () => act(session.command('resultsCopy'));
  $('TForm7-SaveButton').onclick = () => act(session.command('resultsSave'));
  $('TForm7').addEventListener('keydown', (ev) => {
    const k = ev.key.toLowerCase();
    if (ev.ctrlKey && !ev.shiftKey && k === 'p') { ev.preventDefault(); $('TForm7-SpeedButton1').click(); }
    else if (ev.ctrlKey && !ev.shiftKey && k === 'o') { ev.preventDefault(); $('TForm7-SpeedButton2').click(); }
    else if ((ev.ctrlKey && ev.shiftKey && k === 'c') || (ev.altKey && k === 'c')) { ev.preventDefault(); $('TForm7-SpeedButton3').click(); }
    // ev.code: Alt+G gives another character on a Mac.
    else if (ev.altKey && !ev.ctrlKey && ev.code === 'KeyG') { ev.preventDefault(); $('TForm7-SaveButton').click(); }
    ev.stopPropagation();
  });

  for (const id of ['TAboutBox', 'TForm9']) {
    $(`${id}-OKButton`).onclick = () => closeDialog($(id));
    onCancel(id, () => closeDialog($(id)));
  }
  $('HelpWindow-OKButton').onclick = () => closeDialog($('HelpWindow'));
  onCancel('HelpWindow', () => closeDialog($('HelpWindow')));
}

function openHelp() {
  let frame = $('HelpWindow-Browser');
  if (!frame) {
    frame = document.createElement('iframe');
    frame.id = 'HelpWindow-Browser';
    frame.title = 'Vejledning';
    $('HelpWindow-Frame').replaceWith(frame);
  }
  // At the contents, each time it opens, as on the desktop.
  frame.src = 'ruko-hjaelp.html#indhold';
  openDialog($('HelpWindow'), $('HelpWindow-OKButton'));
}

// ---- keys of the whole window ------------------------------------------------------------

function command(name) {
  const b = button(name);
  if (!b || b.hidden || b.disabled) return false;
  act(session.command(name), { announce: name === 'check' || name === 'key' });
  return true;
}

function windowKeys(ev) {
  if (anyDialogOpen()) return;
  if (menuKeys(ev)) return;
  const k = ev.key.length === 1 ? ev.key.toLowerCase() : ev.key;
  const done = () => { ev.preventDefault(); ev.stopPropagation(); };
  if (ev.key === 'F10' || (ev.altKey && !ev.ctrlKey && k === 'm')) {
    done();
    if (openTitle() || document.activeElement?.closest('#menubar')) closeMenus();
    else focusTitle($('menu-Filer'));
    return;
  }
  if (ev.key === 'F1') { done(); openHelp(); return; }
  if (ev.ctrlKey && !ev.altKey) {
    if (!ev.shiftKey && k === 'p') { done(); if (!$('Udskriv1').disabled) command('print'); return; }
    if (!ev.shiftKey && k === 'o') { done(); command('heading'); return; }
    if (ev.shiftKey && k === 'c') { done(); command('copy'); return; }
    if (view?.window.shown) {
      if (k === '+' || k === '=') { done(); zoom('in'); return; }
      if (k === '-') { done(); zoom('out'); return; }
      if (k === '0') { done(); zoom('fit'); return; }
    }
    return;
  }
  if (ev.altKey && !ev.ctrlKey && !ev.metaKey) {
    // ev.code: Alt with a letter gives another character on a Mac.
    const letter = /^Key[A-Z]$/.test(ev.code) ? ev.code.slice(3).toLowerCase() : k;
    for (const [l, name] of LETTERS) {
      if (l === letter && command(name)) { done(); return; }
    }
  }
}

// ---- starting -------------------------------------------------------------------------

let startTimer = 0;
function hideStartPicture() {
  clearTimeout(startTimer);
  $('Image1').hidden = true;
}

function coarse() { return window.matchMedia('(pointer: coarse)').matches; }

function failed(why) {
  document.documentElement.dataset.state = 'failed';
  $('Image1').hidden = true;
  const e = $('LoadError');
  e.textContent = LOAD_FAILED;
  e.hidden = false;
  if (why) console.warn('ruko:', why);
}

function buildMenus() {
  const popup = $('popup-Traening');
  typeNames.forEach((n, i) => {
    const b = document.createElement('button');
    b.id = `Traening${i + 1}`;
    b.setAttribute('role', 'menuitem');
    b.tabIndex = -1;
    b.textContent = `${i + 1}. ${n}`;
    b.onclick = runMenu(() => act(session.training(i + 1)));
    popup.append(b);
  });
  for (const id of TITLES) {
    const t = $(id);
    t.addEventListener('click', () => {
      if (id === 'menu-Test') { closeMenus(false); act(session.openTestSelection()); return; }
      if (t.getAttribute('aria-expanded') === 'true') closeMenus(); else openMenu(t);
    });
    // Moving along an open bar with the mouse opens the title under it.
    t.addEventListener('pointerenter', (ev) => { if (ev.pointerType === 'mouse' && openTitle() && openTitle() !== t) openMenu(t, false); });
  }
  $('Udskriv1').onclick = runMenu(() => act(session.printScreen()));
  $('Afslut1').onclick = runMenu(quit);
  // The teacher's page, beside the pupil's: a test in this one is kept.
  $('Klasseoversigt1').onclick = runMenu(() => window.open('klasse.html', '_blank', 'noopener'));
  $('Printppapir1').onclick = runMenu(() => openChoice('paper'));
  $('Printtilfil1').onclick = runMenu(() => openChoice('file'));
  $('Vejledning1').onclick = runMenu(openHelp);
  $('Taster1').onclick = runMenu(() => openDialog($('TForm9'), $('TForm9-OKButton')));
  $('Omprogrammet1').onclick = runMenu(() => openDialog($('TAboutBox'), $('TAboutBox-OKButton')));
  document.addEventListener('pointerdown', (ev) => { if (!ev.target.closest('#menubar')) closeMenus(false); });
}

// "Afslut": a page cannot close its tab; it goes back to the start, after
// asking as the desktop asks when a test is running.
function quit() {
  if (!view?.window.testUnfinished) { window.location.reload(); return; }
  askingToQuit = true;
  $('TForm6-Text').textContent = 'Testen er ikke afsluttet.\nVil du afslutte programmet alligevel?';
  $('TForm6').setAttribute('aria-label', 'Testen er ikke afsluttet. Vil du afslutte programmet alligevel?');
  openDialog($('TForm6'), $('TForm6-CancelBtn'));
}

function wireWindow() {
  COMMANDS.forEach((name, i) => { $(`SpeedButton${i + 1}`).onclick = () => command(name); });
  for (let t = 1; t <= 4; ++t) wireAnswerBox(t);
  for (let k = 1; k <= 3; ++k) wireFractionBox(k);
  // A click or a tap on the picture: a drawn answer part is corrected by it.
  $('PaintBox1').addEventListener('pointerup', (ev) => {
    const p = view.placement;
    const r = $('PaintBox1').getBoundingClientRect();
    const x = ev.clientX - r.left - p.originX, y = ev.clientY - r.top - p.originY;
    if (x < 0 || y < 0) return;
    act(session.pictureClick(Math.floor(x / p.factor), Math.floor(y / p.factor)));
  });
  // The tablet's keys the number keyboard lacks; they never take the focus from the box.
  const touchKey = (name) => (ev) => {
    ev.preventDefault();
    const k = view.editor.focus;
    if (k >= 1) {
      const v = act(session.fractionKey(k, name));
      if (v.ok && v.passes) act(session.fractionText(k, fractionBox(k).value + (name.length === 1 ? name : '')));
    }
  };
  $('KeyB').addEventListener('pointerdown', touchKey('b'));
  $('KeyEnter').addEventListener('pointerdown', touchKey('Enter'));
  document.addEventListener('keydown', windowKeys, true);
  new ResizeObserver(() => fitArea()).observe($('Panel3'));
  window.addEventListener('resize', fitArea);
  window.addEventListener('beforeunload', (ev) => {
    if (view?.window.testUnfinished) { ev.preventDefault(); ev.returnValue = ''; }
  });
}

// The module's code as the page's head began to compile it, or, where that
// could not be (a server that sends the file with another type), fetched whole.
async function instantiate(imports) {
  try {
    const module = await window.rukoCompiled;
    return { instance: await WebAssembly.instantiate(module, imports), module };
  } catch {
    const response = await fetch('ruko.wasm', { credentials: 'same-origin' });
    if (!response.ok) throw new Error(`ruko.wasm: ${response.status}`);
    return WebAssembly.instantiate(await response.arrayBuffer(), imports);
  }
}

async function start() {
  startTimer = setTimeout(hideStartPicture, 3000);
  try {
    if (typeof createRuko !== 'function') throw new Error('ruko.js did not load');
    performance.mark('ruko-fetch');
    const loading = new Promise((resolve, reject) => {
      createRuko({ locateFile: (f) => f, instantiateWasm: (imports, receive) => {
        instantiate(imports).then(({ instance, module }) => receive(instance, module), reject);
        return {};
      } }).then(resolve, reject);
    });
    painter = new Painter($('PaintBox1'));
    const { width, height } = areaSize();
    painter.reserve(width, height);
    ruko = await loading;
    performance.mark('ruko-module');
  } catch (e) {
    failed(String(e));
    return;
  }
  typeNames = JSON.parse(ruko.typeNames());
  buildMenus();
  wireDialogs();
  wireWindow();
  session = new ruko.Session();
  window.rukoSession = session;
  const seed = new URLSearchParams(window.location.search).get('seed');
  const started = JSON.parse(session.start(seed && /^\d+$/.test(seed) ? seed : undefined));
  if (!started.ok) { failed(started.error); return; }
  $('TAboutBox-Version').textContent = ruko.versionText();
  fitArea();
  document.documentElement.dataset.state = 'ready';
  performance.mark('ruko-ready');
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch(() => {});
  }
}

window.addEventListener('error', (ev) => {
  if (document.documentElement.dataset.state === 'loading' && ev.target && ev.target.tagName === 'SCRIPT') failed('ruko.js');
}, true);
start();
