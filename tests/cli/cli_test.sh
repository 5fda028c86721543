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

# A repeated option keeps its last value.
"$CLI" --types 5 --types 1 --seed 9 --seed 2 --copies 4 --copies 2 --name A --name B \
    --sheet first.doc --sheet last.doc --facit first-key.doc --facit last-key.doc
"$CLI" --types 1 --seed 2 --copies 2 --name B --sheet once.doc --facit once-key.doc
check "a repeated option keeps its last value" \
    bash -c 'cmp -s last.doc once.doc && cmp -s last-key.doc once-key.doc && [ ! -e first.doc ] && [ ! -e first-key.doc ]'

"$CLI" --types 1 --seed 3 --copies 3 --no-facit >copies.txt
check "three copies have three headings" bash -c '[ "$(grep -c "^Opgaver til Ruko" copies.txt)" = 3 ]'
check "no answer key with --no-facit" bash -c '! grep -q Facitliste copies.txt'
check "copies differ" bash -c '[ "$(grep -E "^ *[0-9]+ \+" copies.txt | sort -u | wc -l)" = 3 ]'

"$CLI" --help >help.txt 2>help-err.txt
rc=$?
check "--help exits 0 with the usage and nothing on standard error" \
    bash -c '[ '$rc' = 0 ] && head -1 help.txt | grep -q "^Usage: ruko-opgaver" && grep -q -- "--version" help.txt && [ ! -s help-err.txt ]'
"$CLI" --version >version.txt 2>version-err.txt
rc=$?
check "--version exits 0 with one line" \
    bash -c '[ '$rc' = 0 ] && grep -qxE "ruko-opgaver [0-9]+\.[0-9]+(\.[0-9]+)?" version.txt && [ "$(wc -l <version.txt)" = 1 ] && [ ! -s version-err.txt ]'
bad "--version with a bad option beside it" --version --colour

bad "an unknown option" --colour
bad "type 0" --types 0
bad "type 21" --types 1,21
bad "zero copies" --copies 0
bad "a bad range" --types 3-1
bad "a missing value" --seed
# Either of the two would be ignored without a word.
bad "--no-facit with --facit" --types 1 --no-facit --facit nokey.doc
bad "--facit with --no-facit after it" --types 1 --facit nokey.doc --no-facit
check "no key file is written when refused" test ! -e nokey.doc
echo keep >keep.txt
bad "an unwritable facit file" --types 1 --sheet keep.txt --facit /nonexistent/dir/fac.doc
check "the sheet file is untouched when the key cannot be written" bash -c '[ "$(cat keep.txt)" = keep ]'
check "no temporary files left" bash -c '[ -z "$(ls -A | grep -E "tmp|^\.ruko-")" ]'

# Every target is checked before the first file is replaced.
mkdir adir
bad "a directory as facit file" --types 1 --sheet keep.txt --facit adir
check "the sheet file is untouched when the key is a directory" bash -c '[ "$(cat keep.txt)" = keep ]'
ln keep.txt hard.txt
ln -s keep.txt soft.txt
for other in ./keep.txt "$WORK/keep.txt" hard.txt soft.txt; do
    bad "$other as both sheet and facit" --types 1 --sheet keep.txt --facit "$other"
done
bad "one new file named twice" --types 1 --sheet new.doc --facit ./new.doc
check "a file named twice is left as it was" bash -c '[ "$(cat keep.txt)" = keep ] && [ ! -e new.doc ]'

mkfifo pipe
bad "a FIFO as sheet file" --types 1 --sheet pipe
check "the FIFO stays a FIFO" test -p pipe
check "the refusal says that nothing reads from it" grep -q "pipe: a pipe that nothing reads from" err.txt
# A device is written as it is (a terminal, /dev/null), never replaced by a file.
if [ "$(id -u)" = 0 ] && mknod nul c 1 3 2>/dev/null; then
    "$CLI" --types 1 --sheet nul --facit fac2.doc >out.txt 2>err.txt
    rc=$?
    check "a device node as sheet file is written to" \
        bash -c '[ '$rc' = 0 ] && [ ! -s out.txt ] && [ ! -s err.txt ] && grep -aq "^Facitliste" fac2.doc'
    check "the device node stays a device" test -c nul
else
    echo "skip device node as sheet file (needs root)"
fi
ln -s nowhere.doc dangling.doc
bad "a dangling symlink as sheet file" --types 1 --sheet dangling.doc

