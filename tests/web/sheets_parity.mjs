// The module's task sheets are the tool's, byte for byte: the text a
// terminal shows (UTF-8) and the two files "Print til fil" writes
// (Windows-1252, CR LF), for the same seed and order.
// Usage: node sheets_parity.mjs path/to/ruko.js path/to/native/ruko-opgaver WORKDIR
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { loadRuko } from './ruko_module.mjs';

const [jsPath, tool, work] = process.argv.slice(2);
mkdirSync(work, { recursive: true });
const ruko = await loadRuko(jsPath);
const all = Array.from({ length: 20 }, (_, i) => i + 1);
let failures = 0;
let compared = 0;

function fail(what) {
    failures += 1;
    console.error(`FAIL ${what}`);
}

function sheetsOf(seed, order) {
    const s = new ruko.Session();
    const started = JSON.parse(s.start(String(seed)));
    if (!started.ok) throw new Error(started.error);
    const out = s.sheets(order);
    s.delete();
    return out;
}

function same(a, b) {
    return Buffer.compare(Buffer.from(a), Buffer.from(b)) === 0;
}

function compare(seed, types, name, copies, answerKey) {
    const label = `seed ${seed} types ${types.join(',')} name "${name}" copies ${copies}${answerKey ? '' : ' no key'}`;
    const args = ['--seed', String(seed), '--types', types.join(','), '--copies', String(copies)];
    if (name !== '') args.push('--name', name);
    if (!answerKey) args.push('--no-facit');
    const text = sheetsOf(seed, { types, name, copies, answerKey, text: true });
    const out = sheetsOf(seed, { types, name, copies, answerKey });
    if (!text.ok) return fail(`${label}: ${text.error}`);
    if (!out.ok) return fail(`${label}: ${out.error}`);
    // The terminal's text.
    const stdout = execFileSync(tool, args, { maxBuffer: 1 << 28 });
    if (!same(Buffer.from(text.sheetText + text.keyText, 'utf8'), stdout)) fail(`${label}: the text differs`);
    // The files.
    const sheet = path.join(work, 'sheet.doc');
    const key = path.join(work, 'key.doc');
    execFileSync(tool, [...args, '--sheet', sheet, ...(answerKey ? ['--facit', key] : [])]);
    if (!same(out.sheetFile, readFileSync(sheet))) fail(`${label}: the sheet file differs`);
    if (answerKey && !same(out.keyFile, readFileSync(key))) fail(`${label}: the key file differs`);
    compared += 1;
}

for (let seed = 1; seed <= 30; seed += 1) {
    compare(seed, all, '', 1, true);
    compare(seed, [((seed - 1) % 20) + 1], '', 1, true);
}
compare(7, [9, 11], 'æøå ÆØÅ', 3, true);
compare(8, [16, 17, 18, 19, 20], '7.b Åse', 2, false);
compare(9, all, 'Æble', 5, true);

// Orders it cannot take are answered, not thrown, and change nothing.
const refused = [
    { types: [21] },
    { types: [] },
    { types: 'all' },
    { types: [1], copies: 0 },
    { types: [1], copies: 1.5 },
    { types: [1], name: new Uint8Array([0x41, 0xff]) },
    { types: [1], name: 'a\u0001' },
    { types: [1], name: '\u20ac\u2603' },
    { types: [1], name: 'x'.repeat(250) },
    'not an order',
];
for (const order of refused) {
    const out = sheetsOf(3, order);
    if (out.ok || typeof out.error !== 'string' || out.error === '') fail(`accepted ${JSON.stringify(order)}`);
}
const bytesName = sheetsOf(3, { types: [1], name: new Uint8Array([0xc3, 0xa6]) });
if (!bytesName.ok || bytesName.sheetFileName !== 'OPG_æ.DOC') fail(`a UTF-8 name in bytes: ${JSON.stringify(bytesName.sheetFileName)}`);

console.log(`${compared} orders compared, ${refused.length} refused${failures ? `, ${failures} FAILED` : ''}`);
process.exit(failures ? 1 : 0);
