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
    # -noreset: the server keeps its state (and its connections open to new
    # clients) when the last client goes, as a desktop's server does.
    Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$numfile" >/dev/null 2>&1 &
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

# ruko_find_picture FILE: where the exercise picture is on the screen and at
# what factor the window shows it. The task frame's black outline runs from
# picture (15, 85) to (694, 349): its top line is the first row, of those with
# black in the screen's middle column, that is black over more than a third of
# the screen (no line of black text is), and the first and
# last black pixels of that row are its left and right. Sets PIC_X0, PIC_Y0
# (the screen pixel of picture (0, 0)) and PIC_F.
ruko_find_picture() {
    local width height y left right count
    width=$(identify -format "%w" "$1")
    height=$(identify -format "%h" "$1")
    for y in $(convert "$1" -crop "1x${height}+$((width / 2))+0" +repage txt:- |
        awk -F'[,:]' 'tolower($0) ~ /#000000/ { print $2 }'); do
        read -r left right count < <(convert "$1" -crop "${width}x1+0+${y}" +repage txt:- |
            awk -F'[,:]' 'tolower($0) ~ /#000000/ { if (first == "") first = $1; last = $1; n++ }
                          END { print first, last, n + 0 }')
        [ "$count" -gt $((width / 3)) ] || continue
        PIC_F=$(awk -v l="$left" -v r="$right" 'BEGIN { printf "%.5f", (r - l + 1) / 680 }')
        PIC_X0=$(awk -v l="$left" -v f="$PIC_F" 'BEGIN { printf "%d", l - 15 * f + 0.5 }')
        PIC_Y0=$(awk -v t="$y" -v f="$PIC_F" 'BEGIN { printf "%d", t - 85 * f + 0.5 }')
        return 0
    done
    return 1
}

# ruko_px X, ruko_py Y: a picture coordinate on the screen (after ruko_find_picture).
ruko_px() { awk -v v="$1" -v o="$PIC_X0" -v f="$PIC_F" 'BEGIN { printf "%d", o + v * f + 0.5 }'; }
ruko_py() { awk -v v="$1" -v o="$PIC_Y0" -v f="$PIC_F" 'BEGIN { printf "%d", o + v * f + 0.5 }'; }

# ruko_count_picture FILE X Y W H HEX: ruko_count_colour over a rectangle of the picture.
ruko_count_picture() {
    local x y r b
    x=$(ruko_px "$2"); y=$(ruko_py "$3"); r=$(ruko_px $(($2 + $4))); b=$(ruko_py $(($3 + $5)))
    ruko_count_colour "$1" "$x" "$y" $((r - x)) $((b - y)) "$6"
}

# ruko_click_picture X Y [BUTTON]: a click on picture pixel (X, Y).
ruko_click_picture() {
    timeout 10 xdotool mousemove "$(ruko_px "$1")" "$(ruko_py "$2")" click "${3:-1}"
}

# For the scripts that drive the program: a failure message, a screenshot,
# keys and typing. Keys and clicks reach the program in the order they are
# sent, so nothing waits after sending them; a script waits only where it
# expects something to show, by polling for it (ruko_wait and the helpers below)
# until RUKO_WAIT seconds have passed.
RUKO_WAIT=${RUKO_WAIT:-20}
RUKO_POLL=0.05
fail() { echo "FAIL: $*" >&2; exit 1; }
shot() { import -window root "$WORK/$1.png"; }
key() { timeout 10 xdotool key --delay 40 "$@"; }
typed() { timeout 10 xdotool type --delay "${RUKO_TYPE_DELAY:-50}" "$1"; }

# ruko_wait WHAT COMMAND...: runs COMMAND until it succeeds; fails naming WHAT
# when it has not after RUKO_WAIT seconds.
ruko_wait() {
    local what=$1; shift
    local end=$((SECONDS + RUKO_WAIT))
    until "$@"; do
        [ "$SECONDS" -lt "$end" ] || fail "waited ${RUKO_WAIT} s for $what"
        sleep "$RUKO_POLL"
    done
}

# ruko_window NAME: the id of the visible window of that name, once it shows.
ruko_window() {
    local id=""
    _ruko_find() { id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1) && [ -n "$id" ]; }
    ruko_wait "a window \"$1\"" _ruko_find "$1"
    echo "$id"
}
# ruko_window_gone ID: waits until that window is no longer shown.
ruko_window_gone() {
    _ruko_gone() { ! xdotool search --onlyvisible --name '' 2>/dev/null | grep -qx "$1"; }
    ruko_wait "window $1 to close" _ruko_gone "$1"
}
# ruko_focus ID: gives the window the keyboard, once it can take it.
ruko_focus() { ruko_wait "the focus on window $1" timeout 5 xdotool windowfocus --sync "$1"; }

