#!/usr/bin/env bash
# End-to-end: a test over types 3, 9 and 12 in the real program under Xvfb,
# chosen with the mouse, answered and moved through by keys, ended, and the
# result window shown. Screenshots stay in WORKDIR to be looked at.
# Usage: e2e_test_mode.sh PATH/TO/ruko WORKDIR
set -euo pipefail
RUKO=${1:?path to ruko}
WORK=${2:-/tmp/ruko-e2e-test}
mkdir -p "$WORK"
source "$(dirname "$0")/xvfb_lib.sh"
trap ruko_cleanup EXIT INT TERM

RUKO_TYPE_DELAY=50
ruko_start_program "$RUKO"

# F10, then Right twice reaches "Test" on the menu bar.
key F10 Right Right
key Return
SEL=$(ruko_window "Valg af test")
eval "$(xdotool getwindowgeometry --shell "$SEL")"
shot selection
for k in 3 9 12; do
    timeout 10 xdotool mousemove $((X + 54)) $((Y + 72 + 20 * (k - 1) + 8)) click 1
done
timeout 10 xdotool mousemove $((X + 98)) $((Y + 511)) click 1   # "OK"
ruko_window_gone "$SEL"
ruko_focus "$WID"
ruko_copy_until position1 "Type +3:"
shot position1
typed "602 kr"; key Return; typed "490"; key Return
key alt+n                                   # to type 9
ruko_copy_until position2 "Type +9:"
shot position2
typed "1b2"; key Return; typed "3"; key Return; typed "4"; key Return
key alt+n                                   # to type 12
ruko_copy_until position3 "Type 12:"
typed "5"; key Return
key alt+f                                   # back to type 9: its answers drawn again
ruko_copy_until back-to-position2 "Type +9:"
grep -q " 1 2/3" "$WORK/back-to-position2.txt" || fail "type 9's answer did not come back: $(cat "$WORK/back-to-position2.txt")"
shot back-to-position2
key alt+s                                   # "Slut testen"
ASK=$(ruko_window "^ $")
ruko_focus "$ASK"
shot end-question
key Return                                  # "Ja"
ruko_window_gone "$ASK"
ruko_focus "$WID"
key alt+r                                   # "Vis testResultat"
RES=$(ruko_window "Testresultater")
ruko_focus "$RES"
shot results
key Return                                  # "OK" closes it
ruko_window_gone "$RES"
kill -0 "$RUKO_PID" 2>/dev/null || fail "the program ended"
echo "PASS: a test over types 3, 9, 12 taken, ended and its results shown (window $RES)"
