# What the window tests share: a display of their own, a folder of their own (`work`), the game's log (`log`), and
# waiting on it and clicking. Sourced after `game` (the program) is set, and `tools` if the test needs more than a
# display and xdotool; skipped where any is missing. The game's process is `pid`. The steps a player takes that more
# than one test needs are at the end.

for tool in Xvfb xdotool ${tools:-}; do
    command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
done
work=$(mktemp -d)
log=$work/first.log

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

# start_game LOG: the game on the data folder of this test, logging to LOG, up to the menu over the Jungle, with the
# age question answered (a first start asks it, and so does one whose saves are gone).
start_game() {
    log=$1
    ZORVI_VERBOSE=1 "$game" --data-dir "$work/data" --size 1280x720 >"$log" 2>&1 &
    pid=$!
    wait_for 90 "Activating scene completed (Level_Jungle)"
    sleep 3
    click 640 470 3    # the age question: 18 or over
}

# run_to_game_over: the tutorial switched off in the settings, a run without a touch, which ends soon (an offer to
# revive runs out by itself), game over through to the result, and Play again, back to the menu.
run_to_game_over() {
    click 62 58        # the settings
    click 512 545 1    # tutorial off
    click 76 643       # back to the menu
    click 640 300 2    # tap to play
    wait_for 150 "UI Game Over - Missions"
    sleep 6
    for _ in $(seq 12); do
        (($(seen "UI Game Over - Result") > 0)) && break
        click 1100 640 2   # Continue
        click 640 400 2    # and a tap, which opens a waiting reward
    done
    wait_for 20 "UI Game Over - Result"
    sleep 4
    click 850 545 6    # Play again: the game restarts, back to the menu
}

# leave: Escape and Yes to leave; fails unless the game exits by itself, cleanly, with no error logged.
leave() {
    xdotool key Escape
    sleep 1.5
    click 520 513 0    # Yes, leave
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2>/dev/null && fail "the game did not leave after the quit question"
    wait "$pid"
    local code=$?
    pid=
    ((code == 0)) || fail "the game exited with $code"
    local errors
    errors=$(grep -E '^(error|Error)' "$log" | grep -v '^ALSA')
    [[ -z $errors ]] || fail "errors were logged: $errors"
}
