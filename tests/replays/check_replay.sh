#!/usr/bin/env bash
# Replays a recorded game headless and compares its state dump with the expected one beside it.
# Usage: check_replay.sh SHOALS REPLAY DATA_DIR [--renew]
set -euo pipefail
shoals=$1 replay=$2 data=$(cd "$3" && pwd) mode=${4:-}
expected=${replay%.replay}.expected.json
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A folder of its own, so that the run's "highscore.dat" never touches the shared data folder.
for entry in "$data"/*; do
  [[ "$(basename "$entry")" == highscore.dat* || "$(basename "$entry")" == kept-games ]] || ln -s "$entry" "$work/"
done
[ -f "${replay%.replay}.highscore.dat" ] && cp "${replay%.replay}.highscore.dat" "$work/highscore.dat"
# A replay that carries its table reads and writes no table file: a stranger's table (every byte 0x7f, scores
# no game reaches) lies in the data folder, and must neither show in the game nor change.
carries_table=false
if grep -q '^highscores ' "$replay"; then
  carries_table=true
  head -c 112 /dev/zero | tr '\0' '\177' >"$work/highscore.dat"
  cp "$work/highscore.dat" "$work/stranger.dat"
fi
"$shoals" --headless --replay "$replay" --dump-state "$work/state.json" --data "$work" 2>"$work/stderr" || {
  cat "$work/stderr"; exit 1; }
if $carries_table && { ! cmp -s "$work/highscore.dat" "$work/stranger.dat" || [ -e "$work/highscore.dat.tmp" ]; }; then
  echo "the replay carries its table, yet the data folder's table changed"
  exit 1
fi
if [ "$mode" = --renew ]; then
  cp "$work/state.json" "$expected"
  echo "renewed $expected"
  exit 0
fi
if ! diff -u "$expected" "$work/state.json"; then
  echo "state differs from $expected (renew with tests/replays/renew.sh after an intended change)"
  exit 1
fi
echo "1 passed, 0 failed"
