#!/usr/bin/env bash
# Start-up of the program against the floor (a bare Qt main window with a menu
# bar and a label, maximised: bench/floor_window.cpp), side by side under one
# Xvfb. The two are started alternately, each pair in the other order than the
# last, so that whatever else the machine does falls on both alike; the
# medians and their ratios are what count, never a time on its own.
#
# Usage: startup_ratio.sh [--runs N] [--max-time RATIO] [--max-rss RATIO] FLOOR RUKO
#   FLOOR  the built ruko_floor_window, RUKO the built ruko
#   --runs      measured runs of each (default 15), after one unmeasured pair
#   --max-time  highest ratio ruko/floor of the time to first paint (default 1.1)
#   --max-rss   highest ratio ruko/floor of the idle resident memory (default 1.15)
# Exits 1 when a ratio is over its limit, 2 on a run that failed.
#
# Each run: wall clock from just before the process is started to its first
# paint (both programs report the paint's wall clock when RUKO_TRACE_STARTUP is
# set); then VmRSS from /proc once the process is idle, i.e. its processor time
# and its resident memory stayed the same over several polls.
set -euo pipefail

RUNS=15
MAX_TIME=1.1
MAX_RSS=1.15
while [ $# -gt 0 ]; do
    case $1 in
    --runs) RUNS=$2; shift 2 ;;
    --max-time) MAX_TIME=$2; shift 2 ;;
    --max-rss) MAX_RSS=$2; shift 2 ;;
    -h|--help) sed -n '2,17p' "$0"; exit 0 ;;
    --) shift; break ;;
    -*) echo "unknown option $1" >&2; exit 2 ;;
    *) break ;;
    esac
done
FLOOR=$(realpath "${1:?path to ruko_floor_window}")
RUKO=$(realpath "${2:?path to ruko}")

source "$(dirname "$0")/e2e/xvfb_lib.sh"
WORK=$(mktemp -d)
trap 'ruko_cleanup; rm -rf "$WORK"' EXIT INT TERM
ruko_start_xvfb
cd "$WORK"  # whatever a program writes lands here

# Idleness is polled every 50 ms until it held IDLE_POLLS times.
IDLE_POLLS=6
LIMIT_S=60

# cpu_and_rss PID: "utime+stime VmRSS" of a running process, or nothing.
cpu_and_rss() {
    local stat rss
    local -a f
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
    stat=${stat##*) }                      # the fields after the command name
    read -r -a f <<<"$stat"
    rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$1/status" 2>/dev/null) || return 1
    echo "$(( f[11] + f[12] )) $rss"
}

# measure PROGRAM: one run, its result in MS and KB (and the part inside main in INMAIN).
# The program's standard error goes through a FIFO that this shell holds open
# (so the program never writes into a closed pipe) and reads line by line:
# the wait for the first paint takes no processor time from the program.
mkfifo "$WORK/stderr"
exec 3<>"$WORK/stderr"
measure() {
    local t0 line="" paint end prev cur same=0
    t0=$EPOCHREALTIME
    QT_QPA_PLATFORM=xcb RUKO_TRACE_STARTUP=1 "$1" 2>"$WORK/stderr" 3>&- &
    RUKO_PID=$!
    end=$((SECONDS + LIMIT_S))
    while :; do
        if read -r -t 0.5 -u 3 line; then
            case $line in *"first paint"*) break ;; esac
            continue
        fi
        kill -0 "$RUKO_PID" 2>/dev/null || { echo "$1 ended before its first paint" >&2; exit 2; }
        [ "$SECONDS" -lt "$end" ] || { echo "$1: no first paint in ${LIMIT_S} s" >&2; exit 2; }
    done
    paint=${line##*epoch_ms=}
    INMAIN=${line#*first paint }; INMAIN=${INMAIN%% ms*}
    prev=$(cpu_and_rss "$RUKO_PID") || { echo "$1 ended after its first paint" >&2; exit 2; }
    while [ "$same" -lt "$IDLE_POLLS" ]; do
        [ "$SECONDS" -lt "$end" ] || { echo "$1 never became idle" >&2; exit 2; }
        sleep 0.05
        cur=$(cpu_and_rss "$RUKO_PID") || { echo "$1 ended while idle" >&2; exit 2; }
        if [ "$cur" = "$prev" ]; then same=$((same + 1)); else same=0; prev=$cur; fi
    done
    kill "$RUKO_PID"; wait "$RUKO_PID" 2>/dev/null || true
    RUKO_PID=""
    while read -r -t 0.01 -u 3 line; do :; done  # what it wrote after the paint
    MS=$((paint - ${t0/[.,]/} / 1000)); KB=${prev#* }
}

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

measure "$FLOOR"  # the first start of each fills caches the others find full
measure "$RUKO"
: >"$WORK/floor" ; : >"$WORK/ruko"
for i in $(seq 1 "$RUNS"); do
    if [ $((i % 2)) -eq 1 ]; then
        measure "$FLOOR"; f="$MS $KB"; fm=$INMAIN; measure "$RUKO"; r="$MS $KB"; rm_=$INMAIN
    else
        measure "$RUKO"; r="$MS $KB"; rm_=$INMAIN; measure "$FLOOR"; f="$MS $KB"; fm=$INMAIN
    fi
    echo "$f" >>"$WORK/floor"; echo "$r" >>"$WORK/ruko"
    echo "run $i: floor ${f% *} ms (main $fm) ${f#* } kB, ruko ${r% *} ms (main $rm_) ${r#* } kB"
done

FT=$(cut -d' ' -f1 "$WORK/floor" | median); FR=$(cut -d' ' -f2 "$WORK/floor" | median)
RT=$(cut -d' ' -f1 "$WORK/ruko" | median); RR=$(cut -d' ' -f2 "$WORK/ruko" | median)
awk -v ft="$FT" -v fr="$FR" -v rt="$RT" -v rr="$RR" -v mt="$MAX_TIME" -v mr="$MAX_RSS" -v n="$RUNS" 'BEGIN {
    tr = rt / ft; mr_ = rr / fr
    printf "medians of %d runs: process start to first paint floor %.0f ms, ruko %.0f ms: %.2fx (limit %.2fx)\n", n, ft, rt, tr, mt
    printf "idle resident memory: floor %.1f MB, ruko %.1f MB: %.2fx (limit %.2fx)\n", fr / 1024, rr / 1024, mr_, mr
    bad = 0
    if (tr > mt) { print "start-up time over the limit"; bad = 1 }
    if (mr_ > mr) { print "idle memory over the limit"; bad = 1 }
    exit bad
}'
