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
  [ "$(basename "$entry")" = highscore.dat ] || ln -s "$entry" "$work/"
done
[ -f "${replay%.replay}.highscore.dat" ] && cp "${replay%.replay}.highscore.dat" "$work/highscore.dat"
"$shoals" --headless --replay "$replay" --dump-state "$work/state.json" --data "$work" 2>"$work/stderr" || {
  cat "$work/stderr"; exit 1; }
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
