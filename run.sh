#!/usr/bin/env bash
# Builds Ruko and starts it.
#   ./run.sh [ARGS...]   the desktop program (ARGS are its own)
#   ./run.sh web [PORT]  the browser edition, served on 127.0.0.1:PORT (8080)
set -euo pipefail
cd "$(dirname "$0")"
if [ "${1:-}" = web ]; then
    port=${2:-8080}
    bash tools/ensure-packages.sh make cmake emscripten nodejs
    # emcmake names emscripten's toolchain (and says so on standard error).
    emcmake cmake -S . -B build-web -DRUKO_CHECK_HEADERS=OFF 2>&1 >/dev/null | { grep -v "^configure: " || true; }
    cmake --build build-web --target ruko_pages -j"$(nproc)" 2>&1 | { grep -vE "^\[ *[0-9]+%\]" || true; }
    # Its first line is the address to open.
    exec node tools/serve-web.mjs build-web/pages "$port"
fi
bash tools/ensure-packages.sh g++ make cmake qt6-base-dev qt6-svg-dev libgtest-dev libbenchmark-dev fonts-liberation2 \
    qt6-translations-l10n
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" 2>&1 | { grep -vE "^\[ *[0-9]+%\]" || true; }
exec build/ruko "$@"