# A file its owner made read-only is refused as copying over it would be, even
# for root, whom no mode stops; and before the other file of the run is written.
echo ro >ro.doc
chmod 444 ro.doc
ln -s ro.doc ro-link.doc
read_only_kept() {  # then a command that must succeed too
    [ "$(cat ro.doc)" = ro ] && [ "$(stat -c %a ro.doc)" = 444 ] && "$@"
}
bad "a read-only sheet file" --types 1 --sheet ro.doc --facit ro-key.doc
check "the refusal says the sheet file is read-only" grep -q "cannot write ro.doc: the file is read-only" err.txt
check "the read-only sheet file keeps content and mode, and no key is written" read_only_kept test ! -e ro-key.doc
bad "a read-only facit file" --types 1 --sheet keep.txt --facit ro.doc
check "the refusal says the key file is read-only" grep -q "cannot write ro.doc: the file is read-only" err.txt
check "the read-only key file keeps content and mode, and the sheet file is untouched" \
    read_only_kept grep -qx keep keep.txt
bad "a symlink to a read-only file" --types 1 --no-facit --sheet ro-link.doc
check "the file behind the link is kept, and the link" read_only_kept test -L ro-link.doc
chmod 644 ro.doc
"$CLI" --types 1 --no-facit --sheet ro.doc
check "once writable again, it is written" grep -aq "^Opgaver til Ruko" ro.doc

# /dev/stdout and /dev/fd/N into a pipe are written as they are, and get the
# very bytes a file gets.
"$CLI" --types 1-3 --seed 7 --sheet ref-opg.doc --facit ref-fac.doc
"$CLI" --types 1-3 --seed 7 --no-facit --sheet /dev/stdout 2>err.txt | cat >piped-opg.doc
rc=${PIPESTATUS[0]}
check "--sheet /dev/stdout into a pipe gets the sheet file's bytes" \
    bash -c '[ '$rc' = 0 ] && [ ! -s err.txt ] && cmp -s piped-opg.doc ref-opg.doc'
"$CLI" --types 1-3 --seed 7 --sheet opg7.doc --facit /dev/stdout 2>err.txt | cat >piped-fac.doc
rc=${PIPESTATUS[0]}
check "--facit /dev/stdout into a pipe gets the key file's bytes, the sheet its file" \
    bash -c '[ '$rc' = 0 ] && [ ! -s err.txt ] && cmp -s piped-fac.doc ref-fac.doc && cmp -s opg7.doc ref-opg.doc'
"$CLI" --types 1-3 --seed 7 --sheet /dev/null --facit /dev/fd/3 3>&1 >/dev/null 2>err.txt | cat >fd3-fac.doc
rc=${PIPESTATUS[0]}
check "--sheet /dev/null and --facit /dev/fd/3 into a pipe" \
    bash -c '[ '$rc' = 0 ] && [ ! -s err.txt ] && cmp -s fd3-fac.doc ref-fac.doc && [ -c /dev/null ]'
# A pipe whose reader stops ends the run as on standard output, and a file
# beside it is not replaced.
echo OLD >beside.doc
"$CLI" --copies 300 --seed 1 --sheet /dev/stdout --facit beside.doc 2>err.txt | head -c 10 >/dev/null
rc=${PIPESTATUS[0]}
check "a /dev/stdout pipe closed early ends quietly with 141, the key file kept" \
    bash -c '[ '$rc' = 141 ] && [ ! -s err.txt ] && [ "$(cat beside.doc)" = OLD ]'
if [ -c /dev/full ]; then
    LC_ALL=C LANGUAGE= bad "a full device as facit file" --types 1 --sheet beside.doc --facit /dev/full
    check "the full device is named with its reason, the sheet file kept" \
        bash -c 'grep -q "cannot write /dev/full: No space left on device" err.txt && [ "$(cat beside.doc)" = OLD ]'
fi
bad "/dev/stdout and /dev/fd/1 together" --types 1 --sheet /dev/stdout --facit /dev/fd/1

mkdir real
echo old >real/key.doc
chmod 600 real/key.doc
ln -s real/key.doc key-link.doc
"$CLI" --types 1 --seed 5 --no-facit --sheet key-link.doc
check "a symlink is written through" bash -c '[ -L key-link.doc ] && grep -aq "^Opgaver til Ruko" real/key.doc'
echo old >private.doc
chmod 600 private.doc
"$CLI" --types 1 --seed 5 --sheet opg.doc --facit private.doc
check "an existing answer key keeps its mode" bash -c '[ "$(stat -c %a private.doc)" = 600 ] && grep -aq "^Facitliste" private.doc'
long=$(printf 'n%.0s' $(seq 254))
"$CLI" --types 1 --no-facit --sheet "$long" 2>err.txt
check "a 254-byte file name can be written" test -s "$long"
check "no temporary or backup files left" bash -c '[ -z "$(ls -A . real | grep -E "tmp|^\.ruko-")" ]'

