#!/usr/bin/env bash
# Real key events in a real window (xdotool): Space starts a game, the arrow keys steer the boat, F12 and F11 size
# the window in windowed mode, Esc ends the program.
source "$(dirname "$0")/lib.sh"

start_game --windowed --seed 99 --dump-state "$WORK/state.json" --record "$WORK/run.replay"
sleep 1
xdotool keydown space; sleep 0.3; xdotool keyup space
sleep 0.5
xdotool keydown Up keydown Left; sleep 1.5; xdotool keyup Left keyup Up
sleep 0.3
shot sailing
spray=$(count_pixels "$SHOTS/sailing.png" 0 0 1024 768 spray)
echo "spray pixels: $spray"
[ "$spray" -ge 50 ] || fail "no spray behind the boat ($spray cyan pixels)"
xdotool keydown F12; sleep 0.3; xdotool keyup F12
sleep 0.5
WIN=$(xdotool search --name '^Shoals$' | head -1)
eval "$(xdotool getwindowgeometry --shell "$WIN")"
echo "after F12: ${WIDTH}x${HEIGHT}"
[ "$WIDTH" = 800 ] && [ "$HEIGHT" = 600 ] || fail "F12 did not size the window 800 x 600"
shot sailing_800
xdotool keydown F11; sleep 0.3; xdotool keyup F11
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$WIN")"
[ "$WIDTH" = 640 ] && [ "$HEIGHT" = 480 ] || fail "F11 did not size the window 640 x 480"
xdotool key Escape
wait_exit 10
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE"
python3 - "$WORK/state.json" <<'PY' || fail "the boat did not move under the arrow keys"
import json, sys
s = json.load(open(sys.argv[1]))
print("state:", s["GameState"], s["BoatX"], s["BoatZ"], s["Heading"], s["Particles"][:1])
assert s["GameState"] == 1
assert (s["BoatX"], s["BoatZ"]) != (2.225, 2.225)
assert s["Heading"] > 0  # Left turns toward +heading
PY
grep -q '^frame left up' "$WORK/run.replay" || fail "the held keys were not sampled"
pass
