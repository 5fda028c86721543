#!/usr/bin/env bash
# Builds Ruko and runs every test headless (unit, window and end-to-end tests).
set -euo pipefail
cd "$(dirname "$0")"
bash tools/ensure-packages.sh g++ make cmake qt6-base-dev libgtest-dev libbenchmark-dev \
    fonts-liberation2 xvfb xdotool xclip imagemagick poppler-utils xauth
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRUKO_WERROR=ON >/dev/null
cmake --build build-test -j"$(nproc)" 2>&1 | { grep -vE "^\[ *[0-9]+%\]" || true; }
cd build-test
exec ctest --output-on-failure -j"$(nproc)"
