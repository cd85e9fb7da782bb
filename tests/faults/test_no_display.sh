#!/usr/bin/env bash
# No display: without DISPLAY (and without --headless) the game says so and ends with exit code 1 at once, before
# it touches the table or a recording; the same when DISPLAY names a display that is not there.
# Usage: test_no_display.sh SHOALS DATA_DIR
set -euo pipefail
SHOALS=$1
DATA=$(cd "$2" && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; echo "0 passed, 1 failed"; exit 1; }

for entry in "$DATA"/*; do
  [[ "$(basename "$entry")" == highscore.dat* || "$(basename "$entry")" == kept-games ]] || ln -s "$entry" "$WORK/"
done
head -c 112 /dev/urandom >"$WORK/highscore.dat"
cp "$WORK/highscore.dat" "$WORK/table.before"

for display in "" ":97"; do
  rc=0
  if [ -z "$display" ]; then
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy \
      timeout 20 "$SHOALS" --data "$WORK" --record "$WORK/run.replay" >"$WORK/stdout" 2>"$WORK/stderr" || rc=$?
    reason="DISPLAY is not set"
  else
    env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY="$display" SDL_AUDIODRIVER=dummy \
      timeout 20 "$SHOALS" --data "$WORK" --record "$WORK/run.replay" >"$WORK/stdout" 2>"$WORK/stderr" || rc=$?
    reason="cannot reach DISPLAY $display"
  fi
  [ "$rc" = 1 ] || { cat "$WORK/stderr" >&2; fail "exit code $rc with DISPLAY '$display' (124: it ran on, drawing nowhere)"; }
  grep -qF "shoals: No display to open the window on ($reason); --headless --replay FILE runs without one" \
    "$WORK/stderr" || { cat "$WORK/stderr" >&2; fail "no clear message with DISPLAY '$display'"; }
  cmp -s "$WORK/highscore.dat" "$WORK/table.before" || fail "the table changed"
  [ -z "$(find "$WORK" -name 'highscore.dat.*')" ] && [ ! -e "$WORK/run.replay" ] || fail "files were left behind"
done
echo "1 passed, 0 failed"
