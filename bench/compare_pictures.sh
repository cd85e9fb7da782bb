#!/usr/bin/env bash
# Pixel for pixel: the pictures two builds of the game draw, on one X server (1280 x 720) and at the same frames:
# bench frames at levels 1, 3, 5 and 10 in a 640 x 480 and an 800 x 600 window, in desktop full screen scaled and
# sharp (960 x 720) and sharp widescreen (1280 x 720), the title (with and without its blue band), a played replay in
# a window, and the same replay paused with P at one of its steps (the window as the X server shows it). Prints one
# line per picture and fails if any differs. Usage: bench/compare_pictures.sh OLD_BUILD_DIR NEW_BUILD_DIR
# (for example, the old build from a worktree: git worktree add /tmp/old OLD_COMMIT && cmake --preset release ...)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
if [ -z "${SHOALS_IN_XVFB:-}" ]; then
  exec env SHOALS_IN_XVFB=1 "$here/tests/window/own_x_server.sh" 1280x720 -- "$0" "$@"
fi
old=$(cd "$1" && pwd)
new=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
# A settings file of the comparison's own, never the player's (a replay in a window reads one): the title without
# its line of keys under the logo, as builds before it drew it, so that those can be compared too.
export XDG_CONFIG_HOME=$work/config
mkdir -p "$XDG_CONFIG_HOME/shoals"
echo "title-keys = no" >"$XDG_CONFIG_HOME/shoals/shoals.ini"

# The windowed pictures are taken at 640 x 480 in both builds: F11 held in the first frame sizes the window so,
# since builds before the window's first size was 640 x 480 opened it at the design's 632 x 453.
# The title for 300 frames: the band shows until frame 183, is fully transparent from 184 to 287, then returns.
title=$work/title.replay
{ echo "shoals-replay 1"; echo "seed 7"; echo "frame f11"; for _ in $(seq 2 300); do echo frame; done; } >"$title"
replay=$work/first_level.replay
awk '!done && $0 == "frame" { print "frame f11"; done = 1; next } { print }' \
  "$here/tests/replays/first_level.replay" >"$replay"

pictures() { # build output-folder
  local build=$1 out=$2 level size data
  mkdir -p "$out"
  data=$out/data
  mkdir -p "$data"
  for entry in "$build"/data/*; do [[ "$(basename "$entry")" == highscore.dat* || "$(basename "$entry")" == kept-games ]] || ln -s "$entry" "$data/"; done
  for level in 1 3 5 10; do
    for size in 640x480 800x600; do
      "$build/shoals" --data "$data" --bench 12 --bench-level "$level" --bench-size "$size" \
        --screenshot "10:$out/bench-$level-$size.png" >/dev/null 2>&1
    done
    "$build/shoals" --desktop-fullscreen --data "$data" --bench 12 --bench-level "$level" \
      --screenshot "10:$out/bench-$level-desktop.png" >/dev/null 2>&1
    "$build/shoals" --desktop-fullscreen --sharp --data "$data" --bench 12 --bench-level "$level" \
      --screenshot "10:$out/bench-$level-sharp.png" >/dev/null 2>&1
    "$build/shoals" --desktop-fullscreen --sharp --widescreen --data "$data" --bench 12 --bench-level "$level" \
      --screenshot "10:$out/bench-$level-sharp-widescreen.png" >/dev/null 2>&1
  done
  "$build/shoals" --windowed --no-error-box --data "$data" --replay "$title" \
    --screenshot "20:$out/title-20.png" --screenshot "150:$out/title-150.png" \
    --screenshot "200:$out/title-200.png" --screenshot "290:$out/title-290.png" >/dev/null 2>&1
  rm -f "$data/highscore.dat"
  "$build/shoals" --windowed --no-error-box --data "$data" --replay "$replay" \
    --screenshot "30:$out/replay-30.png" --screenshot "45:$out/replay-45.png" \
    --screenshot "200:$out/replay-200.png" --screenshot "600:$out/replay-600.png" \
    --screenshot "1000:$out/replay-1000.png" --screenshot "1400:$out/replay-1400.png" \
    --screenshot "1800:$out/replay-1800.png" >/dev/null 2>&1
}

# The replay in a window, paused with P once it has shown about 300 steps: the process is stopped when --frame-times
# has that many, the key sent, and the process let go on, so that the pause comes before the next step (or, where
# the stop caught a step half done, after it). The step it paused at is the number of steps the run showed. Prints
# that number; the paused picture is the window as the X server shows it, the word for pause over it, kept as
# paused-STEP.png.
paused_picture() { # build output-folder
  local build=$1 out=$2 data=$2/data times=$2/paused.times pid win steps i
  rm -f "$data/highscore.dat" "$times"
  "$build/shoals" --windowed --no-error-box --data "$data" --replay "$replay" --frame-times "$times" \
    >/dev/null 2>&1 &
  pid=$!
  for i in $(seq 1 4000); do
    [ -f "$times" ] && [ "$(wc -l <"$times")" -ge 300 ] && break
    sleep 0.005
  done
  kill -STOP "$pid"
  xdotool key p
  kill -CONT "$pid"
  sleep 1.5
  win=$(xdotool search --name '^Shoals$' | head -1)
  steps=$(grep -c ' step$' "$times")
  import -window "$win" "$out/paused-$steps.png"
  # A replay takes no Esc from the keyboard: the window is closed, as the window system would.
  kill -TERM "$pid"
  wait "$pid" || true
  echo "$steps"
}

pictures "$old" "$work/old"
pictures "$new" "$work/new"
# Each build is paused a few times; the pictures of the first step both paused at are compared.
mkdir -p "$work/paused-old" "$work/paused-new"
for attempt in 1 2 3 4 5 6 7 8; do
  paused_picture "$old" "$work/old" >/dev/null
  paused_picture "$new" "$work/new" >/dev/null
  common=$(comm -12 <(cd "$work/old" && ls paused-*.png | sort) <(cd "$work/new" && ls paused-*.png | sort) | head -1)
  [ -n "$common" ] && break
done
if [ -n "$common" ]; then
  mv "$work/old/$common" "$work/old/paused.png"
  mv "$work/new/$common" "$work/new/paused.png"
  echo "paused at step ${common//[!0-9]/} in both builds"
else
  echo "the two builds never paused at the same step"
  cp "$(ls "$work"/old/paused-*.png | head -1)" "$work/old/paused.png"
fi
rm -f "$work"/old/paused-*.png "$work"/new/paused-*.png

status=0
count=0
for picture in "$work"/old/*.png; do
  name=$(basename "$picture")
  count=$((count + 1))
  if [ ! -f "$work/new/$name" ]; then
    echo "$name: missing from the new build"
    status=1
    continue
  fi
  differing=$(compare -metric AE "$picture" "$work/new/$name" null: 2>&1 || true)
  size=$(identify -format '%wx%h' "$picture")
  echo "$name ($size): $differing pixels differ"
  [ "$differing" = 0 ] || status=1
done
echo "$count pictures compared"
[ "$count" -gt 0 ] || status=1
exit "$status"
