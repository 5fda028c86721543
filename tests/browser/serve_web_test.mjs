// tools/serve-web.mjs as run.sh and a person start it: the address on its
// first line, the pages' kinds of files with their types, nothing outside the
// folder whatever the request says, GET and HEAD only.
// Usage: node serve_web_test.mjs
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdtempSync, mkdirSync, rmSync, writeFileSync } from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import { fileURLToPath } from 'node:url';

const server = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../tools/serve-web.mjs');
const scratch = mkdtempSync(path.join(os.tmpdir(), 'serve-web-'));
const site = path.join(scratch, 'pages');
// Beside the served folder: what a path that escapes it would reach.
const SECRET = 'not to be served';

// name, content, Content-Type
const FILES = [
    ['index.html', '<!doctype html><title>Ruko</title>', 'text/html; charset=utf-8'],
    ['ruko.js', 'var createRuko;', 'text/javascript; charset=utf-8'],
    ['page.mjs', 'export {};', 'text/javascript; charset=utf-8'],
    ['ruko.css', 'body{}', 'text/css; charset=utf-8'],
    ['data.json', '{}', 'application/json'],
    ['manifest.webmanifest', '{"name":"Ruko"}', 'application/manifest+json'],
    ['ruko.wasm', Buffer.from([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]), 'application/wasm'],
    ['icons/ruko.svg', '<svg xmlns="http://www.w3.org/2000/svg"/>', 'image/svg+xml'],
    ['icons/ruko-192.png', Buffer.from([0x89, 0x50, 0x4e, 0x47]), 'image/png'],
    ['sw.js', 'self.addEventListener("fetch", () => {});', 'text/javascript; charset=utf-8'],
    ['med mellemrum.js', '1;', 'text/javascript; charset=utf-8'],
];

function start(args) {
    const child = spawn(process.execPath, [server, ...args], { stdio: ['ignore', 'pipe', 'pipe'] });
    let out = '';
    let err = '';
    child.stderr.on('data', (d) => { err += d; });
    const exited = new Promise((resolve) => child.on('exit', (code) => resolve({ code, out, err })));
    const first = new Promise((resolve, reject) => {
        child.stdout.on('data', (d) => {
            out += d;
            if (out.includes('\n')) resolve(out.split('\n')[0]);
        });
        exited.then(({ code }) => reject(new Error(`serve-web exited (${code}) before its address: ${err}`)));
    });
    first.catch(() => {}); // read by whoever waits for the address
    return { child, first, exited };
}

// One raw request, as written, so that nothing on the way tidies the path.
function raw(port, requestLine, extraHeaders = '') {
    return new Promise((resolve, reject) => {
        const socket = net.connect(port, '127.0.0.1');
        let data = '';
        socket.on('connect', () => socket.write(`${requestLine}\r\nHost: 127.0.0.1\r\nConnection: close\r\n${extraHeaders}\r\n`));
        socket.on('data', (d) => { data += d.toString('latin1'); });
        socket.on('end', () => {
            const [head, ...body] = data.split('\r\n\r\n');
            const [status, ...lines] = head.split('\r\n');
            const headers = {};
            for (const l of lines) {
                const i = l.indexOf(':');
                headers[l.slice(0, i).toLowerCase()] = l.slice(i + 1).trim();
            }
            resolve({ status: Number(status.split(' ')[1]), headers, body: body.join('\r\n\r\n') });
        });
        socket.on('error', reject);
    });
}

let running;
let port;
before(async () => {
    mkdirSync(path.join(site, 'icons'), { recursive: true });
    mkdirSync(path.join(site, 'empty'));
    for (const [name, content] of FILES) writeFileSync(path.join(site, name), content);
    writeFileSync(path.join(site, 'OPG_6b.DOC'), 'sheet');
    writeFileSync(path.join(site, '.hidden.js'), 'x');
    writeFileSync(path.join(scratch, 'secret.txt'), SECRET);
    writeFileSync(path.join(scratch, 'secret.html'), SECRET);
    running = start([site, '0']);
    const address = await running.first;
    assert.match(address, /^http:\/\/127\.0\.0\.1:\d+\/$/);
    port = Number(new URL(address).port);
    assert.ok(port > 0);
});
after(() => {
    running?.child.kill();
    rmSync(scratch, { recursive: true, force: true });
});

