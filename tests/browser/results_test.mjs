// The teacher's round trip in the browser: a pupil ends a short test and
// "Gem resultat" downloads the result file (the name asked for first when
// none is set), whose bytes the core reads back as that test; the class page
// takes such files, chosen or by the keys alone, shows the core's table and
// the files it left out with their reasons, prints, and downloads the core's
// CSV. The expected tables come from the same modules loaded here in Node.
// Usage: node results_test.mjs PAGES_DIR NATIVE_DIR
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { assert, browserTest, waitForState } from './harness.mjs';
import { chord, menu, settled, typeRightAnswers, waitDialog } from './ruko_page.mjs';

const SEED = 31;
const PUPIL = 'Åse Ærø';

async function until(holds, what) {
    const deadline = Date.now() + 10000;
    while (!holds()) {
        assert.ok(Date.now() < deadline, what());
        await new Promise((resolve) => setTimeout(resolve, 20));
    }
}

// One of the pages' own modules in Node, handed its code so that it fetches nothing.
async function loadModule(pagesDir, name) {
    const create = createRequire(import.meta.url)(path.join(pagesDir, `${name}.js`));
    return create({ wasmBinary: readFileSync(path.join(pagesDir, `${name}.wasm`)) });
}

// A result file made by the module: a test of these types, all skipped.
function resultOf(ruko, name, types) {
    const s = new ruko.Session();
    s.start(5);
    for (const [call, ...args] of [['startTest', types], ['command', 'endTest'], ['answerQuestion', true],
        ['command', 'heading'], ['setHeading', name]]) {
        assert.ok(JSON.parse(s[call](...args)).ok, `${call} for ${name}`);
    }
    const file = s.resultFile();
    s.delete();
    assert.ok(file.ok, file.error);
    return Buffer.from(file.bytes);
}

