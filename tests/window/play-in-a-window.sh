#!/usr/bin/env bash
# Plays the real game in a window, as a newcomer would, by mouse and keys: the first start's age question, the tutorial
# switched off in the settings, a run to its end, game over through to the result, Play again back to the menu, and
# Escape and Yes to leave. Fails on a logged error, a step that does not come, or an unclean exit.
#   play-in-a-window.sh PATH/TO/zorvi
set -uo pipefail
game=$1
for tool in Xvfb xdotool; do
    command -v $tool >/dev/null || { echo "no $tool: skipped"; exit 77; }
done

work=$(mktemp -d)
log=$work/game.log
source "$(dirname "$0")/window.sh"

ZORVI_VERBOSE=1 "$game" --data-dir "$work/data" --size 1280x720 >"$log" 2>&1 &
pid=$!

wait_for 90 "Activating scene completed (Level_Jungle)"
sleep 3
click 640 470 3    # the age question: 18 or over
click 62 58        # the settings
click 512 545 1    # tutorial off
click 76 643       # back to the menu
click 640 300 2    # tap to play

# A run without a touch ends soon; an offer to revive runs out by itself.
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
(($(seen "UI Game Over - Hide") > 0)) || fail "Play again did not leave the game-over screen"

xdotool key Escape
sleep 1.5
click 520 513 0    # Yes, leave
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the game did not leave after the quit question"
wait "$pid"
code=$?
pid=
((code == 0)) || fail "the game exited with $code"
errors=$(grep -E '^(error|Error)' "$log" | grep -v '^ALSA')
[[ -z $errors ]] || fail "errors were logged: $errors"
echo "played from the first start to game over and back, and left cleanly"
