#!/usr/bin/env bash
# ruko-opgaver built for WebAssembly and run by Node writes what the native
# tool writes, byte for byte: standard output, standard error, exit status and
# the files it is told to write.
# Usage: same_as_native.sh NATIVE_TOOL WORK_DIR WEB_TOOL_COMMAND...
# Without a native tool (an empty NATIVE_TOOL) there is nothing to compare
# with, and the test is skipped (exit 77).
set -u
NATIVE=$1
WORK=$2
shift 2
WEB=("$@")
if [ -z "$NATIVE" ]; then
    echo "skipped: no native ruko-opgaver to compare with (configure with -DRUKO_NATIVE_TOOL=PATH)"
    exit 77
fi
if [ ! -x "$NATIVE" ]; then
    echo "FAIL no native ruko-opgaver at $NATIVE"
    exit 1
fi
NATIVE=$(realpath "$NATIVE")
rm -rf "$WORK" && mkdir -p "$WORK" && cd "$WORK" || exit 1
fails=0

# run DIR TOOL... -- ARGS...: the tool's run in a fresh DIR, its standard
# output, standard error and exit status kept there beside its files.
run() {
    local dir=$1; shift
    local tool=()
    while [ "$1" != -- ]; do tool+=("$1"); shift; done
    shift
    rm -rf "$dir" && mkdir "$dir"
    (cd "$dir" && "${tool[@]}" "$@" >stdout 2>stderr; echo $? >status)
}

# same DESCRIPTION ARGS...: both tools, the same arguments, the same bytes.
# A run that succeeds must have written something, so that two tools failing
# alike never pass as a match.
same() {
    local what=$1; shift
    run native "$NATIVE" -- "$@"
    run web "${WEB[@]}" -- "$@"
    if ! diff -r native web >diff.txt; then
        echo "FAIL $what"; head -20 diff.txt; fails=$((fails + 1))
    elif [ "$(cat native/status)" = 0 ] && [ ! -s native/stdout ] && [ "$(ls native | wc -l)" -le 3 ]; then
        echo "FAIL $what: nothing was written"; fails=$((fails + 1))
    else
        echo "ok   $what (exit $(cat native/status))"
    fi
}

for seed in 1 2 3 4 5; do
    same "all twenty types, seed $seed" --seed "$seed"
done
same "fraction types 9 and 11" --types 9,11 --seed 11
same "types 16 to 20" --types 16-20 --seed 12
same "three copies" --types 1-8 --copies 3 --seed 13
same "a name with æøå" --name "Klasse 6.æ, Søren og Åse" --seed 14
same "sheet and key as files" --types 2,9,17 --name "Ærø" --seed 15 --sheet OPG_ÆRØ.DOC --facit FAC_ÆRØ.DOC
same "sheet as a file, key on standard output" --types 4 --seed 16 --sheet opg.doc
same "no key" --types 5 --seed 17 --no-facit
same "the most copies, a thousand (4 MB of text)" --copies 1000 --seed 18
same "--help" --help
same "--version" --version
# Refusals: an exception thrown and caught, the same message and status.
same "an unknown option" --colour
same "type 21" --types 1,21
same "a name Windows-1252 cannot hold" --name "日本"
same "a folder that is not there" --types 1 --seed 1 --sheet missing/opg.doc

# This build has no PDF module: --pdf is refused in one line, with nothing written.
run web "${WEB[@]}" -- --types 1 --seed 1 --pdf sheet.pdf
if [ "$(cat web/status)" = 2 ] && [ "$(wc -l <web/stderr)" = 1 ] && grep -q "no PDF" web/stderr \
    && [ ! -s web/stdout ] && [ ! -e web/sheet.pdf ]; then
    echo "ok   --pdf is refused: $(cat web/stderr)"
else
    echo "FAIL --pdf (exit $(cat web/status))"; cat web/stderr; fails=$((fails + 1))
fi

[ $fails -eq 0 ] && echo "all the same" || echo "$fails differ"
exit $((fails > 0))
