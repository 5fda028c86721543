#!/usr/bin/env bash
# PNG pictures of the exercise window for the given training types, for a
# developer to look at: type-NN.png (fresh screen), -kontrol.png, -facit.png.
# Usage: screenshots.sh BUILD_DIR OUT_DIR TYPE... [--seed N]
set -euo pipefail
BUILD=${1:?build directory}
OUT=${2:?output directory}
shift 2
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} exec "$BUILD/ruko-screens" "$OUT" "$@"
