#!/usr/bin/env bash
# The real game twice, with one cloud copy: a run to its end at the first start, then the saves deleted, and the
# second start brings the progress back. Each save is read as anyone could, with gunzip and a few lines of Python.
#   cloud-copy-in-a-window.sh PATH/TO/zorvi
set -uo pipefail
game=$1
for tool in Xvfb xdotool gunzip python3; do
    command -v $tool >/dev/null || { echo "no $tool: skipped"; exit 77; }
done

work=$(mktemp -d)
log=$work/first.log
source "$(dirname "$0")/window.sh"
export ZORVI_CLOUD_FILE=$work/Cloud.json
saves=$work/data/Saves

start() {
    log=$1
    ZORVI_VERBOSE=1 "$game" --data-dir "$work/data" --size 1280x720 >"$log" 2>&1 &
    pid=$!
    wait_for 90 "Activating scene completed (Level_Jungle)"
    sleep 3
    click 640 470 3    # the age question: 18 or over, asked again once the settings are gone
}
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
# The game data's bananas, best distance and finished missions, read without the game.
progress() {
    gunzip -c "$saves/GameData_AndroidSave.zrv" | python3 -c '
import json, sys
shifted = sys.stdin.buffer.read().decode("utf-8")
data = json.loads("".join(chr(((ord(c) ^ 0x5A) + 0x17) & 0xFFFF) for c in shifted))
assert data["savedVersion"] == 7 and "version" not in data and "progress" not in data, data.keys()
done = sorted(id for id, mission in data["missionsMetaData"].items() if mission["completed"])
print(data["gameData"].get("Banana", 0), round(data["longestDistanceTraveledReal"], 3), ",".join(done))'
}

start "$work/first.log"
click 62 58        # the settings
click 512 545 1    # tutorial off
click 76 643       # back to the menu
click 640 300 2    # tap to play
wait_for 150 "UI Game Over - Missions"
sleep 6
for _ in $(seq 12); do
    (($(seen "UI Game Over - Result") > 0)) && break
    click 1100 640 2
    click 640 400 2
done
wait_for 20 "UI Game Over - Result"
sleep 4
click 850 545 6    # Play again: back to the menu
leave
earned=$(progress) || fail "the first save does not read"
read -r bananas _ missions <<<"$earned"
((bananas > 0)) || fail "the run earned nothing: $earned"

rm -rf "$saves"
start "$work/second.log"
wait_for 10 "OnSynchronized() - True"
leave
back=$(progress) || fail "the second save does not read"
[[ $back == "$earned" ]] || fail "the progress came back as \"$back\", not \"$earned\""
echo "the first start earned $bananas bananas and finished missions $missions; the second, without saves, had it all back"
