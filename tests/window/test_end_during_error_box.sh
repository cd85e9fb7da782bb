#!/usr/bin/env bash
# SIGTERM (a logout, `kill`) while an error box is open ends the game as it does at any other moment: the box goes,
# the run ends in order with exit code 0, and the table is saved. The box here is the one for a missing sound
# device, shown at start before the window.
export SDL_AUDIODRIVER=no-such-driver
source "$(dirname "$0")/lib.sh"
# The box is a top-level window named "shoals" (the game's own is "Shoals").
box_open() { xwininfo -root -tree | grep -q '^ *0x[0-9a-f]* "shoals":'; }

"$SHOALS" --data "$WORK" --windowed --dump-state "$WORK/state.json" >"$WORK/stdout" 2>"$WORK/stderr" &
GAME_PID=$!
for i in $(seq 1 100); do
  box_open && break
  kill -0 "$GAME_PID" 2>/dev/null || { cat "$WORK/stderr" >&2; fail "the game ended before its error box showed"; }
  sleep 0.1
done
box_open || fail "no error box within 10 s"
shot box

kill -TERM "$GAME_PID"
wait_exit 15
[ "$EXIT_CODE" = 0 ] || { cat "$WORK/stderr" >&2; fail "exit code $EXIT_CODE"; }
! box_open || fail "the error box outlived the game"
[ -s "$WORK/state.json" ] || fail "no state written at the end"
[ "$(stat -c %s "$WORK/highscore.dat" 2>/dev/null)" = 112 ] || fail "the table was not saved at the end"
pass
