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

ruko_start_xvfb
ruko_launch RUKO_TRACE_STARTUP=1 "$RUKO"

WID=$(ruko_window "Ruko:")
NAME=$(xdotool getwindowname "$WID")
[ "$NAME" = "   Ruko:   Færdighedsregning   Version 290306" ] || fail "caption is '$NAME'"
ruko_focus "$WID"

# F10 opens "Filer"; Right goes on to "Træning"; Enter takes "1. Hele tal".
key F10 Right
key Return
ruko_copy_until type1 "Type 1: Hele tal"
# The picture fits the window: where it is and at what factor.
found() { ruko_find_picture "$WORK/$1.png"; }
ruko_shot_until type1 found

# The mark and key columns over the picture's height. Mark column: right of
# the 100 px boxes at x = 246.
MARK_X=351; KEY_X=437
red() { ruko_count_picture "$WORK/$1.png" $MARK_X 0 80 480 FF0000; }
blue() { ruko_count_picture "$WORK/$1.png" $KEY_X 0 100 480 0000FF; }
# A count that two screenshots in a row agree on, so that no half-painted
# screen is taken as the measure.
steady() {
    local now
    now=$("$2" "$1")
    [ "$now" = "${STEADY:-}" ] && return 0
    STEADY=$now
    return 1
}

# Four wrong answers (the numbers are random; 1 is never a result of type 1).
for i in 1 2 3 4; do key 1 Return; done

SHOT="$WORK/before.png"
import -window root "$SHOT"
RED0=$(red before)
BLUE0=$(blue before)
[ "$RED0" -eq 0 ] || fail "red in the mark column before Kontrol ($RED0)"
[ "$BLUE0" -eq 0 ] || fail "blue in the key column before Facit ($BLUE0)"

key alt+k
marked() { [ "$(red "$1")" -gt 100 ] && steady "$1" red; }
STEADY=""; ruko_shot_until kontrol marked
RED=$(red kontrol)

key alt+f
keyed() { [ "$(blue "$1")" -gt 100 ] && steady "$1" blue; }
STEADY=""; ruko_shot_until facit keyed
BLUE=$(blue facit)

# A key in a box takes the marks and the key away again.
key BackSpace
cleared() { [ "$(red "$1")" -eq 0 ] && [ "$(blue "$1")" -eq 0 ]; }
ruko_shot_until cleared cleared

# Text that comes by other ways than plain keys obeys the key filter too: dead
# keys (the input method makes "é" and "ä" of them) and a middle click, which
# pastes the X11 selection. Box 4 is empty and has the focus here.
key dead_acute e dead_diaeresis a dead_acute space
printf '日本€ 1' | timeout 60 xclip -selection primary &
XCLIP_PID=$!
owned() { [ "$(timeout 5 xclip -o -selection primary 2>/dev/null)" = '日本€ 1' ]; }
ruko_wait "the primary selection to hold the paste" owned
# Box 4 of type 1 sits at picture x 246, y 35 * 5 + 60.
ruko_click_picture 296 $((35 * 5 + 60 + 12)) 2
# The program fetches the selection while it handles the click, before the keys after it.
key Return alt+k
# Three "Fejl" for boxes 1-3; a fourth would mean box 4 took the text.
three() { [ "$(red "$1")" -gt 100 ] && steady "$1" red; }
STEADY=""; ruko_shot_until other-ways three
RED3=$(red other-ways)
[ "$RED3" -gt $((RED / 2)) ] && [ "$RED3" -lt $((RED * 7 / 8)) ] ||
    fail "box 4 took text past the key filter (red $RED3 against $RED for four marks)"
kill "$XCLIP_PID" 2>/dev/null || true

kill -0 "$RUKO_PID" 2>/dev/null || fail "the program ended"
grep -h "first paint" "$WORK/stderr.log" || true
echo "PASS: red marks $RED px, blue key $BLUE px, picture at factor $PIC_F"
