#!/usr/bin/env bash
# Checks ruko-opgaver as a teacher uses it: files, reproducibility, bad input.
set -u
CLI=$1
WORK=$2
rm -rf "$WORK" && mkdir -p "$WORK" && cd "$WORK" || exit 1
fails=0
check() {  # description, then a command that must succeed
    local what=$1; shift
    if "$@"; then echo "ok   $what"; else echo "FAIL $what"; fails=$((fails + 1)); fi
}
bad() {  # description, then CLI arguments that must be refused with exit 2 and one line
    local what=$1; shift
    "$CLI" "$@" >out.txt 2>err.txt
    local rc=$?
    if [ $rc -eq 2 ] && [ "$(wc -l <err.txt)" -eq 1 ] && [ ! -s out.txt ]; then
        echo "ok   refuses $what: $(cat err.txt)"
    else
        echo "FAIL refuses $what (rc=$rc)"; cat err.txt; fails=$((fails + 1))
    fi
}

"$CLI" --types 1-3 --seed 1 --name "Klasse 5å" >a.txt || { echo "FAIL run"; exit 1; }
"$CLI" --types 1-3 --seed 1 --name "Klasse 5å" >b.txt
check "same seed gives the same output" cmp -s a.txt b.txt
"$CLI" --types 1-3 --seed 2 --name "Klasse 5å" >c.txt
check "another seed gives other numbers" bash -c '! cmp -s a.txt c.txt'
check "sheet heading comes first" bash -c 'head -1 a.txt | grep -qx "Opgaver til Ruko: Færdighedsregning"'
check "name line" grep -qx "Navn: Klasse 5å" a.txt
check "answer key heading" grep -qx "Facitliste til opgaver til Ruko: Færdighedsregning" a.txt
check "type blocks in order" bash -c '[ "$(grep -E "^Type [0-9]+:" a.txt | head -3 | tr "\n" "|")" = "Type 1:   Hele tal|Type 2:   Afrunding 1|Type 3:   Afrunding 2|" ]'
check "eleven answer lines for 4+2+3 tasks... nine" bash -c '[ "$(grep -c "^Opgave nr\. " a.txt)" = 9 ]'
check "no page markers in file output" bash -c '! grep -q sideskift a.txt'

"$CLI" --types 2,1 --seed 5 --sheet opg.doc --facit fac.doc >stdout.txt
check "files leave standard output empty" test ! -s stdout.txt
check "sheet file ends lines with CR LF" bash -c '[ "$(grep -c $'"'"'\r$'"'"' opg.doc)" = "$(wc -l <opg.doc)" ]'
check "sheet file is Windows-1252" bash -c 'grep -q $'"'"'F\xe6rdighedsregning\r'"'"' opg.doc'
check "types are written in ascending order" bash -c 'grep -a "^Type" opg.doc | head -1 | grep -q "Type 1:"'
"$CLI" --types 2,1 --seed 5 >same.txt
check "files hold what standard output shows" bash -c 'cat opg.doc fac.doc | iconv -f WINDOWS-1252 -t UTF-8 | tr -d "\r" | cmp -s - same.txt'

"$CLI" --types 1 --seed 3 --copies 3 --no-facit >copies.txt
check "three copies have three headings" bash -c '[ "$(grep -c "^Opgaver til Ruko" copies.txt)" = 3 ]'
check "no answer key with --no-facit" bash -c '! grep -q Facitliste copies.txt'
check "copies differ" bash -c '[ "$(grep -E "^ *[0-9]+ \+" copies.txt | sort -u | wc -l)" = 3 ]'

bad "an unknown option" --colour
bad "type 0" --types 0
bad "type 21" --types 1,21
bad "a type that is not built" --types 9
bad "zero copies" --copies 0
bad "a bad range" --types 3-1
bad "a missing value" --seed
echo keep >keep.txt
bad "an unwritable facit file" --types 1 --sheet keep.txt --facit /nonexistent/dir/fac.doc
check "the sheet file is untouched when the key cannot be written" bash -c '[ "$(cat keep.txt)" = keep ]'
check "no temporary files left" bash -c '[ -z "$(ls | grep tmp)" ]'

echo "$fails failed"
[ $fails -eq 0 ]
