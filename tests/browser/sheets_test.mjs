// "Print opgaver" in the browser: "Print til fil" downloads the very bytes
// ruko-opgaver writes for the same seed, types and name (Windows-1252, CR
// LF, the desktop's file names), the name box keeping only what a file name
// takes; "Print på papir" prints the tool's lines on numbered pages.
// Usage: node sheets_test.mjs PAGES_DIR NATIVE_DIR
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { assert, browserTest } from './harness.mjs';
import { menu, settled, waitDialog } from './ruko_page.mjs';

const SEED = 7;

// Polls what the browser's events fill in, until it holds or ten seconds pass.
async function until(holds, what) {
    const deadline = Date.now() + 10000;
    while (!holds()) {
        assert.ok(Date.now() < deadline, what());
        await new Promise((resolve) => setTimeout(resolve, 20));
    }
}
const ALL = Array.from({ length: 20 }, (_, i) => i + 1);

// types; what is typed as the name; what the name box keeps for a file; the answer key.
const FILE_ORDERS = [
    { types: ALL, typed: '6b', name: '6b', key: true },
    { types: [9, 11, 20], typed: '7.b Åse', name: '7bÅse', key: true },
    { types: [1, 16], typed: '', name: '', key: false },
];

await browserTest('browser_sheets', async (h) => {
    const tool = path.join(h.nativeDir, 'ruko-opgaver');
    const work = mkdtempSync(path.join(os.tmpdir(), 'ruko-downloads-'));
    const cdp = await h.browser.target().createCDPSession();
    // Saved under their ids, so that two downloads of one name never clash;
    // the names the page gave are in the events.
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allowAndName', downloadPath: work, eventsEnabled: true });
    const names = new Map();
    const done = new Set();
    cdp.on('Browser.downloadWillBegin', (e) => names.set(e.guid, e.suggestedFilename));
    cdp.on('Browser.downloadProgress', (e) => { if (e.state === 'completed') done.add(e.guid); });

    const order = async (page, { types, typed, key }, paper) => {
        await menu(page, 'PrintOpgaver', paper ? 'Printppapir1' : 'Printtilfil1');
        await waitDialog(page, 'TPrOpg');
        if (types.length === 20) await page.click('#TPrOpg-Button1');
        else for (const t of types) await page.click(`#TPrOpg-CheckBox${t}`);
        await page.click('#TPrOpg-Edit1');
        await page.keyboard.type(typed);
        if (!key) await page.click('#TPrOpg-CheckBoxF');
        await page.click('#TPrOpg-BitBtn1');
        await waitDialog(page, 'TPrOpg', false);
    };

    for (const o of FILE_ORDERS) {
        const label = `types ${o.types.length === 20 ? 'all' : o.types.join(',')}, name "${o.typed}"${o.key ? '' : ', no key'}`;
        await h.step(`"Print til fil", ${label}: the tool's files`, async () => {
            const page = await h.open({ seed: SEED });
            const before = new Set(names.keys());
            await order(page, o, false);
            assert.equal(await page.evaluate(() => document.getElementById('TPrOpg-Edit1').value), o.name, 'the name box');
            const want = o.key ? 2 : 1;
            const fresh = () => [...names.keys()].filter((g) => !before.has(g));
            await until(() => fresh().filter((g) => done.has(g)).length >= want, () => `${want} downloads, ${fresh().length} begun`);
            const got = new Map(fresh().map((g) => [names.get(g), readFileSync(path.join(work, g))]));
            const sheet = path.join(work, 'sheet.DOC');
            const keyFile = path.join(work, 'key.DOC');
            const args = ['--seed', String(SEED), '--types', o.types.join(','), '--sheet', sheet];
            if (o.name) args.push('--name', o.name);
            args.push(...(o.key ? ['--facit', keyFile] : ['--no-facit']));
            execFileSync(tool, args);
            const expected = new Map([[`OPG_${o.name}.DOC`, readFileSync(sheet)]]);
            if (o.key) expected.set(`FAC_${o.name}.DOC`, readFileSync(keyFile));
            assert.deepEqual([...got.keys()].sort(), [...expected.keys()].sort(), 'the files\' names');
            for (const [n, bytes] of expected) assert.ok(bytes.equals(got.get(n)), `${n}: the tool's bytes (${bytes.length}), the page's ${got.get(n).length}`);
            await page.close();
        });
    }

    await h.step('"Print på papir": the tool\'s lines on pages numbered at their foot', async () => {
        const page = await h.open({ seed: SEED });
        await order(page, { types: [1, 2], typed: '6.b', key: true }, true);
        await page.waitForFunction(() => window.__prints.length === 1, { timeout: 5000 });
        await settled(page);
        const { pages } = (await page.evaluate(() => window.__prints))[0];
        const text = execFileSync(tool, ['--seed', String(SEED), '--types', '1,2', '--name', '6.b']).toString('utf8');
        const lines = text.split('\n').slice(0, -1);
        assert.ok(pages.length >= 2, 'the sheet and its key each from a new page');
        pages.forEach((p, i) => assert.equal(p[p.length - 1], `Side ${i + 1}`, `page ${i + 1}'s foot`));
        assert.deepEqual(pages.flatMap((p) => p.slice(0, -1)), lines);
        const keyTitle = lines.findIndex((l) => l.startsWith('Facitliste'));
        assert.ok(keyTitle > 0);
        assert.ok(pages.some((p) => p[0] === lines[keyTitle]), 'the key starts a page');
        await page.close();
    });

    rmSync(work, { recursive: true, force: true });
});