await browserTest('browser_results', async (h) => {
    const ruko = await loadModule(h.pagesDir, 'ruko');
    const klasse = await loadModule(h.pagesDir, 'ruko-klasse');
    const work = mkdtempSync(path.join(os.tmpdir(), 'ruko-results-'));
    const downloads = path.join(work, 'downloads');
    const cdp = await h.browser.target().createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allowAndName', downloadPath: downloads, eventsEnabled: true });
    const names = new Map();
    const done = new Set();
    cdp.on('Browser.downloadWillBegin', (e) => names.set(e.guid, e.suggestedFilename));
    cdp.on('Browser.downloadProgress', (e) => { if (e.state === 'completed') done.add(e.guid); });
    // The next download the page makes: its name and bytes.
    const download = async (start) => {
        const before = new Set(names.keys());
        await start();
        const fresh = () => [...names.keys()].filter((g) => !before.has(g));
        await until(() => fresh().some((g) => done.has(g)), () => `a download (${fresh().length} begun)`);
        const g = fresh().find((id) => done.has(id));
        return { name: names.get(g), bytes: readFileSync(path.join(downloads, g)) };
    };

    const page = await h.open({ seed: SEED });
    let saved = null;
    let totals = null;

    await h.step('a short test ended: "Gem resultat" asks for the name, then downloads the test the list shows', async () => {
        await menu(page, 'Test');
        await waitDialog(page, 'TValgTst');
        await page.click('#TValgTst-CheckBox1');
        await page.click('#TValgTst-CheckBox2');
        await page.click('#TValgTst-BitBtn1');
        await waitDialog(page, 'TValgTst', false);
        await settled(page);
        await typeRightAnswers(page, 'type 1');  // type 2 is left blank
        await chord(page, 'Alt', 's');
        await waitDialog(page, 'TForm6');
        await page.click('#TForm6-OKButton');
        await waitDialog(page, 'TForm6', false);
        await settled(page);
        if (!(await page.evaluate(() => document.getElementById('TForm7').open))) await chord(page, 'Alt', 'r');
        await waitDialog(page, 'TForm7');
        const list = await page.evaluate(() => document.getElementById('TForm7-Memo1').textContent);
        totals = {
            total: Number(list.match(/^\s*(\d+) opgaver i testen\.$/m)[1]),
            right: Number(list.match(/^\s*(\d+) blev besvaret korrekt$/m)[1]),
        };
        assert.ok(totals.right > 0 && totals.right < totals.total, `some right, some skipped: ${JSON.stringify(totals)}`);

        saved = await download(async () => {
            await page.click('#TForm7-SaveButton');
            await waitDialog(page, 'TOverskrif');
            assert.equal(await page.evaluate(() => document.activeElement.id), 'TOverskrif-Edit1');
            await page.keyboard.type(PUPIL);
            await page.click('#TOverskrif-BitBtn1');
        });
        assert.match(saved.name, /^RES_ÅseÆrø_\d{4}-\d\d-\d\d\.txt$/);
        const table = JSON.parse(klasse.classTable([{ name: saved.name, bytes: new Uint8Array(saved.bytes) }]));
        assert.deepEqual(table.rejected, []);
        assert.equal(table.rows.length, 1);
        const row = table.rows[0];
        assert.equal(row.name, PUPIL);
        assert.deepEqual({ total: row.total, right: row.right }, totals, 'the file\'s totals are the list\'s');
        assert.deepEqual(table.columns.map((c) => c.type), [1, 2]);
        assert.equal(saved.name.slice(-14, -4), row.time.slice(0, 10), 'the file is named by the day the test ended');
        assert.ok(await page.evaluate(() => document.getElementById('TForm7').open), 'the result list stays open');
        const status = await page.evaluate(() => document.getElementById('TForm7-Status').textContent);
        assert.ok(status.includes(saved.name), `the pupil is told the file's name: "${status}"`);
    });

    await h.step('Alt+G saves again at once under the name now set: the same bytes', async () => {
        const again = await download(() => chord(page, 'Alt', 'g'));
        assert.equal(again.name, saved.name);
        assert.ok(again.bytes.equals(saved.bytes));
        assert.equal(await page.evaluate(() => document.getElementById('TOverskrif').open), false);
    });

    await h.step('"Filer" > "Klasseoversigt…" opens the class page beside the test', async () => {
        await page.click('#TForm7-OKButton');
        await waitDialog(page, 'TForm7', false);
        const opened = h.browser.waitForTarget((t) => t.url().endsWith('/klasse.html'), { timeout: 5000 });
        await menu(page, 'Filer', 'Klasseoversigt1');
        const target = await opened;
        await (await target.page())?.close();
        assert.equal(await page.evaluate(() => document.getElementById('TForm2').hidden), false, 'the test is still shown');
    });

    // The files a teacher collects: good ones, a damaged one, one that is no
    // result file, and a pupil's file handed in twice.
    const files = [];
    const put = (name, bytes) => {
        const p = path.join(work, name);
        writeFileSync(p, bytes);
        files.push({ name, path: p, bytes });
    };
    put(saved.name, saved.bytes);
    put('RES_Bo_1.txt', resultOf(ruko, 'Bo', [1, 20]));
    put('RES_carl.txt', resultOf(ruko, 'carl', [3]));
    const damaged = resultOf(ruko, 'Dorte', [2]);
    damaged[damaged.indexOf('Type 2: ') + 8] = '1'.charCodeAt(0);
    put('RES_Dorte.txt', damaged);
    put('noter.txt', Buffer.from('Indkøbsliste\r\nmælk\r\n'));
    put('RES_kopi.txt', saved.bytes);
    const inputs = files.map((f) => ({ name: f.name, bytes: new Uint8Array(f.bytes) }));
    const want = JSON.parse(klasse.classTable(inputs));
    const wantCsv = Buffer.from(klasse.classTableCsv(inputs));

    const openClassPage = async (viewport) => {
        const p = await h.newPage({ viewport });
        await p.goto(`${h.url}klasse.html`, { waitUntil: 'domcontentloaded' });
        assert.equal(await waitForState(p), 'ready');
        return p;
    };
    const shown = (p) => p.evaluate(() => {
        const texts = (sel) => [...document.querySelectorAll(sel)].map((e) => e.textContent);
        return {
            caption: document.getElementById('ClassCaption').textContent,
            head: texts('#ClassTable thead th'),
            titles: [...document.querySelectorAll('#ClassTable thead th')].map((e) => e.title),
            rows: [...document.querySelectorAll('#ClassTable tbody tr')].map((r) => [...r.cells].map((c) => c.textContent)),
            rowHeaders: [...document.querySelectorAll('#ClassTable tbody th')].map((e) => e.getAttribute('scope')),
            tasks: [...document.querySelectorAll('#TaskTable tbody tr')].map((r) => [...r.cells].map((c) => c.textContent)),
            rejected: texts('#Rejected li'),
            status: document.getElementById('Status').textContent,
            resultShown: !document.getElementById('Result').hidden,
        };
    });

    await h.step('the class page shows the core\'s table of the files, and each file left out with its reason', async () => {
        const p = await openClassPage(h.VIEWPORTS.laptop);
        const input = await p.$('#Files');
        // One at a time, as a teacher adds them: the order decides which copy is the second.
        for (let i = 0; i < files.length; ++i) {
            await input.uploadFile(files[i].path);
            await p.waitForFunction((n) => document.getElementById('Status').textContent.startsWith(`${n} `), { timeout: 5000 }, i + 1);
        }
        const s = await shown(p);
        assert.equal(want.rows.length, 3);
        assert.equal(s.caption, 'Klasseoversigt: 3 tests');
        assert.deepEqual(s.head, ['Navn', 'Afsluttet', ...want.columns.map((c) => `Type ${c.type}`), 'Rigtige', 'Opgaver']);
        assert.deepEqual(s.titles.slice(2, -2), want.columns.map((c) => c.name), 'each type\'s name as its title');
        // Danish order: Æ, Ø and Å after Z, capitals or not.
        assert.deepEqual(s.rows.map((r) => r[0]), ['Bo', 'carl', 'Åse Ærø']);
        assert.deepEqual(s.rows, want.rows.map((r) => [r.name, r.time, ...r.cells.map((c) => (c ? `${c.right} af ${c.total}` : '')),
            String(r.right), String(r.total)]));
        assert.deepEqual(s.rowHeaders, ['row', 'row', 'row']);
        assert.deepEqual(s.tasks.map((r) => r[r.length - 1]), want.columns.map((c) => String(c.pupils)));
        assert.deepEqual(s.rejected, want.rejected.map((f) => `${f.file}: ${f.reason}`));
        const reasons = Object.fromEntries(want.rejected.map((f) => [f.file, f.reason]));
        assert.deepEqual(Object.keys(reasons), ['RES_Dorte.txt', 'noter.txt', 'RES_kopi.txt']);
        assert.match(reasons['RES_Dorte.txt'], /kontrolsummen passer ikke/);
        assert.match(reasons['noter.txt'], /ikke en resultatfil/);
        assert.match(reasons['RES_kopi.txt'], new RegExp(`allerede med fra filen ${saved.name}`));
        assert.equal(s.status, '6 filer læst: 3 tests i oversigten, 3 filer ikke med.');

        const csv = await download(() => p.click('#Csv'));
        assert.equal(csv.name, 'klasseoversigt.csv');
        assert.ok(csv.bytes.equals(wantCsv), 'the core\'s CSV, byte for byte');

        await p.click('#Print');
        await p.waitForFunction(() => window.__prints.length === 1, { timeout: 5000 });
        await p.emulateMediaType('print');
        const printed = await p.evaluate(() => ({
            table: document.getElementById('ClassTable').getClientRects().length > 0,
            choose: document.getElementById('Choose').getClientRects().length > 0,
            header: document.querySelector('header').getClientRects().length > 0,
        }));
        assert.deepEqual(printed, { table: true, choose: false, header: false }, 'on paper only the tables');
        await p.close();
    });

    await h.step('the class page by the keys alone: Tab to the file chooser, Space, then Tab to the buttons', async () => {
        const p = await openClassPage(h.VIEWPORTS.ipad);
        const order = [];
        for (let i = 0; i < 2; ++i) {
            await p.keyboard.press('Tab');
            order.push(await p.evaluate(() => document.activeElement.id));
        }
        assert.deepEqual(order, ['Back', 'Files'], 'the link back, then the file chooser');
        const [chooser] = await Promise.all([p.waitForFileChooser({ timeout: 5000 }), p.keyboard.press('Space')]);
        assert.ok(chooser.isMultiple(), 'several files at once');
        await chooser.accept(files.slice(0, 3).map((f) => f.path));
        await p.waitForFunction(() => document.getElementById('Status').textContent.startsWith('3 filer'), { timeout: 5000 });
        const after = [];
        for (let i = 0; i < 5; ++i) {
            await p.keyboard.press('Tab');
            after.push(await p.evaluate(() => document.activeElement.id || document.activeElement.className));
        }
        assert.deepEqual(after.slice(0, 3), ['Print', 'Csv', 'Clear'], 'then the buttons');
        assert.deepEqual(after.slice(3), ['scroll', 'scroll'], 'then the tables, each scrolled by the keys');
        for (let i = 0; i < 3; ++i) await p.keyboard.down('Shift').then(() => p.keyboard.press('Tab')).then(() => p.keyboard.up('Shift'));
        assert.equal(await p.evaluate(() => document.activeElement.id), 'Csv');
        const csv = await download(() => p.keyboard.press('Enter'));
        const three = files.slice(0, 3).map((f) => ({ name: f.name, bytes: new Uint8Array(f.bytes) }));
        assert.ok(csv.bytes.equals(Buffer.from(klasse.classTableCsv(three))), 'Enter on "Hent som CSV": the core\'s CSV');
        await p.keyboard.press('Tab');
        await p.keyboard.press('Enter');
        const s = await shown(p);
        assert.equal(s.resultShown, false, '"Fjern alle filer" empties the page');
        assert.equal(await p.evaluate(() => document.activeElement.id), 'Files', 'and the keys go back to the chooser');
        await p.close();
    });

    await h.step('a file dropped on the class page is read as one chosen', async () => {
        const p = await openClassPage(h.VIEWPORTS.desktop);
        await p.evaluate((name, b64) => {
            const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
            const data = new DataTransfer();
            data.items.add(new File([bytes], name, { type: 'text/plain' }));
            const zone = document.getElementById('DropZone');
            zone.dispatchEvent(new DragEvent('dragover', { dataTransfer: data, bubbles: true, cancelable: true }));
            zone.dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));
        }, files[1].name, files[1].bytes.toString('base64'));
        await p.waitForFunction(() => document.getElementById('Status').textContent.startsWith('1 fil'), { timeout: 5000 });
        assert.deepEqual((await shown(p)).rows.map((r) => r[0]), ['Bo']);
        await p.close();
    });

    rmSync(work, { recursive: true, force: true });
});
