// The pages without the network. After a first visit the service worker
// holds them: with the browser offline and the server gone, a reload still
// comes to a task screen, and the class page opens. On a first visit whose module cannot be had (not
// there, or not a module) the pupil gets a sentence in Danish, never a blank
// page.
// Usage: node offline_test.mjs PAGES_DIR
import { assert, browserTest, waitForState } from './harness.mjs';
import { screen, settled, training } from './ruko_page.mjs';

// The file refused, and how.
const BROKEN = [
    { file: 'ruko.wasm', status: 404, body: '' },
    { file: 'ruko.js', status: 404, body: '' },
    { file: 'ruko.wasm', status: 200, body: 'not a module', type: 'application/wasm' },
];

await browserTest('browser_offline', async (h) => {
    await h.step('a reload offline after the first visit comes to a task screen', async () => {
        // A first visit: its own profile, its own server to take away after.
        const context = await h.browser.createBrowserContext();
        const site = await h.serveAgain();
        const page = await h.newPage({ context });
        await h.goto(page, { origin: site.url });
        await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
        await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 10000 });
        await site.close();
        await page.setOfflineMode(true);
        await page.reload({ waitUntil: 'domcontentloaded' });
        assert.equal(await waitForState(page), 'ready');
        assert.ok(await page.evaluate(() => navigator.serviceWorker.controller !== null), 'the reload is the worker\'s');
        await training(page, 1);
        await settled(page);
        const s = await screen(page);
        assert.ok(s.shown && s.answers[0].visible, 'a task screen with its boxes');
        assert.match(s.pictureText, /^Type 1: Hele tal/);
        // The teacher's class page is kept with the pupil's.
        await page.goto(`${site.url}klasse.html`, { waitUntil: 'domcontentloaded' });
        assert.equal(await waitForState(page), 'ready', 'the class page offline');
        await page.close();
        await context.close();
    });

    for (const broken of BROKEN) {
        await h.step(`${broken.file} answered ${broken.status}${broken.body ? ` "${broken.body}"` : ''} on a first visit: one Danish sentence`, async () => {
            const context = await h.browser.createBrowserContext();
            const page = await h.newPage({
                context,
                // What the browser says of the refused file, and the module's own word on it.
                allowErrors: [new RegExp(broken.file.replace('.', '\\.')), /wasm|WebAssembly|Aborted|CompileError/],
            });
            await page.setRequestInterception(true);
            page.on('request', (req) => {
                if (new URL(req.url()).pathname.endsWith(`/${broken.file}`)) {
                    req.respond({ status: broken.status, contentType: broken.type || 'text/plain', body: broken.body });
                } else {
                    req.continue();
                }
            });
            await page.goto(`${h.url}index.html?seed=1`, { waitUntil: 'domcontentloaded' });
            assert.equal(await waitForState(page), 'failed');
            const shown = await page.evaluate(() => {
                const e = document.getElementById('LoadError');
                const r = e.getBoundingClientRect();
                return {
                    text: e.textContent.trim(),
                    visible: !e.hidden && r.width > 0 && r.height > 0 && r.top >= 0 && r.bottom <= window.innerHeight,
                    startPicture: !document.getElementById('Image1').hidden,
                };
            });
            assert.ok(shown.visible, 'the sentence is in view');
            assert.match(shown.text, /^Ruko .*[.!]$/s);
            assert.match(shown.text, /[æøå]|ikke|kunne/, 'in Danish');
            assert.doesNotMatch(shown.text, /error|failed|wasm|undefined|null/i, 'no word of the machine\'s');
            assert.equal(shown.startPicture, false, 'the start picture does not hide it');
            await page.close();
            await context.close();
        });
    }
});
