# What the window tests share: a display of their own, the game's log, and waiting on it and clicking.
# Sourced after `work` (a folder of their own) and `log` (the game's log) are set; the game's process is `pid`.

cleanup() {
    [[ -n ${pid:-} ]] && kill "$pid" 2>/dev/null
    [[ -n ${xvfb:-} ]] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAILED: $*"
    echo "--- the game's log:"
    grep -v '^ALSA' "$log" | tail -40
    exit 1
}

# A display of our own, whichever number is free.
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 50); do [[ -s $work/display ]] && break; sleep 0.1; done
[[ -s $work/display ]] || fail "Xvfb did not start"
export DISPLAY=:$(cat "$work/display")

# wait_for SECONDS TEXT [BEFORE]: until the log has the text more often than BEFORE times (0 by default).
seen() { grep -c -F -- "$1" "$log"; }
wait_for() {
    local seconds=$1 text=$2 before=${3:-0}
    for _ in $(seq $((seconds * 10))); do
        (($(seen "$text") > before)) && return 0
        kill -0 "$pid" 2>/dev/null || fail "the game ended while waiting for \"$text\""
        sleep 0.1
    done
    fail "\"$text\" did not come within $seconds s"
}
click() {
    xdotool mousemove "$1" "$2" click 1
    sleep "${3:-1.5}"
}
