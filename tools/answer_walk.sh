#!/usr/bin/env bash
# A longer random walk over the exercise flow, the fraction editor and what the
# window shows than the test suite's 300 walks of 150 steps, for developers:
#   tools/answer_walk.sh [WALKS] [STEPS] [FIRST_SEED]   (default 100000 300 1)
# A broken invariant prints its seed and the walk shrunk to the steps that
# matter; rerun one seed with RUKO_WALK_SEED=N RUKO_WALKS=1.
set -euo pipefail
cd "$(dirname "$0")/.."
walks=${1:-100000}
steps=${2:-300}
first=${3:-1}
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRUKO_WERROR=ON >/dev/null
cmake --build build-test -j"$(nproc)" --target ruko_core_tests
RUKO_WALKS=$walks RUKO_WALK_STEPS=$steps RUKO_WALK_SEED=$first \
    exec build-test/ruko_core_tests --gtest_filter='AnswerWalk.*'
