#!/usr/bin/env bash
# End-to-end: the real program under Xvfb, driven by keys as a pupil would.
# Opens "Træning" > "1. Hele tal" from the keyboard, types answers, presses
# Alt+K and Alt+F, and checks the screen for the red marks and the blue key.
# Usage: e2e_training.sh PATH/TO/ruko WORKDIR
set -euo pipefail
RUKO=${1:?path to ruko}
WORK=${2:-/tmp/ruko-e2e}
mkdir -p "$WORK"
source "$(dirname "$0")/xvfb_lib.sh"
trap ruko_cleanup EXIT INT TERM

fail() { echo "FAIL: $*" >&2; exit 1; }
key() { timeout 10 xdotool key --delay 30 "$@"; sleep 0.15; }

ruko_start_xvfb
QT_QPA_PLATFORM=xcb RUKO_TRACE_STARTUP=1 "$RUKO" 2>"$WORK/stderr.log" &
RUKO_PID=$!

WID=$(timeout 20 xdotool search --sync --onlyvisible --name "Ruko:" | head -n1) || fail "no main window"
[ -n "$WID" ] || fail "no main window"
NAME=$(xdotool getwindowname "$WID")
[ "$NAME" = "   Ruko:   Færdighedsregning   Version 290306" ] || fail "caption is '$NAME'"
timeout 10 xdotool windowfocus --sync "$WID" || fail "cannot focus the main window"
sleep 0.3

# F10 opens "Filer"; Right goes on to "Træning"; Enter takes "1. Hele tal".
key F10 Right
key Return
sleep 0.3

# Four wrong answers (the numbers are random; 1 is never a result of type 1).
for i in 1 2 3 4; do key 1 Return; done

SHOT="$WORK/before.png"
import -window root "$SHOT"
# The exercise window starts below the menu bar; take the mark and key columns
# over the whole height. Mark column: right of the 100 px boxes at x = 246.
MARK_X=351; KEY_X=437
RED0=$(ruko_count_colour "$SHOT" $MARK_X 0 80 1024 FF0000)
BLUE0=$(ruko_count_colour "$SHOT" $KEY_X 0 100 1024 0000FF)
[ "$RED0" -eq 0 ] || fail "red in the mark column before Kontrol ($RED0)"
[ "$BLUE0" -eq 0 ] || fail "blue in the key column before Facit ($BLUE0)"

key alt+k
SHOT="$WORK/kontrol.png"
import -window root "$SHOT"
RED=$(ruko_count_colour "$SHOT" $MARK_X 0 80 1024 FF0000)
[ "$RED" -gt 100 ] || fail "no red Fejl marks after Alt+K ($RED red pixels)"

key alt+f
SHOT="$WORK/facit.png"
import -window root "$SHOT"
BLUE=$(ruko_count_colour "$SHOT" $KEY_X 0 100 1024 0000FF)
[ "$BLUE" -gt 100 ] || fail "no blue answer key after Alt+F ($BLUE blue pixels)"

# A key in a box takes the marks and the key away again.
key BackSpace
SHOT="$WORK/cleared.png"
import -window root "$SHOT"
RED2=$(ruko_count_colour "$SHOT" $MARK_X 0 80 1024 FF0000)
BLUE2=$(ruko_count_colour "$SHOT" $KEY_X 0 100 1024 0000FF)
[ "$RED2" -eq 0 ] && [ "$BLUE2" -eq 0 ] || fail "marks stay after typing (red $RED2, blue $BLUE2)"

# Text that comes by other ways than plain keys obeys the key filter too: dead
# keys (the input method makes "é" and "ä" of them) and a middle click, which
# pastes the X11 selection. Box 4 is empty and has the focus here.
key dead_acute e dead_diaeresis a dead_acute space
printf '日本€ 1' | timeout 20 xclip -selection primary -loops 1 &
XCLIP_PID=$!
sleep 0.3
# Box 4 of type 1 sits at picture x 246, y 35 * 5 + 60; the picture starts where
# the frame's black top line (picture y 85) shows on the screen.
convert "$SHOT" -crop 1x600+680+0 +repage txt:- >"$WORK/column.txt"
FRAME_Y=$(grep -m1 -i "#000000" "$WORK/column.txt" | sed 's/^0,\([0-9]*\):.*/\1/' || true)
[ -n "$FRAME_Y" ] || fail "no task frame on the screen"
timeout 10 xdotool mousemove 296 $((FRAME_Y - 85 + 35 * 5 + 60 + 12)) click 2
sleep 0.3
kill "$XCLIP_PID" 2>/dev/null || true
key Return alt+k
SHOT="$WORK/other-ways.png"
import -window root "$SHOT"
RED3=$(ruko_count_colour "$SHOT" $MARK_X 0 80 1024 FF0000)
# Three "Fejl" for boxes 1-3; a fourth would mean box 4 took the text.
[ "$RED3" -gt $((RED / 2)) ] && [ "$RED3" -lt $((RED * 7 / 8)) ] ||
    fail "box 4 took text past the key filter (red $RED3 against $RED for four marks)"

kill -0 "$RUKO_PID" 2>/dev/null || fail "the program ended"
grep -h "first paint" "$WORK/stderr.log" || true
echo "PASS: red marks $RED px, blue key $BLUE px"
