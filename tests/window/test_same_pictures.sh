#!/usr/bin/env bash
# The pictures stay the ones the game drew before its drawing was made cheaper: a playing frame in a 640 x 480 and
# an 800 x 600 window and in desktop full screen, and the title with and without its blue band, each compared by
# the checksum of its pixels with the picture the older drawing made. A renderer draws its own pixels, so the
# checksums hold for the renderer they were taken with (fixtures/reference_pictures.txt names it); under another
# the test says so and is skipped. With PRINT_REFERENCES=1 it prints the lines of that file for the build it runs
# (a build older than the benchmark's naming of its renderer takes the name from REFERENCE_RENDERER).
SCREEN_SIZE=1280x720
source "$(dirname "$0")/lib.sh"
FIXTURES=$(cd "$(dirname "$0")/fixtures" && pwd)
REFERENCES=$FIXTURES/reference_pictures.txt
rm -f "$SHOTS"/*.png

pixels_checksum() { convert "$1" rgb:- | sha256sum | cut -d' ' -f1; }

bench_picture() { # name options...
  local name=$1
  shift
  "$SHOALS" --data "$WORK" "$@" --bench 12 --screenshot "10:$SHOTS/$name.png" >"$WORK/bench.out" 2>"$WORK/stderr" ||
    fail "the benchmark for $name failed: $(cat "$WORK/stderr")"
}

bench_picture level10-640x480 --bench-level 10 --bench-size 640x480
RENDERER=$(sed -n 's/^bench renderer: //p' "$WORK/bench.out")
[ -n "$RENDERER" ] || RENDERER=${REFERENCE_RENDERER:-}
[ -n "$RENDERER" ] || fail "the benchmark named no renderer"
echo "renderer: $RENDERER"
if [ -z "${PRINT_REFERENCES:-}" ] && ! grep -qF "$RENDERER|" "$REFERENCES"; then
  echo "no reference pictures for this renderer: skipped"
  exit 77
fi
bench_picture level3-800x600 --bench-level 3 --bench-size 800x600
bench_picture level5-desktop --bench-level 5 --desktop-fullscreen

# The title for 300 frames: the band shows until frame 183 and is fully transparent from 184 to 287. The older
# drawing had no line of keys under the logo: this test's settings file (lib.sh's config folder) takes it away, so
# that the same pictures are compared.
{ echo "shoals-replay 1"; echo "seed 7"; for _ in $(seq 1 300); do echo frame; done; } >"$WORK/title.replay"
mkdir -p "$XDG_CONFIG_HOME/shoals"
echo "title-keys = no" >"$XDG_CONFIG_HOME/shoals/shoals.ini"
"$SHOALS" --data "$WORK" --no-error-box --windowed --replay "$WORK/title.replay" \
  --screenshot "150:$SHOTS/title-band.png" --screenshot "200:$SHOTS/title-no-band.png" \
  >/dev/null 2>"$WORK/stderr" || fail "the title replay failed: $(cat "$WORK/stderr")"

differing=0
for picture in level10-640x480 level3-800x600 level5-desktop title-band title-no-band; do
  [ -s "$SHOTS/$picture.png" ] || fail "no picture $picture"
  sum=$(pixels_checksum "$SHOTS/$picture.png")
  if [ -n "${PRINT_REFERENCES:-}" ]; then
    echo "$RENDERER|$picture|$sum"
    continue
  fi
  expected=$(grep -F "$RENDERER|$picture|" "$REFERENCES" | cut -d'|' -f3)
  if [ "$sum" = "$expected" ]; then
    echo "$picture: the same pixels"
  else
    echo "$picture: other pixels than before ($sum, expected $expected)"
    differing=$((differing + 1))
  fi
done
[ "$differing" = 0 ] || fail "$differing pictures differ from those drawn before"
pass
