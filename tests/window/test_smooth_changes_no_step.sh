#!/usr/bin/env bash
# --smooth draws pictures between the steps and changes nothing of the game: every step's picture is, byte for byte,
# the picture drawn without it (in a window, scaled in the desktop full screen, and sharp); a replay played in a window
# with it ends in the state the headless replay ends in, with one "step" line of --frame-times for each of its
# frames; and a game recorded live with it replays headless to the same state.
source "$(dirname "$0")/lib.sh"
REPLAYS=$(cd "$(dirname "$0")/../replays" && pwd)
rm -f "$SHOTS"/*.png

same_picture() { # a b
  [ "$(identify -format %wx%h "$1")" = "$(identify -format %wx%h "$2")" ] || fail "$(basename "$1") and $(basename "$2") differ in size"
  local differing
  differing=$(compare -metric AE "$1" "$2" null: 2>&1 || true)
  [ "$differing" = 0 ] || fail "$(basename "$1") and $(basename "$2") differ in $differing pixels"
}

# The benchmark draws a picture half way to the next step after every step, whatever the machine's speed: the step
# pictures of the same seed and keys are compared with those of a run without them.
for mode in window desktop sharp; do
  case $mode in
    window) options=() ;;
    desktop) options=(--desktop-fullscreen) ;;
    sharp) options=(--desktop-fullscreen --sharp) ;;
  esac
  for smooth in plain smooth; do
    extra=()
    [ "$smooth" = smooth ] && extra=(--smooth)
    "$SHOALS" --data "$WORK" --no-error-box --bench 40 --bench-warmup 0 --bench-level 3 "${options[@]}" "${extra[@]}" \
      --screenshot "12:$SHOTS/${mode}_${smooth}_12.png" --screenshot "40:$SHOTS/${mode}_${smooth}_40.png" \
      >"$WORK/bench.out" 2>&1 || { cat "$WORK/bench.out" >&2; fail "the $mode $smooth benchmark failed"; }
  done
  grep -q "40 pictures between steps" "$WORK/bench.out" || fail "the $mode benchmark drew no pictures between steps"
  for step in 12 40; do same_picture "$SHOTS/${mode}_plain_$step.png" "$SHOTS/${mode}_smooth_$step.png"; done
done
[ "$(identify -format %wx%h "$SHOTS/sharp_plain_12.png")" = 1024x768 ] || fail "the sharp picture is not the screen's size"
[ "$(count_pixels "$SHOTS/window_smooth_40.png" 0 0 640 480 spray)" -ge 50 ] || fail "no spray in the step's picture"

# A replay in a window, with and without --smooth: the same end state as headless, the same step pictures.
REPLAY=$REPLAYS/game_over_and_name.replay
frames=$(grep -c '^frame' "$REPLAY")
for smooth in plain smooth; do
  extra=()
  [ "$smooth" = smooth ] && extra=(--smooth --no-fallback)
  shots=()
  for step in 8 20 300 716 720; do shots+=(--screenshot "$step:$SHOTS/replay_${smooth}_$step.png"); done
  # Each run from no table, as the headless replay ran: the first one stores its name.
  rm -f "$WORK/highscore.dat"
  start_game --windowed --replay "$REPLAY" --dump-state "$WORK/$smooth.json" --frame-times "$WORK/$smooth.times" \
    "${shots[@]}" "${extra[@]}"
  wait_exit 240
  [ "$EXIT_CODE" = 0 ] || { cat "$WORK/stderr" >&2; fail "the $smooth replay ended with $EXIT_CODE"; }
  diff -u "$REPLAYS/game_over_and_name.expected.json" "$WORK/$smooth.json" >&2 ||
    fail "the $smooth replay in a window did not end in the headless replay's state"
  steps=$(grep -c ' step$' "$WORK/$smooth.times")
  [ "$steps" = "$frames" ] || fail "$steps step lines in the $smooth frame times for $frames frames"
done
between=$(grep -vc ' step$' "$WORK/smooth.times" || true)
echo "pictures between steps in the smooth replay: $between (as many as the machine had room for)"
[ "$(grep -vc ' step$' "$WORK/plain.times" || true)" = 0 ] || fail "pictures between steps without --smooth"
for step in 8 20 300 716 720; do same_picture "$SHOTS/replay_plain_$step.png" "$SHOTS/replay_smooth_$step.png"; done

# A game recorded live with --smooth replays headless to the same state.
start_game --windowed --smooth --seed 77 --record "$WORK/live.replay" --dump-state "$WORK/live.json"
sleep 1
xdotool keydown space; sleep 0.3; xdotool keyup space
xdotool keydown Up keydown Right; sleep 1.5; xdotool keyup Right; sleep 0.5; xdotool keyup Up
xdotool key Escape
wait_exit 30
[ "$EXIT_CODE" = 0 ] || fail "the live run ended with $EXIT_CODE"
grep -q '^frame right up' "$WORK/live.replay" || fail "the held keys were not recorded"
"$SHOALS" --data "$WORK" --headless --replay "$WORK/live.replay" --dump-state "$WORK/replayed.json" ||
  fail "the recording did not replay"
diff -u "$WORK/live.json" "$WORK/replayed.json" >&2 || fail "the recording made with --smooth replays differently"
pass
