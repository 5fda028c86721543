// Loads the WebAssembly module (build-web/src/web/ruko.js) into Node.
import { createRequire } from 'node:module';
import path from 'node:path';

export async function loadRuko(jsPath) {
    const require = createRequire(import.meta.url);
    const createRuko = require(path.resolve(jsPath));
    return createRuko();
}
