// A test over all twenty types as a pupil takes it: "Test" > "Alle
// opgavetyper" > OK, every screen answered by keys and left by the test's
// buttons and their keys (once back and on), a mixed number's whole part corrected
// by a click on the picture, a heading, "Slut testen" > "Ja"; then the result
// list, its copy and its printout, and the printout of the ended test, each
// as the native build has them for the same seed and steps; "Test" >
// "Fortryd" leaves the ended test as it was.
// Usage: node test_run_test.mjs PAGES_DIR NATIVE_DIR
import { assert, browserTest } from './harness.mjs';
import {
    NativeScript, assertBoxesAsNative, cancelTestSelection, chord, menu, pagePoint, pictureTextOf, rightAnswers, screen, settled,
    typeFractionKeys, typeRightAnswers, waitDialog,
} from './ruko_page.mjs';

const SEED = 20261217;
const HEADING = '7.b Åse';
const MARKER = 'sideskift';

await browserTest('browser_test_run', async (h) => {
    const page = await h.open({ seed: SEED });
    await h.browser.defaultBrowserContext().overridePermissions(new URL(h.url).origin,
        ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    const native = new NativeScript(h.nativeDir, SEED);

    const asNative = async (where) => {
        const s = await screen(page);
        const v = native.view(s.area);
        assert.equal(s.label, v.window.label, `${where}: label`);
        assert.equal(s.pictureText, pictureTextOf(v), `${where}: the picture's text`);
        assertBoxesAsNative(s, v, where);
        return { s, v };
    };
    // The print view's lines at window.print(), against the native printout's.
    const printed = async (count, lines, where) => {
        await page.waitForFunction((n) => window.__prints.length >= n, { timeout: 5000 }, count);
        const p = (await page.evaluate(() => window.__prints))[count - 1];
        assert.ok(p.pages && p.pages.length > 0, `${where}: pages in the print view`);
        assert.deepEqual(p.pages.flat(), lines.filter((l) => l !== MARKER), `${where}: the printed lines`);
        return p;
    };

    // A mixed number typed with a wrong whole part, the next task answered,
    // then the wrong part clicked on the picture and typed again.
    const correctByClick = async (answers, where) => {
        const [first, second] = answers;
        const whole = first.slice(0, first.indexOf('b'));
        const wrong = String(Number(whole) === 99 ? 98 : Number(whole) + 1);
        native.add(...await typeFractionKeys(page, wrong + first.slice(whole.length), where));
        native.add(...await typeFractionKeys(page, second, where));
        // Where the wrong whole part is drawn, on task 1's row.
        const drawn = JSON.parse(await page.evaluate(() => window.rukoSession.picture()))
            .filter((c) => c[0] === 'text' && c[3].trim() === wrong && c[2] >= 96 && c[2] < 192).pop();
        assert.ok(drawn, `${where}: the typed whole part ${wrong} is drawn`);
        const x = drawn[1] + 30, y = drawn[2] + 30;
        const s = await screen(page);
        const at = pagePoint(s, native.view(s.area), x, y);
        await page.mouse.click(at.x, at.y);
        native.add(`click ${x} ${y}`);
        await settled(page);
        const { s: opened } = await asNative(`${where}: the whole part opened by the click`);
        assert.equal(opened.active, 'Edit1', `${where}: the keys are in the whole part's box`);
        native.add(...await typeFractionKeys(page, `${whole}\r`, where));
    };

    await h.step('"Test" > "Alle opgavetyper" > OK starts the test on type 1', async () => {
        await menu(page, 'Test');
        await waitDialog(page, 'TValgTst');
        native.add('select');
        await page.click('#TValgTst-Button1');
        const ticked = await page.evaluate(() => [...Array(20)].map((_, i) => document.getElementById(`TValgTst-CheckBox${i + 1}`).checked));
        assert.deepEqual(ticked, Array(20).fill(true));
        await page.click('#TValgTst-BitBtn1');
        await waitDialog(page, 'TValgTst', false);
        native.add('test all');
        await settled(page);
        await asNative('test type 1');
    });

    let corrected = false;
    await h.step('twenty screens answered, left by the test\'s buttons and keys, once back and on again', async () => {
        for (let p = 1; p <= 20; ++p) {
            const where = `test screen ${p}`;
            await asNative(where);
            const answers = await rightAnswers(page);
            if (!corrected && answers[0].search(/^\d+b/) === 0 && answers.length > 1) {
                await correctByClick(answers, where);
                corrected = true;
            } else {
                native.add(...await typeRightAnswers(page, where));
            }
            await settled(page);
            await asNative(`${where} answered`);
            if (p === 3) {
                await chord(page, 'Alt', 'f');
                native.add('command previousTestType');
                await settled(page);
                await asNative('back on test screen 2: its answers shown');
                await page.click('#SpeedButton10');
                native.add('command nextTestType');
                await settled(page);
                await asNative('on test screen 3 again: its answers shown');
            }
            if (p < 20) {
                // The button, and every other time its key.
                if (p % 2) await page.click('#SpeedButton10');
                else await chord(page, 'Alt', 'n');
                native.add('command nextTestType');
                await settled(page);
            }
        }
        assert.ok(corrected, 'a mixed number was corrected by a click');
    });

    await h.step('a heading by Ctrl+O', async () => {
        await chord(page, 'Control', 'o');
        await waitDialog(page, 'TOverskrif');
        native.add('command heading');
        assert.equal(await page.evaluate(() => document.activeElement.id), 'TOverskrif-Edit1');
        await page.evaluate(() => document.getElementById('TOverskrif-Edit1').select());
        await page.keyboard.type(HEADING);
        await page.click('#TOverskrif-BitBtn1');
        await waitDialog(page, 'TOverskrif', false);
        native.add(`heading ${HEADING}`);
        await settled(page);
        await asNative('after the heading');
    });

    await h.step('"Slut testen" (Alt+S) > "Ja", then the result list (Alt+R) says 44 of 44', async () => {
        await chord(page, 'Alt', 's');
        await waitDialog(page, 'TForm6');
        native.add('command endTest');
        const question = await page.evaluate(() => document.getElementById('TForm6-Text').textContent);
        assert.equal(question, native.view().dialog.lines.join('\n'));
        await page.click('#TForm6-OKButton');
        await waitDialog(page, 'TForm6', false);
        native.add('answer yes');
        await settled(page);
        await asNative('the ended test');
        if (!(await page.evaluate(() => document.getElementById('TForm7').open))) await chord(page, 'Alt', 'r');
        await waitDialog(page, 'TForm7');
        native.add('command results');
        const list = await page.evaluate(() => document.getElementById('TForm7-Memo1').textContent);
        assert.equal(list, native.view().dialog.lines.join('\n'));
        assert.match(list, /^44 opgaver i testen\.$/m);
        assert.match(list, /^44 blev besvaret korrekt$/m);
        assert.match(list, /^ 0 blev besvaret forkert$/m);
    });

    await h.step('"Kopier" of the results puts the desktop\'s copy on the clipboard', async () => {
        await page.evaluate(() => navigator.clipboard.writeText(''));
        await page.click('#TForm7-SpeedButton3');
        native.add('command resultsCopy');
        const want = native.view().dialog.text;
        assert.match(want, new RegExp(HEADING));
        await page.waitForFunction(async () => (await navigator.clipboard.readText()) !== '', { timeout: 5000 });
        assert.equal(await page.evaluate(() => navigator.clipboard.readText()), want);
    });

    await h.step('the result list\'s printout is the desktop\'s', async () => {
        await page.click('#TForm7-SpeedButton1');
        native.add('command resultsPrint');
        await printed(1, native.view().dialog.lines, 'results');
        await page.click('#TForm7-OKButton');
        await waitDialog(page, 'TForm7', false);
        native.add('close');
    });

    await h.step('the ended test printed with Ctrl+P is the desktop\'s printout', async () => {
        await chord(page, 'Control', 'p');
        native.add('print');
        const lines = native.view().dialog.lines;
        assert.ok(lines.length > 100, 'all twenty screens');
        const p = await printed(2, lines, 'the ended test');
        assert.ok(p.pages.length > 1, 'more than one page');
    });

    await h.step('"Test" > "Fortryd" leaves the ended test as it was', async () => {
        const before = await screen(page);
        await cancelTestSelection(page, native);
        const { s } = await asNative('after "Fortryd"');
        assert.equal(s.pictureText, before.pictureText);
        assert.equal(await page.evaluate(() => document.getElementById('SpeedButton8').disabled), false,
            'the result list is still at hand');
    });
});
