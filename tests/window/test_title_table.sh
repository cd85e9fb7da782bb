#!/usr/bin/env bash
# The table on the title, watching a kept game and the demo in a real window, from a table with two kept games
# (tests/window/kept_table.py): Tab shows the table (English in a 640 x 480 window, Russian sharp widescreen on the
# whole 1280 x 720 screen), 1 plays place 1's game with its name and score over it, 4 plays it faster, Esc goes
# back to the table, Tab hides it; after 30 s without a key the best kept game plays as the demo, and a key ends
# it; a damaged recording says so on the table. The table, the kept games and the settings stay as they were.
SCREEN_SIZE=1280x720
source "$(dirname "$0")/lib.sh"

here=$(cd "$(dirname "$0")" && pwd)
python3 "$here/kept_table.py" "$WORK" "Вася:89:$here/fixtures/game_over_name.replay" \
  "ЁВася:76:$here/../replays/game_over_and_name.replay"
before=$(cd "$WORK" && md5sum highscore.dat kept-games/*)

# The mean brightness of the middle 4:3's lower half (where the table stands) against the title without it.
dark_box() { # file x y w h: the region's mean colour is near black (the box) but it has letters (detail)
  read -r r g b <<<"$(region_rgb "$@")"
  [ "$r" -lt 60 ] && [ "$g" -lt 60 ] && [ "$b" -lt 80 ] && [ "$(region_detail "$@")" -gt 15 ]
}

# ---- English, 640 x 480 window, the table shown and a game watched
start_game --windowed --lang en
sleep 1
shot title-en
xdotool key Tab
sleep 0.7
shot table-en
# The box below the line of keys, in the window at the screen's top-left corner (its frame aside).
win=$(xdotool search --name '^Shoals$' | head -n 1)
eval "$(xdotool getwindowgeometry --shell "$win")"
dark_box "$SHOTS/table-en.png" $((X + 160)) $((Y + 250)) 320 170 || fail "no table in the window"
xdotool key 1
sleep 3
shot watching-en
xdotool key 4
sleep 2
shot watching-4x-en
xdotool key Escape
sleep 0.7
shot back-en
dark_box "$SHOTS/back-en.png" $((X + 160)) $((Y + 250)) 320 170 || fail "Esc did not bring the table back"
xdotool key Tab
# Half a minute without a key: the demo.
sleep 31
shot demo-en
xdotool key a
sleep 0.7
shot after-demo-en
xdotool key Escape
wait_exit 20
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE (English)"

# ---- Russian, sharp widescreen on the whole screen
start_game --desktop-fullscreen --sharp --widescreen --lang ru
sleep 1
xdotool key Tab
sleep 0.7
shot table-ru-wide
dark_box "$SHOTS/table-ru-wide.png" 480 380 320 240 || fail "no table on the widescreen"
xdotool key 2
sleep 3
shot watching-ru-wide
xdotool key space
sleep 0.7
shot back-ru-wide
xdotool key Escape
sleep 0.5
xdotool key Escape
wait_exit 20
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE (Russian)"

# Nothing of it changed the table or the kept games (the live runs saved the table as they found it).
[ "$(cd "$WORK" && md5sum highscore.dat kept-games/20240501-*)" = "$(grep -v ' kept-games/index$' <<<"$before")" ] ||
  fail "watching changed the table or a kept game"

# ---- a damaged recording: said on the screen, the table back
echo "this is no replay" >"$WORK/kept-games/20240501-183001-89.replay"
start_game --windowed --lang en
sleep 1
xdotool key Tab
sleep 0.3
xdotool key 1
sleep 1
shot damaged-en
kill -0 "$GAME_PID" || fail "the game ended on a damaged recording"
xdotool key Escape
sleep 0.3
xdotool key Escape
wait_exit 20
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE (damaged)"
pass
