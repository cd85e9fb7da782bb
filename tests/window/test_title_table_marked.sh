#!/usr/bin/env bash
# After a name is stored in a real window the title shows the table with the new entry marked (English in a 640 x
# 480 window, Russian sharp widescreen on the whole 1280 x 720 screen), and the game of this run, not yet in the
# folder, is watched from the run's recording in memory. Each game: seed 20 with the throttle held runs aground in
# level 1 and the clock drains the rest of its life in level 2 (over well within 100 s); the table it starts from
# holds seven scores of -1, so that even a score of 0 takes the first place.
SCREEN_SIZE=1280x720
source "$(dirname "$0")/lib.sh"

# The gold of the new entry's row: its letters' pixels among the row's.
gold_pixels() { # file x y w h
  convert "$1" -crop "${4}x${5}+${2}+${3}" +repage -depth 8 rgb:- | python3 -c '
import sys
data = sys.stdin.buffer.read()
print(sum(1 for i in range(0, len(data) - 2, 3) if data[i] > 200 and 150 < data[i + 1] < 235 and data[i + 2] < 110))'
}

play_to_the_table() { # name language options...
  local name=$1 lang=$2
  shift 2
  older_table_of_minus_ones
  rm -rf "$WORK/kept-games"
  start_game --seed 20 --lang "$lang" "$@"
  play_seed20_and_store_name Kept
  shot "marked-$name"
  xdotool key 1
  sleep 2
  shot "watching-this-run-$name"
  xdotool key Escape
  sleep 0.5
  xdotool key Escape
  sleep 0.3
  xdotool key Escape
  wait_exit 20
  [ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE ($name)"
  [ -s "$WORK/kept-games/index" ] || fail "no game kept ($name)"
}

play_to_the_table en-4x3 en --windowed
win_x=320 win_y=120 # the 640 x 480 window in the middle of the screen
# Place 1's row: 262 design pixels down, from 150 across to 490.
[ "$(gold_pixels "$SHOTS/marked-en-4x3.png" $((win_x + 150)) $((win_y + 260)) 340 18)" -gt 20 ] ||
  fail "the new entry is not marked in gold (English, 4:3)"
[ "$(region_detail "$SHOTS/watching-this-run-en-4x3.png" $((win_x + 40)) $((win_y + 300)) 560 150)" -gt 10 ] ||
  fail "no game watched (English)"

play_to_the_table ru-wide ru --desktop-fullscreen --sharp --widescreen
# The middle 4:3 of 1280 x 720 is 960 x 720 from x 160, 1.5 screen pixels to a design pixel.
[ "$(gold_pixels "$SHOTS/marked-ru-wide.png" $((160 + 225)) 390 510 28)" -gt 20 ] ||
  fail "the new entry is not marked in gold (Russian, widescreen)"
pass
