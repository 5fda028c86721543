# Shared by the Xvfb scripts: a private X display and the program on it.
# Everything started here is stopped again by ruko_cleanup (called from a trap).

RUKO_XVFB_PID=""
RUKO_PID=""

# ruko_start_xvfb: sets DISPLAY to a fresh Xvfb and waits until it answers.
# Xvfb picks a free display number itself (-displayfd), so that several tests
# can start one at the same moment without taking the same number.
ruko_start_xvfb() {
    local numfile
    numfile=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$numfile" >/dev/null 2>&1 &
    RUKO_XVFB_PID=$!
    local i n=""
    for i in $(seq 1 200); do
        n=$(cat "$numfile")
        [ -n "$n" ] && break
        sleep 0.05
    done
    rm -f "$numfile"
    [ -n "$n" ] || { echo "Xvfb did not start" >&2; return 1; }
    export DISPLAY=":$n"
    for i in $(seq 1 100); do
        if timeout 2 xdotool getdisplaygeometry >/dev/null 2>&1; then return 0; fi
        sleep 0.05
    done
    echo "Xvfb on :$n does not answer" >&2
    return 1
}

ruko_cleanup() {
    if [ -n "$RUKO_PID" ]; then kill "$RUKO_PID" 2>/dev/null || true; wait "$RUKO_PID" 2>/dev/null || true; fi
    if [ -n "$RUKO_XVFB_PID" ]; then kill "$RUKO_XVFB_PID" 2>/dev/null || true; wait "$RUKO_XVFB_PID" 2>/dev/null || true; fi
    RUKO_PID=""
    RUKO_XVFB_PID=""
}

# ruko_count_colour FILE X Y W H HEX: pixels of exactly that colour (e.g. FF0000) in the rectangle.
ruko_count_colour() {
    convert "$1" -crop "${4}x${5}+${2}+${3}" +repage txt:- 2>/dev/null | grep -ci "#$6\b" || true
}

# For the scripts that drive the program: a failure message, a screenshot,
# keys and typing with a pause for the program to answer.
fail() { echo "FAIL: $*" >&2; exit 1; }
shot() { import -window root "$WORK/$1.png"; }
key() { timeout 10 xdotool key --delay 40 "$@"; sleep "${RUKO_KEY_PAUSE:-0.2}"; }
typed() { timeout 10 xdotool type --delay "${RUKO_TYPE_DELAY:-50}" "$1"; sleep 0.1; }

# ruko_start_program RUKO: a fresh Xvfb, the program on it with its standard
# error in $WORK/stderr.log, its main window found and focused (WID).
ruko_start_program() {
    ruko_start_xvfb
    QT_QPA_PLATFORM=xcb "$1" 2>"$WORK/stderr.log" &
    RUKO_PID=$!
    WID=$(timeout 20 xdotool search --sync --onlyvisible --name "Ruko:" | head -n1) || fail "no main window"
    timeout 10 xdotool windowfocus --sync "$WID" || fail "cannot focus the main window"
    sleep 0.3
}
