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

RUKO_TYPE_DELAY=60
ruko_start_program "$RUKO"

# "Træning" > "1. Hele tal", then "Ny opgavetype" eight times: type 9.
key F10 Right
key Return
for i in 1 2 3 4 5 6 7 8; do key alt+t; done
ruko_copy_until type9 "Type +9:"
# Where the picture is on the screen and at what factor the window shows it.
found() { ruko_find_picture "$WORK/$1.png"; }
ruko_shot_until type9-fresh found
# Mark and key columns (picture x 470.. and 570..) over both tasks.
marks() { ruko_count_picture "$WORK/$1.png" 470 90 95 200 0000FF; }
keys() { ruko_count_picture "$WORK/$1.png" 570 90 110 200 0000FF; }
[ "$(marks type9-fresh)" -eq 0 ] || fail "marks on a fresh screen"
marked() { [ "$(marks "$1")" -gt 50 ]; }
keyed() { [ "$(keys "$1")" -gt 50 ]; }

# Task 1: a mixed number 1 2/3; task 2 opens by itself: a whole number 5.
typed "1b2"; key Return; typed "3"; key Return
typed "5"; key Return
shot type9-answered
# A click on task 1's numerator (picture column 47, line 5) reopens it; 1 replaces 2.
ruko_click_picture $((8 * 47 + 46 + 12)) $((16 * 5 + 35 + 20))
typed "1"; key Return
ruko_copy_until type9-reopened " 1 1/3"
key alt+k
ruko_shot_until type9-kontrol marked
MARKS=$(marks type9-kontrol)
key alt+f
ruko_shot_until type9-facit keyed
KEYS=$(keys type9-facit)

# Type 11: "Ny opgavetype" twice. A plain fraction and a whole number.
key alt+t; key alt+t
ruko_copy_until type11 "Type 11:"
shot type11-fresh
[ "$(marks type11-fresh)" -eq 0 ] || fail "marks of type 9 stay on type 11"
typed "b3"; key Return; typed "4"; key Return
typed "7"; key Return
key alt+k
ruko_shot_until type11-kontrol marked
key alt+f
ruko_shot_until type11-facit keyed

kill -0 "$RUKO_PID" 2>/dev/null || fail "the program ended"
echo "PASS: type 9 marks $MARKS px, key $KEYS px; screenshots in $WORK"
