#!/usr/bin/env bash
# What one more task sheet with its key costs, in instructions counted by
# callgrind (its total Ir, start-up included): ruko-opgaver writes all twenty
# types with the key for a fixed seed, once with N copies and once with N+K,
# and the difference over K is one sheet. Instruction counts do not depend on
# the machine's load, so two runs of the same build give the same figures.
#
# Usage: sheet_cost.sh [--seed S] [--copies N] [--extra K] [--files] [--limit IR] TOOL
#   TOOL      the built ruko-opgaver
#   --seed    the seed of both runs (default 1)
#   --copies  copies of the shorter run (default 1)
#   --extra   copies the longer run has more (default 10; 1 is a single sheet,
#             whose cost varies with the numbers drawn by some ten thousand)
#   --files   write the sheets and keys to files rather than to standard output
#   --limit   exit 1 when a sheet costs more than IR instructions (default 200000)
# Prints: the run of N copies, the run of N+K, and the cost of one sheet.
set -euo pipefail

SEED=1
COPIES=1
EXTRA=10
FILES=0
LIMIT=200000
while [ $# -gt 0 ]; do
    case $1 in
    --seed) SEED=$2; shift 2 ;;
    --copies) COPIES=$2; shift 2 ;;
    --extra) EXTRA=$2; shift 2 ;;
    --files) FILES=1; shift ;;
    --limit) LIMIT=$2; shift 2 ;;
    -h|--help) sed -n '2,17p' "$0"; exit 0 ;;
    --) shift; break ;;
    -*) echo "sheet_cost.sh: unknown option $1" >&2; exit 2 ;;
    *) break ;;
    esac
done
[ $# -eq 1 ] || { sed -n '8,8p' "$0" >&2; exit 2; }
TOOL=$1
command -v valgrind >/dev/null || { echo "sheet_cost.sh: valgrind is missing" >&2; exit 2; }

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# Total instructions of one run of the tool with `copies` copies.
instructions() {
    local copies=$1
    local -a out=()
    [ "$FILES" = 1 ] && out=(--sheet "$WORK/opg.doc" --facit "$WORK/fac.doc")
    valgrind --tool=callgrind --callgrind-out-file=/dev/null \
        "$TOOL" --seed "$SEED" --copies "$copies" "${out[@]}" >/dev/null 2>"$WORK/log" ||
        { cat "$WORK/log" >&2; exit 2; }
    sed -n 's/^==[0-9]*== Collected : \([0-9]*\)$/\1/p' "$WORK/log"
}

SHORT=$(instructions "$COPIES")
LONG=$(instructions $((COPIES + EXTRA)))
PER_SHEET=$(((LONG - SHORT) / EXTRA))
printf '%-24s %10d\n' "copies $COPIES, whole run:" "$SHORT" "copies $((COPIES + EXTRA)), whole run:" "$LONG" \
    "one sheet with its key:" "$PER_SHEET"
[ "$PER_SHEET" -le "$LIMIT" ] || { echo "over the limit of $LIMIT" >&2; exit 1; }
