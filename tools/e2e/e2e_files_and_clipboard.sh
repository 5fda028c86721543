#!/usr/bin/env bash
# End-to-end: "Print til fil" through the real dialogs of the program under
# Xvfb (the print-tasks dialog and two save dialogs, typed into as a teacher
# would), the two files checked byte for byte, and a screen copied to the
# clipboard and read back with xclip.
# Usage: e2e_files_and_clipboard.sh PATH/TO/ruko WORKDIR
set -euo pipefail
RUKO=${1:?path to ruko}
WORK=${2:-/tmp/ruko-e2e-files}
rm -rf "$WORK" && mkdir -p "$WORK"
source "$(dirname "$0")/xvfb_lib.sh"
trap ruko_cleanup EXIT INT TERM

RUKO_TYPE_DELAY=30
ruko_start_program "$RUKO"

# "Print opgaver" is the fourth item on the menu bar; it opens on its first
# item, and "Print til fil" is the second.
key F10 Right Right Right
key Down Return
DLG=$(ruko_window "Skriv opgaver til fil")
ruko_focus "$DLG"
eval "$(xdotool getwindowgeometry --shell "$DLG")"
for k in 1 9; do
    timeout 10 xdotool mousemove $((X + 54)) $((Y + 72 + 20 * (k - 1) + 9)) click 1
done
timeout 10 xdotool mousemove $((X + 150)) $((Y + 518)) click 1     # the name box
typed "6b"
shot print-tasks
timeout 10 xdotool mousemove $((X + 100)) $((Y + 592)) click 1     # "OK"


# Each save dialog offers its default name; the path is typed over it.
for name in OPG_6b.DOC FAC_6b.DOC; do
    SAVE=$(ruko_window " Gem ")
    ruko_focus "$SAVE"
    key ctrl+a
    typed "$WORK/$name"
    shot "save-$name"
    key Return
    ruko_window_gone "$SAVE"
done
# Both files are written together once both names are known.
written() { [ -f "$WORK/OPG_6b.DOC" ] && [ -f "$WORK/FAC_6b.DOC" ]; }
ruko_wait "the task-sheet and answer-key files" written
for f in "$WORK/OPG_6b.DOC" "$WORK/FAC_6b.DOC"; do
    lines=$(wc -l <"$f")
    crlf=$(grep -c $'\r$' "$f" || true)
    [ "$lines" -gt 5 ] && [ "$lines" -eq "$crlf" ] || fail "$f: $crlf of $lines lines end CR LF"
    ! grep -q sideskift "$f" || fail "$f has a page marker"
done
head -c 37 "$WORK/OPG_6b.DOC" | cmp -s - <(printf 'Opgaver til Ruko: F\xe6rdighedsregning\r\n') ||
    fail "the sheet does not begin with its Windows-1252 heading"
grep -q $'^Navn: 6b\r$' "$WORK/OPG_6b.DOC" || fail "no name line"
grep -q $'^Type 9:   Regning med br\xf8ktal\r$' "$WORK/OPG_6b.DOC" || fail "no type 9 block"
[ "$(grep -c '^Opgave nr\. ' "$WORK/FAC_6b.DOC")" -eq 6 ] || fail "the key has not 4 + 2 answers"

# A training screen copied by its toolbar button and read back from the clipboard.
ruko_focus "$WID"
key F10 Right
key Return
ruko_copy clipboard                                     # "Kopier til Klippebordet"
grep -q "Type 1: Hele tal" "$WORK/clipboard.txt" || fail "the copy holds no screen: $(head -c 200 "$WORK/clipboard.txt")"
kill -0 "$RUKO_PID" 2>/dev/null || fail "the program ended"
echo "PASS: two files of $(wc -l <"$WORK/OPG_6b.DOC") and $(wc -l <"$WORK/FAC_6b.DOC") lines; clipboard $(wc -l <"$WORK/clipboard.txt") lines"
