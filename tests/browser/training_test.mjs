// Training through all twenty types, forwards with Alt+T and back with the
// toolbar's "previous type", each screen answered by keys and checked with
// Alt+K: every screen, box and mark as the native build has them for the
// same seed and steps, across the boxes' widths both ways. On the way, "Test"
// then "Fortryd" leaves the screen as it was, typed text and all.
// Usage: node training_test.mjs PAGES_DIR NATIVE_DIR
import { assert, browserTest } from './harness.mjs';
import {
    NativeScript, assertBoxesAsNative, cancelTestSelection, chord, dialogOpen, menu, pictureTextOf, rightAnswers, screen, settled,
    training, typeRightAnswers, typeTextAnswers, waitDialog, activeId,
} from './ruko_page.mjs';

const SEED = 20261217;

await browserTest('browser_training', async (h) => {
    const page = await h.open({ seed: SEED });
    const native = new NativeScript(h.nativeDir, SEED);
    const widths = new Set();

    // The page's screen against the native view of the same steps.
    const asNative = async (where) => {
        const s = await screen(page);
        const v = native.view(s.area);
        assert.equal(s.label, 'Træning', `${where}: label`);
        assert.equal(s.pictureText, pictureTextOf(v), `${where}: the picture's text`);
        assertBoxesAsNative(s, v, where);
        return { s, v };
    };

    const answerAndCheck = async (type, where) => {
        const { v } = await asNative(`${where} on arrival`);
        assert.equal(v.spoken.pictureName.split(':')[0], `Type ${type}`, `${where}: the type shown`);
        for (const b of v.window.boxes) if (b.visible) widths.add(b.width);
        native.add(...await typeRightAnswers(page, where));
        await chord(page, 'Alt', 'k');
        native.add('command check');
        await settled(page);
        const after = await asNative(`${where} after Kontrol`);
        assert.equal(after.s.announcement, after.v.spoken.announcement.join('\n'), `${where}: the marks announced`);
        assert.ok(after.v.spoken.announcement.length > 0 && after.v.spoken.announcement.every((l) => / OK$/.test(l)),
            `${where}: every answer right: ${after.v.spoken.announcement}`);
    };

    await h.step('"Træning" > "1. Hele tal" by the menu', async () => {
        await training(page, 1);
        native.add('training 1');
        await asNative('type 1');
    });

    await h.step('types 1 to 20 with Alt+T, each answered and checked with Alt+K', async () => {
        for (let type = 1; type <= 20; ++type) {
            await answerAndCheck(type, `type ${type} forwards`);
            if (type < 20) {
                await chord(page, 'Alt', 't');
                native.add('command nextType');
                await settled(page);
            }
        }
    });

    await h.step('types 19 back to 1 with the toolbar, each answered and checked', async () => {
        for (let type = 19; type >= 1; --type) {
            await page.click('#SpeedButton14');
            native.add('command previousType');
            await settled(page);
            await answerAndCheck(type, `type ${type} backwards`);
        }
        // The widths the screens' boxes come in: both crossed, both ways.
        assert.deepEqual([...widths].sort((a, b) => a - b), [100, 145]);
    });

    await h.step('"Test" then "Fortryd" leaves the screen with what was typed in it', async () => {
        await chord(page, 'Alt', 't');
        native.add('command nextType');
        await settled(page);
        const [first, ...rest] = await rightAnswers(page);
        await page.keyboard.type(first);
        native.add(`box 1 ${first}`);
        const before = await asNative('type 2 before the test selection');
        await cancelTestSelection(page, native);
        const after = await asNative('type 2 after "Fortryd"');
        assert.equal(after.s.pictureText, before.s.pictureText);
        assert.equal(after.s.answers[0].value, first);
        assert.equal(await dialogOpen(page, 'TValgTst'), false);
        assert.equal(await activeId(page), 'Edit4', 'the keys are back in the box');
        await page.keyboard.press('Enter');
        native.add('enter 1');
        native.add(...await typeTextAnswers(page, rest, 'type 2', 2));
        await chord(page, 'Alt', 'k');
        native.add('command check');
        await settled(page);
        const checked = await asNative('type 2 after Kontrol');
        assert.equal(checked.s.announcement, checked.v.spoken.announcement.join('\n'));
    });
});
