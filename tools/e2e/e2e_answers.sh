#!/usr/bin/env bash
# End-to-end: answers stay what the pupil typed, in the real program under Xvfb.
# The marks of the first screen after start stand on white; a box of another
# width on the next screen starts empty; a mixed number with a two-digit whole
# number keeps it when its numerator is corrected by a click; "Start helt
# forfra" left without typing keeps the answer. What is stored is read back
# from the clipboard ("Kopier"), as a teacher would paste it.
# Usage: e2e_answers.sh PATH/TO/ruko WORKDIR
set -euo pipefail
RUKO=${1:?path to ruko}
WORK=${2:-/tmp/ruko-e2e-answers}
mkdir -p "$WORK"
source "$(dirname "$0")/xvfb_lib.sh"
trap ruko_cleanup EXIT INT TERM

POLL=$RUKO_POLL
copy() { ruko_copy "$@"; }
# click X Y on the picture (picture pixels); what follows reaches the program after it.
click() { ruko_click_picture "$1" "$2"; }
found() { ruko_find_picture "$WORK/$1.png"; }

ruko_start_program "$RUKO"

# The first screen after start: type 1, four wrong answers, "Kontrol".
key F10 Right
key Return
ruko_shot_until first found
for i in 1 2 3 4; do key 1 Return; done
key alt+k
# The "Fejl" marks (right of Edit4, x 351..430) stand on the white frame: no
# grey window colour in their cells. Screens are taken until the marks are there.
for i in $(seq 1 50); do
    shot first-kontrol
    RED=$(ruko_count_picture "$WORK/first-kontrol.png" 351 90 80 260 FF0000)
    [ "$RED" -gt 100 ] && break
    sleep "$POLL"
done
GREY=$(ruko_count_picture "$WORK/first-kontrol.png" 351 115 80 140 F0F0F0)
[ "$RED" -gt 100 ] || fail "no red Fejl marks on the first screen ($RED)"
[ "$GREY" -eq 0 ] || fail "the Fejl marks of the first screen stand on grey ($GREY grey pixels)"

# Type 13, "675" in its first box, then "Ny opgavetype": type 14's box is empty.
key F10 Right
for i in $(seq 1 12); do key Down; done
key Return
typed "675"
key alt+t
copy type14
grep -q "Type 14" "$WORK/type14.txt" || fail "not on type 14: $(cat "$WORK/type14.txt")"
if grep -qE '(67|675) *$' "$WORK/type14.txt"; then
    fail "type 13's answer came along to type 14: $(cat "$WORK/type14.txt")"
fi
shot type14-fresh

# Type 9: 12 7/8 in task 1; task 2 opens by itself and is left empty.
key F10 Right
for i in $(seq 1 8); do key Down; done
key Return
ruko_copy_until type9-fresh "Type +9:"
shot type9-fresh
typed "12b"; typed "7"; key Return; typed "8"; key Return
# The numerator clicked (column 47, line 5 of the fraction grid) and typed over.
click $((8 * 47 + 46 + 12)) $((16 * 5 + 35 + 15))
typed "5"; key Return
shot type9-corrected
copy type9-corrected
grep -q " 12 5/8" "$WORK/type9-corrected.txt" || fail "12 7/8 corrected to 5 is not 12 5/8: $(cat "$WORK/type9-corrected.txt")"

# "Start helt forfra" on task 1, then a click on task 2: task 1 stays 12 5/8.
click $((8 * 36 + 46 + 20)) $((16 * 5 + 35 + 30))
timeout 10 xdotool mousemove 423 48 click 1
click $((8 * 36 + 46 + 20)) $((96 * 2 + 60))
copy type9-start-over-left
grep -q " 12 5/8" "$WORK/type9-start-over-left.txt" || fail "start over left without typing lost 12 5/8: $(cat "$WORK/type9-start-over-left.txt")"
# The picture shows it too: blue digits in task 1's answer place.
for i in $(seq 1 50); do
    shot type9-start-over-left
    BLUE=$(ruko_count_picture "$WORK/type9-start-over-left.png" $((8 * 34 + 46)) 112 150 70 0000FF)
    [ "$BLUE" -gt 200 ] && break
    sleep "$POLL"
done
[ "$BLUE" -gt 200 ] || fail "task 1's answer is not drawn after start over was left ($BLUE blue pixels)"

kill -0 "$RUKO_PID" 2>/dev/null || fail "the program ended"
echo "PASS: answers kept; screenshots and copies in $WORK"
