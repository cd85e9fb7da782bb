#!/usr/bin/env bash
# The real game in a window: the title shows, Space starts a game, the HUD strip appears, Esc ends cleanly; the
# recorded run replayed headless ends in the identical state.
source "$(dirname "$0")/lib.sh"

start_game --windowed --seed 4242 --record "$WORK/run.replay" --dump-state "$WORK/window.json"
WIN=$(xdotool search --name '^Shoals$' | head -1)
eval "$(xdotool getwindowgeometry --shell "$WIN")"
echo "window at $X,$Y size ${WIDTH}x${HEIGHT}"
sleep 2
shot title
# The logo band (upper quarter, 55..80 % of the height from the bottom) is a picture, not black.
logo_detail=$(region_detail "$SHOTS/title.png" $((X + 20)) $((Y + HEIGHT * 20 / 100)) $((WIDTH - 40)) $((HEIGHT * 25 / 100)))
echo "title logo detail: $logo_detail"
[ "$logo_detail" -ge 8 ] || fail "the title logo is not shown (detail $logo_detail)"

xdotool keydown space; sleep 0.4; xdotool keyup space
sleep 2
shot play
# The HUD strip: its green bottom edge (Shape1 at y 35..41, green 0,174,0).
read -r r g b <<<"$(region_rgb "$SHOTS/play.png" $((X + 100)) $((Y + 37)) 150 3)"
echo "strip edge rgb: $r $g $b"
[ "$g" -ge 120 ] && [ "$r" -le 60 ] || fail "no green edge of the HUD strip ($r $g $b)"
# The scene below the strip is drawn (islands and sea are not one flat colour).
scene_detail=$(region_detail "$SHOTS/play.png" "$X" $((Y + 60)) "$WIDTH" $((HEIGHT - 80)))
echo "scene detail: $scene_detail"
[ "$scene_detail" -ge 5 ] || fail "the playing scene looks empty (detail $scene_detail)"
# Textured islands (the sand of level 1) stand in a sea that mirrors the blue sky.
sand=$(count_pixels "$SHOTS/play.png" "$X" $((Y + 45)) "$WIDTH" $((HEIGHT - 45)) sand)
sea=$(count_pixels "$SHOTS/play.png" "$X" $((Y + 45)) "$WIDTH" $((HEIGHT - 45)) sea)
echo "sand pixels: $sand, sea pixels: $sea"
[ "$sand" -ge 500 ] || fail "no sandy islands in the scene ($sand pixels)"
[ "$sea" -ge 5000 ] || fail "no blue sea in the scene ($sea pixels)"

xdotool key Escape
wait_exit 10
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE"
[ "$(json_field "$WORK/window.json" GameState)" = 1 ] || fail "the game was not playing at exit"
[ -s "$WORK/highscore.dat" ] || [ -f "$WORK/highscore.dat" ] || fail "no highscore.dat written"

# The same seed and events give the same state, bit for bit.
mkdir "$WORK/again"
for entry in "$DATA"/*; do [[ "$(basename "$entry")" == highscore.dat* || "$(basename "$entry")" == kept-games ]] || ln -s "$entry" "$WORK/again/"; done
"$SHOALS" --headless --replay "$WORK/run.replay" --dump-state "$WORK/headless.json" --data "$WORK/again"
diff -u "$WORK/window.json" "$WORK/headless.json" || fail "the headless replay ends in another state"
echo "frames recorded: $(grep -c '^frame' "$WORK/run.replay")"
pass
