#!/usr/bin/env bash
# Builds Ruko and starts it.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/ensure-packages.sh g++ make cmake qt6-base-dev qt6-svg-dev libgtest-dev libbenchmark-dev fonts-liberation2 \
    qt6-translations-l10n
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" 2>&1 | { grep -vE "^\[ *[0-9]+%\]" || true; }
exec build/ruko "$@"
