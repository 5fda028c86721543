#!/usr/bin/env bash
# A longer fuzz run than the test suite's twenty seconds, for developers:
#   tools/fuzz.sh [SECONDS]      (default 600)
# Builds the sanitizer configuration with clang (as test.sh does) and runs
# libFuzzer with a corpus kept in build-asan/fuzz-corpus between runs. A crash
# leaves its input as build-asan/crash-*; replay it with
#   build-asan/ruko_fuzz build-asan/crash-...
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
CC=clang CXX=clang++ cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRUKO_SANITIZE=ON \
    -DRUKO_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan -j"$(nproc)" --target ruko_fuzz
mkdir -p build-asan/fuzz-corpus
cd build-asan
exec ./ruko_fuzz -max_total_time="$seconds" -max_len=128 -jobs="$(nproc)" -workers="$(nproc)" fuzz-corpus