# ruko_copy NAME: "Kopier til Klippebordet" on the toolbar, then waits until the
# clipboard holds the new copy and keeps it in $WORK/NAME.txt.
RUKO_COPIES=0
ruko_copy() {
    printf 'nothing yet %s' "$RUKO_COPIES" | timeout 5 xclip -selection clipboard
    RUKO_COPIES=$((RUKO_COPIES + 1))
    timeout 10 xdotool mousemove 112 44 click 1
    _ruko_copied() {
        timeout 5 xclip -o -selection clipboard >"$WORK/$1.txt" 2>/dev/null && ! grep -q '^nothing yet' "$WORK/$1.txt"
    }
    ruko_wait "a copy on the clipboard ($1)" _ruko_copied "$1"
}
# ruko_copy_until NAME PATTERN: copies until the copy matches PATTERN (grep -E),
# for a screen that is still being made when the first copy is taken.
ruko_copy_until() {
    local end=$((SECONDS + RUKO_WAIT))
    while :; do
        ruko_copy "$1"
        grep -qE "$2" "$WORK/$1.txt" && return 0
        [ "$SECONDS" -lt "$end" ] || fail "the copy $1 never showed \"$2\": $(head -c 300 "$WORK/$1.txt")"
        sleep "$RUKO_POLL"
    done
}

# ruko_shot_until NAME TEST...: screenshots $WORK/NAME.png until TEST NAME succeeds.
ruko_shot_until() {
    local name=$1; shift
    _ruko_shot_ok() { shot "$1"; "${@:2}" "$1"; }
    ruko_wait "the screen $name" _ruko_shot_ok "$name" "$@"
}

# ruko_launch ENV... PROGRAM: the program on the X server in the background
# (RUKO_PID), standard error in $WORK/stderr.log. A program that found no
# server where xdotool had just found one is started once more, so a rare
# refused first connection does not fail the script.
ruko_launch() {
    env QT_QPA_PLATFORM=xcb "$@" 2>"$WORK/stderr.log" &
    RUKO_PID=$!
    local end=$((SECONDS + RUKO_WAIT))
    while [ $SECONDS -lt $end ]; do
        xdotool search --name "Ruko:" >/dev/null 2>&1 && return 0
        if ! kill -0 "$RUKO_PID" 2>/dev/null; then
            grep -q "could not connect to display" "$WORK/stderr.log" || return 0
            cp "$WORK/stderr.log" "$WORK/stderr-first.log"
            env QT_QPA_PLATFORM=xcb "$@" 2>"$WORK/stderr.log" &
            RUKO_PID=$!
            return 0
        fi
        sleep "$RUKO_POLL"
    done
}

# ruko_start_program RUKO: a fresh Xvfb, the program on it with its standard
# error in $WORK/stderr.log, its main window found and focused (WID).
ruko_start_program() {
    ruko_start_xvfb
    ruko_launch "$1"
    WID=$(ruko_window "Ruko:")
    ruko_focus "$WID"
}
