#!/usr/bin/env bash
# Our game beside two other free games, one after the other on this machine, each in a 1280x720 window of a virtual
# display drawn by the same software driver: the processor time it takes for a second of its world on screen (1.00 is
# one core kept busy), and its peak memory.
#   tools/bench/beside-others.sh PATH/TO/zorvi [SECONDS]
# Ours stands at its menu over the Jungle, which moves as in a run; the platformer plays its first level with the hero
# standing; the kart racer races four computer karts round a track. Each is measured after 15 s of settling.
# Needs Debian's supertux and supertuxkart packages. Run it twice: the first run only fills the others' caches.
set -uo pipefail
game=$(readlink -f "$1")
seconds=${2:-20}
source "$(dirname "$0")/../../tests/window/window.sh"

# measure NAME PID: processor seconds a second over the next $seconds, and the peak memory, as one line.
measure() {
    local name=$1 watched=$2 ticks before after hz
    hz=$(getconf CLK_TCK)
    sleep 15
    ticks() { awk '{print $14 + $15}' "/proc/$watched/stat"; }
    before=$(ticks)
    sleep "$seconds"
    after=$(ticks)
    awk -v n="$name" -v t=$((after - before)) -v s="$seconds" -v hz="$hz" \
        -v mb="$(awk '/VmHWM/ {print $2 / 1024}' "/proc/$watched/status")" \
        'BEGIN {printf "| %s | %.2f | %.0f MiB |\n", n, t / hz / s, mb}'
    kill "$watched" 2>/dev/null
    for _ in $(seq 50); do kill -0 "$watched" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$watched" 2>/dev/null
    wait "$watched" 2>/dev/null
}

echo "| game | processor seconds a second | peak memory |"
echo "|---|---|---|"
start_game "$log"
measure "Zorvi 2 (menu over the Jungle)" "$pid"
pid=

# The others keep their settings and caches here; the kart racer's first start spends minutes filling its own.
export HOME=${XDG_CACHE_HOME:-$HOME/.cache}/zorvi2-beside-others
mkdir -p "$HOME"
/usr/games/supertux2 --geometry 1280x720 --window --disable-sound --disable-music \
    /usr/share/games/supertux2/levels/world1/welcome_antarctica.stl \
    >"$work/supertux.log" 2>&1 &
measure "SuperTux (first level, standing)" $!

/usr/games/supertuxkart --race-now --track=lighthouse --numkarts=4 --no-start-screen \
    --screensize=1280x720 --windowed --disable-sound >"$work/supertuxkart.log" 2>&1 &
measure "SuperTuxKart (four karts racing)" $!