describe('the pages', () => {
    it('are served with their types, no-cache, whole', async () => {
        for (const [name, content, type] of FILES) {
            const res = await fetchPath(`/${name.split('/').map(encodeURIComponent).join('/')}`);
            assert.equal(res.status, 200, name);
            assert.equal(res.headers.get('content-type'), type, name);
            assert.equal(res.headers.get('cache-control'), 'no-cache', name);
            assert.deepEqual(Buffer.from(await res.arrayBuffer()), Buffer.from(content), name);
        }
    });

    it('give index.html for the folder, whatever the query', async () => {
        for (const target of ['/', '/?seed=7', '/index.html?seed=7#x']) {
            const res = await fetchPath(target);
            assert.equal(res.status, 200, target);
            assert.equal(await res.text(), FILES[0][1], target);
        }
    });

    it('answer HEAD with the headers of GET and no body', async () => {
        const res = await raw(port, 'HEAD /ruko.wasm HTTP/1.1');
        assert.equal(res.status, 200);
        assert.equal(res.headers['content-type'], 'application/wasm');
        assert.equal(res.headers['content-length'], '8');
        assert.equal(res.body, '');
        const missing = await raw(port, 'HEAD /nothing.js HTTP/1.1');
        assert.equal(missing.status, 404);
        assert.equal(missing.body, '');
    });

    it('are all there is: 404 for what is missing, hidden or of another kind', async () => {
        // A file the pages only ever download ("Print til fil" makes them in
        // the page), a hidden file, a folder without index, no file at all.
        for (const target of ['/OPG_6b.DOC', '/.hidden.js', '/empty/', '/empty', '/nothing.html', '/icons/', '/index.html/']) {
            const res = await fetchPath(target);
            assert.equal(res.status, 404, target);
            assert.equal(res.headers.get('cache-control'), 'no-cache', target);
        }
    });
});

describe('a path out of the folder', () => {
    // Each written as it would reach the server from a hand-made request.
    const ESCAPES = [
        'GET /../secret.txt HTTP/1.1',
        'GET /icons/../../secret.txt HTTP/1.1',
        'GET /%2e%2e/secret.txt HTTP/1.1',
        'GET /%2E%2E/secret.html HTTP/1.1',
        'GET /icons/%2e%2e%2f%2e%2e%2fsecret.txt HTTP/1.1',
        'GET /..%5csecret.txt HTTP/1.1',
        'GET /..\\secret.txt HTTP/1.1',
        `GET /${'%2e%2e/'.repeat(20)}etc/passwd HTTP/1.1`,
        'GET //etc/passwd HTTP/1.1',
        `GET ${scratch}/secret.txt HTTP/1.1`,
        `GET http://127.0.0.1/../secret.txt HTTP/1.1`,
        'GET /index.html%00.png HTTP/1.1',
        'GET /%00 HTTP/1.1',
        'GET /%zz HTTP/1.1',
        'GET * HTTP/1.1',
    ];
    it('is refused and shows nothing of what lies outside', async () => {
        for (const line of ESCAPES) {
            const res = await raw(port, line);
            assert.ok(res.status === 400 || res.status === 404, `${line}: ${res.status}`);
            assert.ok(!res.body.includes(SECRET) && !res.body.includes('root:'), line);
        }
    });
});

describe('methods', () => {
    it('other than GET and HEAD are refused with 405 and Allow', async () => {
        for (const method of ['POST', 'PUT', 'DELETE', 'OPTIONS', 'PATCH']) {
            const res = await raw(port, `${method} /index.html HTTP/1.1`, 'Content-Length: 0\r\n');
            assert.equal(res.status, 405, method);
            assert.equal(res.headers.allow, 'GET, HEAD', method);
        }
    });
});

describe('the program', () => {
    it('listens on 127.0.0.1 only', async () => {
        const other = await new Promise((resolve) => {
            const s = net.connect({ port, host: '::1' });
            s.on('connect', () => { s.destroy(); resolve('connected'); });
            s.on('error', (e) => resolve(e.code));
        });
        assert.notEqual(other, 'connected');
    });

    it('takes the port it is given, and refuses one in use', async () => {
        const again = start([site, String(port)]);
        const { code, err } = await again.exited;
        assert.equal(code, 1);
        assert.match(err, /serve-web: /);
    });

    it('refuses bad arguments with its usage', async () => {
        for (const args of [[], [site, 'x'], [site, '70000'], [site, '-1'], [site, '0', 'more']]) {
            const { code, err } = await start(args).exited;
            assert.equal(code, 2, args.join(' '));
            assert.match(err, /usage/, args.join(' '));
        }
        const { code } = await start([path.join(scratch, 'secret.txt')]).exited;
        assert.equal(code, 1);
        assert.equal((await start([path.join(scratch, 'no-such')]).exited).code, 1);
    });
});

function fetchPath(target) {
    return fetch(`http://127.0.0.1:${port}${target}`);
}
