#!/usr/bin/env bash
# The real game twice, with one cloud copy: a run to its end at the first start, then the saves deleted, and the
# second start brings the progress back. Each save is read as anyone could, with gunzip and a few lines of Python.
#   cloud-copy-in-a-window.sh PATH/TO/zorvi
set -uo pipefail
game=$1
tools="gunzip python3"
source "$(dirname "$0")/window.sh"
export ZORVI_CLOUD_FILE=$work/Cloud.json
saves=$work/data/Saves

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

start_game "$work/first.log"
run_to_game_over
leave
earned=$(progress) || fail "the first save does not read"
read -r bananas _ missions <<<"$earned"
((bananas > 0)) || fail "the run earned nothing: $earned"

rm -rf "$saves"
start_game "$work/second.log"
wait_for 10 "OnSynchronized() - True"
leave
back=$(progress) || fail "the second save does not read"
[[ $back == "$earned" ]] || fail "the progress came back as \"$back\", not \"$earned\""
echo "the first start earned $bananas bananas and finished missions $missions; the second, without saves, had it all back"
