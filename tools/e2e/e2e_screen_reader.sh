#!/usr/bin/env bash
# End-to-end: what a screen reader gets of the exercise window, read over
# AT-SPI from the real program under Xvfb, in a session bus of its own with
# the accessibility bus started in it. Opens "Træning" > "1. Hele tal" from the
# keyboard and checks, with pyatspi (a11y_tree.py) as a screen reader reads:
#  - the picture is named "Type 1: Hele tal" and described by the lines the
#    clipboard copy of the screen has;
#  - the four answer boxes are named "Opgave 1: ..." for the tasks they answer,
#    the toolbar's buttons by their hints;
#  - a typed answer and Alt+K ("Kontrol") announce the marks where a screen
#    reader listens: the focused box's own description changes to its mark
#    ("Fejl"), and the window's description to "Opgave 1: Fejl ..."; Alt+F
#    ("Facit") announces the key the same way ("Fejl, Facit: 68");
#  - "Ny opgave" (Alt+O) describes the picture anew, and Alt+T ("Ny
#    opgavetype") tells the new type's heading on the focused box;
#  - the buttons without a letter name their keys (Ctrl+P, Ctrl+O, Ctrl+Skift+C);
#  - on type 11 the fraction editor's focused box tells the task it is open
#    on, task 2 once task 1 is answered;
#  - the program ends from its menu without a fault (a sanitizer build checks
#    for leaks then).
# Usage: e2e_screen_reader.sh PATH/TO/ruko WORKDIR
# Exits 77 (skipped) only where the accessibility stack is not installed.
set -euo pipefail
RUKO=${1:?path to ruko}
WORK=${2:-/tmp/ruko-e2e-screen-reader}
HERE=$(cd "$(dirname "$0")" && pwd)
PY=/usr/bin/python3
LAUNCHER=/usr/libexec/at-spi-bus-launcher

if [ -z "${RUKO_OWN_SESSION_BUS:-}" ]; then
    for need in dbus-run-session "$LAUNCHER"; do
        command -v "$need" >/dev/null || { echo "SKIP: $need is not installed (at-spi2-core, dbus)"; exit 77; }
    done
    "$PY" -c "import pyatspi" 2>/dev/null || { echo "SKIP: pyatspi is not installed (python3-pyatspi)"; exit 77; }
    # A session bus of our own: the program, the accessibility bus and the
    # reader meet on it, and nothing of the machine's own session is touched.
    exec env RUKO_OWN_SESSION_BUS=1 dbus-run-session -- bash "$0" "$@"
fi

mkdir -p "$WORK"
rm -f "$WORK"/events.log "$WORK"/tree.txt
source "$HERE/xvfb_lib.sh"
LAUNCHER_PID=""
LISTENER_PID=""
cleanup() {
    ruko_cleanup
    for pid in "$LISTENER_PID" "$LAUNCHER_PID"; do
        if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
    done
}
trap cleanup EXIT INT TERM

ruko_start_xvfb
# The accessibility bus and its registry, as a desktop session starts them.
"$LAUNCHER" --launch-immediately >"$WORK/bus-launcher.log" 2>&1 &
LAUNCHER_PID=$!
# Asked only once the launcher holds its name: asking earlier would have the
# session bus start a second one.
launched() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q "boolean true"
}
ruko_wait "the accessibility bus launcher" launched
a11y_bus() { dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1; }
ruko_wait "the accessibility bus" a11y_bus

# A reader listening before the program starts: the program asks the registry
# at its start which events anyone listens for, and sends those.
"$PY" "$HERE/a11y_tree.py" listen Ruko "$WORK/events.log" 2>"$WORK/listener.log" &
LISTENER_PID=$!
listening() { grep -qx listening "$WORK/events.log" 2>/dev/null; }
ruko_wait "the reader to listen" listening

# The tree as a reader finds it now; TREE holds it afterwards.
tree() { timeout 20 "$PY" "$HERE/a11y_tree.py" dump Ruko >"$WORK/tree.txt" 2>>"$WORK/a11y.log"; }
# has ERE: an object's line (role TAB name TAB description) matches.
has() { tree && grep -qE "$1" "$WORK/tree.txt"; }
# heard ERE: a change the reader was told of matches.
heard() { grep -qE "$1" "$WORK/events.log"; }
TAB=$'\t'

ruko_launch QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$RUKO"
WID=$(ruko_window "Ruko:")
ruko_focus "$WID"
ruko_wait "the program on the accessibility bus" tree

# F10 opens "Filer"; Right goes on to "Træning"; Enter takes "1. Hele tal".
key F10 Right
key Return
ruko_wait "the picture named for type 1" has "${TAB}Type 1: Hele tal${TAB}"

# The picture's description is the screen as the clipboard copy has it: its
# lines without their outer blanks, blank ones left out.
ruko_copy_until type1 "Type 1: Hele tal"
sed -e 's/^ *//' -e 's/ *$//' -e '/^$/d' "$WORK/type1.txt" >"$WORK/copy-lines.txt"
picture() { grep -m1 -E "${TAB}Type 1: Hele tal${TAB}" "$WORK/tree.txt" | cut -f3 | sed 's/ | /\n/g'; }
described_as_copy() { tree && picture >"$WORK/picture-lines.txt" && cmp -s "$WORK/picture-lines.txt" "$WORK/copy-lines.txt"; }
end=$((SECONDS + RUKO_WAIT))
until described_as_copy; do
    [ "$SECONDS" -lt "$end" ] || fail "the picture reads
$(cat "$WORK/picture-lines.txt")
where the copy has
$(cat "$WORK/copy-lines.txt")"
    sleep "$RUKO_POLL"
