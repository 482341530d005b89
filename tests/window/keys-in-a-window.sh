#!/usr/bin/env bash
# A player without a mouse: the first start's age question answered by the arrows and Return, and a run started from
# the title screen by Space. Fails if either is not taken, or on a logged error.
#   keys-in-a-window.sh PATH/TO/zorvi
set -uo pipefail
game=$1
source "$(dirname "$0")/window.sh"

key() {
    xdotool key "$1"
    sleep "${2:-0.5}"
}

ZORVI_VERBOSE=1 "$game" --data-dir "$work/data" --size 1280x720 >"$log" 2>&1 &
pid=$!
wait_for 90 "Activating scene completed (Level_Jungle)"
sleep 3
# The first arrow shows the ring on the first answer; two more take it down to the third, 18 or over.
key Down
key Down
key Down
key Return 3
(($(seen "Setting maxAdContentRating (MA)") > 0)) || fail "the arrows and Return did not answer 18 or over"
(($(seen "the run starts") == 0)) || fail "a run started before it was asked for"
key space
wait_for 30 "the run starts"
errors=$(grep -E '^(error|Error)' "$log" | grep -v '^ALSA')
[[ -z $errors ]] || fail "errors were logged: $errors"
echo "answered the age question and started a run by keys alone"
