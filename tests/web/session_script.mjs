// The same session script as session_script.cpp, through the WebAssembly
// module's JavaScript interface; writes each call's view as one JSON line.
// Usage: node session_script.mjs path/to/ruko.js < script
import { readFileSync } from 'node:fs';
import { loadRuko } from './ruko_module.mjs';

const ruko = await loadRuko(process.argv[2]);
const lines = readFileSync(0, 'utf8').split('\n');
const out = [];
let s = null;
let last = null; // the view of the last call: what the page would show
const show = (json) => { out.push(json); last = JSON.parse(json); return last; };

function typeRightAnswers() {
    const answers = JSON.parse(s.rightAnswers());
    // A fraction answer is keys, each ended by Enter; a text answer has none.
    if (!answers.some((a) => a.endsWith('\r'))) {
        answers.forEach((a, i) => {
            show(s.boxText(i + 1, a));
            show(s.boxEnter(i + 1));
        });
        return;
    }
    let v = last;
    let focus = v.editor.focus;
    let serial = v.editor.focusSerial;
    for (const keys of answers) {
        for (const k of keys) {
            const before = v.editor.boxes[focus - 1].text;
            v = show(s.fractionKey(focus, k === '\r' ? 'Enter' : k));
            if (v.passes) v = show(s.fractionText(focus, before + k));
            if (v.editor.focusSerial !== serial) {
                serial = v.editor.focusSerial;
                focus = v.editor.focus;
            }
        }
    }
}

for (const line of lines) {
    if (line === '' || line.startsWith('#')) continue;
    const m = line.match(/^\s*(\S+)\s*([\s\S]*)$/);
    const op = m[1];
    const rest = m[2];
    const two = rest.match(/^(\S+)\s*([\s\S]*)$/) || ['', '', ''];
    const int = (t) => Number.parseInt(t, 10);
    switch (op) {
    case 'start': s = new ruko.Session(); show(s.start(rest)); break;
    case 'training': show(s.training(int(rest))); break;
    case 'select': show(s.openTestSelection()); break;
    case 'test': show(s.startTest(rest === 'all' ? Array.from({ length: 20 }, (_, i) => i + 1) : (rest === '' ? [] : rest.split(',').map(int)))); break;
    case 'cancel': show(s.cancelTestSelection()); break;
    case 'command': show(s.command(rest)); break;
    case 'answer': show(s.answerQuestion(rest === 'yes')); break;
    case 'heading': show(s.setHeading(rest)); break;
    case 'close': show(s.closeDialog()); break;
    case 'print': show(s.printScreen()); break;
    case 'box': show(s.boxText(int(two[1]), two[2])); break;
    case 'enter': show(s.boxEnter(int(rest))); break;
    case 'boxclick': show(s.boxClick(int(rest))); break;
    case 'fkey': show(s.fractionKey(int(two[1]), two[2])); break;
    case 'ftext': show(s.fractionText(int(two[1]), two[2])); break;
    case 'click': { const [x, y] = rest.split(/\s+/).map(int); show(s.pictureClick(x, y)); break; }
    case 'area': { const [w, h] = rest.split(/\s+/).map(int); show(s.setArea(w, h)); break; }
    case 'zoom': show(s.zoom(rest)); break;
    case 'right': typeRightAnswers(); break;
    case 'picture': out.push(s.picture()); break;
    default: console.error(`session_script: cannot read "${line}"`); process.exit(2);
    }
}
process.stdout.write(out.map((l) => l + '\n').join(''));
