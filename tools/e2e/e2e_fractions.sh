#!/usr/bin/env bash
# End-to-end: a fraction screen (type 9, then type 11) in the real program under
# Xvfb, answered by keys and a mouse click as a pupil would, checked with
# "Kontrol" and "Facit". Screenshots stay in WORKDIR to be looked at.
# Usage: e2e_fractions.sh PATH/TO/ruko WORKDIR
set -euo pipefail
RUKO=${1:?path to ruko}
WORK=${2:-/tmp/ruko-e2e-fractions}
mkdir -p "$WORK"
source "$(dirname "$0")/xvfb_lib.sh"
trap ruko_cleanup EXIT INT TERM

RUKO_KEY_PAUSE=0.15
RUKO_TYPE_DELAY=60
ruko_start_program "$RUKO"

# "Træning" > "1. Hele tal", then "Ny opgavetype" eight times: type 9.
key F10 Right
key Return
for i in 1 2 3 4 5 6 7 8; do key alt+t; done
shot type9-fresh
# Where the picture is on the screen: its frame's black top line is picture y 85.
convert "$WORK/type9-fresh.png" -crop 1x600+680+0 +repage txt:- >"$WORK/column.txt"
FRAME_Y=$(grep -m1 -i "#000000" "$WORK/column.txt" | sed 's/^0,\([0-9]*\):.*/\1/' || true)
[ -n "$FRAME_Y" ] || fail "no task frame on the screen"
DY=$((FRAME_Y - 85))
# Mark and key columns (picture x 470.. and 570..) over both tasks.
marks() { ruko_count_colour "$WORK/$1.png" 470 $((DY + 90)) 95 200 0000FF; }
keys() { ruko_count_colour "$WORK/$1.png" 570 $((DY + 90)) 110 200 0000FF; }
[ "$(marks type9-fresh)" -eq 0 ] || fail "marks on a fresh screen"

# Task 1: a mixed number 1 2/3; task 2 opens by itself: a whole number 5.
typed "1b2"; key Return; typed "3"; key Return
typed "5"; key Return
shot type9-answered
# A click on task 1's numerator (picture column 47, line 5) reopens it; 1 replaces 2.
timeout 10 xdotool mousemove $((8 * 47 + 46 + 12)) $((DY + 16 * 5 + 35 + 20)) click 1
sleep 0.3
shot type9-reopened
typed "1"; key Return
key alt+k
shot type9-kontrol
MARKS=$(marks type9-kontrol)
[ "$MARKS" -gt 50 ] || fail "no marks after Alt+K on type 9 ($MARKS blue pixels)"
key alt+f
shot type9-facit
KEYS=$(keys type9-facit)
[ "$KEYS" -gt 50 ] || fail "no answer key after Alt+F on type 9 ($KEYS blue pixels)"

# Type 11: "Ny opgavetype" twice. A plain fraction and a whole number.
key alt+t; key alt+t
shot type11-fresh
typed "b3"; key Return; typed "4"; key Return
typed "7"; key Return
shot type11-answered
key alt+k
shot type11-kontrol
[ "$(marks type11-kontrol)" -gt 50 ] || fail "no marks after Alt+K on type 11"
key alt+f
shot type11-facit
[ "$(keys type11-facit)" -gt 50 ] || fail "no answer key after Alt+F on type 11"

kill -0 "$RUKO_PID" 2>/dev/null || fail "the program ended"
echo "PASS: type 9 marks $MARKS px, key $KEYS px; screenshots in $WORK"
