#!/usr/bin/env bash
# The game-over picture stays clear of the game-over table: a game over shown at 640 x 480, then F12 and the same
# screen at 800 x 600, where the table stands over the lower part of the band the picture is drawn in. In a window,
# and sharp in the desktop full screen with --widescreen on a 1280 x 720 screen (the widgets grown with the
# picture, both in its middle 4:3). Between the picture's last lit row and the table's first row every row is
# black, and beside the table nothing of the picture shows.
SCREEN_SIZE=1280x720
source "$(dirname "$0")/lib.sh"
FIXTURES=$(cd "$(dirname "$0")/fixtures" && pwd)
REPLAY=$FIXTURES/game_over_sizes.replay
rm -f "$SHOTS"/*.png

SMALL=720 # the game over at 640 x 480
LARGE=745 # after F12 (step 724): the game over at 800 x 600

# The picture's rows and the table's in a screenshot of design-height rows (480 or 600): the game-over band is
# y 0.6..0.1 of the view's -1..1 height, the table's first widget (its lines) starts at the design's row 230, in
# the middle 4:3 of the picture, from column 215 to 400; its sizes and places grow with the picture. Prints the
# band, the picture's first and last lit rows in the columns beside the table, the black rows above the table and
# how much of the band above it the lettering covers.
look() { # file design-height
  convert "$1" -depth 8 rgb:- | python3 -c '
import sys
width, height, design = int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3])
data = sys.stdin.buffer.read()
scale = height / design
middle = min(width, (4 * height + 1) // 3)
x0 = (width - middle) // 2
table_left, table_right = x0 + round(215 * scale), x0 + round(400 * scale)
table_top = round(230 * scale)
band_top, band_bottom = round(0.2 * height), round(0.45 * height)
def lit(x, y):
    at = 3 * (y * width + x)
    return data[at] or data[at + 1] or data[at + 2]
beside = [x for x in range(width) if x < table_left - 1 or x > table_right]
rows = [y for y in range(height) if any(lit(x, y) for x in beside)]
first, last = (rows[0], rows[-1]) if rows else (-1, -1)
# The rows from the last lit one down to the table, across the whole width.
black = 0
for y in range(max(last + 1, 0), table_top):
    if any(lit(x, y) for x in range(width)):
        break
    black += 1
# The lettering: bright pixels in the band above the table, in hundredths of that area.
area = [(x, y) for y in range(band_top, min(band_bottom, table_top)) for x in range(x0, x0 + middle)]
bright = sum(1 for x, y in area if max(data[3 * (y * width + x):3 * (y * width + x) + 3]) > 128)
print(band_top, band_bottom, first, last, table_top, black, 100 * bright // len(area))
' "$(identify -format %w "$1")" "$(identify -format %h "$1")" "$2"
}

# The picture is there and lies in its band; nothing lit beside the table, and at least three black rows, the
# whole width across, between the picture and the table.
check_clear() { # file design-height what
  local band_top band_bottom first last table black bright
  read -r band_top band_bottom first last table black bright <<<"$(look "$1" "$2")"
  echo "$3: band rows $band_top..$band_bottom, the picture lit from row $first to $last, the table from row" \
    "$table, $black black rows between them; bright lettering on $bright% of the band above the table"
  [ "$first" -ge $((band_top - 1)) ] && [ "$last" -gt $(((band_top + band_bottom) / 2)) ] ||
    fail "$3: no game-over picture in its band (lit rows $first..$last)"
  [ "$last" -lt "$table" ] || fail "$3: the picture shows beside the table, down to row $last (the table from $table)"
  [ "$black" -ge 3 ] && [ "$black" = $((table - last - 1)) ] ||
    fail "$3: only $black black rows between the picture's last row $last and the table at $table"
  [ "$bright" -ge 10 ] || fail "$3: the band shows too little lettering ($bright%)"
}

# Plays the replay and saves the two game-over steps.
run() { # name options...
  local name=$1
  shift
  start_game --replay "$REPLAY" --screenshot "$SMALL:$SHOTS/$name-640x480.png" \
    --screenshot "$LARGE:$SHOTS/$name-800x600.png" "$@"
  wait_exit 120
  [ "$EXIT_CODE" = 0 ] || fail "the $name run ended with $EXIT_CODE: $(cat "$WORK/stderr")"
  [ -f "$SHOTS/$name-640x480.png" ] && [ -f "$SHOTS/$name-800x600.png" ] || fail "the $name run saved no pictures"
}

size_of() { identify -format %wx%h "$1"; }

run window --windowed
[ "$(size_of "$SHOTS/window-640x480.png")" = 640x480 ] || fail "the window's game over is not 640 x 480"
[ "$(size_of "$SHOTS/window-800x600.png")" = 800x600 ] || fail "F12 did not make the window 800 x 600"
check_clear "$SHOTS/window-640x480.png" 480 "window 640 x 480"
check_clear "$SHOTS/window-800x600.png" 600 "window 800 x 600"

run sharp --desktop-fullscreen --sharp --widescreen --no-fallback
[ "$(size_of "$SHOTS/sharp-640x480.png")" = 1280x720 ] && [ "$(size_of "$SHOTS/sharp-800x600.png")" = 1280x720 ] ||
  fail "the sharp widescreen pictures are not the whole 1280 x 720 screen"
check_clear "$SHOTS/sharp-640x480.png" 480 "sharp widescreen, the 640 x 480 design"
check_clear "$SHOTS/sharp-800x600.png" 600 "sharp widescreen, the 800 x 600 design"
pass
