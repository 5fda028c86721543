// The module's budgets, measured side by side with the native tool in one run:
//  - ruko.wasm + ruko.js at most 120 KB gzip-compressed;
//  - instantiating the module and making the first training screen at most 50 ms;
//  - 1000 twenty-type sheets with keys inside the module at most 2x the native
//    tool's time for the same in one process.
// Usage: node budgets.mjs path/to/ruko.js path/to/native/ruko-opgaver
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { performance } from 'node:perf_hooks';
import { gzipSync } from 'node:zlib';
import { loadRuko } from './ruko_module.mjs';

const [jsPath, tool] = process.argv.slice(2);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
let failed = false;
const check = (ok, line) => {
    console.log(`${ok ? 'ok  ' : 'FAIL'} ${line}`);
    if (!ok) failed = true;
};

const wasmPath = jsPath.replace(/\.js$/, '.wasm');
const gz = gzipSync(readFileSync(jsPath), { level: 9 }).length + gzipSync(readFileSync(wasmPath), { level: 9 }).length;
check(gz <= 120 * 1024, `module ${(gz / 1024).toFixed(1)} KB gzip (budget 120 KB)`);

// The first screen: compiling and instantiating the module, a session, type 1.
const firsts = [];
let ruko = null;
for (let run = 0; run < 5; run += 1) {
    const t0 = performance.now();
    ruko = await loadRuko(jsPath);
    const s = new ruko.Session();
    s.start(1);
    const view = JSON.parse(s.training(1));
    firsts.push(performance.now() - t0);
    if (!view.ok || !view.window.shown) check(false, 'the first training screen did not come');
    s.delete();
}
check(median(firsts) <= 50, `instantiate + first training screen ${median(firsts).toFixed(1)} ms median of 5 (budget 50 ms)`);

// 1000 sheets of all twenty types with keys: the module inside this process,
// the tool as a whole process, alternating.
const all = Array.from({ length: 20 }, (_, i) => i + 1);
const inModule = [];
const native = [];
let bytes = 0;
for (let run = 0; run < 3; run += 1) {
    let t0 = performance.now();
    execFileSync(tool, ['--seed', '5', '--copies', '1000'], { maxBuffer: 1 << 28 });
    native.push(performance.now() - t0);
    t0 = performance.now();
    const s = new ruko.Session();
    s.start(5);
    const out = s.sheets({ types: all, copies: 1000, answerKey: true, text: true });
    inModule.push(performance.now() - t0);
    bytes = out.sheetText.length + out.keyText.length;
    s.delete();
}
const ratio = median(inModule) / median(native);
check(ratio <= 2, `1000 sheets: module ${median(inModule).toFixed(0)} ms, native tool ${median(native).toFixed(0)} ms, ${ratio.toFixed(2)}x (budget 2x; ${bytes} characters)`);
process.exit(failed ? 1 : 0);
