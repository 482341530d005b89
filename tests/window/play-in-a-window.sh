#!/usr/bin/env bash
# Plays the real game in a window, as a newcomer would, by mouse and keys: the first start's age question, the tutorial
# switched off in the settings, a run to its end, game over through to the result, Play again back to the menu, and
# Escape and Yes to leave. Fails on a logged error, a step that does not come, or an unclean exit.
#   play-in-a-window.sh PATH/TO/zorvi
set -uo pipefail
game=$1
source "$(dirname "$0")/window.sh"

start_game "$log"
run_to_game_over
(($(seen "UI Game Over - Hide") > 0)) || fail "Play again did not leave the game-over screen"
leave
echo "played from the first start to game over and back, and left cleanly"
