#!/usr/bin/env bash
# Whether a kept game watched at 4x keeps the pictures' pace: the real game in a 640 x 480 window on its own X
# server, place 1's kept game (tests/window/kept_table.py) watched at 4x for 8 s with --frame-times, and the median
# and the longest gap between its pictures (each picture is one tick of four steps; 33.3 ms is the pace).
# Usage: [SPEED=1|2|4] bench/measure_watching.sh BUILD_DIR [OPTIONS...] (OPTIONS for the game instead of
# --windowed, e.g. --desktop-fullscreen --sharp --widescreen)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
if [ -z "${SHOALS_IN_XVFB:-}" ]; then
  exec env SHOALS_IN_XVFB=1 "$here/tests/window/own_x_server.sh" 1280x720 -- "$0" "$@"
fi
build=$(cd "$1" && pwd)
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME=$work/config
for entry in "$build"/data/*; do
  [[ "$(basename "$entry")" == highscore.dat* || "$(basename "$entry")" == kept-games ]] || ln -s "$entry" "$work/"
done
# A game of some 100 s (seed 20, Space, then the throttle held): 25 s at 4x.
python3 -c '
print("shoals-replay 1\nseed 20\nframe space")
for frame in range(1, 3000):
    print("frame up")
    if frame % 30 == 0: print("clock")' >"$work/long.replay"
python3 "$here/tests/window/kept_table.py" "$work" "Вася:0:$work/long.replay"
launched=$(date +%s%N)
[ $# -gt 0 ] || set -- --windowed
"$build/shoals" --data "$work" --no-error-box --frame-times "$work/times" "$@" >/dev/null 2>&1 &
pid=$!
for _ in $(seq 1 100); do xdotool search --name '^Shoals$' >/dev/null 2>&1 && break; sleep 0.1; done
sleep 1
xdotool key Tab; sleep 0.3; xdotool key 1; sleep 0.5
[ "${SPEED:-4}" = 1 ] || xdotool key "${SPEED:-4}"
# The pictures from half a second after 4 was pressed, for 7 s, in ms from the program's start.
start=$((($(date +%s%N) - launched) / 1000000 + 500))
end=$((start + 7000))
sleep 8
xdotool key Escape; sleep 0.3; xdotool key Escape; sleep 0.3; xdotool key Escape
wait "$pid" || true
awk -v from="$start" -v to="$end" '$2 == "step" && $1 > from && $1 <= to { if (last) print $1 - last; last = $1 }' \
  "$work/times" | sort -n | awk '{ gap[NR] = $1 } END {
    if (NR == 0) { print "no pictures while watching"; exit 1 }
    printf "watching at '"${SPEED:-4}"'x: %d pictures, median gap %.1f ms, longest %.1f ms (the pace: 33.3 ms)\n", NR + 1,
      gap[int((NR + 1) / 2)], gap[NR] }'
