// The picture at the schools' screens: a Chromebook (1366 x 768), a
// classroom PC (1920 x 1080) and an iPad held upright (768 x 1024, pixel
// ratio 2, touch). The whole picture is in view without scrolling the page,
// and every box lies inside it where the native view places it for the
// page's drawing area: text boxes of both widths, the fraction editor's. On
// the iPad a mixed number is typed with the touch keys and its whole part
// corrected by a tap; zoomed in on the laptop, the box being typed in is
// scrolled into view.
// Usage: node viewports_test.mjs PAGES_DIR NATIVE_DIR
import { assert, browserTest, VIEWPORTS } from './harness.mjs';
import {
    NativeScript, assertBoxesAsNative, chord, pagePoint, rightAnswers, screen, settled, training, typeFractionKeys,
    typeTextAnswers,
} from './ruko_page.mjs';

const SEED = 1;

await browserTest('browser_viewports', async (h) => {
    for (const [name, viewport] of Object.entries(VIEWPORTS)) {
        const page = await h.open({ seed: SEED, viewport });
        const native = new NativeScript(h.nativeDir, SEED);
        const where = (what) => `${name} ${viewport.width}x${viewport.height}: ${what}`;

        // The boxes where the native view puts them.
        const placed = async (what) => {
            const s = await screen(page);
            const v = native.view(s.area);
            assertBoxesAsNative(s, v, where(what));
            return { s, v };
        };
        // And the whole picture in view: the fitted picture.
        const inView = async (what) => {
            const { s, v } = await placed(what);
            // The canvas is the drawn part of the picture at its factor, all of it.
            const c = s.canvas;
            assert.ok(c.left >= 0 && c.top >= 0 && c.right <= s.viewport[0] + 0.5 && c.bottom <= s.viewport[1] + 0.5,
                where(`${what}: the picture ${JSON.stringify(c)} is in view at ${v.placement.percent || 'fitted'}`));
            assert.ok(s.scroll[0] <= s.viewport[0] && s.scroll[1] <= s.viewport[1], where(`${what}: the page does not scroll`));
            const toolbar = await page.evaluate(() => {
                const r = document.getElementById('Panel1').getBoundingClientRect();
                return { right: r.right, bottom: r.bottom };
            });
            assert.ok(toolbar.right <= s.viewport[0] + 0.5, where('the toolbar fits'));
            return { s, v };
        };

        await h.step(where('boxes of both widths and the fraction editor\'s, inside the picture'), async () => {
            for (const type of [1, 3, 20, 9]) {
                await training(page, type);
                native.add(`training ${type}`);
                await settled(page);
                await inView(`type ${type}`);
            }
        });

        if (viewport.hasTouch) {
            await h.step(where('a mixed number typed with the touch keys, its whole part corrected by a tap'), async () => {
                // Type 9, a new screen until task 1's answer is a mixed number.
                await training(page, 9);
                native.add('training 9');
                await settled(page);
                let answers = await rightAnswers(page);
                for (let i = 0; i < 20 && !/^\d+b/.test(answers[0]); ++i) {
                    await page.tap('#SpeedButton5');
                    native.add('command newScreen');
                    answers = await rightAnswers(page);
                }
                assert.match(answers[0], /^\d+b/);
                assert.ok(await page.evaluate(() => !document.getElementById('TouchKeys').hidden), 'the touch keys are shown');
                const tapKeys = async (keys) => {
                    for (const k of keys) {
                        const at = await page.evaluate(() => document.activeElement.id);
                        assert.match(at, /^Edit[123]$/, 'the keys stay in the fraction box');
                        if (k === 'b' || k === '\r') {
                            await page.tap(k === 'b' ? '#KeyB' : '#KeyEnter');
                            native.add(`fkey ${at.slice(4)} ${k === 'b' ? 'b' : 'Enter'}`);
                        } else {
                            native.add(...await typeFractionKeys(page, k));
                        }
                    }
                };
                const whole = answers[0].slice(0, answers[0].indexOf('b'));
                const wrong = String(Number(whole) === 99 ? 98 : Number(whole) + 1);
                await tapKeys(wrong + answers[0].slice(whole.length));
                await tapKeys(answers[1]);
                const drawn = JSON.parse(await page.evaluate(() => window.rukoSession.picture()))
                    .filter((c) => c[0] === 'text' && c[3].trim() === wrong && c[2] >= 96 && c[2] < 192).pop();
                assert.ok(drawn, 'the wrong whole part is drawn');
                const s = await screen(page);
                const at = pagePoint(s, native.view(s.area), drawn[1] + 30, drawn[2] + 30);
                await page.touchscreen.tap(at.x, at.y);
                native.add(`click ${drawn[1] + 30} ${drawn[2] + 30}`);
                await settled(page);
                const opened = await inView('the whole part opened by the tap');
                assert.equal(opened.s.active, 'Edit1');
                await tapKeys(`${whole}\r`);
                await page.tap('#SpeedButton3');
                native.add('command check');
                await settled(page);
                const { s: checked, v } = await inView('after "Kontrol"');
                assert.equal(checked.announcement, v.spoken.announcement.join('\n'));
                assert.deepEqual(v.spoken.announcement, ['Opgave 1: OK', 'Opgave 2: OK']);
            });
        }

        if (name === 'laptop') {
            await h.step(where('zoomed in, the box being typed in is scrolled into view'), async () => {
                await training(page, 16);
                native.add('training 16');
                await settled(page);
                for (let i = 0; i < 5; ++i) {
                    await chord(page, 'Control', '+');
                    native.add('zoom in');
                }
                await settled(page);
                const { v } = await placed('type 16 zoomed in');
                assert.ok(v.placement.percent > 100, `zoomed to ${v.placement.percent} %`);
                native.add(...await typeTextAnswers(page, (await rightAnswers(page)).slice(0, 3), 'zoomed'));
                const seen = await page.evaluate(() => {
                    const area = document.getElementById('Panel3').getBoundingClientRect();
                    const box = document.activeElement.getBoundingClientRect();
                    const outer = document.getElementById('Panel3');
                    return {
                        id: document.activeElement.id, scrolled: outer.scrollTop + outer.scrollLeft,
                        inside: box.top >= area.top && box.bottom <= area.bottom && box.left >= area.left && box.right <= area.right,
                    };
                });
                h.note(`zoomed to ${v.placement.percent} %, the area scrolled ${seen.scrolled} px to ${seen.id}`);
                assert.ok(seen.scrolled > 0, 'the area has scrolled');
                assert.equal(seen.id, 'Edit7');
                assert.ok(seen.inside, 'the focused box is inside the drawing area');
                await chord(page, 'Control', '0');
                native.add('zoom fit');
                await settled(page);
                await inView('type 16 fitted again');
            });
        }
        await page.close();
    }
});
