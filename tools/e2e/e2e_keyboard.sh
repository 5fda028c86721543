#!/usr/bin/env bash
# End-to-end: the real program under Xvfb driven by the keyboard alone, as a
# pupil without a mouse drives it. Every menu command is reached by F10 and
# the arrows in a training screen, a running test and an ended test; the
# exercise and result windows' print, heading and copy keys are pressed; and
# after each command the main window takes the keys again and the answer box
# takes the very next key typed. What a command did is read where a pupil
# sees it: a window that opens, or the screen copied to the clipboard by
# Ctrl+Shift+C. Screenshots stay in WORKDIR to be looked at.
# Usage: e2e_keyboard.sh PATH/TO/ruko WORKDIR
set -euo pipefail
RUKO=${1:?path to ruko}
WORK=${2:-/tmp/ruko-e2e-keyboard}
mkdir -p "$WORK"
rm -f "$WORK"/*.png "$WORK"/*.txt
source "$(dirname "$0")/xvfb_lib.sh"
trap ruko_cleanup EXIT INT TERM
# A failure keeps the screen as it was then, in failure.png.
fail() {
    [ -z "${DISPLAY:-}" ] || timeout 10 import -window root "$WORK/failure.png" 2>/dev/null || true
    echo "FAIL: $*" >&2
    exit 1
}

RUKO_TYPE_DELAY=30
# Danish where the machine has it; ctest runs the suite under a Danish
# locale anyway, so nothing is installed for it here.
LOCALE=()
if locale -a 2>/dev/null | grep -qix 'da_DK\.utf-\?8'; then LOCALE=(LANG=da_DK.UTF-8 LC_ALL=da_DK.UTF-8); fi

start() {
    ruko_launch "${LOCALE[@]}" "$RUKO"
    WID=$(ruko_window "Ruko:")
    ruko_focus "$WID"
}

# ---- copies by the key ---------------------------------------------------------

# copy NAME [KEY...]: KEYs (else Ctrl+Shift+C alone) in the window that has
# the keys; waits until the clipboard holds a new copy and keeps it in
# $WORK/NAME.txt. The keys go in one xdotool call: each call costs a tenth of
# a second, and the run has a time limit.
COPIES=0
_copied() { timeout 5 xclip -o -selection clipboard >"$WORK/$1.txt" 2>/dev/null && ! grep -q '^nothing yet' "$WORK/$1.txt"; }
copy() {
    local name=$1
    shift
    printf 'nothing yet %s' "$COPIES" | timeout 5 xclip -selection clipboard
    COPIES=$((COPIES + 1))
    key "${@:-ctrl+shift+c}"
    ruko_wait "a copy on the clipboard ($name)" _copied "$name"
}
# copy_until NAME PATTERN [KEY...]: KEYs with the copy key, then copies again
# until the copy matches PATTERN (grep -E), for a screen that may still be
# being made when the first copy is taken.
copy_until() {
    local name=$1 pattern=$2 end=$((SECONDS + RUKO_WAIT))
    shift 2
    [ $# -eq 0 ] || set -- "$@" ctrl+shift+c
    while :; do
        copy "$name" "$@"
        grep -qE "$pattern" "$WORK/$name.txt" && return 0
        [ "$SECONDS" -lt "$end" ] || fail "the copy $name never showed \"$pattern\": $(head -c 400 "$WORK/$name.txt")"
        set --
        sleep "$RUKO_POLL"
    done
}
# shows NAME PATTERN: the copy NAME matches PATTERN (grep -E).
shows() { grep -qE "$2" "$WORK/$1.txt" || fail "the copy $1 does not show \"$2\": $(cat "$WORK/$1.txt")"; }
# heading NAME: the copy's first line that is not blank, where the heading stands.
heading() { grep -m1 -v '^ *$' "$WORK/$1.txt" || true; }
# holds NAME TEXT: in the copy NAME of a type 1 screen, task 1's box held TEXT
# and no other box did. Task 1's line is the first with "=", the box's text
# at its end (then " OK" if the answer was judged right).
holds() {
    local line
    line=$(grep -m1 '=' "$WORK/$1.txt" | sed -e 's/ *$//' -e 's/ OK$//')
    [[ $line == *" $2" ]] || fail "task 1's box does not hold \"$2\" in the copy $1: \"$line\" in $(cat "$WORK/$1.txt")"
    [ "$(grep -cE "= +$2( OK)? *\$" "$WORK/$1.txt")" -eq 1 ] || fail "\"$2\" stands in more than task 1's box: $(cat "$WORK/$1.txt")"
}
# types_on NAME DIGIT TEXT: the very next key goes into the box that had the
# keys, which then holds TEXT. The digit is taken out again, so that the box
# stays short.
types_on() {
    copy "$1" "$2" ctrl+shift+c BackSpace
    holds "$1" "$3"
}

# ---- windows -------------------------------------------------------------------

# dialog NAME TITLE CLOSE KEYS...: KEYS open a window whose title matches
# TITLE; it gets the keys, is kept as NAME.png (unless SHOT=no: a window
# already kept) and closed by CLOSE; then the window it came from (BACK, else
# the main window) gets the keys back.
dialog() {
    local name=$1 title=$2 close=$3 id
    shift 3
    key "$@"
    id=$(ruko_window "$title")
    ruko_focus "$id"
    [ "${SHOT:-}" = no ] || shot "$name"
    key "$close"
    ruko_window_gone "$id"
    ruko_focus "${BACK:-$WID}"
}

# The menu bar by keys. F10 opens "Filer"; from any menu Right and Left step
# to the next title and open its menu with the first item active, so the
# paths go through a neighbour and back rather than depend on what F10 leaves
# active. Qt steps over a disabled title, so only titles that are never
# disabled (Filer, Træning, Hjælp) are counted past; "Test" is only reached
# where it is enabled.
FILER=(F10 Right Left)
UDSKRIV=("${FILER[@]}" Return)
AFSLUT=("${FILER[@]}" Up Return)        # Up from the first item wraps to the last
TEST=(F10 Right Right Return)
VEJLEDNING=(F10 Left Return)
TASTER=(F10 Left Down Return)
OMPROGRAMMET=(F10 Left Up Return)        # the last item, past the separator
PRINT_TASKS=(F10 Left Left)              # Hjælp, then Print opgaver

# The commands that open a window and leave the screen as it was: a name,
# the window's title, the key that closes it and the keys that reach it.
HELP_COMMANDS=(
    "vejledning|Vejledning\$|Escape|${VEJLEDNING[*]}"
    "taster|^Taster i br|Return|${TASTER[*]}"
    "om|^Om programmet\$|Return|${OMPROGRAMMET[*]}"
)
PRINT_COMMAND="udskriv|^Udskriv\$|Escape|${UDSKRIV[*]}"
TEST_COMMAND="test|^Valg af test\$|Escape|${TEST[*]}"    # Esc is "Fortryd"

# window_commands STATE CHECK COMMAND...: each command opens its window, which
# closes again; then CHECK NAME looks at the screen it went back to.
window_commands() {
    local state=$1 check=$2 entry name title close path keys
    shift 2
    for entry in "$@"; do
        IFS='|' read -r name title close path <<<"$entry"
        read -ra keys <<<"$path"
        dialog "$state-$name" "$title" "$close" "${keys[@]}"
        "$check" "$state-after-$name"
    done
}

# training K: the keys to "Træning" > K, from whichever end is nearer.
training() {
    local k=$1 keys=(F10 Right) i
    if [ "$k" -le 11 ]; then
        for ((i = 1; i < k; i++)); do keys+=(Down); done
    else
        for ((i = k; i <= 20; i++)); do keys+=(Up); done
    fi
    echo "${keys[@]}" Return
}
# run_training NAME K: "Træning" > K shows type K's screen.
run_training() {
    # shellcheck disable=SC2046  # the keys are words
    copy_until "$1" "Type +$2:" $(training "$2")
    ruko_focus "$WID"
}

# start_test NAME: "Test", every type ticked and OK, all by keys. The window
# opens with the keys on OK, its default button (Qt gives a dialog whose
# first control is a push button to its default button): Tab twice reaches
# "Alle opgavetyper" past "Fortryd", Space ticks every type, and Shift+Tab
# twice comes back to OK.
start_test() {
    local sel
    key "${TEST[@]}"
    sel=$(ruko_window "^Valg af test\$")
    ruko_focus "$sel"
    key Tab Tab space shift+Tab shift+Tab
    [ "$1" != test ] || shot test-selection
    key Return
    ruko_window_gone "$sel"
    ruko_focus "$WID"
    # OK has drawn type 1's screen before it hands back the keys.
    types_on "$1" 6 6
    shows "$1" "Type +1:"
}
# ask ANSWER NAME: the yes/no window (its title a single blank) is up; ANSWER answers it.
ask() {
    local id
    id=$(ruko_window "^ \$")
    ruko_focus "$id"
    shot "question-$2"
    key "$1"
    ruko_window_gone "$id"
}
# running: the program has not ended (an ended child not yet waited for is a
# zombie, which kill -0 still finds).
running() { local s; s=$(ps -o stat= -p "$RUKO_PID" 2>/dev/null || true); [ -n "$s" ] && [[ $s != Z* ]]; }
alive() { running || fail "the program ended ($1)"; }
# ended WHY: waits for the program to end and checks that it ended well.
ended() {
    _gone() { ! running; }
    ruko_wait "the program to end ($1)" _gone
    local rc=0
    wait "$RUKO_PID" || rc=$?
    RUKO_PID=""
    [ "$rc" -eq 0 ] || fail "the program ended with status $rc ($1): $(tail -n 20 "$WORK/stderr.log")"
}

ruko_start_xvfb
start

# ---- the fault as it was reported ----------------------------------------------
# A digit typed in a training screen, then F10 Right Right Enter: the Enter
# must open the test selection, not go into the box.
key F10 Right Return                     # "Træning" > "1. Hele tal"
typed 5
key "${TEST[@]}"
SEL=$(ruko_window "^Valg af test\$")
ruko_focus "$SEL"
shot fault-selection
key Escape                               # "Fortryd"
ruko_window_gone "$SEL"
ruko_focus "$WID"
# The 7 comes before any copy: the copy key would itself hand the keys back
# to the box, and a pupil's next key is a digit.
copy fault-typed-on 7 ctrl+shift+c
shows fault-typed-on "Type +1:"
holds fault-typed-on 57
shot fault-typed-on

# ---- a training screen -----------------------------------------------------------
training_box() { types_on "$1" 1 571; }
window_commands training training_box "$PRINT_COMMAND" "$TEST_COMMAND" "${HELP_COMMANDS[@]}"

# The exercise window's own keys: print and heading (copy is every copy here).
dialog training-ctrl-p "^Udskriv\$" Escape ctrl+p
training_box training-after-ctrl-p
key ctrl+o
HEAD=$(ruko_window "Overskrift")
ruko_focus "$HEAD"
typed "Ida 5.b"
key Return                               # to OK
shot heading
key Return                               # OK takes it
ruko_window_gone "$HEAD"
ruko_focus "$WID"
types_on heading 2 572
[ "$(heading heading)" = "Ida 5.b" ] || fail "the copy does not start with the heading: $(head -n3 "$WORK/heading.txt")"

# Every training item; the last, type 1, takes the next key in its new box.
for k in $(seq 20 -1 2); do run_training "training-item-$k" "$k"; done
# shellcheck disable=SC2046  # the keys are words
key $(training 1)
ruko_focus "$WID"
types_on training-item-1 3 3
shows training-item-1 "Type +1:"
shot training-items

# ---- a running test --------------------------------------------------------------
start_test test
shot test
# More than the first type was ticked: the test goes on to type 2, and back.
copy_until test-next "Type +2:" alt+n
copy_until test-back "Type +1:" alt+f
test_box() {
    types_on "$1" 4 4
    shows "$1" "Type +1:"
}
SHOT=no window_commands test test_box "${HELP_COMMANDS[@]}"
# "Afslut" asks first while a test runs; Esc and Nej both keep the program and the test.
for answer in Escape alt+n; do
    key "${AFSLUT[@]}"
    ask "$answer" "afslut-$answer"
    ruko_focus "$WID"
    alive "Afslut answered $answer"
    test_box "test-after-afslut-$answer"
done
typed 9                                  # an answer that the test keeps

# ---- an ended test -----------------------------------------------------------------
key alt+s                                # "Slut testen"
ask Return slut-testen                   # "Ja"
ruko_focus "$WID"
# The boxes of an ended test take nothing: the copy shows the screen is there still.
ended_screen() {
    copy "$1"
    shows "$1" "Type +1:"
    holds "$1" 9
}
ended_screen ended
shot ended
SHOT=no window_commands ended ended_screen "$PRINT_COMMAND" "$TEST_COMMAND" "${HELP_COMMANDS[@]}"

# The result window's keys: copy, heading, print; Enter is its OK.
key alt+r                                # "Vis testResultat"
RES=$(ruko_window "Testresultater")
ruko_focus "$RES"
shot results
copy results
if [ "$(heading results)" != "Ida 5.b" ] || ! grep -q "Type" "$WORK/results.txt"; then
    fail "the result copy is not the heading and the result list: $(cat "$WORK/results.txt")"
fi
BACK=$RES dialog results-ctrl-o "Overskrift" Escape ctrl+o
BACK=$RES dialog results-ctrl-p "^Udskriv\$" Escape ctrl+p
key Return
ruko_window_gone "$RES"
ruko_focus "$WID"
ended_screen ended-after-results

# A training item leaves an ended test, and a running one.
run_training ended-training 11
start_test test2
run_training test-training 20

# ---- Afslut ------------------------------------------------------------------------
# In a running test, Ja ends the program, and ends it well.
start_test test3
key "${AFSLUT[@]}"
ask Return afslut-ja
ended "Afslut answered Ja"

# "Print opgaver" is open only until a screen has been shown: a fresh start.
# Afslut there, with nothing to lose, asks nothing.
start
dialog start-print-paper "^Skriv opgaver p" Escape "${PRINT_TASKS[@]}" Return
dialog start-print-file "^Skriv opgaver til fil\$" Escape "${PRINT_TASKS[@]}" Down Return
key "${AFSLUT[@]}"
ended "Afslut at the start"

echo "PASS: every menu command, and the print, heading and copy keys, by the keyboard alone ($COPIES copies)"