# The name goes into a Windows-1252 CR LF file: nothing may be lost or
# turned into '?' on the way, and no character may break a line.
while IFS='|' read -r what name said; do
    name=$(printf "$name")
    bad "a name with $what" --types 1 --name "$name"
    check "the refusal names $said" grep -qF "$said" err.txt
done <<'NAMES'
a line feed|Klasse\n5A|U+000A (line feed)
a tab|5\tA|U+0009 (tab)
DEL|5\x7fA|U+007F
a C1 control|5\xc2\x85A|U+0085
a byte that is not UTF-8|Kl\xffasse|byte 0xFF is not UTF-8
an overlong slash|\xc0\xaf|overlong
an encoded surrogate|\xed\xa0\x80|surrogate
250 characters|%0250d|250 characters, at most 249
a cut-short sequence|5\xc3|0xC3
a character outside Windows-1252|\xe6\x97\xa5|U+65E5 '日'
NAMES
# 249 characters fill the name line to its 255 bytes, counted in Windows-1252.
"$CLI" --types 1 --seed 1 --name "$(printf 'å%.0s' $(seq 249))" --no-facit --sheet n249.doc
check "a 249-character name is kept whole" bash -c '[ "$(grep -a "^Navn: " n249.doc | tr -d "\r" | wc -c)" = 256 ]'
"$CLI" --types 1 --seed 1 --name "Åse € ½" --no-facit --sheet name.doc
check "a Windows-1252 name is kept" grep -aq $'^Navn: \xc5se \x80 \xbd\r$' name.doc

# A full disk under standard output must not pass as a finished sheet.
if [ -c /dev/full ]; then
    for args in "--types 1" "--help" "--version"; do
        # The reason comes from the C library, in the locale's language: read here in C's.
        env LC_ALL=C LANGUAGE= "$CLI" $args >/dev/full 2>err.txt
        rc=$?
        check "a full standard output is reported ($args)" \
            bash -c '[ '$rc' = 1 ] && [ "$(wc -l <err.txt)" = 1 ] && grep -q "standard output: No space left on device" err.txt'
    done
fi

# A run that fails anywhere replaces no file: the key meant for standard output
# went nowhere, so the sheet beside it must not take the old one's place.
if [ -c /dev/full ]; then
    echo OLD >kept.doc
    "$CLI" --types 1 --seed 1 --sheet kept.doc >/dev/full 2>err.txt
    rc=$?
    check "a full standard output leaves the sheet file as it was" \
        bash -c '[ '$rc' = 1 ] && [ "$(cat kept.doc)" = OLD ] && grep -q "standard output" err.txt'
    "$CLI" --types 1 --seed 1 --sheet new-sheet.doc >/dev/full 2>/dev/null
    check "nor makes a new one" test ! -e new-sheet.doc
fi

# A closed pipe ends the tool as it ends cat: by SIGPIPE (141 in the shell),
# without a message, and with nothing replaced. Enough copies to fill the pipe.
for args in "" "--sheet kept.doc"; do
    "$CLI" --copies 300 --seed 1 $args 2>err.txt | head -c 10 >/dev/null
    rc=${PIPESTATUS[0]}
    check "a closed pipe ends quietly with 141 (${args:-standard output only})" \
        bash -c '[ '$rc' = 141 ] && [ ! -s err.txt ] && [ "$(cat kept.doc)" = OLD ]'
done
check "no temporary files left after the failed runs" bash -c '[ -z "$(ls -A | grep -E "tmp|^\.ruko-")" ]'

# The tool itself starts no Qt; --pdf loads it from a module beside the tool
# (here, in the build) or under the library folder once installed.
if command -v readelf >/dev/null; then
    check "ruko-opgaver links no Qt library" bash -c '! readelf -d "$1" | grep NEEDED | grep -qi qt' _ "$CLI"
