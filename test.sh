#!/usr/bin/env bash
# Builds Ruko and runs every test headless (core, tool, windows offscreen,
# end-to-end under Xvfb) three times: in the environment's locale, under a
# Danish locale, and built with AddressSanitizer and UndefinedBehaviorSanitizer
# (clang, with a short libFuzzer run among the tests); and the core's tests and
# the task-sheet tool once more built for WebAssembly with emscripten, under
# Node, the tool's output compared byte for byte with the native tool's, and
# the browser edition's pages driven in chromium.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/ensure-packages.sh g++ make cmake qt6-base-dev qt6-svg-dev libgtest-dev libbenchmark-dev \
    fonts-liberation2 xvfb xdotool xclip imagemagick poppler-utils xauth locales \
    clang libclang-rt-14-dev desktop-file-utils appstream groff-base dpkg-dev \
    qt6-translations-l10n lintian at-spi2-core python3-pyatspi dbus emscripten nodejs chromium
# Debian's nodejs comes without npm; another packaging of Node has its own.
command -v npm >/dev/null || bash tools/ensure-packages.sh npm

build() {  # build DIR, then cmake options
    local dir=$1; shift
    cmake -S . -B "$dir" "$@" >/dev/null
    cmake --build "$dir" -j"$(nproc)" 2>&1 | { grep -vE "^\[ *[0-9]+%\]" || true; }
}
suite() {  # suite TITLE DIR [VAR=VALUE...] [-- CTEST OPTIONS]: the suite, its log shown only when it fails
    local title=$1 dir=$2; shift 2
    local vars=() options=()
    while [ $# -gt 0 ] && [ "$1" != -- ]; do vars+=("$1"); shift; done
    if [ $# -gt 0 ]; then shift; options=("$@"); fi
    echo "== $title"
    if ! (cd "$dir" && env "${vars[@]}" ctest --output-on-failure -j"$(nproc)" "${options[@]}" >ctest.log 2>&1); then
        cat "$dir/ctest.log"
        exit 1
    fi
    grep -E "tests passed|Total Test time" "$dir/ctest.log"
}

build build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRUKO_WERROR=ON
CC=clang CXX=clang++ build build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRUKO_SANITIZE=ON \
    -DRUKO_BUILD_BENCH=OFF -DRUKO_CHECK_HEADERS=OFF
# The core and the tool for WebAssembly: emcmake names emscripten's toolchain
# (and says so on standard error, a line left out here).
emcmake cmake -S . -B build-web -DRUKO_WERROR=ON -DRUKO_NATIVE_TOOL="$PWD/build-test/ruko-opgaver" \
    -DRUKO_CHECK_HEADERS=OFF \
    2>&1 >/dev/null | { grep -v "^configure: " || true; }
cmake --build build-web -j"$(nproc)" 2>&1 | { grep -vE "^\[ *[0-9]+%\]" || true; }
# The browser tests' driver, puppeteer-core, exactly as the lock file has it
# (it brings no browser: the tests take Debian's chromium).
if [ ! -f tests/browser/node_modules/.package-lock.json ] ||
    [ tests/browser/package-lock.json -nt tests/browser/node_modules/.package-lock.json ]; then
    (cd tests/browser && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
fi

# Our own Danish locale, so that no machine needs one generated system-wide.
locales=$PWD/build-test/locale
if [ ! -f "$locales/da_DK.UTF-8/LC_NUMERIC" ]; then
    mkdir -p "$locales"
    localedef -i da_DK -f UTF-8 "$locales/da_DK.UTF-8"
fi
danish=(LOCPATH="$locales" LANG=da_DK.UTF-8 LC_ALL=da_DK.UTF-8 LANGUAGE=da)

suite "in the environment's locale" build-test
suite "under a Danish locale" build-test "${danish[@]}"
suite "in WebAssembly under Node" build-web -- -LE browser
suite "in Chromium" build-web -- -L browser
# The pages' measured times, which the suite's summary does not show.
grep -h "visit: task screen at\|median" build-web/Testing/Temporary/LastTest.log | sed 's/^ */   /' || true
echo "== built with AddressSanitizer and UndefinedBehaviorSanitizer, under a Danish locale"
cd build-asan
exec env "${danish[@]}" ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
    LSAN_OPTIONS="suppressions=$PWD/../tests/sanitizer-suppressions.txt:print_suppressions=0" \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --output-on-failure -j"$(nproc)"
