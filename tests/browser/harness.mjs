// What every browser test of the pages shares: the pages served on
// 127.0.0.1, one Debian chromium driven by puppeteer-core, pages at the
// viewports of the schools' devices, and the guards that fail a test
// whatever it checks: a request that leaves 127.0.0.1 (from a page, a worker
// or the browser itself), an error on a page's console, an uncaught error.
// The browser is closed on every way out, a watchdog included, so no chromium
// outlives its test.
//
//   await browserTest('name', async (h) => { const page = await h.open(); … });
//   node some_test.mjs PAGES_DIR [NATIVE_DIR]
import assert from 'node:assert/strict';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve } from '../../tools/serve-web.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));

export const VIEWPORTS = {
    laptop: { width: 1366, height: 768 },     // a Chromebook, a school laptop
    desktop: { width: 1920, height: 1080 },   // a classroom PC
    ipad: { width: 768, height: 1024, deviceScaleFactor: 2, hasTouch: true, isMobile: false },
};

async function loadPuppeteer() {
    try {
        return (await import('puppeteer-core')).default;
    } catch (err) {
        console.error(`puppeteer-core is missing: run "npm ci" in ${here} (test.sh does) (${err.message})`);
        process.exit(1);
    }
}

// A proxy that answers nothing: the browser sends it every request for an
// address other than the loopback ones, which it reaches directly, so it sees
// what a service worker asks for too, which a page's own events do not show.
// Anything arriving here would have left the machine. Debian's chromium asks
// Google's services for updates and accounts however it is started; those
// are the browser's, stopped here all the same, and never a page's (the page's
// own requests are checked on the page).
const BROWSERS_OWN = /(^|\.)(google\.com|googleapis\.com|gvt1\.com)(:\d+)?$/;
async function trap(seen) {
    const server = http.createServer((req, res) => {
        let host = '';
        try {
            host = new URL(req.url).host;
        } catch {
            // not a proxy request: recorded as it is
        }
        if (!BROWSERS_OWN.test(host)) seen.push(`${req.method} ${req.url}`);
        res.writeHead(403).end();
    });
    server.on('connect', (req, socket) => {
        if (!BROWSERS_OWN.test(req.url)) seen.push(`CONNECT ${req.url}`);
        socket.destroy();
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    return server;
}

function closeServer(server) {
    return new Promise((resolve) => {
        server.close(() => resolve());
        server.closeAllConnections?.();
    });
}

// The page's load state, set by the pages: "loading", "ready" or "failed".
// A page the browser could not load at all (its error page) is "none".
export async function waitForState(page, timeout = 20000) {
    await page.waitForFunction(() => location.protocol === 'chrome-error:' ||
        ['ready', 'failed'].includes(document.documentElement.dataset.state), { timeout });
    return page.evaluate(() => (location.protocol === 'chrome-error:' ? 'none' : document.documentElement.dataset.state));
}

// Installed before any of the page's own scripts: window.print records what
// the print view holds instead of opening the print dialog, and the moments
// of the load states are kept for the budgets.
function beforePageScripts() {
    window.__prints = [];
    window.print = () => {
        const view = document.getElementById('PrintView');
        window.__prints.push({
            // Each page's lines, in the order they are laid out.
            pages: view ? [...view.querySelectorAll('.page')].map((p) => [...p.querySelectorAll('pre')].map((l) => l.textContent)) : null,
            visible: !!view && view.getClientRects().length > 0,
        });
    };
    window.__stateAt = {};
    new MutationObserver(() => {
        const s = document.documentElement && document.documentElement.dataset.state;
        if (s && !(s in window.__stateAt)) window.__stateAt[s] = performance.now();
    }).observe(document, { attributes: true, subtree: true, attributeFilter: ['data-state'] });
}

export async function browserTest(title, body, { timeoutSeconds = 170 } = {}) {
    const [pagesDir, nativeDir] = process.argv.slice(2);
    if (!pagesDir) {
        console.error(`usage: node ${path.basename(process.argv[1])} PAGES_DIR [NATIVE_DIR]`);
        process.exit(2);
    }
    const puppeteer = await loadPuppeteer();
    const started = Date.now();
    const left = [];          // requests that reached the trap
    const failures = [];
    let passed = 0;
    let pending = [];         // guard findings not yet charged to a step
    let browser = null;
    const servers = [];

    const killBrowser = () => {
        const proc = browser && browser.process();
        if (proc && proc.exitCode === null && proc.signalCode === null) {
            try {
                process.kill(-proc.pid, 'SIGKILL');  // its own process group: renderers, GPU, zygote
            } catch {
                proc.kill('SIGKILL');
            }
        }
    };
    process.on('exit', killBrowser);
    const watchdog = setTimeout(() => {
        console.error(`FAIL ${title}: not done after ${timeoutSeconds} s`);
        killBrowser();
        process.exit(1);
    }, timeoutSeconds * 1000);
    watchdog.unref();
    for (const signal of ['SIGINT', 'SIGTERM', 'SIGHUP']) {
        process.on(signal, () => {
            killBrowser();
            process.exit(1);
        });
    }

    const trapServer = await trap(left);
    servers.push(trapServer);
    const site = await serve(pagesDir);
    servers.push(site.server);
    const ours = new Set([new URL(site.url).port]);  // the ports of the pages' servers

    browser = await puppeteer.launch({
        executablePath: process.env.RUKO_CHROMIUM || '/usr/bin/chromium',
        headless: true,
        // A pipe, not a port: chromium ends when this process does, however it ends.
        pipe: true,
        protocolTimeout: 60000,
        args: [
            '--no-sandbox',  // we run as root
            `--proxy-server=http://127.0.0.1:${trapServer.address().port}`,
            '--lang=da-DK',
            '--disable-dev-shm-usage',
            '--disable-component-update',
            '--disable-features=NetworkTimeServiceQuerying',
        ],
    });

    const h = {
        url: site.url,
        pagesDir: path.resolve(pagesDir),
        nativeDir: nativeDir && path.resolve(nativeDir),
        browser,
        VIEWPORTS,

        // Another server of the same folder, for a test that stops it, or of
        // another folder of the tests' own.
        async serveAgain(folder = pagesDir) {
            const s = await serve(folder);
            servers.push(s.server);
            ours.add(new URL(s.url).port);
            return { url: s.url, close: () => closeServer(s.server) };
        },

        // A page with the guards, at a viewport, in a context (a fresh one
        // is a first visit: no cache, no service worker).
        async newPage({ viewport = VIEWPORTS.desktop, context = null, allowErrors = [] } = {}) {
            const page = await (context || browser.defaultBrowserContext()).newPage();
            await page.setViewport(viewport);
            await page.evaluateOnNewDocument(beforePageScripts);
            const name = `page ${viewport.width}x${viewport.height}`;
            page.on('request', (req) => {
                const u = new URL(req.url());
                if (u.protocol === 'blob:' || u.protocol === 'data:') return;
                if (u.hostname !== '127.0.0.1' || !ours.has(u.port)) pending.push(`${name}: a request for ${req.url()}`);
            });
            page.on('console', (msg) => {
                if (msg.type() !== 'error') return;
                const text = `${msg.text()} ${msg.location()?.url || ''}`;
                if (!allowErrors.some((re) => re.test(text))) pending.push(`${name}: console error: ${text}`);
            });
            page.on('pageerror', (err) => {
                pending.push(`${name}: uncaught: ${err.message || err}`);
            });
            return page;
        },

        // A page opened on the pages at a seed, loaded and ready.
        async open({ seed = 1, viewport, context, query = '', origin } = {}) {
            const page = await h.newPage({ viewport, context });
            await h.goto(page, { seed, query, origin });
            return page;
        },

        async goto(page, { seed = 1, query = '', origin } = {}) {
            const base = origin || site.url;
            await page.goto(`${base}index.html?seed=${seed}${query}`, { waitUntil: 'domcontentloaded' });
            const state = await waitForState(page);
            if (state !== 'ready') {
                const said = await page.evaluate(() => document.getElementById('LoadError')?.textContent);
                throw new Error(`the page did not load: state ${state}, "${said}"`);
            }
        },

        // One named check: its failure is reported and the test goes on to
        // the next, so that one run shows every broken behaviour.
        async step(name, fn) {
            const t0 = Date.now();
            let error = null;
            let result;
            try {
                result = await fn();
            } catch (err) {
                error = err;
            }
            const found = pending.concat(left.splice(0).map((r) => `a request left 127.0.0.1: ${r}`));
            pending = [];
            if (!error && found.length === 0) {
                passed += 1;
                console.log(`ok   ${name} (${Date.now() - t0} ms)`);
                return result;
            }
            failures.push(name);
            console.log(`FAIL ${name} (${Date.now() - t0} ms)`);
            if (error) console.log(indent(error.stack || String(error)));
            for (const f of found) console.log(indent(f));
            return undefined;
        },

        note(text) {
            console.log(`     ${text}`);
        },
    };

    let crashed = null;
    try {
        await body(h);
    } catch (err) {
        crashed = err;
    }
    if (pending.length || left.length) {
        failures.push('after the last step');
        for (const f of pending.concat(left.map((r) => `a request left 127.0.0.1: ${r}`))) console.log(indent(f));
    }
    try {
        await Promise.race([browser.close(), new Promise((resolve) => setTimeout(resolve, 5000).unref())]);
    } catch {
        // killed below
    }
    killBrowser();
    await Promise.all(servers.map(closeServer));
    clearTimeout(watchdog);
    if (crashed) {
        failures.push('the test itself');
        console.log(`FAIL ${title}: ${crashed.stack || crashed}`);
    }
    const seconds = ((Date.now() - started) / 1000).toFixed(1);
    console.log(`${title}: ${passed} passed, ${failures.length} failed (${seconds} s)`);
    process.exit(failures.length ? 1 : 0);
}

function indent(text) {
    return String(text).split('\n').map((l) => `       ${l}`).join('\n');
}

export { assert };
