#!/usr/bin/env bash
# Times a long headless replay (FRAMES frames of play, written by bench/make_long_replay.py) with two builds,
# alternated round by round so that both meet the same machine, and prints each build's median wall and CPU
# seconds and the new build's share of the old one's; both runs must end in the same state.
# Usage: bench/measure_headless.sh OLD_BUILD_DIR NEW_BUILD_DIR [ROUNDS=5] [FRAMES=60000]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
old=$(cd "$1" && pwd)
new=$(cd "$2" && pwd)
rounds=${3:-5}
frames=${4:-60000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
replay=$work/long.replay
python3 "$here/make_long_replay.py" "$frames" "$replay"

run() { # build label round: appends "wall cpu" to $work/label.times
  local build=$1 label=$2 round=$3 start end cpu
  start=$(date +%s.%N)
  cpu=$( { TIMEFORMAT='%U %S'; time "$build/shoals" --headless --no-error-box --replay "$replay" \
      --dump-state "$work/$label-$round.json" >/dev/null 2>&1; } 2>&1 )
  end=$(date +%s.%N)
  awk -v s="$start" -v e="$end" -v c="$cpu" 'BEGIN { split(c, t, " "); printf "%.3f %.3f\n", e - s, t[1] + t[2] }' \
    >>"$work/$label.times"
}

for round in $(seq 1 "$rounds"); do
  run "$old" old "$round"
  run "$new" new "$round"
  cmp -s "$work/old-$round.json" "$work/new-$round.json" || { echo "the two builds ended in different states"; exit 1; }
done

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
for label in old new; do
  wall=$(cut -d' ' -f1 "$work/$label.times" | median)
  cpu=$(cut -d' ' -f2 "$work/$label.times" | median)
  echo "$label: $frames frames headless, median of $rounds runs: wall $wall s, cpu $cpu s ($(tr '\n' ';' <"$work/$label.times"))"
  eval "${label}_wall=$wall ${label}_cpu=$cpu"
done
awk -v nw="$new_wall" -v ow="$old_wall" -v nc="$new_cpu" -v oc="$old_cpu" \
  'BEGIN { printf "new/old: wall %.3f, cpu %.3f\n", nw / ow, nc / oc }'
