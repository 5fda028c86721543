#!/usr/bin/env bash
# The same session script natively and through the WebAssembly module: every
# call's view must be the same bytes.
# Usage: session_parity.sh NODE RUKO_JS NATIVE_SESSION_SCRIPT SCRIPT WORKDIR
set -euo pipefail
node=$1 js=$2 native=$3 script=$4 work=$5
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$work"
"$native" <"$script" >"$work/native.jsonl"
"$node" --no-experimental-fetch "$here/session_script.mjs" "$js" <"$script" >"$work/web.jsonl"
if ! cmp -s "$work/native.jsonl" "$work/web.jsonl"; then
    echo "FAIL: the module's views differ from the native flow's ($work/native.jsonl, $work/web.jsonl):"
    diff <(tr ',' '\n' <"$work/native.jsonl") <(tr ',' '\n' <"$work/web.jsonl") | head -20
    exit 1
fi
echo "$(wc -l <"$work/native.jsonl") views the same ($(wc -c <"$work/native.jsonl") bytes)"
