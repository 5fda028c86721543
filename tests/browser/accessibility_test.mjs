// What a screen reader gets from the pages, read from chromium's
// accessibility tree: the answer boxes named by their tasks, the fraction
// editor's boxes by their parts, the picture's heading and lines as text, the
// toolbar's buttons by their hints with their keys, one announcement in the
// live region for each "Kontrol"; and the menus worked by the keyboard alone,
// the keys given back to the box they came from.
// Usage: node accessibility_test.mjs PAGES_DIR NATIVE_DIR
import { assert, browserTest } from './harness.mjs';
import {
    NativeScript, activeId, chord, dialogOpen, rightAnswers, screen, settled, training, typeFractionKeys, waitDialog,
} from './ruko_page.mjs';

const SEED = 3;

function nodes(tree, keep, out = []) {
    if (keep(tree)) out.push(tree);
    for (const c of tree.children || []) nodes(c, keep, out);
    return out;
}

await browserTest('browser_accessibility', async (h) => {
    const page = await h.open({ seed: SEED });
    const native = new NativeScript(h.nativeDir, SEED);
    const tree = () => page.accessibility.snapshot({ interestingOnly: false });
    // Every text the live region has held at the end of a change.
    await page.evaluate(() => {
        window.__said = [];
        new MutationObserver(() => {
            const t = document.getElementById('Announcement').textContent;
            if (t !== '') window.__said.push(t);
        }).observe(document.getElementById('Announcement'), { childList: true, characterData: true, subtree: true });
    });
    const said = () => page.evaluate(() => window.__said.slice());

    await h.step('the answer boxes are named by their tasks, the picture is text', async () => {
        await training(page, 1);
        native.add('training 1');
        await settled(page);
        const v = native.view((await screen(page)).area);
        const t = await tree();
        const boxes = nodes(t, (n) => n.role === 'textbox');
        assert.deepEqual(boxes.map((b) => b.name), v.spoken.answerBoxNames.filter((n) => n !== ''));
        assert.ok(boxes.every((b) => /^Opgave \d: /.test(b.name)));
        assert.equal(boxes.find((b) => b.focused)?.name, v.spoken.answerBoxNames[0], 'the keys are in task 1\'s box');
        const picture = nodes(t, (n) => n.role === 'image' && n.name === v.spoken.pictureName);
        assert.equal(picture.length, 1, 'the picture is named by its heading');
        // As it is read: runs of blanks are one pause.
        const spaced = (text) => text.replace(/[ \t]+/g, ' ');
        const texts = spaced(nodes(t, (n) => n.role === 'StaticText').map((n) => n.name).join('\n'));
        for (const line of [v.spoken.pictureName, ...v.spoken.pictureLines]) {
            assert.ok(texts.includes(spaced(line)), `"${line}" is in the tree as text`);
        }
        const status = nodes(t, (n) => n.role === 'status');
        assert.equal(status.length, 1, 'one live region');
    });

    await h.step('the toolbar\'s buttons are named by their hints, with their keys', async () => {
        const t = await tree();
        const bar = nodes(t, (n) => n.role === 'toolbar')[0];
        const buttons = nodes(bar, (n) => n.role === 'button');
        assert.ok(buttons.length >= 7, `${buttons.length} buttons`);
        for (const b of buttons) assert.match(b.name, /\((Alt|Ctrl)\+[A-Za-zÆØÅæøå+]/, `"${b.name}" says its key`);
        assert.ok(buttons.some((b) => b.name === 'Kontrol (Alt+K)'));
    });

    await h.step('each "Kontrol" is announced once, with the marks', async () => {
        const answers = await rightAnswers(page);
        const wrong = String(Number(answers[0]) + 1);
        const typed = [wrong, ...answers.slice(1)];
        for (let t = 1; t <= typed.length; ++t) {
            assert.equal(await activeId(page), `Edit${t + 3}`);
            await page.keyboard.type(typed[t - 1]);
            await page.keyboard.press('Enter');
            native.add(`box ${t} ${typed[t - 1]}`, `enter ${t}`);
        }
        const before = (await said()).length;
        await chord(page, 'Alt', 'k');
        native.add('command check');
        await settled(page);
        const marks = native.view().spoken.announcement.join('\n');
        assert.match(marks, /^Opgave 1: Fejl$/m);
        assert.deepEqual((await said()).slice(before), [marks], 'one announcement: the marks');
        // A second "Kontrol" blanks the marks: nothing is said. A third draws
        // the same marks again, and they are said again.
        await chord(page, 'Alt', 'k');
        native.add('command check');
        await settled(page);
        assert.deepEqual(native.view().spoken.announcement, []);
        assert.deepEqual((await said()).slice(before), [marks], 'blanked marks say nothing');
        await chord(page, 'Alt', 'k');
        native.add('command check');
        await settled(page);
        assert.deepEqual((await said()).slice(before), [marks, marks], 'a third "Kontrol", a second announcement');
    });

    await h.step('the fraction editor\'s boxes are named by their parts and the task', async () => {
        await training(page, 9);
        native.add('training 9');
        await settled(page);
        const focused = async () => nodes(await tree(), (n) => n.role === 'textbox' && n.focused)[0];
        const whole = await focused();
        assert.equal(whole?.name, 'hele tal');
        assert.match(whole.description || '', /Opgave 1/);
        native.add(...await typeFractionKeys(page, 'b'));
        await settled(page);
        const numerator = await focused();
        assert.equal(numerator?.name, 'tæller');
        const names = nodes(await tree(), (n) => n.role === 'textbox').map((n) => n.name);
        assert.deepEqual(names.filter((n) => n === 'tæller' || n === 'nævner'), ['tæller', 'nævner']);
    });

    // The keys that open the bar: F10, and Alt+M where a browser keeps F10.
    for (const keys of [['F10'], ['Alt', 'm']]) {
        await h.step(`${keys.join('+')}, the arrows and Enter reach "Test"; Esc gives the keys back`, async () => {
            await training(page, 2);
            native.add('training 2');
            await settled(page);
            assert.equal(await activeId(page), 'Edit4');
            await chord(page, ...keys);
            assert.equal(await activeId(page), 'menu-Filer');
            await page.keyboard.press('ArrowRight');
            await page.keyboard.press('ArrowRight');
            assert.equal(await activeId(page), 'menu-Test');
            await page.keyboard.press('Enter');
            await waitDialog(page, 'TValgTst');
            await page.keyboard.press('Escape');
            await waitDialog(page, 'TValgTst', false);
            await settled(page);
            assert.equal(await activeId(page), 'Edit4', 'the keys are back in the box');
            // A menu with items: Enter opens it on its first usable item, Esc
            // closes it, and Esc again leaves the bar.
            await chord(page, ...keys);
            await page.keyboard.press('Enter');
            assert.equal(await page.evaluate(() => document.getElementById('popup-Filer').hidden), false);
            assert.equal(await activeId(page), 'Udskriv1');
            await page.keyboard.press('Escape');
            assert.equal(await page.evaluate(() => document.getElementById('popup-Filer').hidden), true);
            await page.keyboard.press('Escape');
            assert.equal(await activeId(page), 'Edit4', 'the keys are back in the box');
            assert.equal(await dialogOpen(page, 'TValgTst'), false);
        });
    }
});
