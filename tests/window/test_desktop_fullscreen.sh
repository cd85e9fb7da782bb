#!/usr/bin/env bash
# --desktop-fullscreen on a 1280 x 720 screen: the game's 640 x 480 picture, HUD and widgets included, is scaled to
# 960 x 720 between black bars of 160 pixels, and it is the picture the game saves itself (--screenshot) and the one
# the display-mode switch shows, a few edge pixels apart.
SCREEN_SIZE=1280x720
source "$(dirname "$0")/lib.sh"
FIXTURES=$(cd "$(dirname "$0")/fixtures" && pwd)
# The test waits for its pictures to appear: none may be left from an earlier run.
rm -f "$SHOTS"/*.png

# The mean brightness (0..255) and the detail of a region of the screen.
mean_grey() { convert "$1" -crop "${4}x${5}+${2}+${3}" +repage -colorspace gray -format '%[fx:int(255*mean)]' info:; }

check_bars() { # screenshot
  local side
  for side in "0 0" "1120 0"; do
    set -- "$1" $side
    [ "$(mean_grey "$1" "$2" "$3" 160 720)" = 0 ] && [ "$(region_detail "$1" "$2" "$3" 160 720)" = 0 ] ||
      fail "the bar at x $2 of $(basename "$1") is not black"
  done
}

start_game --desktop-fullscreen --replay "$FIXTURES/desktop_still.replay" --dump-state "$WORK/state.json" \
  --screenshot "150:$SHOTS/own_play.png" --screenshot "650:$SHOTS/own_over.png" \
  --screenshot "760:$SHOTS/own_over_later.png"
# The window is made before it is shown: wait for the first showing to give it the whole screen.
WIN=$(xdotool search --name '^Shoals$' | head -1)
for i in $(seq 1 100); do
  eval "$(xdotool getwindowgeometry --shell "$WIN")"
  [ "$X,$Y,$WIDTH,$HEIGHT" = "0,0,1280,720" ] && break
  sleep 0.1
done
[ "$X,$Y,$WIDTH,$HEIGHT" = "0,0,1280,720" ] || fail "the window does not cover the screen ($X,$Y ${WIDTH}x$HEIGHT)"

# The X server shows the frames some time after the game presents them (seconds, on a busy machine): the screen is
# looked at until it shows what is waited for.

# Play: the HUD strip is drawn into the picture and scaled with it (its green edge, y 36..40 of the picture, lies
# at y 54..60 of the screen, from x 160 on), nothing is drawn at its unscaled place, and the bars stay black.
wait_file "$SHOTS/own_play.png" 60
[ "$(identify -format %wx%h "$SHOTS/own_play.png")" = 640x480 ] || fail "the game's own screenshot is not 640 x 480"
for i in $(seq 1 20); do
  shot screen_play
  read -r r g b <<<"$(region_rgb "$SHOTS/screen_play.png" 400 55 600 4)"
  [ "$g" -ge 120 ] && [ "$r" -le 60 ] && break
  sleep 0.5
done
echo "scaled strip edge rgb: $r $g $b"
[ "$g" -ge 120 ] && [ "$r" -le 60 ] || fail "no green strip edge at its scaled place ($r $g $b)"
read -r r g b <<<"$(region_rgb "$SHOTS/screen_play.png" 170 36 100 4)"
[ "$g" -lt 120 ] || fail "the HUD is drawn at its unscaled size ($r $g $b at y 36)"
check_bars "$SHOTS/screen_play.png"

# Game over: the picture stands still, so the whole screen can be compared with the game's own picture.
wait_file "$SHOTS/own_over_later.png" 60
[ "$(compare -metric AE "$SHOTS/own_over.png" "$SHOTS/own_over_later.png" null: 2>&1 || true)" = 0 ] ||
  fail "the game-over screen did not stand still: the comparison would mean nothing"
shot screen_over
for i in $(seq 1 60); do
  sleep 0.5
  shot screen_over_again
  [ "$(compare -metric AE "$SHOTS/screen_over.png" "$SHOTS/screen_over_again.png" null: 2>&1 || true)" = 0 ] && break
  mv "$SHOTS/screen_over_again.png" "$SHOTS/screen_over.png"
done
rm -f "$SHOTS/screen_over_again.png"
check_bars "$SHOTS/screen_over.png"
convert "$SHOTS/screen_over.png" -crop 960x720+160+0 +repage -resize '640x480!' "$SHOTS/screen_over_scaled_down.png"
rmse=$( (compare -metric RMSE "$SHOTS/screen_over_scaled_down.png" "$SHOTS/own_over.png" null: 2>&1 || true) |
  sed 's/.*(\(.*\))/\1/')
echo "screen scaled down against the game's own picture: RMSE $rmse"
python3 -c "import sys; sys.exit(0 if float('$rmse') < 0.04 else 1)" ||
  fail "the screen does not show the game's picture (RMSE $rmse)"
# The widgets are there, scaled: the name box's selected "Имя" (blue highlight at 215,415 of the picture).
read -r r g b <<<"$(region_rgb "$SHOTS/screen_over.png" $((160 + 216 * 3 / 2)) $((416 * 3 / 2)) 30 12)"
echo "name box highlight rgb: $r $g $b"
[ "$b" -ge 120 ] && [ "$r" -le 80 ] || fail "no selected text in the scaled name box ($r $g $b)"

wait_exit 60
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE"

# The mode switch on a 640 x 480 screen shows the same picture: the same frame differs only in a few pixels on
# polygon edges (Mesa rasterises a window and a framebuffer object with opposite row orders).
mkdir "$WORK/mode"
# A picture left by an earlier run would end the wait below at once, and SIGTERM would come during start-up.
rm -f "$SHOTS/mode_switch_play.png"
for entry in "$DATA"/*; do [[ "$(basename "$entry")" == highscore.dat* || "$(basename "$entry")" == kept-games ]] || ln -s "$entry" "$WORK/mode/"; done
# Its own X server of that size.
"$(dirname "$0")/own_x_server.sh" 640x480 -- bash -c '
  "$1" --data "$2" --no-error-box --replay "$3" --screenshot "150:$4" --dump-state "$2/state.json" &
  pid=$!
  for i in $(seq 1 1200); do [ -s "$4" ] && break; sleep 0.1; done
  # SIGTERM ends the run as closing the window does: the state is written and the exit is clean.
  kill -TERM $pid
  wait $pid
  echo $? >"$2/rc"' _ "$SHOALS" "$WORK/mode" "$FIXTURES/desktop_still.replay" "$SHOTS/mode_switch_play.png" \
  >"$WORK/mode/xvfb.log" 2>&1 || true
[ -f "$WORK/mode/rc" ] || { cat "$WORK/mode/xvfb.log" >&2; fail "no X server for the mode-switch run"; }
[ "$(cat "$WORK/mode/rc")" = 0 ] || {
  cat "$WORK/mode/xvfb.log" >&2
  fail "the mode-switch run did not end cleanly on SIGTERM (status $(cat "$WORK/mode/rc"))"
}
[ -s "$WORK/mode/state.json" ] || fail "no state written after SIGTERM"
[ "$(identify -format %wx%h "$SHOTS/mode_switch_play.png")" = 640x480 ] ||
  fail "the mode switch did not give 640 x 480"
differing=$(compare -metric AE "$SHOTS/mode_switch_play.png" "$SHOTS/own_play.png" null: 2>&1 || true)
echo "pixels differing from the mode switch's picture: $differing of 307200"
[ "$differing" -le 1500 ] || fail "the off-screen picture is not the mode switch's ($differing pixels differ)"
pass
