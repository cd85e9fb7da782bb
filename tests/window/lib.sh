#!/usr/bin/env bash
# Shared by the window tests: a private Xvfb, a private data folder, the game started in it, screenshots and checks.
set -euo pipefail

SHOALS=$1
DATA=$(cd "$2" && pwd)
SHOTS=$3/$(basename "$0" .sh)
mkdir -p "$SHOTS"

# Re-run this script inside its own X server (Mesa's llvmpipe renders there), of the size the test sets in
# SCREEN_SIZE (1024x768 unless it says otherwise).
if [ -z "${SHOALS_IN_XVFB:-}" ]; then
  # -noreset: a test that starts the game more than once would otherwise meet the server resetting after the
  # first game's exit (its last client gone) and be refused ("cannot reach DISPLAY").
  exec env SHOALS_IN_XVFB=1 "$(dirname "$0")/own_x_server.sh" "${SCREEN_SIZE:-1024x768}" -noreset -- "$0" "$@"
fi
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

WORK=$(mktemp -d)
# The settings the game reads and writes at its first live start: this test's own, never the player's.
export XDG_CONFIG_HOME=$WORK/config
GAME_PID=
cleanup() {
  [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

# The game's data, linked into a folder of this test's own so that its "highscore.dat" stays here; a table, lock,
# temporary file or kept game that a run with --data left in the build's data folder is not taken along.
for entry in "$DATA"/*; do
  [[ "$(basename "$entry")" == highscore.dat* || "$(basename "$entry")" == kept-games ]] || ln -s "$entry" "$WORK/"
done

fail() { echo "FAIL: $*" >&2; echo "0 passed, 1 failed"; exit 1; }
pass() { echo "1 passed, 0 failed"; exit 0; }

start_game() { # options...
  "$SHOALS" --data "$WORK" --no-error-box "$@" >"$WORK/stdout" 2>"$WORK/stderr" &
  GAME_PID=$!
  wait_window
}

# The game as a player starts it: no --data (the data folder of the build tree), the high-score table in the
# player's own data folder.
start_game_as_player() { # data-home options...
  local home=$1
  shift
  XDG_DATA_HOME=$home "$SHOALS" --no-error-box "$@" >"$WORK/stdout" 2>"$WORK/stderr" &
  GAME_PID=$!
  wait_window
}

wait_window() {
  local i
  for i in $(seq 1 100); do
    xdotool search --name '^Shoals$' >/dev/null 2>&1 && return 0
    kill -0 "$GAME_PID" 2>/dev/null || { cat "$WORK/stderr" >&2; fail "the game ended before its window showed"; }
    sleep 0.1
  done
  fail "no window named Shoals within 10 s"
}

wait_exit() { # seconds; sets EXIT_CODE
  local i
  for i in $(seq 1 $(($1 * 10))); do
    if ! kill -0 "$GAME_PID" 2>/dev/null; then
      wait "$GAME_PID" && EXIT_CODE=0 || EXIT_CODE=$?
      GAME_PID=
      return 0
    fi
    sleep 0.1
  done
  fail "the game did not end within $1 s"
}

wait_file() { # file seconds: until the game has written the file (it must not end before)
  local i
  for i in $(seq 1 $(($2 * 10))); do
    [ -s "$1" ] && return 0
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before $1 was written"
    sleep 0.1
  done
  fail "no $1 within $2 s"
}

shot() { # name: a screenshot of the whole X screen
  import -window root "$SHOTS/$1.png"
}

# The mean colour of a region of a picture, as "R G B" in 0..255.
region_rgb() { # file x y w h
  convert "$1" -crop "${4}x${5}+${2}+${3}" +repage -resize '1x1!' -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info:
}

# The standard deviation of a region's brightness (0..255): a flat colour is near 0, a picture is not.
region_detail() { # file x y w h
  convert "$1" -crop "${4}x${5}+${2}+${3}" +repage -colorspace gray -format '%[fx:int(255*standard_deviation)]' info:
}

json_field() { # file field
  python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))[sys.argv[2]])' "$1" "$2"
}

# How many pixels of a region match a colour class: sand (islands of level 1), sea (blue-grey water), spray (cyan),
# green (the HUD's green), white (white letters).
count_pixels() { # file x y w h class
  convert "$1" -crop "${4}x${5}+${2}+${3}" +repage -depth 8 rgb:- | python3 -c '
import sys
data = sys.stdin.buffer.read()
kind = sys.argv[1]
def sand(r, g, b): return r > 120 and r > b + 40 and g > b + 10
def sea(r, g, b): return b > r + 15 and b >= g and b > 60
def spray(r, g, b): return g > 150 and b > 150 and r < 100
def green(r, g, b): return g > 120 and r < 60 and b < 60
def white(r, g, b): return r > 230 and g > 230 and b > 230
test = {"sand": sand, "sea": sea, "spray": spray, "green": green, "white": white}[kind]
print(sum(1 for i in range(0, len(data) - 2, 3) if test(data[i], data[i + 1], data[i + 2])))
' "$6"
}

# A live game played to its name box and the name stored, from a table of seven scores of -1 (all 0xFF bytes, an
# older table without kept games), so that even a score of 0 takes the first place: seed 20 with the throttle held
# runs aground in level 1, and the clock drains the rest of its life in level 2 (over well within 100 s however the
# frames fall). The name box has the keyboard, its first text selected: typing replaces it.
older_table_of_minus_ones() { head -c 112 /dev/zero | tr '\0' '\377' >"$WORK/highscore.dat"; }
play_seed20_and_store_name() { # name
  sleep 1
  xdotool keydown space; sleep 0.4; xdotool keyup space
  xdotool keydown Up
  sleep 100
  xdotool keyup Up
  sleep 1
  xdotool type --delay 50 "$1"
  xdotool key Return
  sleep 1
}
