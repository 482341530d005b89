#!/usr/bin/env bash
# The game's command line where it cannot go on: no folder for the saves, a data folder that another game holds, and a
# scene that is none. Each ends the game with a word and writes nothing where it should not.
#   command-line-in-a-window.sh PATH/TO/zorvi
set -uo pipefail
game=$(realpath "$1")
source "$(dirname "$0")/window.sh"

# refused TEXT COMMAND...: the command ends soon, unsuccessfully, saying TEXT, and leaves its working folder empty.
refused() {
    local text=$1
    shift
    mkdir -p "$work/cwd"
    (cd "$work/cwd" && timeout 60 "$@" >"$work/refused.log" 2>&1)
    local code=$?
    ((code != 0 && code != 124)) || fail "\"$*\" ended with $code"
    grep -q -F -- "$text" "$work/refused.log" || { log=$work/refused.log; fail "\"$*\" did not say \"$text\""; }
    [[ -z $(ls -A "$work/cwd") ]] || fail "\"$*\" wrote into the folder it was started in: $(ls -A "$work/cwd")"
}

refused "--data-dir is empty" "$game" --data-dir ""
refused "HOME is not set" env -u HOME -u XDG_DATA_HOME "$game"
refused "is not a scene" "$game" --data-dir "$work/data" --scene level/banana

# Two games on one data folder: the second says so and does not start; the first plays on.
start_game "$work/first.log"
refused "in use by another game" "$game" --data-dir "$work/data" --size 1280x720
kill -0 "$pid" 2>/dev/null || fail "the first game ended"
# The second's window came and went; the keys go to the first's again.
for window in $(xdotool search --pid "$pid" 2>/dev/null); do xdotool windowfocus "$window" 2>/dev/null; done
sleep 1
leave
echo "each was refused with its reason"
