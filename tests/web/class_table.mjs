// The modules' side of the teacher's round trip: an ended test's result file
// from the session, and the class table of files handed over as a page has
// them (Uint8Array or binary string); what is no array of files is answered,
// never thrown, and a session that has no ended test makes no file.
// Usage: node class_table.mjs path/to/ruko.js path/to/ruko-klasse.js
import { createRequire } from 'node:module';
import path from 'node:path';
import { loadRuko } from './ruko_module.mjs';

const ruko = await loadRuko(process.argv[2]);
const klasse = await createRequire(import.meta.url)(path.resolve(process.argv[3]))();
let failures = 0;
const check = (ok, what) => {
    if (!ok) {
        console.error(`FAIL ${what}`);
        failures += 1;
    }
};

// ---- the result file ----------------------------------------------------------
const s = new ruko.Session();
s.start(12);
const refused = s.resultFile();
check(!refused.ok && /^Der er ingen afsluttet test/.test(refused.error), `no test, no file: ${JSON.stringify(refused)}`);
for (const [call, ...args] of [['startTest', [4, 11]], ['command', 'endTest'], ['answerQuestion', true]]) s[call](...args);
const nameless = s.resultFile();
check(!nameless.ok && /navn/.test(nameless.error), `no name, no file: ${JSON.stringify(nameless)}`);
// "Gem resultat" without a name: the heading dialog first, then the file in the view.
const asked = JSON.parse(s.command('resultsSave'));
check(asked.ok && asked.dialog.kind === 'heading', `resultsSave asks for the name: ${asked.dialog.kind}`);
const given = JSON.parse(s.setHeading('Ærlige Ib'));
check(given.dialog.kind === 'resultFile' && /^RES_ÆrligeIb_\d{4}-\d\d-\d\d\.txt$/.test(given.dialog.fileName),
    `the file follows the name: ${given.dialog.kind} ${given.dialog.fileName}`);
const file = s.resultFile();
check(file.ok && file.bytes instanceof Uint8Array && file.fileName === given.dialog.fileName, 'resultFile() gives the bytes');
check(new TextDecoder().decode(file.bytes) === given.dialog.fileText, 'the view\'s text is the file\'s bytes as UTF-8');

// ---- the class table ------------------------------------------------------------
const binary = (bytes) => String.fromCharCode(...bytes);
const one = JSON.parse(klasse.classTable([{ name: 'a.txt', bytes: file.bytes }]));
check(one.rows.length === 1 && one.rows[0].name === 'Ærlige Ib' && one.rows[0].total === one.columns.reduce((n, c) => n + c.tasks, 0) && one.rejected.length === 0,
    `the file reads back: ${JSON.stringify(one.rows)}`);
check(klasse.classTable([{ name: 'a.txt', bytes: binary(file.bytes) }]) === JSON.stringify(one),
    'a binary string is the same bytes as the Uint8Array');
const csv = klasse.classTableCsv([{ name: 'a.txt', bytes: file.bytes }]);
check(csv instanceof Uint8Array && csv[0] === 0xEF && new TextDecoder().decode(csv).includes('Ærlige Ib;'), 'the CSV bytes');
// A film chosen by mistake: refused as too large, read no further than the module's limit.
const big = new Uint8Array(50 * 1024 * 1024);
big.set(file.bytes);
const large = JSON.parse(klasse.classTable([{ name: 'film.mp4', bytes: big }, { name: 'a.txt', bytes: file.bytes }]));
check(large.rows.length === 1 && large.rejected.length === 1 && /for stor/.test(large.rejected[0].reason),
    `a large file is refused: ${JSON.stringify(large.rejected)}`);
check(JSON.parse(klasse.classTable([])).rows.length === 0, 'no files: an empty table');

const bad = [
    'a.txt', null, {}, [null], [{ name: 'a' }], [{ name: 3, bytes: 'x' }], [{ name: 'a', bytes: 5 }],
    [{ name: 'a', bytes: '\u0100' }], [{ name: 'a', bytes: [1, 2] }],
];
for (const files of bad) {
    let v;
    try {
        v = JSON.parse(klasse.classTable(files));
        const c = klasse.classTableCsv(files);
        check(!(c instanceof Uint8Array) && c.ok === false && c.error, `classTableCsv(${JSON.stringify(files)}) was taken`);
    } catch (e) {
        check(false, `${JSON.stringify(files)} threw ${e}`);
        continue;
    }
    check(v.ok === false && v.error && !('rows' in v), `classTable(${JSON.stringify(files)}) was taken`);
}
console.log(`results and class table${failures ? `: ${failures} FAILED` : ': ok'}`);
process.exit(failures ? 1 : 0);
