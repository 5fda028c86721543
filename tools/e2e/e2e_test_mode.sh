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

RUKO_KEY_PAUSE=0.2
RUKO_TYPE_DELAY=50
ruko_start_program "$RUKO"

# F10, then Right twice reaches "Test" on the menu bar.
key F10 Right Right
key Return
SEL=$(timeout 10 xdotool search --sync --onlyvisible --name "Valg af test" | head -n1) || fail "no test selection"
eval "$(xdotool getwindowgeometry --shell "$SEL")"
shot selection
for k in 3 9 12; do
    timeout 10 xdotool mousemove $((X + 54)) $((Y + 72 + 20 * (k - 1) + 8)) click 1
    sleep 0.15
done
timeout 10 xdotool mousemove $((X + 98)) $((Y + 511)) click 1   # "OK"
sleep 0.6
shot position1
typed "602 kr"; key Return; typed "490"; key Return
key alt+n                                   # to type 9
shot position2
typed "1b2"; key Return; typed "3"; key Return; typed "4"; key Return
key alt+n                                   # to type 12
typed "5"; key Return
key alt+f                                   # back to type 9: its answers drawn again
shot back-to-position2
key alt+s                                   # "Slut testen"
shot end-question
key Return                                  # "Ja"
key alt+r                                   # "Vis testResultat"
RES=$(timeout 10 xdotool search --sync --onlyvisible --name "Testresultater" | head -n1) || fail "no result window"
shot results
key Return                                  # "OK" closes it
sleep 0.3
if xdotool search --onlyvisible --name "Testresultater" >/dev/null 2>&1; then fail "the result window stays open"; fi
kill -0 "$RUKO_PID" 2>/dev/null || fail "the program ended"
echo "PASS: a test over types 3, 9, 12 taken, ended and its results shown (window $RES)"
