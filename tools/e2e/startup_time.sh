#!/usr/bin/env bash
# Start-up time and idle memory of the real program under Xvfb.
# Usage: startup_time.sh PATH/TO/ruko [RUNS]
# For each run: wall clock from just before the process is started to the
# first paint of the main window (the program reports the paint's wall clock
# when RUKO_TRACE_STARTUP is set), and the time inside main. Then the idle
# resident memory of one run after two seconds.
set -euo pipefail
RUKO=${1:?path to ruko}
RUNS=${2:-10}
source "$(dirname "$0")/xvfb_lib.sh"
trap ruko_cleanup EXIT INT TERM
ruko_start_xvfb
LOG=$(mktemp)
for i in $(seq 1 "$RUNS"); do
    : >"$LOG"
    T0=$(date +%s%3N)
    QT_QPA_PLATFORM=xcb RUKO_TRACE_STARTUP=1 "$RUKO" 2>"$LOG" &
    RUKO_PID=$!
    for _ in $(seq 1 200); do grep -q "first paint" "$LOG" && break; sleep 0.02; done
    LINE=$(grep "first paint" "$LOG" || true)
    [ -n "$LINE" ] || { echo "run $i: no first paint" >&2; exit 1; }
    PAINT=${LINE##*epoch_ms=}
    INMAIN=$(echo "$LINE" | sed -E 's/.*first paint ([0-9]+) ms.*/\1/')
    echo "run $i: process start to first paint $((PAINT - T0)) ms (inside main $INMAIN ms)"
    if [ "$i" -eq "$RUNS" ]; then
        # Idle: the resident size has not moved over six looks 50 ms apart.
        rss=$(ps -o rss= -p "$RUKO_PID") same=0
        for _ in $(seq 1 400); do
            sleep 0.05
            now=$(ps -o rss= -p "$RUKO_PID")
            if [ "$now" = "$rss" ]; then same=$((same + 1)); else same=0 rss=$now; fi
            [ "$same" -ge 6 ] && break
        done
        echo "idle resident memory: $rss kB"
    fi
    kill "$RUKO_PID"; wait "$RUKO_PID" 2>/dev/null || true
    RUKO_PID=""
done
rm -f "$LOG"