done
[ "$(wc -l <"$WORK/copy-lines.txt")" -ge 5 ] || fail "the copy has too few lines: $(cat "$WORK/copy-lines.txt")"

# Each answer box is a text box named for its task: "Opgave t: " and the
# task's line, which the copy has (with nothing typed behind it yet), its
# columns' blanks read as one.
for t in 1 2 3 4; do
    task=$(sed -n "$((t + 1))p" "$WORK/copy-lines.txt" | tr -s ' ')
    grep -qF "${TAB}Opgave $t: ${task}${TAB}" "$WORK/tree.txt" ||
        fail "no box named \"Opgave $t: $task\": $(grep -E "Opgave" "$WORK/tree.txt" || true)"
done
[ "$(grep -cE "^text${TAB}Opgave [1-4]: " "$WORK/tree.txt")" -eq 4 ] || fail "not four text boxes named for their tasks"
# The toolbar's buttons are named by their hints.
for hint in "Kontrol (Alt+K)" "Facit (Alt+F)" "Ny opgave (Alt+O)" "Kopier til Klippebordet (Ctrl+Skift+C)" \
            "Navn eller overskrift til udskrifter (Ctrl+O)" "Udskrift af opgaverne i denne opgavetype (Ctrl+P)"; do
    grep -qF "${TAB}${hint}${TAB}" "$WORK/tree.txt" || fail "no button named \"$hint\""
done

# A wrong answer in box 1 (1 is never a result of type 1), then "Kontrol".
# A screen reader speaks a changed description only on the object with the
# focus: the box the pupil types in tells its own mark.
key 1 alt+k
ruko_wait "the mark on the focused box" heard "^description${TAB}focused${TAB}text${TAB}Opgave 1: [^${TAB}]*${TAB}Fejl$"
ruko_wait "the marks announced" heard "^description${TAB}.*${TAB}Opgave 1: Fejl \| Opgave 2: sprunget over \| Opgave 3: sprunget over \| Opgave 4: sprunget over$"
# The window keeps saying it while the marks stand; the picture reads the answer.
has "${TAB}Opgave 1: Fejl \| Opgave 2: sprunget over" || fail "the marks are not the window's description"
picture | grep -qE "= +1$" || fail "the picture does not read the typed answer: $(picture)"

# "Facit": the key of the answered task.
key alt+f
ruko_wait "the key on the focused box" heard "^description${TAB}focused${TAB}text${TAB}Opgave 1: [^${TAB}]*${TAB}Fejl, Facit: [0-9]+$"
ruko_wait "the key announced" heard "^description${TAB}.*${TAB}Facit: \| Opgave 1: [0-9]+$"

# "Ny opgave": a new screen, described anew, and nothing announced any more.
before=$(picture)
key alt+o
new_screen() { has "${TAB}Type 1: Hele tal${TAB}" && [ "$(picture)" != "$before" ] && ! grep -qE "${TAB}Opgave 1: (Fejl|OK) \|" "$WORK/tree.txt"; }
ruko_wait "a new screen described" new_screen
heard "^description${TAB}.*${TAB}Type 1: Hele tal \| " || fail "the new picture's description was never announced"

# Every step shows the window's view again; a screen reader hears only what changed.
marks=$(grep -cE "^description${TAB}.*${TAB}Opgave 1: Fejl \|" "$WORK/events.log" || true)
[ "$marks" -eq 1 ] || fail "the marks were announced $marks times"
buttons=$(grep -cE "^name${TAB}[a-z]+${TAB}push button${TAB}" "$WORK/events.log" || true)
[ "$buttons" -le 1 ] || fail "the buttons' names were announced $buttons times, though only SpeedButton1's hint changed once"
# The new screen's heading on the focused box, where the pupil types on.
heard "^description${TAB}focused${TAB}text${TAB}Opgave 1: [^${TAB}]*${TAB}Type 1: Hele tal$" ||
    fail "the focused box did not tell the screen's heading again"

# "Ny opgavetype" (Alt+T): the box keeps the focus and tells the new type.
key alt+t
ruko_wait "the new type told on the focused box" \
    heard "^description${TAB}focused${TAB}text${TAB}Opgave 1: [^${TAB}]*${TAB}Type 2: Afrunding 1$"

# Type 11 ("Træning", the eleventh item): the editor's boxes are one set for
# both tasks; once task 1 is answered they tell task 2, on the focused box.
key F10 Right Down Down Down Down Down Down Down Down Down Down
key Return
ruko_wait "type 11 told on the focused box" heard "^(description|focus)${TAB}focused${TAB}text${TAB}[^${TAB}]*${TAB}Type 11: Brøkregning. Opgave 1$"
key 7 Return
ruko_wait "task 2 told on the focused box" heard "^(description|focus)${TAB}focused${TAB}text${TAB}[^${TAB}]*${TAB}Type 11: Brøkregning. Opgave 2$"

kill -0 "$RUKO_PID" 2>/dev/null || fail "the program ended"

# The pupil ends the program ("Filer" > "Afslut", the menu's last item), so
# that a sanitizer build checks for leaks with the accessibility bridge in use.
key F10 Up Return
ended() { ! ps -o stat= -p "$RUKO_PID" 2>/dev/null | grep -qv '^Z'; }
ruko_wait "the program to end" ended
status=0
wait "$RUKO_PID" || status=$?
RUKO_PID=""
[ "$status" -eq 0 ] || fail "the program ended with status $status: $(grep -m5 -E 'ERROR|SUMMARY|runtime error' "$WORK/stderr.log" || true)"
echo "PASS: $(grep -c . "$WORK/events.log") changes heard; the picture reads $(wc -l <"$WORK/copy-lines.txt") lines"
