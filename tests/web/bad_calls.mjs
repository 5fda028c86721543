// Whatever JavaScript hands the module, it answers: a call it cannot take
// gives {"ok": false, "error": …}, changes nothing, and the module goes on.
// Usage: node bad_calls.mjs path/to/ruko.js
import { loadRuko } from './ruko_module.mjs';

const ruko = await loadRuko(process.argv[2]);
let failures = 0;
const s = new ruko.Session();
const early = JSON.parse(s.training(1));
if (early.ok) { console.error('FAIL a session not started took a call'); failures += 1; }
for (const seed of [-1, 1.5, 'x12', '', {}, 2 ** 60]) {
    const v = JSON.parse(s.start(seed));
    if (v.ok) { console.error(`FAIL seed ${JSON.stringify(seed)} was taken`); failures += 1; }
}
JSON.parse(s.start(3));
JSON.parse(s.training(9));
// What a page shows now; the picture's calls taken, so two views are the same.
s.view();
const before = s.view();
const calls = [
    () => s.training(21), () => s.training('1'), () => s.training(1.5), () => s.training(NaN),
    () => s.training(null), () => s.startTest([1, 21]), () => s.startTest('1,2'), () => s.startTest([]),
    () => s.command('Kontrol'), () => s.command(3), () => s.answerQuestion(true), () => s.answerQuestion('yes'),
    () => s.setHeading('x'), () => s.boxText(1, '5'), () => s.boxText('1', '5'), () => s.boxEnter(7),
    () => s.fractionKey(4, '1'), () => s.fractionKey(1, 'ab'), () => s.fractionKey(1, 13),
    () => s.fractionText(1, '1b'), () => s.fractionText(1, '9'.repeat(50)), () => s.fractionText(1, '\ud800'),
    () => s.pictureClick(-5, 3), () => s.pictureClick(3, 'y'), () => s.cancelTestSelection(),
];
for (const call of calls) {
    let v;
    try {
        v = JSON.parse(call());
    } catch (e) {
        console.error(`FAIL ${call} threw ${e}`);
        failures += 1;
        continue;
    }
    if (v.ok || !v.error) { console.error(`FAIL ${call} was taken`); failures += 1; }
    const after = s.view();
    if (after !== before) { console.error(`FAIL ${call} changed the view`); failures += 1; }
}
// A call with too few arguments is the binding's TypeError, and the module
// lives on.
try {
    s.boxText(1);
    console.error('FAIL boxText(1) passed');
    failures += 1;
} catch (e) {
    if (!(e instanceof Error)) { console.error(`FAIL boxText(1) threw ${e}`); failures += 1; }
}
if (!JSON.parse(s.command('check')).ok) { console.error('FAIL the module did not go on'); failures += 1; }
console.log(`${calls.length} bad calls answered${failures ? `, ${failures} FAILED` : ''}`);
process.exit(failures ? 1 : 0);
