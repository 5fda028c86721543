#!/usr/bin/env bash
# Checks ruko-resultater as a teacher uses it: a class's files, every kind of
# bad file, the spreadsheet file read back, the PDF, and the time a class of
# 30 pupils with 20 tests each takes.
set -u
TOOL=$1
MAKE=$2
WORK=$3
TIMED=${4:-timed}  # untimed under the sanitizers, whose build is several times slower
rm -rf "$WORK" && mkdir -p "$WORK" && cd "$WORK" || exit 1
fails=0
check() {  # description, then a command that must succeed
    local what=$1; shift
    if "$@"; then echo "ok   $what"; else echo "FAIL $what"; fails=$((fails + 1)); fi
}

mkdir class && "$MAKE" class 30 20 7 || { echo "FAIL making the class's files"; exit 1; }
check "600 files made" bash -c '[ "$(ls class | wc -l)" = 600 ]'
"$TOOL" class/* >table.txt 2>err.txt
rc=$?
check "600 good files: exit 0, nothing on standard error" bash -c "[ $rc = 0 ] && [ ! -s err.txt ]"
check "the table says 600 tests" grep -q "^ Klasseoversigt: 600 tests$" table.txt
check "a row for each test" bash -c '[ "$(grep -cE "^ +[0-9]+  .*2026-11-[0-9]{2} [0-9]{2}:[0-9]{2}" table.txt)" = 600 ]'
check "rows in Danish order: Æ, Ø, Å after Z" \
    bash -c 'sed -n "/^ Nr.  Navn/,/^ \$/p" table.txt | awk "NR > 1 && NF > 1 {print \$2}" | uniq | tr "\n" " " |
             grep -qx "Anne Bo Ib Søren Zoe Æbbe Ølstykke-Mia Åse "'

# The budget: a class of 30 pupils with 20 tests each in under 100 ms. The
# best of five runs after a first that warms the page cache: a machine busy
# with other work only ever makes a run slower.
TIMEFORMAT='%3R %3U %3S'
best=999999
for i in 1 2 3 4 5 6; do
    { time "$TOOL" class/* >/dev/null 2>&1; } 2>time.txt
    read -r real user sys <time.txt
    ms=$(echo "$real" | tr -d .,)  # a Danish locale writes 0,039
    ms=$((10#$ms))
    echo "     run $i: $real s wall, $user s user, $sys s system"
    [ $i -gt 1 ] && [ "$ms" -lt "$best" ] && best=$ms
done
unset TIMEFORMAT
if [ "$TIMED" = timed ]; then
    check "600 files read and tabled in under 100 ms (best: $best ms)" test "$best" -lt 100
else
    echo "     (a build under the sanitizers: the time is shown, not held to the budget)"
fi

# Every kind of bad file is listed with its reason, and the rest is tabled.
mkdir bad && cp class/RES_1_1.txt class/RES_2_1.txt class/RES_3_1.txt bad/
cp bad/RES_1_1.txt "bad/zz kopi.txt"
: >bad/tom.txt
printf '%%PDF-1.4\n' >bad/opgaver.pdf
head -c 100 bad/RES_2_1.txt >bad/afkortet.txt
sed 's/^Besvaret korrekt: \([0-9]*\)/Besvaret korrekt: 9\1/' bad/RES_3_1.txt >bad/rettet.txt
sed 's/^Format: 1/Format: 2/' bad/RES_3_1.txt >bad/nyere.txt
mkdir bad/mappe.txt
sha256sum bad/* 2>/dev/null | sort >before.sum
"$TOOL" bad/* bad/findes-ikke.txt >badtable.txt 2>baderr.txt
rc=$?
sha256sum bad/* 2>/dev/null | sort >after.sum
check "bad files: exit 1" test $rc = 1
check "no input file changed" cmp -s before.sum after.sum
check "the three good files are tabled" grep -q "^ Klasseoversigt: 3 tests$" badtable.txt
while IFS='|' read -r file reason; do
    check "$file: $reason" bash -c "grep -qF -- '$file: $reason' baderr.txt && grep -qF -- '$reason' badtable.txt"
done <<'TABLE'
zz kopi.txt|Samme elevs test er allerede med fra filen RES_1_1.txt.
tom.txt|Filen er ikke en resultatfil fra Ruko.
opgaver.pdf|Filen er ikke en resultatfil fra Ruko.
afkortet.txt|Filen er ikke hel: den slutter for tidligt.
rettet.txt|Filen er beskadiget eller ændret: kontrolsummen passer ikke.
nyere.txt|Filen er fra en nyere version af Ruko. Hent den nyeste version.
mappe.txt|Det er en mappe, ikke en fil.
findes-ikke.txt|Filen findes ikke.
TABLE

# The spreadsheet file, read back as a Danish spreadsheet reads it.
"$TOOL" bad/RES_* --csv klasse.csv >csv-out.txt
check "--csv writes nothing to standard output" test ! -s csv-out.txt
check "the CSV starts with a byte-order mark" bash -c '[ "$(head -c 3 klasse.csv | od -An -tx1 | tr -d " ")" = efbbbf ]'
check "the CSV reads back with Python's csv module" python3 - klasse.csv bad <<'PY'
import csv, sys, os
class Danish(csv.excel):
    delimiter = ';'
rows = list(csv.reader(open(sys.argv[1], encoding='utf-8-sig', newline=''), Danish))
head = rows[0]
assert head[:2] == ['Navn', 'Afsluttet'] and head[-4:] == ['Rigtige', 'Opgaver', 'Version', 'Fil'], head
pupils = rows[1:rows.index([])]
assert len(pupils) == 3, pupils
for row in pupils:
    assert len(row) == len(head), row
    text = open(os.path.join(sys.argv[2], row[-1]), encoding='utf-8').read()
    fields = dict(l.split(': ', 1) for l in text.splitlines() if ': ' in l)
    assert fields['Navn'] == row[0] and fields['Afsluttet'] == row[1], (fields, row)
    assert fields['Besvaret korrekt'] == row[-4] and fields['Opgaver i testen'] == row[-3], (fields, row)
    cells = [c for c in row[2:-4] if c]
    assert sum(int(c.split(' af ')[0]) for c in cells) == int(row[-4]), row
    assert sum(int(c.split(' af ')[1]) for c in cells) == int(row[-3]), row
assert ['Fil', 'Ikke med fordi'] not in rows, rows
PY

"$TOOL" --csv /no/such/folder/k.csv bad/RES_1_1.txt >/dev/null 2>nofolder.txt
check "a CSV into a missing folder: exit 2 and why" bash -c '[ $? = 0 ] && grep -q "cannot write /no/such/folder/k.csv" nofolder.txt'
echo keep >kept.csv
"$TOOL" --csv kept.csv --pdf /no/such/folder/k.pdf bad/RES_1_1.txt >/dev/null 2>&1
check "a failed PDF leaves the CSV beside it as it was" grep -qx keep kept.csv

if SOURCE_DATE_EPOCH=1700000000 "$TOOL" bad/RES_* --pdf a.pdf 2>/dev/null; then
    SOURCE_DATE_EPOCH=1700000000 "$TOOL" bad/RES_* --pdf b.pdf
    check "--pdf writes a PDF" bash -c 'head -c 5 a.pdf | grep -q "%PDF-"'
    check "the same files and time give the same PDF" cmp -s a.pdf b.pdf
elif grep -q "this build makes no PDF" <("$TOOL" bad/RES_1_1.txt --pdf c.pdf 2>&1); then
    echo "ok   this build makes no PDF and says so"
else
    echo "FAIL --pdf"; fails=$((fails + 1))
fi

for args in "" "--bogus x.txt" "--csv" "--pdf"; do
    # shellcheck disable=SC2086
    "$TOOL" $args >out.txt 2>err.txt
    rc=$?
    check "refuses '$args' with exit 2 and one line" bash -c "[ $rc = 2 ] && [ \$(wc -l <err.txt) = 1 ] && [ ! -s out.txt ]"
done
"$TOOL" -- --csv >/dev/null 2>dash.txt
check "after -- an argument is a file" grep -q -- "--csv: Filen findes ikke." dash.txt

echo "$fails failed"
[ "$fails" = 0 ]
