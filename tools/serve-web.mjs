#!/usr/bin/env node
// Serves the browser edition's pages (build-web/pages) on this machine only,
// for trying them and for the browser tests:
//   node tools/serve-web.mjs FOLDER [PORT]
// PORT 0 (the default) takes any free port. The first line on standard output
// is the address, http://127.0.0.1:PORT/, for a person or a test to read.
//
// A folder is served as it is, nothing more: only files of the kinds the pages
// are made of, only GET and HEAD, never a path that leaves the folder. Every
// answer says no-cache, so a rebuilt page is seen at once; keeping the pages
// offline is the service worker's work, not the HTTP cache's.
// Node's own modules only, from Node 18 on.
import { createReadStream, promises as fs } from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

export const CONTENT_TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.json': 'application/json',
    '.webmanifest': 'application/manifest+json',
    // Without this type the browser compiles a module only after it has all
    // of it, not while it streams in.
    '.wasm': 'application/wasm',
    '.svg': 'image/svg+xml',
    '.png': 'image/png',
    '.ico': 'image/x-icon',
    '.txt': 'text/plain; charset=utf-8',
    '.woff2': 'font/woff2',
};

// The path of a request target inside the folder, or the status that refuses
// it: 400 for a target no browser sends for a page (not a plain path, a NUL,
// a backslash, a "." or ".." step however it is encoded), 404 for a hidden
// file or one of a kind the pages do not have.
export function resolveTarget(root, target) {
    if (typeof target !== 'string' || !target.startsWith('/') || target.startsWith('//')) return { status: 400 };
    const pathPart = target.split(/[?#]/, 1)[0];
    let decoded;
    try {
        decoded = decodeURIComponent(pathPart);
    } catch {
        return { status: 400 };
    }
    if (decoded.includes('\0') || decoded.includes('\\')) return { status: 400 };
    const steps = decoded.split('/').slice(1);
    if (steps.some((s) => s === '.' || s === '..')) return { status: 400 };
    if (steps.some((s) => s.startsWith('.'))) return { status: 404 };
    if (steps[steps.length - 1] === '') steps[steps.length - 1] = 'index.html';
    const file = path.join(root, ...steps);
    // Lexically inside, whatever the steps were; the folder's own links are
    // followed, as the build may link the module into it.
    if (file !== root && !file.startsWith(root + path.sep)) return { status: 400 };
    const type = CONTENT_TYPES[path.extname(file).toLowerCase()];
    if (!type) return { status: 404 };
    return { file, type };
}

function refuse(res, status, headers = {}) {
    const text = `${status} ${http.STATUS_CODES[status]}\n`;
    res.writeHead(status, {
        'Content-Type': 'text/plain; charset=utf-8',
        'Content-Length': Buffer.byteLength(text),
        'Cache-Control': 'no-cache',
        ...headers,
    });
    res.end(res.req.method === 'HEAD' ? undefined : text);
}

async function answer(root, req, res) {
    if (req.method !== 'GET' && req.method !== 'HEAD') return refuse(res, 405, { Allow: 'GET, HEAD' });
    const found = resolveTarget(root, req.url);
    if (found.status) return refuse(res, found.status);
    let stat;
    try {
        stat = await fs.stat(found.file);
    } catch {
        return refuse(res, 404);
    }
    if (!stat.isFile()) return refuse(res, 404);
    res.writeHead(200, {
        'Content-Type': found.type,
        'Content-Length': stat.size,
        'Cache-Control': 'no-cache',
        'Last-Modified': stat.mtime.toUTCString(),
        'X-Content-Type-Options': 'nosniff',
    });
    if (req.method === 'HEAD') return res.end();
    const stream = createReadStream(found.file);
    stream.on('error', () => res.destroy());
    stream.pipe(res);
}

// Starts serving `folder` on 127.0.0.1:port; resolves to { server, url }.
export async function serve(folder, port = 0) {
    const root = path.resolve(folder);
    const stat = await fs.stat(root);
    if (!stat.isDirectory()) throw new Error(`${folder} is not a folder`);
    const server = http.createServer((req, res) => {
        answer(root, req, res).catch(() => {
            if (!res.headersSent) refuse(res, 500);
            else res.destroy();
        });
    });
    // Keep-alive sockets would hold a closing server open.
    server.keepAliveTimeout = 1000;
    await new Promise((resolve, reject) => {
        server.once('error', reject);
        server.listen(port, '127.0.0.1', resolve);
    });
    return { server, url: `http://127.0.0.1:${server.address().port}/` };
}

async function main(args) {
    const [folder, portText = '0'] = args;
    const port = Number(portText);
    if (!folder || args.length > 2 || !/^\d+$/.test(portText) || port > 65535) {
        console.error('usage: node tools/serve-web.mjs FOLDER [PORT]   (PORT 0: any free port)');
        process.exit(2);
    }
    let served;
    try {
        served = await serve(folder, port);
    } catch (err) {
        console.error(`serve-web: ${err.message}`);
        process.exit(1);
    }
    console.log(served.url);
    const stop = () => {
        served.server.close(() => process.exit(0));
        served.server.closeAllConnections?.();
    };
    process.on('SIGINT', stop);
    process.on('SIGTERM', stop);
}

// Run as a program, not imported (the browser tests serve from their own process).
if (process.argv[1] && import.meta.url === pathToFileURL(path.resolve(process.argv[1])).href) {
    main(process.argv.slice(2));
}
