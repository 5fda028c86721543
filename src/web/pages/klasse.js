// The teacher's class page: the pupils' result files, chosen or dropped, are
// read here on this machine (File API) and handed to the core (its class
// module, ruko-klasse.js, which a pupil's page never loads), whose table
// (results/class_table.h's JSON) is shown as it comes. Nothing is sent
// anywhere; the page decides nothing about a file.

(() => {
  const $ = (id) => document.getElementById(id);
  // More than any result file holds: the core calls a larger file too large,
  // so a film chosen by mistake is read no further than this.
  const READ_LIMIT = (1 << 20) + 1;

  let ruko = null;
  let loaded = null;  // the module's promise: files chosen while it loads wait for it
  let files = [];  // {name, bytes}, in the order they came

  function cell(tag, text, attrs = {}) {
    const e = document.createElement(tag);
    e.textContent = text;
    for (const [k, v] of Object.entries(attrs)) e.setAttribute(k, v);
    return e;
  }

  function row(cells) {
    const tr = document.createElement('tr');
    tr.append(...cells);
    return tr;
  }

  function show(t) {
    const rows = t.rows.length;
    $('Result').hidden = rows === 0;
    $('ClassCaption').textContent = `Klasseoversigt: ${rows} ${rows === 1 ? 'test' : 'tests'}`;

    const head = [cell('th', 'Navn', { scope: 'col' }), cell('th', 'Afsluttet', { scope: 'col' })];
    for (const c of t.columns) head.push(cell('th', `Type ${c.type}`, { scope: 'col', title: c.name }));
    head.push(cell('th', 'Rigtige', { scope: 'col' }), cell('th', 'Opgaver', { scope: 'col' }));
    $('ClassTable').tHead.replaceChildren(row(head));
    $('ClassTable').tBodies[0].replaceChildren(...t.rows.map((r) => row([
      cell('th', r.name, { scope: 'row', title: r.file }),
      cell('td', r.time),
      ...r.cells.map((c) => cell('td', c ? `${c.right} af ${c.total}` : '')),
      cell('td', String(r.right), { class: 'number' }),
      cell('td', String(r.total), { class: 'number' }),
    ])));

    const tasks = Math.max(0, ...t.columns.map((c) => c.tasks));
    const taskHead = [cell('th', 'Type', { scope: 'col' })];
    for (let k = 1; k <= tasks; ++k) taskHead.push(cell('th', `Opgave ${k}`, { scope: 'col' }));
    taskHead.push(cell('th', 'Elever', { scope: 'col' }));
    $('TaskTable').tHead.replaceChildren(row(taskHead));
    $('TaskTable').tBodies[0].replaceChildren(...t.columns.map((c) => row([
      cell('th', `${c.type}. ${c.name}`, { scope: 'row' }),
      ...Array.from({ length: tasks }, (_, k) => cell('td', k < c.rightPerTask.length ? String(c.rightPerTask[k]) : '', { class: 'number' })),
      cell('td', String(c.pupils), { class: 'number' }),
    ])));

    $('Rejected').hidden = t.rejected.length === 0;
    $('Rejected').querySelector('ul').replaceChildren(...t.rejected.map((f) => {
      const li = document.createElement('li');
      li.append(cell('strong', f.file), document.createTextNode(`: ${f.reason}`));
      return li;
    }));

    for (const id of ['Print', 'Csv']) $(id).disabled = rows === 0;
    $('Clear').disabled = files.length === 0;
    const left = t.rejected.length;
    $('Status').textContent = files.length === 0 ? ''
      : `${files.length} ${files.length === 1 ? 'fil' : 'filer'} læst: ${rows} ${rows === 1 ? 'test' : 'tests'} i oversigten`
        + (left ? `, ${left} ${left === 1 ? 'fil' : 'filer'} ikke med.` : '.');
  }

  function refresh() {
    const t = JSON.parse(ruko.classTable(files));
    if (!('rows' in t)) throw new Error(t.error);
    show(t);
  }

  async function add(list) {
    if (!ruko) ruko = await loaded;
    for (const f of list) {
      files.push({ name: f.name, bytes: new Uint8Array(await f.slice(0, READ_LIMIT).arrayBuffer()) });
    }
    refresh();
  }

  function download(name, bytes, type) {
    const url = URL.createObjectURL(new Blob([bytes], { type }));
    const a = document.createElement('a');
    a.href = url;
    a.download = name;
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }

  function wire() {
    const input = $('Files');
    input.addEventListener('change', async () => {
      await add([...input.files]);
      // The same files may be chosen again (and are then named as already there).
      input.value = '';
    });
    const zone = $('DropZone');
    // A file dropped anywhere on the page is taken, never opened by the browser instead.
    document.addEventListener('dragover', (ev) => {
      if (!ev.dataTransfer || ![...ev.dataTransfer.types].includes('Files')) return;
      ev.preventDefault();
      ev.dataTransfer.dropEffect = 'copy';
      zone.classList.add('over');
    });
    document.addEventListener('dragleave', (ev) => { if (!ev.relatedTarget) zone.classList.remove('over'); });
    document.addEventListener('drop', (ev) => {
      zone.classList.remove('over');
      if (!ev.dataTransfer || ev.dataTransfer.files.length === 0) return;
      ev.preventDefault();
      add([...ev.dataTransfer.files]);
    });
    $('Print').onclick = () => window.print();
    $('Csv').onclick = () => {
      const csv = ruko.classTableCsv(files);
      if (!(csv instanceof Uint8Array)) throw new Error(csv.error);
      download('klasseoversigt.csv', csv, 'text/csv;charset=utf-8');
    };
    $('Clear').onclick = () => {
      files = [];
      refresh();
      input.focus();
    };
  }

  async function start() {
    wire();
    try {
      if (typeof createRukoKlasse !== 'function') throw new Error('ruko-klasse.js did not load');
      loaded = createRukoKlasse({ locateFile: (f) => f });
      ruko = await loaded;
    } catch (e) {
      document.documentElement.dataset.state = 'failed';
      $('LoadError').hidden = false;
      $('Files').disabled = true;
      console.warn('ruko:', String(e));
      return;
    }
    document.documentElement.dataset.state = 'ready';
    if ('serviceWorker' in navigator && location.protocol !== 'file:') {
      navigator.serviceWorker.register('sw.js').catch(() => {});
    }
  }

  start();
})();