fi
# The PDF is made in memory and written like a file: /dev/stdout into a pipe
# gets the same bytes as a file, and a bad target is refused as for a sheet.
"$CLI" --types 1 --seed 1 --pdf ref.pdf
"$CLI" --types 1 --seed 1 --pdf /dev/stdout 2>err.txt | head -c 5 >pdf-head.txt
rc=${PIPESTATUS[0]}
check "--pdf /dev/stdout into head starts with %PDF-" \
    bash -c '[ "$(cat pdf-head.txt)" = "%PDF-" ] && { [ '$rc' = 0 ] || [ '$rc' = 141 ]; } && [ ! -s err.txt ]'
"$CLI" --types 1 --seed 1 --pdf /dev/stdout 2>err.txt | cat >piped.pdf
rc=${PIPESTATUS[0]}
check "--pdf /dev/stdout into a pipe gets the PDF file's bytes" \
    bash -c '[ '$rc' = 0 ] && [ ! -s err.txt ] && [ -s ref.pdf ] && cmp -s piped.pdf ref.pdf'
bad "--pdf into a directory" --types 1 --pdf adir
bad "--pdf into a missing folder" --types 1 --pdf missing/x.pdf
check "the missing folder is named" grep -q "the folder missing does not exist" err.txt
echo ro >ro.pdf
chmod 444 ro.pdf
bad "--pdf into a read-only file" --types 1 --pdf ro.pdf
check "the read-only PDF file is kept" bash -c '[ "$(cat ro.pdf)" = ro ] && [ "$(stat -c %a ro.pdf)" = 444 ]'

mkdir lone && cp "$CLI" lone/ruko-opgaver
CLI=lone/ruko-opgaver bad "--pdf without its module" --pdf lone.pdf
check "the missing module is named" grep -q "ruko-pdf.so" err.txt
lone/ruko-opgaver --types 1 --seed 1 >lone.txt
check "a text sheet needs no module" cmp -s lone.txt <("$CLI" --types 1 --seed 1)
if command -v pdfinfo >/dev/null && command -v pdftotext >/dev/null; then
    env -u DISPLAY "$CLI" --seed 3 --name "Klasse 5å" --pdf sheet.pdf >pdf-out.txt 2>pdf-err.txt
    check "--pdf writes a PDF and says nothing" bash -c '[ -s sheet.pdf ] && [ ! -s pdf-out.txt ] && [ ! -s pdf-err.txt ]'
    pages=$(pdfinfo sheet.pdf | awk '/^Pages:/ {print $2}')
    pdftotext -layout sheet.pdf sheet.txt
    check "every page has its number" bash -c "[ \$(grep -cE '^ *Side [0-9]+ *$' sheet.txt) = $pages ] && [ $pages -ge 3 ]"
    check "Danish letters intact in the PDF" grep -q "Navn: Klasse 5å" sheet.txt
    check "the answer key follows the sheet" bash -c 'grep -n "Facitliste" sheet.txt | grep -q . && [ "$(grep -n "Facitliste" sheet.txt | cut -d: -f1)" -gt "$(grep -n "Type 20:" sheet.txt | head -1 | cut -d: -f1)" ]'
    check "the page markers are not printed" bash -c '! grep -q sideskift sheet.txt'
    "$CLI" --seed 3 --no-facit --pdf nokey.pdf
    check "--no-facit leaves the key out" bash -c 'pdftotext nokey.pdf - | grep -vq Facitliste && ! pdftotext nokey.pdf - | grep -q Facitliste'
    bad "--pdf together with --sheet" --pdf a.pdf --sheet a.doc

    # Same seed, same bytes, whatever the clock and the time zone say.
    env -u SOURCE_DATE_EPOCH TZ=UTC "$CLI" --types 1,9 --seed 4 --pdf same1.pdf
    sleep 1
    env -u SOURCE_DATE_EPOCH TZ=Europe/Copenhagen "$CLI" --types 1,9 --seed 4 --pdf same2.pdf
    check "a seeded PDF is the same bytes run after run" cmp -s same1.pdf same2.pdf
    SOURCE_DATE_EPOCH=1700000000 TZ=Europe/Copenhagen "$CLI" --types 1 --pdf epoch.pdf
    check "SOURCE_DATE_EPOCH is the PDF's date" bash -c \
        'grep -aq "^/CreationDate (D:20231114221320Z)" epoch.pdf && pdfinfo epoch.pdf | grep -q "^CreationDate:.*2023"'
    for epoch in x -1 12e3 253402300800; do
        SOURCE_DATE_EPOCH=$epoch bad "SOURCE_DATE_EPOCH=$epoch" --types 1 --pdf epoch.pdf
    done
fi

echo "$fails failed"
[ $fails -eq 0 ]
